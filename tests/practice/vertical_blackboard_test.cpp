/*
 * Tests the vertical blackboard practice model with a seeded Random and a FixedClock, so every
 * drawn problem and every time text repeats from run to run. A sheet runs as start(), then one
 * enter() per problem while running() holds, then report() and save(); handIn() ends a sheet early
 * and leave() closes the practice run. Choices made while idle take effect at once, but are
 * ignored while a sheet runs. Each right answer adds 2 to the sheet score. Only a sheet with all
 * kBoardProblems answered can be saved, and only once, as a GBK text file under the program
 * folder's uuhb directory.
 */
#include "practice/vertical_blackboard.h"

#include "support/recorded_runs.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kalvora::practice {
namespace {

namespace fs = std::filesystem;

// Both the start time text "14时05分07秒" and the name of the saved file come from this instant.
constexpr ClockTime kStart{2026, 5, 1, 14, 5, 7};

using Op = BoardOperation;
using Level = BoardDifficulty;

// Draws 2000 problems for every range, operation and difficulty and checks each against its
// bounds; the trace shows the range and the problem when one fails.
TEST(PracticeBlackboard, ProblemsKeepTheirBoundsForEveryOperationAndRange)
{
    Random random(13);
    for (const int range : kBoardRanges) {
        for (const Op op : {Op::Addition, Op::Subtraction, Op::Multiplication, Op::Division}) {
            for (const Level level : {Level::Simple, Level::Hard}) {
                // Simple products and quotients keep the second number at most 10, while hard ones
                // allow up to half the range, e.g. 500 for a range of 1000.
                const long long factorMost = level == Level::Simple ? 10 : range / 2;
                for (int n = 0; n < 2000; ++n) {
                    const BoardProblem p = drawBoardProblem(random, op, level, range);
                    SCOPED_TRACE(testing::Message() << range << " " << horizontalForm(p));
                    ASSERT_EQ(p.operation, op);
                    switch (op) {
                    case Op::Addition:
                        // Both addends exceed 1 and the sum stays below the range.
                        EXPECT_TRUE(p.top > 1 && p.second > 1 && p.expected == p.top + p.second);
                        EXPECT_LT(p.expected, range);
                        break;
                    case Op::Subtraction:
                        // The subtrahend and the difference each lie in 2..range/2, and the
                        // minuend stays below the range.
                        EXPECT_TRUE(p.second > 1 && p.second <= range / 2);
                        EXPECT_TRUE(p.expected > 1 && p.expected <= range / 2);
                        EXPECT_EQ(p.top - p.second, p.expected);
                        EXPECT_LT(p.top, range);
                        break;
                    case Op::Multiplication:
                        // The first factor may reach the range itself, but the product must still
                        // stay below it.
                        EXPECT_TRUE(p.top > 1 && p.top <= range && p.second > 1 && p.second <= factorMost);
                        EXPECT_EQ(p.expected, p.top * p.second);
                        EXPECT_LT(p.expected, range);
                        break;
                    case Op::Division:
                        EXPECT_TRUE(p.second > 1 && p.second <= factorMost && p.expected >= 1);
                        // The dividend is built as quotient times divisor, so every division comes
                        // out exact with a quotient of at least 1.
                        EXPECT_EQ(p.top, p.expected * p.second);
                        EXPECT_LT(p.top, range);
                        break;
                    }
                }
            }
        }
    }
}

// At range 1000 a hard divisor may reach 500, so across 500 draws at least one must pass the
// simple limit of 10.
TEST(PracticeBlackboard, HardDivisionUsesLargeDivisors)
{
    Random random(5);
    long long largest = 0;
    for (int n = 0; n < 500; ++n)
        largest = std::max(largest, drawBoardProblem(random, Op::Division, Level::Hard, 1000).second);
    EXPECT_GT(largest, 10);
}

// The rate is done × 60 / seconds, rounded to one decimal, with no zero before the point below 1:
// 50 in 37 s is 81.08… → "81.1", 1 in 7 s is 8.57… → "8.6", and 1 in 120 s is 0.5 → ".5".
TEST(PracticeBlackboard, RateIsWrittenWithOneDecimal)
{
    struct Case {
        long long done;
        long long seconds;
        const char* text;
    };
    for (const Case& c : {Case{3, 20, "9.0"}, Case{1, 120, ".5"}, Case{0, 5, ".0"}, Case{50, 37, "81.1"},
                          Case{1, 7, "8.6"}, Case{49, 60, "49.0"}, Case{1, 1, "60.0"}})
        EXPECT_EQ(ratePerMinute(c.done, c.seconds), c.text) << c.done << "/" << c.seconds;
}

// Holds the board with the Random and FixedClock it is built over; they are declared first, so
// they are constructed before the board that takes them.
struct Board {
    explicit Board(std::uint64_t seed = 1) : random(seed), clock(kStart), board(random, clock) {}
    Random random;
    FixedClock clock;
    VerticalBlackboard board;
};

TEST(PracticeBlackboard, ChoicesWhileIdleAndLockedDuringASheet)
{
    Board b;
    EXPECT_EQ(b.board.status(), kBoardIdleStatus);
    b.board.chooseOperation(Op::Division);
    EXPECT_EQ(b.board.status(), "进行除法练习。");
    EXPECT_EQ(b.board.problem().operation, Op::Division); // shown at once
    // Ranges are chosen by their index into kBoardRanges, and index 5 is 10000.
    b.board.chooseRange(5);
    EXPECT_EQ(b.board.status(), "取值范围已定位在10000以内。");
    b.board.chooseDifficulty(Level::Hard);
    EXPECT_EQ(b.board.status(), "重新设置练习难度，乘除法难度将会增加。");

    // After start(), the operation and range choices below change nothing: the problem stays a
    // division and the range stays 10000.
    b.board.start();
    EXPECT_TRUE(b.board.running());
    EXPECT_EQ(b.board.startTime(), "14时05分07秒");
    b.board.chooseOperation(Op::Addition);
    b.board.chooseRange(0);
    EXPECT_EQ(b.board.problem().operation, Op::Division);
    EXPECT_EQ(b.board.range(), 10000);
}

TEST(PracticeBlackboard, MarkersAndStatusOfRightWrongAndEmptyAnswers)
{
    Board b;
    b.board.start();
    const BoardProblem first = b.board.problem();
    // A leading zero still counts as right, and the tip shows the answer exactly as typed, "=0…",
    // followed by two spaces.
    b.board.enter(std::string("0").append(decimal(first.expected)));
    EXPECT_EQ(b.board.marker(0).state, MarkerState::Right);
    EXPECT_EQ(b.board.marker(0).tip, horizontalForm(first) + "=0" + decimal(first.expected) + "  回答正确");
    EXPECT_EQ(b.board.status(), "第1题回答正确，加2分。鼠标移动至题号可看见完成内容。");

    const BoardProblem second = b.board.problem();
    // An empty answer is wrong: its tip shows nothing after "=", and the status adds a warning
    // about pressing Enter without an answer.
    b.board.enter("");
    const std::string expected = decimal(second.expected);
    EXPECT_EQ(b.board.marker(1).state, MarkerState::Wrong);
    EXPECT_EQ(b.board.marker(1).tip, horizontalForm(second) + "= 回答错误，正确答案应为：" + expected + "。");
    EXPECT_EQ(b.board.status(), "第2题回答错误，不得分。鼠标移动至题号可看见完成内容。正确答案应为：" +
                                    expected + "。没有回答问题就回车将被直接判断为错误答案，请注意。");
    // A 10000-digit answer, too long for any number, is marked wrong rather than refused; the
    // fourth marker, not yet reached, still shows kBoardUnanswered.
    b.board.enter(std::string(10000, '9'));
    EXPECT_EQ(b.board.marker(2).state, MarkerState::Wrong);
    EXPECT_EQ(b.board.marker(3).tip, kBoardUnanswered);
    // One right answer at 2 points gives 2.
    EXPECT_EQ(b.board.sheetScore(), 2);
    EXPECT_EQ(b.board.done(), 3);
    EXPECT_EQ(b.board.right(), 1);
    EXPECT_EQ(b.board.wrong(), 2);

    // Hovering a marker copies its tip into the status line.
    b.board.hover(1);
    EXPECT_EQ(b.board.status(), b.board.marker(1).tip);
}

// Answers every problem of seed 29, getting problems 4, 18 and 41 wrong by typing one more than
// expected, then checks the report and the saved file.
TEST(PracticeBlackboard, FullSheetReportAndItsSavedFile)
{
    test::useTemporaryHome();
    fs::remove_all(ProgramFolder::root() / "uuhb");
    Board b(29);
    EXPECT_EQ(b.board.horizontalEnabled(), false);
    b.board.start();
    std::vector<std::string> tips;
    for (int k = 0; k < kBoardProblems; ++k) {
        // Sixty ticks just before the last answer make the elapsed time 60 s while 49 problems are
        // done.
        if (k == kBoardProblems - 1)
            for (int second = 0; second < 60; ++second)
                b.board.clockTick();
        const BoardProblem p = b.board.problem();
        const bool wrong = k == 3 || k == 17 || k == 40;
        const std::string typed = decimal(p.expected + (wrong ? 1 : 0));
        // A wrong tip has one space before its text and a right tip has two.
        tips.push_back(wrong ? horizontalForm(p) + "=" + typed + " 回答错误，正确答案应为：" +
                                   decimal(p.expected) + "。"
                             : horizontalForm(p) + "=" + typed + "  回答正确");
        b.board.enter(typed);
    }
    EXPECT_FALSE(b.board.running());
    EXPECT_TRUE(b.board.saveable());
    EXPECT_TRUE(b.board.savePanelShown());
    EXPECT_TRUE(b.board.horizontalEnabled());
    EXPECT_EQ(b.board.status(), "试卷已答完，可重新选取范围及类型继续练习。");
    // Elapsed seconds are shown in four digits, padded with zeros.
    EXPECT_EQ(b.board.elapsedText(), "0060");
    // 49.0 is ratePerMinute(49, 60), the value when the ticks ran; entering the fiftieth answer
    // does not raise it to 50.0.
    EXPECT_EQ(b.board.rate(), "49.0");
    // 47 right answers at 2 points each give 94.
    EXPECT_EQ(b.board.sheetScore(), 94);

    // The report has the summary lines, then one numbered tip per problem, each line ended by
    // CRLF.
    std::string report = "开始时间：14时05分07秒\r\n进行时间：0060秒\r\n进行数量：50道\r\n正确数量：47道\r\n"
                         "错题数量：3道\r\n平均每分钟完成：49.0道\r\n本次练习得分：94\r\n详细情况：\r\n";
    for (int k = 0; k < kBoardProblems; ++k)
        report += decimal(k + 1) + "、 " + tips[static_cast<std::size_t>(k)] + "\r\n";
    EXPECT_EQ(b.board.report(), report);

    b.board.clockTick(); // the clock no longer runs
    EXPECT_EQ(b.board.elapsedText(), "0060");

    const auto saved = b.board.save();
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.file, ProgramFolder::root() / "uuhb" / "2026年05月01日14时05分07秒竖式黑板.txt");
    // The file holds the report converted to GBK, with one more CRLF at its end.
    EXPECT_EQ(test::fileBytes(saved.file), toGbk(report + "\r\n"));
    EXPECT_EQ(b.board.status(), kBoardSavedStatus);
    // A successful save turns off saving and the horizontal panel and hides the save panel, so the
    // second save below writes nothing and the file stays as it was.
    EXPECT_FALSE(b.board.canSave());
    EXPECT_FALSE(b.board.horizontalEnabled());
    EXPECT_FALSE(b.board.savePanelShown());
    EXPECT_FALSE(b.board.save().saved); // once per full sheet
    EXPECT_EQ(test::fileBytes(saved.file), toGbk(report + "\r\n"));
    // total() adds up the scores of the sheets; here there is only this sheet's 94.
    EXPECT_EQ(b.board.total(), 94);
}

TEST(PracticeBlackboard, EarlyHandInKeepsThePreviousReport)
{
    test::useTemporaryHome();
    Board b(31);
    b.board.start();
    b.board.enter(decimal(b.board.problem().expected));
    // Handing in after one answer ends the sheet but does not make it saveable, and the report
    // stays empty because no full sheet has been finished yet.
    b.board.handIn();
    EXPECT_FALSE(b.board.running());
    EXPECT_FALSE(b.board.saveable());
    EXPECT_EQ(b.board.saveableText(), "否");
    EXPECT_TRUE(b.board.savePanelShown());
    EXPECT_EQ(b.board.report(), "");
    EXPECT_TRUE(b.board.canSave()); // not yet used since the window opened
    EXPECT_FALSE(b.board.horizontalEnabled());

    // A full sheet saved, then an early hand-in: the report stays, saving stays off.
    b.board.start();
    // The previous sheet's 2 points stay in total() when a new sheet starts.
    EXPECT_EQ(b.board.total(), 2);
    // Typing "1" for every remaining problem ends the sheet once all of them are answered.
    while (b.board.running())
        b.board.enter("1");
    const std::string report = b.board.report();
    ASSERT_TRUE(b.board.save().saved);
    b.board.start();
    b.board.enter("");
    b.board.handIn();
    // After an early hand-in, the last full report is kept, saving stays off because that report
    // was already saved, and the sheet score starts again at 0.
    EXPECT_EQ(b.board.report(), report);
    EXPECT_FALSE(b.board.canSave());
    EXPECT_EQ(b.board.sheetScore(), 0);
}

// Each sheet is a run of the practice record: finished by its fiftieth answer, stopped by an early
// hand in or left; its content names the operation, the difficulty of products and quotients, and
// the range.
TEST(PracticeBlackboard, SheetsGoIntoThePracticeRecord)
{
    using records::RunEnd;
    struct Case {
        Op operation;
        Level level;
        RunEnd end;
        const char* content;
    };
    const Case cases[] = {{Op::Addition, Level::Hard, RunEnd::Finished, "加法练习 500以内"},
                          {Op::Division, Level::Hard, RunEnd::Stopped, "除法练习 困难 500以内"},
                          {Op::Multiplication, Level::Simple, RunEnd::Left, "乘法练习 简单 500以内"}};
    // Each case starts on a new day, so that recordedRuns finds exactly the one run begun at that
    // case's start time.
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Board b(17);
        const ClockTime start{2026, 8, ++day, 9, 30, 0};
        b.clock.set(start);
        b.board.chooseOperation(c.operation);
        b.board.chooseDifficulty(c.level);
        // Range index 1 is 500, as the expected content shows.
        b.board.chooseRange(1);
        b.board.start();
        const BoardProblem missed = b.board.problem();
        // The first answer is 3 too high, so exactly one missed problem is recorded.
        b.board.enter(decimal(missed.expected + 3));
        b.board.enter(decimal(b.board.problem().expected));
        // The clock jumps 3 min 20 s, so every run lasts 200 s however many answers follow.
        b.clock.set({2026, 8, day, 9, 33, 20});
        const int answered = c.end == RunEnd::Finished ? kBoardProblems : 2;
        for (int i = 2; i < answered; ++i)
            b.board.enter(decimal(b.board.problem().expected));
        if (c.end == RunEnd::Stopped)
            b.board.handIn();
        // leave() is called twice, and the record must still hold only one run.
        b.board.leave();
        b.board.leave();

        const auto runs = test::recordedRuns("竖式计算黑板练习", start);
        ASSERT_EQ(runs.size(), 1u);
        const records::PracticeRun& run = runs[0];
        EXPECT_EQ(run.content, c.content);
        EXPECT_EQ(run.seconds, 200);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.answered, answered);
        EXPECT_EQ(run.right, answered - 1);
        EXPECT_EQ(run.wrong, 1);
        EXPECT_EQ(run.score, b.board.sheetScore());
        // Only the first answer is wrong, so a finished sheet scores 2 × 49 = 98 and the other two
        // score 2.
        EXPECT_EQ(run.score, 2 * (answered - 1));
        ASSERT_EQ(run.missed.size(), 1u);
        // The missed problem keeps its horizontal form with "=", the typed answer and the right
        // one.
        EXPECT_EQ(run.missed[0],
                  (records::MissedProblem{horizontalForm(missed) + "=", decimal(missed.expected + 3),
                                          decimal(missed.expected)}));
    }
}

TEST(PracticeBlackboard, AnEmptySheetSavesNothingAndSaysSo)
{
    test::useTemporaryHome();
    const fs::path folder = ProgramFolder::root() / "uuhb";
    fs::remove_all(folder);
    Board b(41);
    b.board.start();
    b.board.handIn(); // nothing answered
    EXPECT_TRUE(b.board.savePanelShown());
    // Saving after an empty hand-in returns no file, says kBoardNothingToSave and creates nothing
    // under uuhb.
    const SaveOutcome outcome = b.board.save();
    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(outcome.file.empty());
    EXPECT_EQ(b.board.status(), kBoardNothingToSave);
    EXPECT_FALSE(fs::exists(b.board.reportFile()));
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));

    // The first full sheet after it is saved as ever.
    b.board.start();
    while (b.board.running())
        b.board.enter("1");
    // An empty hand-in does not use up saving, so the next full sheet still saves.
    ASSERT_TRUE(b.board.save().saved);
    EXPECT_EQ(test::fileBytes(b.board.reportFile()), toGbk(b.board.report() + "\r\n"));
}

TEST(PracticeBlackboard, SaveThatCannotWriteLeavesTheButtonsOn)
{
    test::useTemporaryHome();
    const fs::path folder = ProgramFolder::root() / "uuhb";
    fs::remove_all(folder);
    // A regular file where uuhb should be makes writing the report fail.
    std::ofstream(folder) << "a file where the folder should be";
    Board b(37);
    b.board.start();
    while (b.board.running())
        b.board.enter("1");
    const auto outcome = b.board.save();
    EXPECT_FALSE(outcome.saved);
    // A failed save keeps saving and the horizontal panel on, so the save can be tried again.
    EXPECT_TRUE(b.board.canSave());
    EXPECT_TRUE(b.board.horizontalEnabled());
    EXPECT_TRUE(b.board.savePanelShown());
    EXPECT_NE(b.board.status(), kBoardSavedStatus);
    // Removes the blocking file so that it does not stay in the temporary home.
    fs::remove(folder);
}

} // namespace
} // namespace kalvora::practice
