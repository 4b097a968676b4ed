/*
 * Tests the pattern drill without a window, through its text-only interface. A Sheet starts a
 * drill and runs placement to its end. The tests fill its gaps, two per row, with chosen right,
 * wrong, padded or empty texts and hand in. They then check the drawn rows, the texts laid out
 * around the boxes, marks, scores, the report text, the saved files and the practice record. A
 * FixedClock fixes every time-stamped name and line, and a seeded Random makes each sheet
 * repeatable. The drill accepts a hand in only after start and after placement ticks have run
 * until placing() is false.
 */
#include "practice/pattern_drill.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "run_record_check.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>

namespace kalvora::practice {
namespace {

namespace fs = std::filesystem;

// The hand-in time string and the saved file names checked below are all built from this fixed
// time.
constexpr ClockTime kAfternoon{2011, 6, 1, 14, 3, 9};

// A drill whose placement has run to its end, so that all ten rows stand.
struct Sheet {
    // The seed goes to the Random and rangeChoice to chooseRange. The constructor starts and
    // places at once, so a new Sheet can be answered and handed in straight away.
    explicit Sheet(std::uint64_t seed = 7, int rangeChoice = 0)
        : random(seed), clock(kAfternoon), drill(random, clock)
    {
        // The range is chosen before start, so the set that start draws already uses it.
        drill.chooseRange(rangeChoice);
        drill.start();
        place();
    }
    // Ticks until the drill stops placing. Every later start needs this again, because hand in
    // waits for the last row.
    void place()
    {
        while (drill.placing())
            drill.placementTick();
    }
    // typed receives each gap's index and its right answer and returns the text for that gap. This
    // lets a test make chosen gaps wrong, empty or padded with zeros.
    void answerAll(const std::function<std::string(int gap, long long right)>& typed)
    {
        for (int gap = 0; gap < kPatternGaps; ++gap)
            drill.setAnswer(gap, typed(gap, drill.answerOf(gap)));
    }
    // random and clock are declared before drill, so they are built first and can be passed to its
    // constructor.
    Random random;
    FixedClock clock;
    PatternDrill drill;
};

// Joins the row's numbers with the list separator, putting gap in place of the items at firstGap
// and secondGap. For example, items 6, 8, 10, 12, 14, 16, 18 with gaps at 4 and 6 and gap "[]"
// give 6、8、10、12、[]、16、[].
std::string joinedWithGaps(const patterns::PatternSequence& s, const std::string& gap)
{
    std::string text;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        if (i > 0)
            text += "、";
        const bool isGap = static_cast<int>(i) == s.firstGap || static_cast<int>(i) == s.secondGap;
        text += isGap ? gap : std::to_string(s.items[i]);
    }
    return text;
}

// For every range choice, a thousand sheets are checked: every item lies in 1..range, the three
// texts rebuild the row, and each gap's answer is its row's first or second answer.
TEST(PatternDrill, RowsKeepTheirKindsBoundsAndLayoutOverManySheets)
{
    for (std::size_t choice = 0; choice < kSheetRanges.size(); ++choice) {
        const int range = kSheetRanges[choice].range;
        long long lowestRowOneEnd = LLONG_MAX, highestRowTwoStep = 0, highestRowThreeStep = 0;
        // Seed choice + 1 gives each range its own repeatable run of sheets.
        Sheet sheet(choice + 1, static_cast<int>(choice));
        // One Sheet is restarted each round, so every round checks a set drawn by start rather
        // than the set drawn at load.
        for (int round = 0; round < 1000; ++round) {
            sheet.drill.start();
            sheet.place();
            for (int row = 0; row < kPatternRows; ++row) {
                const patterns::PatternSequence& s = sheet.drill.sequence(row);
                ASSERT_FALSE(s.items.empty());
                for (long long item : s.items) {
                    ASSERT_GE(item, 1) << "row " << row + 1;
                    ASSERT_LE(item, range) << "row " << row + 1;
                }
                // The row as laid out: the texts around the two boxes read as the whole row.
                const PatternRowTexts texts = sheet.drill.rowTexts(row);
                EXPECT_EQ(texts.before + "[]" + texts.between + "[]" + texts.after, joinedWithGaps(s, "[]"));
                // Gaps are numbered row by row: row r owns gaps 2r and 2r + 1.
                EXPECT_EQ(sheet.drill.answerOf(2 * row), s.firstAnswer());
                EXPECT_EQ(sheet.drill.answerOf(2 * row + 1), s.secondAnswer());
            }
            EXPECT_EQ(sheet.drill.sequence(0).items.size(), 8u); // kind 1 in row 1, kind 10 in row 10
            EXPECT_EQ(sheet.drill.sequence(9).items.size(), 10u);
            EXPECT_LT(sheet.drill.sequence(8).items.front(), range)
                << "the falling row starts below the range";
            lowestRowOneEnd = std::min(lowestRowOneEnd, sheet.drill.sequence(0).items.back());
            // Row 2's first item divided by 3 is tracked as its step. Row 3's first item is
            // tracked as is, and the extremes over all rounds are checked below.
            highestRowTwoStep = std::max(highestRowTwoStep, sheet.drill.sequence(1).items.front() / 3);
            highestRowThreeStep = std::max(highestRowThreeStep, sheet.drill.sequence(2).items.front());
        }
        // In every range, row 1 ends at 9 or more.
        EXPECT_GE(lowestRowOneEnd, 9);
        if (range == 100) {
            // n > 8, 9b < 100 and 5b < 100 allow exactly n >= 9, b <= 11 and b <= 19, and the
            // bounds are reached.
            EXPECT_EQ(lowestRowOneEnd, 9);
            EXPECT_EQ(highestRowTwoStep, 11);
            EXPECT_EQ(highestRowThreeStep, 19);
        }
    }
}

TEST(PatternDrill, RowTextsPutTheBoxesInTheirPlaces)
{
    struct Case {
        int kind;
        long long a, b, c, d;
        PatternRowTexts texts;
    };
    // Kind 1 with 20 gives 13 to 20 with 18 and 19 boxed. Kind 2 with 2 gives 6 to 18 by twos with
    // 14 and 18 boxed. Kind 10 with 5, 2, 40, 3 interleaves 5, 7, 9, 11, 13 with 40, 37, 34, 31,
    // 28 and boxes 11 and 31.
    const Case cases[] = {
        {1, 20, 0, 0, 0, {"13、14、15、16、17、", "、", "、20"}},       // gaps side by side
        {2, 2, 0, 0, 0, {"6、8、10、12、", "、16、", ""}},              // ends with a gap
        {3, 4, 0, 0, 0, {"4、", "、12、16、", ""}},                     // one number before
        {10, 5, 2, 40, 3, {"5、40、7、37、9、34、", "、", "、13、28"}}, // two numbers after
    };
    for (const Case& c : cases) {
        const PatternRowTexts texts = rowTextsOf(patterns::patternOf(c.kind, c.a, c.b, c.c, c.d));
        EXPECT_EQ(texts.before, c.texts.before) << c.kind;
        EXPECT_EQ(texts.between, c.texts.between) << c.kind;
        EXPECT_EQ(texts.after, c.texts.after) << c.kind;
    }
}

// Tick t places rows 1 to t. The tick after the last row ends placement, and hand in opens only
// once a started set is fully placed.
TEST(PatternDrill, PlacementBuildsOneRowPerTickAndHandInWaitsForIt)
{
    Random random(3);
    FixedClock clock(kAfternoon);
    PatternDrill drill(random, clock);
    // At load the first set is placed but cannot be handed in.
    EXPECT_TRUE(drill.placing());
    EXPECT_TRUE(drill.canStart());
    // After each of the first kPatternRows ticks, exactly the rows up to that tick are placed, and
    // placing stays true even after the tick that places the last row.
    for (int tick = 1; tick <= kPatternRows; ++tick) {
        drill.placementTick();
        for (int row = 0; row < kPatternRows; ++row)
            EXPECT_EQ(drill.rowPlaced(row), row < tick) << "tick " << tick << " row " << row + 1;
        EXPECT_TRUE(drill.placing());
    }
    // This extra tick ends placement. Hand in still stays closed, since start has not been pressed
    // for this set.
    drill.placementTick();
    EXPECT_FALSE(drill.placing());
    EXPECT_FALSE(drill.canHandIn());
    drill.handIn();
    EXPECT_EQ(drill.report(), "") << "no hand in before Start";

    // Row 1's text is kept to show later that start draws a new set instead of reusing the one
    // drawn at load.
    const std::string firstRow = patterns::patternText(drill.sequence(0), true);
    drill.setAnswer(3, "12");
    drill.start();
    EXPECT_EQ(drill.answer(3), "") << "Start empties the boxes";
    EXPECT_FALSE(drill.canStart());
    EXPECT_FALSE(drill.canHandIn()) << "hand in waits for the last row";
    drill.handIn();
    EXPECT_FALSE(drill.reportShown());
    // Only after the full kPatternPlacementTicks does hand in open.
    for (int tick = 0; tick < kPatternPlacementTicks; ++tick)
        drill.placementTick();
    EXPECT_TRUE(drill.canHandIn());
    EXPECT_NE(patterns::patternText(drill.sequence(0), true), firstRow) << "Start draws a new set";
    drill.placementTick(); // a late tick changes nothing
    EXPECT_FALSE(drill.placing());
}

// Each right gap is worth five points, and total() adds up the scores of successive hand ins.
TEST(PatternDrill, MarksScoresAndTotalsOverTwoHandIns)
{
    Sheet sheet;
    PatternDrill& drill = sheet.drill;
    // 17 right: leading zeros count as the number; an empty gap, a wrong number and a
    // 10,000-digit text do not.
    sheet.answerAll([](int gap, long long right) -> std::string {
        switch (gap) {
        case 0:
            return "";
        case 7:
            return std::to_string(right + 1);
        case 19:
            return std::string(10000, '9');
        case 4:
            return "000" + std::to_string(right);
        default:
            return std::to_string(right);
        }
    });
    drill.handIn();
    EXPECT_EQ(drill.score(), 85);
    EXPECT_EQ(drill.total(), 85);
    for (int gap = 0; gap < kPatternGaps; ++gap)
        EXPECT_EQ(drill.mark(gap), gap == 0 || gap == 7 || gap == 19 ? Mark::Cross : Mark::Tick) << gap;
    EXPECT_TRUE(drill.reportShown());
    EXPECT_TRUE(drill.canStart());
    EXPECT_FALSE(drill.canHandIn());
    // The hand-in time is taken from the fixed clock, 14:03:09.
    EXPECT_EQ(drill.handInTime(), "14时03分09秒");

    drill.start();
    // Start resets every mark to the pencil.
    for (int gap = 0; gap < kPatternGaps; ++gap)
        EXPECT_EQ(drill.mark(gap), Mark::Pencil);
    sheet.place();
    sheet.answerAll([](int, long long right) { return std::to_string(right); });
    drill.handIn();
    EXPECT_EQ(drill.score(), 100);
    // The total adds the second score: 85 + 100 = 185.
    EXPECT_EQ(drill.total(), 185);
}

TEST(PatternDrill, ReportListsEveryRowWithTheTypedAndTheRightAnswers)
{
    Sheet sheet(11);
    // Gap 2 gets a leading zero and still counts, and gap 3 is left empty, so 19 right gives 95.
    sheet.answerAll([](int gap, long long right) {
        return gap == 2   ? std::string("0") + std::to_string(right)
               : gap == 3 ? std::string()
                          : std::to_string(right);
    });
    sheet.drill.handIn();
    const std::vector<std::string> lines = splitLines(sheet.drill.report());
    // Two heading lines plus four lines per row: 2 + 4 × 10 = 42.
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[0], "当然找规律题完成情况详述：");
    EXPECT_EQ(lines[1], "本次练习得分为：95分");
    for (int row = 0; row < kPatternRows; ++row) {
        const patterns::PatternSequence& s = sheet.drill.sequence(row);
        // Row r's block of four lines starts at line index 2 + 4r.
        const std::size_t first = 2 + 4 * static_cast<std::size_t>(row);
        EXPECT_EQ(lines[first], "第" + std::to_string(row + 1) + "题：");
        EXPECT_EQ(lines[first + 1], joinedWithGaps(s, "(   )"));
        EXPECT_EQ(lines[first + 2], "操作者的答案分别为：" + sheet.drill.answer(2 * row) + "、" +
                                        sheet.drill.answer(2 * row + 1));
        EXPECT_EQ(lines[first + 3], "实际答案分别为：" + std::to_string(s.firstAnswer()) + "、" +
                                        std::to_string(s.secondAnswer()));
    }
    // lines[8] holds row 2's typed answers. It shows the typed text with its zero, not the parsed
    // number, and the empty gap leaves nothing after the separator.
    EXPECT_EQ(lines[8], "操作者的答案分别为：0" + std::to_string(sheet.drill.answerOf(2)) + "、");
    // The first LF comes right after the first CR, so lines end in CR LF. The last line has no
    // line end.
    EXPECT_EQ(sheet.drill.report().find('\n'), sheet.drill.report().find("\r\n") + 1) << "CR LF line ends";
    EXPECT_NE(sheet.drill.report().back(), '\n');
}

// A save goes under glys, in a GBK file named from the hand-in time, with a CR LF added; saving
// hides the report.
TEST(PatternDrill, SavesAppendToTheHandInTimeFileAndCreateTheFolder)
{
    std::error_code ignored;
    // The folder is removed first so that save has to create it. Passing the error code keeps a
    // missing folder from throwing.
    fs::remove_all(ProgramFolder::root() / "glys", ignored);
    Sheet sheet(5);
    sheet.drill.handIn();
    const std::string firstReport = sheet.drill.report();
    const SaveOutcome first = sheet.drill.save();
    ASSERT_TRUE(first.saved);
    EXPECT_EQ(first.file, ProgramFolder::root() / "glys" / "2011年06月01日14时03分09秒找规律.txt");
    EXPECT_FALSE(sheet.drill.reportShown());

    // A second hand in at the same time of day on another day goes to a file of its own.
    sheet.clock.set({2011, 6, 2, 14, 3, 9});
    sheet.drill.start();
    sheet.place();
    sheet.drill.handIn();
    const SaveOutcome second = sheet.drill.save();
    EXPECT_EQ(second.file, ProgramFolder::root() / "glys" / "2011年06月02日14时03分09秒找规律.txt");
    // Each file holds its own report in GBK followed by CR LF.
    EXPECT_EQ(test::fileBytes(first.file), toGbk(firstReport + "\r\n"));
    EXPECT_EQ(test::fileBytes(second.file), toGbk(sheet.drill.report() + "\r\n"));

    // A second save of that same sheet is appended to its file.
    sheet.drill.save();
    EXPECT_EQ(test::fileBytes(second.file),
              toGbk(sheet.drill.report() + "\r\n" + sheet.drill.report() + "\r\n"));
}

// A plain file named glys stands where the folder goes, so the save fails and the report stays
// shown.
TEST(PatternDrill, AFailedSaveKeepsTheReportOpen)
{
    std::error_code ignored;
    fs::remove_all(ProgramFolder::root() / "glys", ignored);
    std::ofstream(ProgramFolder::root() / "glys") << "a file where the folder should be";
    Sheet sheet;
    sheet.drill.handIn();
    const SaveOutcome outcome = sheet.drill.save();
    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(sheet.drill.reportShown());
    // The blocking file is removed so that later tests can create the folder.
    fs::remove(ProgramFolder::root() / "glys", ignored);
}

// Each sheet from its start is one run of the practice record: handed in, every gap counts, an
// empty one as wrong; left before hand in, only the gaps typed. A gap is written as its row with
// both gaps empty and the words its mark shows ("第2空").
TEST(PatternDrill, EachSheetIsOneRunOfThePracticeRecord)
{
    using records::RunEnd;
    struct Case {
        bool handIn;
        ExpectedRun expected;
    };
    const Case cases[] = {
        {true, {"找规律填空", "1000以内", 20, 1, 5, std::nullopt, RunEnd::Finished, 300}},
        {false, {"找规律填空", "1000以内", 2, 1, std::nullopt, std::nullopt, RunEnd::Left, 300}},
    };
    // Each case uses its own day, so runsOn(start) sees only that case's run.
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handIn);
        const ClockTime start{2024, 6, day++, 15, 0, 0};
        Random random(5);
        FixedClock clock(start);
        PatternDrill drill(random, clock);
        // Range choice 2 is the range that both expected runs name in their content.
        drill.chooseRange(2);
        // Leaving before start records nothing; the rows built at load do not count as a run.
        drill.leave();
        EXPECT_TRUE(runsOn(start).empty()) << "the rows built at load are no sheet until the start";
        drill.start();
        while (drill.placing())
            drill.placementTick();
        // Gap 0 is right and gap 1 is one too high, so gap 1 becomes the first missed problem.
        drill.setAnswer(0, std::to_string(drill.answerOf(0)));
        drill.setAnswer(1, std::to_string(drill.answerOf(1) + 1));
        // The clock moves five minutes on from the start, which gives the 300 seconds in both
        // expected runs.
        clock.set({2024, 6, start.day, 15, 5, 0});
        if (c.handIn)
            drill.handIn();
        else
            drill.leave();
        // A second leave after the run has ended must not add another run.
        drill.leave();
        ASSERT_EQ(runsOn(start).size(), 1u) << "leaving after the run ended adds nothing";
        const records::PracticeRun run = expectLastRun(start, c.expected);
        ASSERT_FALSE(run.missed.empty());
        // The missed entry holds row 1 with both gaps boxed plus its gap label, then the typed
        // text, then the right answer.
        EXPECT_EQ(run.missed[0],
                  (records::MissedProblem{joinedWithGaps(drill.sequence(0), "（　）") + " 第2空",
                                          std::to_string(drill.answerOf(1) + 1),
                                          std::to_string(drill.answerOf(1))}));
    }
}

} // namespace
} // namespace kalvora::practice
