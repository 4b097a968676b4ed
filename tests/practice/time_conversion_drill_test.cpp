/*
 * Checks TimeConversionDrill on its own, without a window. Each Sheet pairs the drill with a
 * seeded Random and a FixedClock, so the problems, start time and elapsed seconds repeat from run
 * to run. The tests cover the ranges of the generated times, how splitIsRight marks split answers,
 * and the Enter order that maps boxes to rows. They also follow one sheet through start, typed
 * answers, ticks, hand in, the saved and shown reports, saving under ProgramFolder::root(), and
 * the run each sheet leaves in the practice record.
 */
#include "practice/time_conversion_drill.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "run_record_check.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace kalvora::practice {
namespace {

namespace fs = std::filesystem;

// The fixed time the Sheet's clock reads: start() shows it as 14时03分09秒 and save() puts it into
// the file name.
constexpr ClockTime kStartTime{2019, 4, 2, 14, 3, 9};

struct Sheet {
    // Seed 4 by default, so every Sheet built the same way draws the same times and the tests can
    // read them back through drill.time().
    explicit Sheet(std::uint64_t seed = 4) : random(seed), clock(kStartTime), drill(random, clock) {}
    // Types the right answers: minutes in the first panel, hours and minutes in the second.
    void answerAllRight()
    {
        // firstBoxOf gives a row's first box. In the first panel that is the row itself; in the
        // second it is the hours box, with the minutes box right after it, e.g. row 19 starts at
        // box 28.
        for (int row = 0; row < kTimeRows; ++row) {
            const HoursMinutes& t = drill.time(row);
            const int box = firstBoxOf(row);
            if (row < kTimeRowsPerPanel) {
                drill.setAnswer(box, std::to_string(t.inMinutes()));
            } else {
                drill.setAnswer(box, std::to_string(t.hours));
                drill.setAnswer(box + 1, std::to_string(t.minutes));
            }
        }
    }
    Random random;
    FixedClock clock;
    TimeConversionDrill drill;
};

TEST(TimeConversionDrill, NumbersStayInTheirBoundsOverManySeeds)
{
    // One Random is shared by all rounds, so each new sheet draws fresh times and both extremes
    // below can turn up.
    Random random(1);
    FixedClock clock(kStartTime);
    long long fewestMinutes = 1000, mostMinutes = 0;
    // A fresh sheet each round: handing 2000 sheets in would fill the practice record.
    for (int round = 0; round < 2000; ++round) {
        const TimeConversionDrill drill(random, clock);
        for (int row = 0; row < kTimeRows; ++row) {
            const HoursMinutes& t = drill.time(row);
            if (row < kTimeRowsPerPanel) {
                ASSERT_GE(t.hours, 2);
                ASSERT_LE(t.hours, 9);
                ASSERT_GE(t.minutes, 2);
                ASSERT_LE(t.minutes, 59);
            } else {
                ASSERT_GE(t.hours, 1);
                ASSERT_LE(t.hours, 10);
                ASSERT_GE(t.minutes, 1);
                ASSERT_LE(t.minutes, 59);
                // Only second-panel rows feed the extremes: their minute totals run from 1×60+1 =
                // 61 to 10×60+59 = 659, and over 2000 sheets both ends must be reached.
                fewestMinutes = std::min(fewestMinutes, t.inMinutes());
                mostMinutes = std::max(mostMinutes, t.inMinutes());
            }
        }
    }
    EXPECT_EQ(fewestMinutes, 61);
    EXPECT_EQ(mostMinutes, 659);
}

TEST(TimeConversionDrill, AnySplitOfTheMinutesIsRight)
{
    struct Case {
        const char* hours;
        const char* minutes;
        bool right;
    };
    const std::string pasted(10000, '9');
    // Each case is checked against 205 minutes, where hours × 60 + minutes must equal it. So 2 h
    // 85 min and 0 h 205 min are right, an empty hours box reads as 0, leading zeros are ignored,
    // and 4 with an empty minutes box gives 240, which is wrong.
    const Case cases[] = {
        {"3", "25", true},
        {"0", "205", true},
        {"2", "85", true},
        {"", "205", true},
        {"003", "025", true},
        {"3", "24", false},
        {"", "", false},
        {"4", "", false},
        {"99999999999999999999", "25", false},
        {"3", pasted.c_str(), false},
        {"307445734561825860", "25", false}, // hours × 60 would not fit in 64 bits
    };
    // The pasted string of 10000 nines and the twenty-digit hours must be marked wrong rather than
    // match 205.
    for (const Case& c : cases)
        EXPECT_EQ(splitIsRight(c.hours, c.minutes, 205), c.right) << c.hours << " / " << c.minutes;
}

TEST(TimeConversionDrill, EnterRunsDownTheFirstPanelThenAcrossTheSecond)
{
    // First-panel boxes equal their rows. From box 10 on, two boxes share a row, so box 11 is
    // still row 10, box 12 opens row 11 and box 29 closes row 19.
    const std::vector<std::pair<int, int>> boxRows = {{0, 0}, {9, 9}, {10, 10}, {11, 10}, {12, 11}, {29, 19}};
    for (const auto& [box, row] : boxRows)
        EXPECT_EQ(rowOfBox(box), row) << box;
    EXPECT_EQ(firstBoxOf(9), 9);
    EXPECT_EQ(firstBoxOf(10), 10);
    EXPECT_EQ(firstBoxOf(19), 28);
    // From box 1 round the whole sheet back to box 1, visiting every box once.
    std::vector<int> visited;
    // The loop stops once it holds as many entries as there are boxes; a nextBox that skipped or
    // repeated a box fails the order check below.
    for (int box = 0; visited.size() < kTimeBoxes; box = TimeConversionDrill::nextBox(box))
        visited.push_back(box);
    for (int i = 0; i < kTimeBoxes; ++i)
        EXPECT_EQ(visited[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(TimeConversionDrill::nextBox(kTimeBoxes - 1), 0);
}

TEST(TimeConversionDrill, HandInStraightAfterLoadMarksTheLoadedProblems)
{
    Sheet sheet;
    TimeConversionDrill& drill = sheet.drill;
    // Before any start, hand in and the report panel are open, but there is nothing to save yet.
    EXPECT_TRUE(drill.canHandIn());
    EXPECT_TRUE(drill.canOpenReport());
    EXPECT_FALSE(drill.canSave());
    const HoursMinutes first = drill.time(0);
    const HoursMinutes eleventh = drill.time(10);
    drill.setAnswer(0, std::to_string(first.inMinutes()));
    // Row 10 asks for hours and minutes; 0 hours with all of the minutes in box 11 still adds up,
    // so the row is marked right.
    drill.setAnswer(10, "0");
    drill.setAnswer(11, std::to_string(eleventh.inMinutes()));
    // A tick before start adds no time: the report below still says 0 seconds, and its start time
    // is all zeros.
    drill.tick();
    drill.handIn();
    // Two right rows at 5 points each make 10; every other row is marked wrong, including row 11
    // with both boxes empty.
    EXPECT_EQ(drill.score(), 10);
    EXPECT_EQ(drill.mark(0), Mark::Tick);
    EXPECT_EQ(drill.tooltip(0), "回答正确");
    EXPECT_EQ(drill.mark(1), Mark::Cross);
    EXPECT_EQ(drill.tooltip(1), "回答错误");
    EXPECT_EQ(drill.mark(10), Mark::Tick);
    EXPECT_EQ(drill.mark(11), Mark::Cross) << "two empty boxes are wrong";

    const std::vector<std::string> lines = splitLines(drill.report());
    // Four header lines, then one line per row, so row r sits at lines[4 + r].
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "开始时间：00时00分00秒");
    EXPECT_EQ(lines[1], "进行时间：0秒");
    EXPECT_EQ(lines[2], "本次练习得分：10");
    EXPECT_EQ(lines[3], "详细情况：");
    EXPECT_EQ(lines[4], "1、 " + std::to_string(first.hours) + "小时" + std::to_string(first.minutes) +
                            "分=" + std::to_string(first.inMinutes()) + "分   回答正确");
    EXPECT_EQ(lines[5], "2、 " + std::to_string(drill.time(1).hours) + "小时" +
                            std::to_string(drill.time(1).minutes) + "分=分   回答错误");
    EXPECT_EQ(lines[14], "11、 " + std::to_string(eleventh.inMinutes()) + "分=0小时" +
                             std::to_string(eleventh.inMinutes()) + "分   回答正确");
    // With both boxes empty, only the units follow the equals sign.
    EXPECT_EQ(lines[15], "12、 " + std::to_string(drill.time(11).inMinutes()) + "分=小时分   回答错误");
    // The report ends each line with CRLF, the last one too.
    EXPECT_EQ(drill.report().substr(drill.report().size() - 2), "\r\n");
    EXPECT_TRUE(drill.reportShown());
    EXPECT_TRUE(drill.canSave());
}

TEST(TimeConversionDrill, StartLocksItselfUntilHandInAndTheTotalGrows)
{
    Sheet sheet;
    TimeConversionDrill& drill = sheet.drill;
    // Starting stamps the clock's time and locks Start, and every mark shows the answering tooltip
    // until hand in.
    drill.start();
    EXPECT_FALSE(drill.canStart());
    EXPECT_TRUE(drill.running());
    EXPECT_EQ(drill.startTime(), "14时03分09秒");
    EXPECT_EQ(drill.status(),
              "为防止作弊现象，开始后已将“开始练习”按钮进行锁定，可在练习后或练习中随时点击“答完交卷”。");
    for (int row = 0; row < kTimeRows; ++row)
        EXPECT_EQ(drill.tooltip(row), "正在回答");
    sheet.answerAllRight();
    // Clearing one row leaves every other row right: one row short of 100 at 5 points a row gives
    // 95.
    drill.setAnswer(firstBoxOf(15), "");
    // 75 ticks after start give the 75 seconds the report records.
    for (int second = 0; second < 75; ++second)
        drill.tick();
    drill.handIn();
    EXPECT_EQ(drill.score(), 95);
    EXPECT_FALSE(drill.running());
    EXPECT_TRUE(drill.canStart());
    EXPECT_FALSE(drill.canHandIn());
    EXPECT_EQ(drill.status(), "已完成试卷，“答完交卷”按钮自动锁定，请随时点击“开始练习”按钮重新开始。");
    EXPECT_NE(drill.report().find("进行时间：75秒\r\n"), std::string::npos);
    // A second hand in is ignored, so the total keeps the single 95.
    drill.handIn();
    EXPECT_EQ(drill.total(), 95) << "hand in is locked until the next start";

    // A new start clears the boxes; a full sheet then scores 100, and the total becomes 95 + 100 =
    // 195.
    drill.start();
    EXPECT_FALSE(drill.canSave()) << "a new run locks the report of the last one";
    EXPECT_EQ(drill.answer(0), "");
    sheet.answerAllRight();
    drill.handIn();
    EXPECT_EQ(drill.score(), 100);
    EXPECT_EQ(drill.total(), 195);
}

TEST(TimeConversionDrill, TheShownReportAddsTheRightAnswerOfEachWrongRow)
{
    Sheet sheet;
    sheet.drill.start();
    sheet.answerAllRight();
    sheet.drill.setAnswer(firstBoxOf(3), "1");  // a minutes row
    sheet.drill.setAnswer(firstBoxOf(12), "0"); // hours and minutes row: 0 小时 n 分
    sheet.drill.setAnswer(firstBoxOf(12) + 1, std::to_string(sheet.drill.time(12).inMinutes()));
    sheet.drill.setAnswer(firstBoxOf(15) + 1, ""); // a split one short
    sheet.drill.handIn();
    // Rows 3 and 15 are the two wrong rows, so 100 − 2 × 5 = 90. Row 15's empty minutes box reads
    // as 0, and second-panel minutes are never below 1, so its hours alone never add up.
    EXPECT_EQ(sheet.drill.score(), 90);
    const std::vector<std::string> saved = splitLines(sheet.drill.report());
    const std::vector<std::string> shown = splitLines(sheet.drill.shownReport());
    // The shown report differs from the saved one only by a right-answer suffix on each wrong
    // row's line: in minutes for the first panel, in hours and minutes for the second.
    ASSERT_EQ(shown.size(), saved.size());
    const HoursMinutes& fourth = sheet.drill.time(3);
    const HoursMinutes& sixteenth = sheet.drill.time(15);
    for (std::size_t line = 0; line < saved.size(); ++line) {
        if (line == 4 + 3)
            EXPECT_EQ(shown[line], saved[line] + "，正确答案：" + std::to_string(fourth.inMinutes()) + "分");
        else if (line == 4 + 15)
            EXPECT_EQ(shown[line], saved[line] + "，正确答案：" + std::to_string(sixteenth.hours) + "小时" +
                                       std::to_string(sixteenth.minutes) + "分");
        else
            EXPECT_EQ(shown[line], saved[line]) << line;
    }
    EXPECT_TRUE(saved[4 + 3].ends_with("   回答错误"));
    EXPECT_TRUE(saved[4 + 12].ends_with("   回答正确")) << "any split of the minutes is right";
}

TEST(TimeConversionDrill, SavingOnceLocksThePanelButton)
{
    std::error_code ignored;
    fs::remove_all(ProgramFolder::root() / "ujvh", ignored);
    Sheet sheet;
    sheet.drill.start();
    sheet.answerAllRight();
    sheet.drill.handIn();
    const std::string report = sheet.drill.report();
    const SaveOutcome saved = sheet.drill.save();
    ASSERT_TRUE(saved.saved);
    // The file name is the sheet's start time, taken from kStartTime, followed by 时间转换, inside the
    // saved-work folder.
    EXPECT_EQ(saved.file, ProgramFolder::root() / "ujvh" / "2019年04月02日14时03分09秒时间转换.txt");
    // The file holds the report in GBK with one more CRLF after it.
    EXPECT_EQ(test::fileBytes(saved.file), toGbk(report + "\r\n"));
    EXPECT_FALSE(sheet.drill.reportShown());
    EXPECT_FALSE(sheet.drill.canOpenReport());
    EXPECT_FALSE(sheet.drill.canSave());
    EXPECT_EQ(sheet.drill.saveableText(), "否");
    EXPECT_EQ(sheet.drill.status(), "练习内容已保存，“保存试卷”按钮已重新锁定。请重新开始练习。)");
    // Saving locks itself, so a second call writes nothing and the file keeps a single copy of the
    // report.
    EXPECT_FALSE(sheet.drill.save().saved);
    EXPECT_EQ(test::fileBytes(saved.file), toGbk(report + "\r\n")) << "one copy only";
}

TEST(TimeConversionDrill, AFailedSaveChangesNothing)
{
    std::error_code ignored;
    fs::remove_all(ProgramFolder::root() / "ujvh", ignored);
    // A regular file at the folder's path makes the save fail.
    std::ofstream(ProgramFolder::root() / "ujvh") << "a file where the folder should be";
    Sheet sheet;
    // Handing in straight after load is enough to make the report saveable.
    sheet.drill.handIn();
    const std::string status = sheet.drill.status();
    EXPECT_FALSE(sheet.drill.save().saved);
    EXPECT_TRUE(sheet.drill.canSave());
    EXPECT_TRUE(sheet.drill.canOpenReport());
    EXPECT_TRUE(sheet.drill.reportShown());
    EXPECT_EQ(sheet.drill.status(), status);
    // Removes the blocking file so that later tests can create the folder.
    fs::remove(ProgramFolder::root() / "ujvh", ignored);
}

// Each sheet is one run of the practice record, the one shown at load as well: handed in, every
// row counts; put aside by a start or left, only the rows typed on it. A row of the second panel
// with one box typed reads the other as 0, as the marking does.
TEST(TimeConversionDrill, EachSheetIsOneRunOfThePracticeRecord)
{
    using records::RunEnd;
    enum class Then { StartAfterLoad, HandIn, Leave };
    struct Case {
        Then then;
        ExpectedRun expected;
    };
    const Case cases[] = {
        {Then::StartAfterLoad, {"时间转换", "", 2, 1, std::nullopt, std::nullopt, RunEnd::Stopped, 40}},
        {Then::HandIn, {"时间转换", "", 20, 1, 5, std::nullopt, RunEnd::Finished, 40}},
        {Then::Leave, {"时间转换", "", 2, 1, std::nullopt, std::nullopt, RunEnd::Left, 40}},
    };
    // Each case runs on its own day, so runsOn returns only that case's run.
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        const ClockTime start{2024, 5, day++, 10, 0, 0};
        Random random(11);
        FixedClock clock(start);
        TimeConversionDrill drill(random, clock);
        // In the first case the load sheet is answered without a start, and the start() in the
        // switch puts it aside.
        if (c.then != Then::StartAfterLoad)
            drill.start();
        drill.setAnswer(firstBoxOf(0), std::to_string(drill.time(0).inMinutes()));
        // Hours of 1 with an empty minutes box read as 60 minutes. Second-panel totals are at
        // least 61, so this row is always wrong.
        drill.setAnswer(firstBoxOf(10), "1");
        const HoursMinutes eleventh = drill.time(10);
        // Every case ends 40 seconds after its start, the seconds each expected run holds.
        clock.set({2024, 5, start.day, 10, 0, 40});
        switch (c.then) {
        case Then::StartAfterLoad:
            drill.start();
            break;
        case Then::HandIn:
            drill.handIn();
            break;
        case Then::Leave:
            drill.leave();
            break;
        }
        // A sheet put aside counts only the two typed rows, one of them right. A hand in counts
        // all rows as answered, so one right row scores 5.
        const records::PracticeRun run = expectLastRun(start, c.expected);
        const std::string asked = std::to_string(eleventh.inMinutes()) + "分=（　）小时（　）分";
        const auto missed = std::find_if(run.missed.begin(), run.missed.end(),
                                         [&](const records::MissedProblem& m) { return m.problem == asked; });
        ASSERT_NE(missed, run.missed.end());
        EXPECT_EQ(missed->given, "1小时0分");
        EXPECT_EQ(missed->answer,
                  std::to_string(eleventh.hours) + "小时" + std::to_string(eleventh.minutes) + "分");
        // Row 0 is right, so the first missed problem of a handed-in sheet is the untouched row 1,
        // with an empty given answer.
        if (c.then == Then::HandIn)
            EXPECT_EQ(run.missed[0],
                      (records::MissedProblem{std::to_string(drill.time(1).hours) + "小时" +
                                                  std::to_string(drill.time(1).minutes) + "分=（　）分",
                                              "", std::to_string(drill.time(1).inMinutes())}));
    }
}

} // namespace
} // namespace kalvora::practice
