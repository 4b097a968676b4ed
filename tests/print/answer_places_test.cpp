/*
 * Checks answer boxes and writing room on printed class papers at the fake measure. It covers
 * every generated paper kind in small and large print, and the answer shapes taken from problem
 * and answer text. It also checks the lines and squares that word and column problems get, and
 * that long names and titles stay on the sheet.
 */
#include "papers/class_paper.h"
#include "papers/paper.h"
#include "papers/paper_text.h"
#include "papers/print/answer_boxes.h"
#include "papers/print/class_layout.h"
#include "print/answer_places_check.h"

#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

// Generates a paper from the entry with a fixed seed and splits its text and answers into a titled
// class paper, so the layouts repeat from run to run.
papers::ClassPaper paperOf(const papers::PaperEntry& entry, std::uint64_t seed)
{
    Random random(seed);
    const papers::Paper paper = entry.generate({}, random);
    papers::ClassPaper split = papers::classPaperFromText({}, paper.text, paper.answers);
    split.title = papers::classPaperTitle(entry.text, 2, 3);
    return split;
}

// The boxes of every kind lie on the printable sheet, are tall enough to write in and wide enough
// for their answer and a digit more, overlap no text and come in reading order; the print is never
// below the smallest size.
TEST(PrintAnswerPlaces, EveryKindGetsBoxesThatFitTheSheetAndTouchNoText)
{
    for (const papers::PaperEntry& entry : papers::paperTable()) {
        // Entries without a generator have no paper to lay out.
        if (!entry.generate)
            continue;
        for (const bool large : {false, true}) {
            SCOPED_TRACE(std::string(entry.text) + (large ? " 大字" : ""));
            const papers::ClassPaper paper = paperOf(entry, 7);
            checkAnswerPlaces(paper, large);
        }
    }
}

TEST(PrintAnswerPlaces, EachAnswerShapeGetsItsBoxes)
{
    struct Case {
        std::string problem, answer;
        std::vector<std::string> boxes;
    };
    // A box takes the result of a worked answer, the letter of a choice, one value per bracket
    // blank, or a whole remainder or comparison sign; a long text answer gets no box, and neither
    // does a single answer to two blanks.
    const std::vector<Case> cases = {
        {"34 + 2 =_____", "36", {"36"}},
        {"23 + 93 =", "23 + 93 = 23 + 100 -7 = 116", {"116"}},
        {"一共有几个？\nA. 3　B. 4", "B. 4", {"B"}},
        {"61、62、(    )、(    )、65", "( 63 )( 64 )", {"63", "64"}},
        {"(   )、(   )、204、340", "68、136", {"68", "136"}},
        {"面积是（      ）平方厘米。", "面积是（96）平方厘米。", {"96"}},
        {"17 ÷ 5 =", "3……2", {"3……2"}},
        {"3 ○ 5", "＜", {"＜"}},
        {"说一说", "这是一段很长很长的文字答案", {}},
        {"两个空(  )(  )", "7", {"7"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxedAnswers(c.problem, c.answer), c.boxes) << c.problem;
    // Underscore runs, full-width brackets around a full-width space, ASCII brackets around spaces
    // and full-width underscores each count as a blank; a bracket holding a value or a lone
    // underscore does not.
    EXPECT_EQ(blanksIn("a_____b（　）c(  )d＿＿").size(), 4U);
    EXPECT_TRUE(blanksIn("( 66 )、a_b").empty());
}

TEST(PrintAnswerPlaces, WordAndWorkedProblemsGetRoomToWrite)
{
    // Lays a paper out in small print and returns its grid together with its pages.
    const auto drawn = [](papers::PaperList list, int index) {
        const papers::ClassPaper paper = paperOf(*papers::findPaper(list, index), 3);
        const ProblemGrid grid = problemGrid(paper, false, fakeMeasure);
        return std::make_pair(grid, paperPages(paper, grid, ""));
    };
    const auto holdsText = [](const std::vector<LayoutPage>& pages, std::string_view text) {
        int count = 0;
        for (const LayoutPage& page : pages)
            for (const PlacedText& placed : page.texts)
                count += placed.text == text;
        return count;
    };
    const auto [word, wordPages] = drawn(papers::PaperList::Word, 0);
    // Each of the 100 problems gets one sentence line and one answer box.
    EXPECT_EQ(holdsText(wordPages, kSentenceLine), 100) << "a line to write on under every word problem";
    EXPECT_EQ(word.answerPlaces.size(), 100U);
    EXPECT_GE(word.sizePt, kSmallestPrint);
    // Extended entry 31 gets a steps line under each of its 100 problems.
    const auto [steps, stepsPages] = drawn(papers::PaperList::Extended, 31);
    EXPECT_EQ(holdsText(stepsPages, kStepsLine), 100);
    const auto [column, columnPages] = drawn(papers::PaperList::Common, 1);
    EXPECT_EQ(column.squares.size(), 100U) << "carrying sums are worked in columns";
    // Plain sums get no squares.
    const auto [plain, plainPages] = drawn(papers::PaperList::Common, 0);
    EXPECT_TRUE(plain.squares.empty());
    // The kind of work is chosen from the title alone.
    EXPECT_EQ(problemWorkOf("简单加法应用题A（趣味版）　第2份"), ProblemWork::Sentence);
    EXPECT_EQ(problemWorkOf("加法(进位)试卷"), ProblemWork::Column);
    EXPECT_EQ(problemWorkOf("考试试卷（加法）"), ProblemWork::None);
}

TEST(PrintAnswerPlaces, LongNamesAndTitlesStayOnTheSheet)
{
    // Twenty wide characters make a name too long for one line.
    std::string name;
    for (int i = 0; i < 20; ++i)
        name += "长";
    papers::ClassPaper paper = paperOf(*papers::findPaper(papers::PaperList::Common, 0), 1);
    paper.name = name;
    paper.title = "多边形面积计算题试卷　这是一个特别特别长的标题　第12份";
    for (const bool large : {false, true}) {
        // Joined together, the name lines still hold the whole name and the class.
        const ProblemGrid grid = problemGrid(paper, large, fakeMeasure, "二年级三班");
        std::string shown;
        for (const std::string& line : grid.nameLines)
            shown += line;
        EXPECT_NE(shown.find(name), std::string::npos);
        EXPECT_NE(shown.find("班级 二年级三班"), std::string::npos);
        // On both the paper and its key, every text of the first page stays within the margins,
        // and a bold title of at least the smallest print remains.
        for (const auto& pages : {paperPages(paper, grid, ""), keyPages(paper, grid, "")}) {
            bool titled = false;
            for (const PlacedText& text : pages.front().texts) {
                EXPECT_LE(rectOf(text).right, kSheetRight + 1e-6) << text.text;
                EXPECT_GE(rectOf(text).left, kSheetLeft - 1e-6) << text.text;
                titled = titled || (text.bold && text.sizePt >= kSmallestPrint);
            }
            EXPECT_TRUE(titled) << "the title stays";
        }
    }
    // The name line holds the name and the class, with blanks for the date and the score.
    EXPECT_EQ(nameLine("王小明", "二年级三班"), "姓名 王小明 班级 二年级三班 日期＿＿＿＿ 得分＿＿＿＿");
}

} // namespace
} // namespace kalvora::print
