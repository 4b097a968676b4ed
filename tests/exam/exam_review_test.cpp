/*
 * Tests ExamReview, which takes a MarkedPaper of kind, score and marked rows and derives what the
 * review shows: stars and a comment from the score, right and wrong counts, the answer shown
 * beside each row, and the saved text. save writes that text in GBK with CR LF line ends to a file
 * in the mnki folder named after the clock's second. It appends when that name already exists and
 * returns an empty path on failure.
 */
#include "core/gbk.h"
#include "core/program_folder.h"
#include "exam/exam_review.h"
#include "support/disk_faults.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace kalvora::exam {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

// The problem's answer stays 0, because the review computes the right answer of a grid row from
// its numbers and signs.
PaperRow gridRow(std::vector<long long> numbers, std::vector<std::string> signs, std::string answer,
                 RowColour colour = RowColour::Green)
{
    return {ExamProblem{std::move(numbers), std::move(signs), "", 0}, std::move(answer), colour};
}

PaperRow textRow(std::string text, std::string answer, RowColour colour = RowColour::Green)
{
    return {ExamProblem{{}, {}, std::move(text), 0}, std::move(answer), colour};
}

TEST(ExamReview, BandsAndStarsFollowTheScore)
{
    // Each band is checked at its lowest score and at one inside it: 90 and 95 give 4 stars, 80
    // and 85 give 3, 60 and 75 give 2, and 0 and 55 give 1.
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {100, 5, "太好啦！满分！100分！"},           {95, 4, "再努力一下！争取下次得满分！"},
        {90, 4, "再努力一下！争取下次得满分！"},     {85, 3, "不是很理想！要多练习才行！"},
        {80, 3, "不是很理想！要多练习才行！"},       {75, 2, "光靠及格可不行！要向满分去努力！"},
        {60, 2, "光靠及格可不行！要向满分去努力！"}, {55, 1, "唉呀，这样可不行！看看错在哪里？"},
        {0, 1, "唉呀，这样可不行！看看错在哪里？"},
    };
    for (const auto& [score, stars, comment] : cases) {
        const Evaluation e = evaluate(score);
        EXPECT_EQ(e.stars, stars) << score;
        EXPECT_EQ(e.comment, comment) << score;
    }
}

TEST(ExamReview, CountsComeFromTheScore)
{
    // The rows are empty, so the counts come from the score alone: kinds 1, 2 and 9 have 20
    // problems worth 5 points, kinds 12, 16 and 17 have 10 worth 10, so 95 on kind 2 is 19 right
    // and 1 wrong.
    const std::vector<std::tuple<int, int, int, int>> cases = {
        // kind, score, right, wrong
        {1, 0, 0, 20}, {2, 95, 19, 1}, {9, 100, 20, 0}, {12, 70, 7, 3}, {16, 0, 0, 10}, {17, 100, 10, 0},
    };
    for (const auto& [kind, score, right, wrong] : cases) {
        const ExamReview review(MarkedPaper{kind, score, {}});
        EXPECT_EQ(review.rightCount(), right) << kind << " " << score;
        EXPECT_EQ(review.wrongCount(), wrong) << kind << " " << score;
    }
}

TEST(ExamReview, SavedLinesAreByteForByte)
{
    const ClockTime when{2009, 5, 21, 14, 3, 9};
    FixedClock clock(when);

    MarkedPaper addition{
        2, 95, {gridRow({12, 7}, {"+"}, "√19"), gridRow({31, 5}, {"+"}, "×35", RowColour::Red)}};
    // The fixed clock fixes the file name, so the test can predict it.
    const fs::path file = ExamReview(addition).save(clock);
    EXPECT_EQ(file, ProgramFolder::root() / "mnki" / "2009年05月21日14时03分09秒模拟考场.txt");
    // Kind 2 rows are written unnumbered as the row, " = " and the marked answer, after a header
    // line with the score and before a closing empty line.
    EXPECT_EQ(fileBytes(file), toGbk("模拟考场试卷，请认真分析。得分为：95\r\n"
                                     "12 + 7 = √19\r\n"
                                     "31 + 5 = ×35\r\n"
                                     "\r\n"));
    fs::remove(file);

    // Kind 12 rows are numbered, kind 16 adds " X = " before the answer, and kind 17 puts five
    // blanks after its text.
    const std::vector<std::pair<MarkedPaper, std::string>> cases = {
        {MarkedPaper{12, 90, {gridRow({30, 2, 5}, {"×", "+"}, "√65"), gridRow({8, 4, 3}, {"÷", "+"}, "×")}},
         "模拟考场试卷，请认真分析。得分为：90\r\n1. 30 × 2 + 5 = √65\r\n2. 8 ÷ 4 + 3 = ×\r\n\r\n"},
        {MarkedPaper{16, 100, {textRow("12+x+5=30", "√13")}},
         "模拟考场试卷，请认真分析。得分为：100\r\n1. 12+x+5=30 X = √13\r\n\r\n"},
        {MarkedPaper{17, 0, {textRow("（12+5）×3=", "×50"), textRow("12+5×3=", "×")}},
         "模拟考场试卷，请认真分析。得分为：0\r\n1. （12+5）×3=     ×50\r\n2. 12+5×3=     ×\r\n\r\n"},
    };
    for (const auto& [paper, expected] : cases)
        EXPECT_EQ(ExamReview(paper).savedText(), expected);
}

TEST(ExamReview, SavesInOneSecondShareAFile)
{
    FixedClock clock({2026, 12, 1, 9, 30, 0});
    const ExamReview review(MarkedPaper{2, 100, {gridRow({1, 1}, {"+"}, "√2")}});
    const fs::path first = review.save(clock);
    const fs::path second = review.save(clock);
    EXPECT_EQ(first, second);
    // A second save in the same second appends to the first file.
    EXPECT_EQ(fileBytes(first), toGbk(review.savedText() + review.savedText()));
    {
        // While FullDisk lives, writes fail, and the save must report this with an empty path.
        const test::FullDisk full;
        EXPECT_TRUE(review.save(clock).empty()) << "a full disk is reported";
    }
    EXPECT_EQ(fileBytes(first), toGbk(review.savedText() + review.savedText())) << "and nothing is cut";
    clock.set({2026, 12, 1, 9, 30, 1});
    const fs::path third = review.save(clock);
    // One second later gives a new name, hence a new file holding one copy.
    EXPECT_NE(third, first);
    EXPECT_EQ(fileBytes(third), toGbk(review.savedText()));
}

TEST(ExamReview, WrongAndEmptyRowsShowTheRightAnswerBeside)
{
    const ExamReview grids1(
        MarkedPaper{2,
                    5,
                    {gridRow({12, 7}, {"+"}, "√19"), gridRow({31, 5}, {"+"}, "×35", RowColour::Red),
                     gridRow({8, 4}, {"÷"}, "×", RowColour::Red)}});
    // A green row needs no right answer beside it.
    EXPECT_EQ(grids1.rightAnswer(0), "");
    EXPECT_EQ(grids1.rightAnswer(1), "应为36");
    EXPECT_EQ(grids1.rightAnswer(2), "应为2") << "an empty answer gets its right answer too";
    EXPECT_EQ(grids1.rightAnswer(3), "") << "no row, no answer";

    const ExamReview grid2(MarkedPaper{12, 0, {gridRow({30, 2, 5}, {"-", "×"}, "×140", RowColour::Red)}});
    EXPECT_EQ(grid2.rightAnswer(0), "应为20") << "× binds before -";
    PaperRow unknown = textRow("12+x+5=30", "×31", RowColour::Red);
    // A text row takes its right answer from the problem's answer field, since it has no numbers
    // to compute from.
    unknown.problem.answer = 13;
    EXPECT_EQ(ExamReview(MarkedPaper{16, 0, {unknown}}).rightAnswer(0), "应为13");

    // On screen the paper's mark is drawn apart from the number, so the number loses its "√" or "×".
    const struct {
        std::string number;
        AnswerMark mark;
    } shown[] = {{"19", AnswerMark::Right},
                 {"35", AnswerMark::Wrong},
                 {"", AnswerMark::Wrong},
                 {"", AnswerMark::None}};
    for (std::size_t row = 0; row < std::size(shown); ++row) {
        // Row 3 does not exist, so it shows no number and no mark.
        EXPECT_EQ(grids1.shownAnswer(row), shown[row].number) << row;
        EXPECT_EQ(grids1.answerMark(row), shown[row].mark) << row;
    }
}

TEST(ExamReview, TheSavedStatusSaysWhereThePaperWent)
{
    FixedClock clock({2009, 5, 21, 14, 3, 9});
    const ExamReview review(MarkedPaper{2, 100, {gridRow({1, 1}, {"+"}, "√2")}});
    const fs::path file = review.save(clock);
    EXPECT_EQ(ExamReview::savedStatus(file),
              "试卷已保存到mnki文件夹：2009年05月21日14时03分09秒模拟考场.txt");
    // An empty path stands for a failed save.
    EXPECT_EQ(ExamReview::savedStatus({}), kNotSavedMessage);
    fs::remove(file);
}

TEST(ExamReview, EvaluationCoversThePaperUntilAskedToShowIt)
{
    ExamReview review(MarkedPaper{1, 60, {}});
    // A new review shows the evaluation over the paper.
    EXPECT_TRUE(review.evaluationShown());
    review.showPaper();
    EXPECT_FALSE(review.evaluationShown());
    review.showEvaluation();
    EXPECT_TRUE(review.evaluationShown());
}

} // namespace
} // namespace kalvora::exam
