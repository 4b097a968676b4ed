/*
 * Tests the drill whose sheet holds kMaxFillRows inequalities of the forms a × ( ) ＜ b, a × ( ) ＞
 * b, c ÷ ( ) ＞ b and c ÷ ( ) ＜ b, where each box takes the far end of the whole numbers that fit.
 * The generator and boxExtreme are checked against exact arithmetic first. Then a Sheet, built
 * from a seeded Random and a FixedClock at kStartTime, walks the drill through start, typed
 * answers, hand in, the report, saves into the zdtu folder under the program root, and the
 * practice record that each sheet leaves behind.
 */
#include "practice/max_fill_drill.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "records/saved_work.h"
#include "run_record_check.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalvora::practice {
namespace {

namespace fs = std::filesystem;

// Every Sheet's fixed clock starts here; its date and its 14:03:09 time of day appear in the
// expected start texts and file names.
constexpr ClockTime kStartTime{2015, 9, 1, 14, 3, 9};

struct Sheet {
    // Seed 9 unless a test picks another; the drill is built last, from the random and clock
    // members.
    explicit Sheet(std::uint64_t seed = 9) : random(seed), clock(kStartTime), drill(random, clock) {}
    void answerAll(const std::function<std::string(int row, long long expected)>& typed)
    {
        // Types into every box whatever the callback returns for that row and its expected answer.
        for (int row = 0; row < kMaxFillRows; ++row)
            drill.setAnswer(row, typed(row, drill.row(row).expected));
    }
    // Declared ahead of drill: members are built in declaration order, and drill's constructor
    // uses both of these.
    Random random;
    FixedClock clock;
    MaxFillDrill drill;
};

// Whether the number fits the inequality in the box, as exact arithmetic (division with a remainder
// counts as its exact quotient).
bool fits(const Inequality& q, long long x)
{
    // Cross-multiplied so the check stays in whole numbers: 56 ÷ x ＞ 6 becomes 56 ＞ 6 × x, true
    // for 9 (54) and false for 10 (60).
    if (q.sign == "×")
        return q.relation == "＜" ? q.first * x < q.bound : q.first * x > q.bound;
    return q.relation == "＜" ? q.first < q.bound * x : q.first > q.bound * x;
}

TEST(MaxFillDrill, EveryRowExpectsTheFarEndOfTheNumbersThatFitOverManySeeds)
{
    // One generator per range, seeded by the range itself, with 400 sheets' worth of rows drawn
    // for each.
    for (const RangeSpot& spot : kSheetRanges) {
        Random random(static_cast<std::uint64_t>(spot.range));
        for (int round = 0; round < 400; ++round) {
            for (int row = 0; row < kMaxFillRows; ++row) {
                // The row index alone decides the inequality's type.
                const InequalityType type = inequalityType(row);
                const Inequality q = drawInequality(type, spot.range, random);
                ASSERT_GE(q.expected, 1);
                ASSERT_GE(q.first, 1);
                ASSERT_LT(q.first, spot.range);
                ASSERT_LT(q.bound, spot.range);
                ASSERT_TRUE(fits(q, q.expected)) << solvedText(q);
                // TimesBelow and DivideAbove ask for the largest number that fits; TimesAbove and
                // DivideBelow ask for the smallest.
                const bool largest =
                    type == InequalityType::TimesBelow || type == InequalityType::DivideAbove;
                // One step further no longer fits: the largest plus one, the smallest minus one.
                EXPECT_FALSE(fits(q, q.expected + (largest ? 1 : -1))) << solvedText(q);
                // Rows come in blocks of kMaxFillRowsPerType, one block per type, in the enum's
                // order.
                EXPECT_EQ(row / kMaxFillRowsPerType, static_cast<int>(type));
                if (q.sign == "×") {
                    EXPECT_GE(q.expected, 2);
                    EXPECT_LE(q.expected, 10);
                } else {
                    // The rows are built as before: c has a one-digit divisor k above 1 that gives
                    // b + 1 (＞) or b - 1 (＜).
                    const long long built = q.bound + (type == InequalityType::DivideAbove ? 1 : -1);
                    // Example: 56 ÷ 9 ＞ 6 has bound 6, so built is 7, and 56 = 7 × 8 passes all
                    // three checks.
                    EXPECT_EQ(q.first % built, 0) << solvedText(q);
                    EXPECT_GE(q.first / built, 2);
                    EXPECT_LE(q.first / built, 10);
                    EXPECT_GT(q.bound, 2);
                }
            }
        }
    }
}

TEST(MaxFillDrill, TheExamplesOfEachType)
{
    struct Case {
        InequalityType type;
        long long first, second, third;
        const char* solved; // nullptr when the round is not accepted
    };
    // The three numbers build a row at range 100; for TimesBelow the bound comes out as first ×
    // second + third, 12 × 7 + 6 = 90, which is why 12 × 8 + 5 = 101 is refused.
    const Case cases[] = {
        {InequalityType::TimesBelow, 12, 7, 6, "12×7＜90"},
        {InequalityType::TimesAbove, 12, 7, 6, "12×7＞83"},
        // Built from 9 × 5, yet 45 ÷ 11 is still above 4 and 45 ÷ 12 is not.
        {InequalityType::DivideAbove, 5, 3, 9, "45÷11＞4"},
        // Built from 8 × 7: 56 ÷ 9 is six and two ninths, above 6; 56 ÷ 10 is not.
        {InequalityType::DivideAbove, 7, 3, 8, "56÷9＞6"},
        // Built from 9 × 5: 45 ÷ 8 is below 6 already, 45 ÷ 7 is not.
        {InequalityType::DivideBelow, 5, 3, 9, "45÷8＜6"},
        // m above k: the divisor that built the row is the far end itself.
        {InequalityType::DivideAbove, 30, 2, 3, "90÷3＞29"},
        {InequalityType::DivideBelow, 30, 2, 3, "90÷3＜31"},
        {InequalityType::TimesBelow, 12, 7, 12, nullptr}, // r must stay below a
        {InequalityType::TimesBelow, 12, 1, 6, nullptr},  // k must be above 1
        {InequalityType::TimesBelow, 12, 8, 5, nullptr},  // 101 is not below 100
        {InequalityType::DivideAbove, 3, 3, 9, nullptr},  // b = 2 is too small
        {InequalityType::DivideBelow, 5, 9, 9, nullptr},  // k must be above t
    };
    for (const Case& c : cases) {
        // An accepted row is checked through its solved text, which puts the expected answer where
        // the box was.
        const std::optional<Inequality> q = inequalityFrom(c.type, 100, c.first, c.second, c.third);
        if (c.solved == nullptr) {
            EXPECT_FALSE(q.has_value()) << c.first << " " << c.second << " " << c.third;
            continue;
        }
        ASSERT_TRUE(q.has_value()) << c.solved;
        EXPECT_EQ(solvedText(*q), c.solved);
    }
}

TEST(MaxFillDrill, TheFarEndOfNumbersThatFitAndWhenThereIsNone)
{
    struct Case {
        InequalityType type;
        long long first, bound;
        std::optional<long long> extreme;
    };
    const Case cases[] = {
        {InequalityType::TimesBelow, 12, 90, 7},            // 12 × 7 = 84
        {InequalityType::TimesBelow, 12, 84, 6},            // 12 × 7 = 84 is not below 84
        {InequalityType::TimesBelow, 12, 12, std::nullopt}, // not even 1 fits
        {InequalityType::TimesAbove, 12, 84, 8},            // 12 × 7 = 84 is not above 84
        {InequalityType::DivideAbove, 56, 6, 9},            // 56 ÷ 9 = 6.2
        {InequalityType::DivideAbove, 54, 6, 8},            // 54 ÷ 9 = 6 exactly is not above 6
        {InequalityType::DivideAbove, 6, 6, std::nullopt},  // 6 ÷ 1 is not above 6
        {InequalityType::DivideAbove, 6, 0, std::nullopt},  // every number fits: no largest
        {InequalityType::DivideBelow, 56, 6, 10},           // 56 ÷ 10 = 5.6
        {InequalityType::DivideBelow, 54, 6, 10},           // 54 ÷ 9 = 6 exactly is not below 6
        {InequalityType::DivideBelow, 56, 0, std::nullopt}, // nothing is below 0
    };
    // boxExtreme works from the type, c or a, and the bound alone, and gives none when no whole
    // number from 1 fits or when every one does.
    for (const Case& c : cases)
        EXPECT_EQ(boxExtreme(c.type, c.first, c.bound), c.extreme)
            << static_cast<int>(c.type) << " " << c.first << " " << c.bound;
}

TEST(MaxFillDrill, HandInMarksEveryBoxWithItsTooltip)
{
    Sheet sheet;
    MaxFillDrill& drill = sheet.drill;
    for (int row = 0; row < kMaxFillRows; ++row) {
        EXPECT_EQ(drill.mark(row), Mark::Hidden);
        EXPECT_EQ(drill.tooltip(row), "未交卷");
    }
    sheet.answerAll([](int row, long long expected) -> std::string {
        switch (row) {
        case 0:
            return ""; // empty counts as 0
        case 6:
            // Two past the expected value, so wrong whether the box wants the largest or the
            // smallest.
            return std::to_string(expected + 2);
        case 12:
            // Leading zeros still read as the right number.
            return "00" + std::to_string(expected);
        case 19:
            // Ten thousand digits, beyond any long long, must be marked wrong rather than stop the
            // marking.
            return std::string(10000, '7');
        default:
            return std::to_string(expected);
        }
    });
    drill.handIn();
    for (int row = 0; row < kMaxFillRows; ++row) {
        const bool wrong = row == 0 || row == 6 || row == 19;
        EXPECT_EQ(drill.mark(row), wrong ? Mark::Cross : Mark::Tick) << row;
        EXPECT_EQ(drill.tooltip(row),
                  wrong ? "回答错误，正确答案：" + solvedText(drill.row(row)) : "回答正确");
    }
    // Seventeen of the twenty boxes right, at 5 points each.
    EXPECT_EQ(drill.score(), 85);
    // total adds up the score of every sheet handed in on this drill.
    EXPECT_EQ(drill.total(), 85);
    EXPECT_FALSE(drill.boxesEnabled());
    EXPECT_FALSE(drill.canHandIn());
    EXPECT_EQ(drill.saveableText(), "是");
    drill.handIn();
    EXPECT_EQ(drill.total(), 85) << "a second hand in of one sheet counts nothing";

    // A new start clears the score, answers, marks and saveable flag and opens the boxes again.
    drill.start();
    EXPECT_EQ(drill.score(), 0);
    EXPECT_EQ(drill.saveableText(), "否");
    EXPECT_TRUE(drill.boxesEnabled());
    EXPECT_EQ(drill.answer(3), "");
    EXPECT_EQ(drill.mark(3), Mark::Hidden);
    sheet.answerAll([](int, long long expected) { return std::to_string(expected); });
    drill.handIn();
    EXPECT_EQ(drill.score(), 100);
    // 85 from the first sheet plus 100 from this one.
    EXPECT_EQ(drill.total(), 185);
}

TEST(MaxFillDrill, ElapsedSecondsRunFromStartToHandIn)
{
    Sheet sheet;
    sheet.drill.tick();
    EXPECT_EQ(sheet.drill.elapsedText(), "0000") << "the timer does not run before Start";
    EXPECT_EQ(sheet.drill.startTime(), "00时00分00秒");
    sheet.drill.start();
    // Start records the fixed clock's time of day.
    EXPECT_EQ(sheet.drill.startTime(), "14时03分09秒");
    for (int second = 0; second < 42; ++second)
        sheet.drill.tick();
    EXPECT_EQ(sheet.drill.elapsedText(), "0042");
    sheet.drill.handIn();
    sheet.drill.tick();
    // Hand in stops the timer, so the tick after it adds nothing.
    EXPECT_EQ(sheet.drill.elapsed(), 42);
    sheet.drill.viewReport();
    // The report writes the seconds without the four-digit padding of elapsedText.
    EXPECT_NE(sheet.drill.report().find("\r\n练习进行时间：42\r\n"), std::string::npos);
}

TEST(MaxFillDrill, ReportBeforeAndAfterHandIn)
{
    Sheet sheet;
    MaxFillDrill& drill = sheet.drill;
    drill.setAnswer(0, "7");
    drill.viewReport();
    EXPECT_TRUE(drill.reportShown());
    EXPECT_FALSE(drill.canSave());
    std::vector<std::string> lines = splitLines(drill.report());
    // Four heading lines, then one line per row.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "最大填空练习情况");
    EXPECT_EQ(lines[1], "练习开始时间：00时00分00秒");
    EXPECT_EQ(lines[2], "练习进行时间：0");
    EXPECT_EQ(lines[3], "本次练习得分：0");
    for (int row = 0; row < kMaxFillRows; ++row) {
        const Inequality& q = drill.row(row);
        // Each row line is its number, the inequality with the typed answer in the box, then the
        // row's mark text.
        EXPECT_EQ(lines[4 + static_cast<std::size_t>(row)],
                  std::to_string(row + 1) + "、 " + std::to_string(q.first) + std::string(q.sign) + "( " +
                      drill.answer(row) + " )" + std::string(q.relation) + std::to_string(q.bound) +
                      " 未交卷");
    }
    // Every line, the last one included, ends in CRLF.
    EXPECT_EQ(drill.report().substr(drill.report().size() - 2), "\r\n");
    EXPECT_EQ(drill.save().saved, false) << "nothing to save before hand in";

    drill.closeReport();
    sheet.answerAll([](int, long long expected) { return std::to_string(expected); });
    // Row 2 emptied after the rest were answered, so 19 right make 95.
    drill.setAnswer(1, "");
    drill.handIn();
    drill.viewReport();
    EXPECT_TRUE(drill.canSave());
    lines = splitLines(drill.report());
    EXPECT_EQ(lines[3], "本次练习得分：95");
    const Inequality& first = drill.row(0);
    EXPECT_EQ(lines[4], "1、 " + std::to_string(first.first) + std::string(first.sign) + "( " +
                            std::to_string(first.expected) + " )" + std::string(first.relation) +
                            std::to_string(first.bound) + " 回答正确");
    // The wrong row's line ends with its solved text.
    EXPECT_EQ(lines[5].substr(lines[5].find(" 回答错误")),
              " 回答错误，正确答案：" + solvedText(drill.row(1)));
}

TEST(MaxFillDrill, SavesAppendTheReportUnderTheStartTime)
{
    std::error_code ignored;
    // Clearing the folder first lets the byte checks below see only this test's saves.
    fs::remove_all(ProgramFolder::root() / "zdtu", ignored);
    Sheet sheet;
    sheet.drill.handIn(); // straight after load: the start time is still 00时00分00秒
    sheet.drill.viewReport();
    const SaveOutcome first = sheet.drill.save();
    ASSERT_TRUE(first.saved);
    // Before any start the sheet's time is the day's midnight.
    EXPECT_EQ(first.file, ProgramFolder::root() / "zdtu" / "2015年09月01日00时00分00秒最大填数.txt");
    // Saving also closes the report.
    EXPECT_FALSE(sheet.drill.reportShown());
    sheet.drill.viewReport();
    sheet.drill.save(); // saving the same report again adds it again
    // Each save appends the report plus one CRLF, encoded in GBK, to the file named for the
    // sheet's start.
    const std::string once = sheet.drill.report() + "\r\n";
    EXPECT_EQ(test::fileBytes(first.file), toGbk(once + once));

    sheet.drill.start();
    sheet.drill.handIn();
    sheet.drill.viewReport();
    // Start moves the sheet's time to the clock's 14:03:09, which gives a new file.
    EXPECT_EQ(sheet.drill.save().file,
              ProgramFolder::root() / "zdtu" / "2015年09月01日14时03分09秒最大填数.txt");

    // The same time of day on another day goes to a file of its own; the first day's is untouched.
    sheet.clock.set({2015, 9, 2, 14, 3, 9});
    sheet.drill.start();
    sheet.drill.handIn();
    sheet.drill.viewReport();
    const SaveOutcome nextDay = sheet.drill.save();
    ASSERT_TRUE(nextDay.saved);
    EXPECT_EQ(nextDay.file, ProgramFolder::root() / "zdtu" / "2015年09月02日14时03分09秒最大填数.txt");
    EXPECT_EQ(test::fileBytes(nextDay.file), toGbk(sheet.drill.report() + "\r\n"));
}

TEST(MaxFillDrill, ANewRunLocksTheOpenReport)
{
    Sheet sheet;
    // Hand in straight after load, then viewing the report, is what opens saving.
    sheet.drill.handIn();
    sheet.drill.viewReport();
    EXPECT_TRUE(sheet.drill.canSave());
    sheet.drill.start();
    EXPECT_FALSE(sheet.drill.canSave()) << "the open report belongs to the sheet before";
    sheet.drill.handIn();
    EXPECT_FALSE(sheet.drill.canSave()) << "the open report was made before this hand in";
    sheet.drill.viewReport();
    // Viewing again after this hand in opens saving once more.
    EXPECT_TRUE(sheet.drill.canSave());
}

TEST(MaxFillDrill, FilesNamedByTimeOnlyStayListedBesideTheDatedOnes)
{
    std::error_code ignored;
    fs::remove_all(ProgramFolder::root() / "zdtu", ignored);
    // A report saved before the files carried their date.
    ASSERT_TRUE(
        appendText(ProgramFolder::root() / "zdtu" / "23时49分29秒最大填数.txt", "最大填空练习情况\r\n"));
    Sheet sheet;
    sheet.drill.start();
    sheet.drill.handIn();
    sheet.drill.viewReport();
    ASSERT_TRUE(sheet.drill.save().saved);

    // choose(3) picks this drill's zdtu folder, as the next check confirms.
    records::SavedWork manager(ProgramFolder::root());
    manager.choose(3);
    ASSERT_EQ(manager.folder(), ProgramFolder::root() / "zdtu");
    const std::vector<std::string> files = manager.files();
    // Both the time-only name and the dated name are listed.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(std::find(files.begin(), files.end(), "23时49分29秒最大填数.txt"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "2015年09月01日14时03分09秒最大填数.txt"), files.end());
    EXPECT_EQ(manager.read("23时49分29秒最大填数.txt"), "最大填空练习情况\r\n");
    EXPECT_EQ(manager.read("2015年09月01日14时03分09秒最大填数.txt"), sheet.drill.report() + "\r\n");
}

// Every sheet is one run of the practice record: handed in it counts every box, an empty one as
// wrong; put aside by a new start or left, it keeps only the boxes typed on it.
TEST(MaxFillDrill, EachSheetIsOneRunOfThePracticeRecord)
{
    using records::RunEnd;
    // The three ways a sheet can end before its run is checked.
    enum class Then { HandIn, StartAgain, Leave };
    struct Case {
        Then then;
        ExpectedRun expected;
    };
    // One box right, one wrong, the rest empty, 95 seconds after the start.
    const Case cases[] = {
        {Then::HandIn, {"最大填数", "500以内", 20, 1, 5, std::nullopt, RunEnd::Finished, 95}},
        {Then::StartAgain, {"最大填数", "500以内", 2, 1, std::nullopt, std::nullopt, RunEnd::Stopped, 95}},
        {Then::Leave, {"最大填数", "500以内", 2, 1, std::nullopt, std::nullopt, RunEnd::Left, 95}},
    };
    // The asked text shows the box as an empty full-width bracket.
    EXPECT_EQ(askedText({12, "×", "＜", 90, 7}), "12×（　）＜90");
    // Each case starts on its own day, so the run looked up by its start time is that case's
    // alone.
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        Sheet sheet;
        const ClockTime start{2024, 3, day++, 9, 0, 0};
        sheet.clock.set(start);
        // Range choice 1 is the one recorded as 500以内.
        sheet.drill.chooseRange(1);
        sheet.drill.start();
        sheet.drill.setAnswer(0, std::to_string(sheet.drill.row(0).expected));
        sheet.drill.setAnswer(1, std::to_string(sheet.drill.row(1).expected + 1));
        // 95 seconds after the 09:00:00 start.
        sheet.clock.set({2024, 3, start.day, 9, 1, 35});
        // Copied now, before handIn, start or leave runs, so the expected missed entry uses the
        // row as it was answered.
        const Inequality second = sheet.drill.row(1);
        switch (c.then) {
        case Then::HandIn:
            sheet.drill.handIn();
            break;
        case Then::StartAgain:
            sheet.drill.start();
            break;
        case Then::Leave:
            sheet.drill.leave();
            break;
        }
        // The first missed problem is row 2's wrong answer: the asked text, the answer given and
        // the right one.
        const records::PracticeRun run = expectLastRun(start, c.expected);
        ASSERT_FALSE(run.missed.empty());
        EXPECT_EQ(run.missed[0],
                  (records::MissedProblem{askedText(second), std::to_string(second.expected + 1),
                                          std::to_string(second.expected)}));
        if (c.then == Then::HandIn)
            EXPECT_EQ(run.missed[1].given, "") << "an empty box counts as a wrong answer with none given";
    }
}

TEST(MaxFillDrill, TheSheetShownAtLoadIsARunAndLeavingTwiceWritesItOnce)
{
    // All three drills share one Random and this clock, so every run they write has the load time
    // as its start.
    const ClockTime load{2024, 4, 1, 8, 0, 0};
    Random random(3);
    FixedClock clock(load);
    MaxFillDrill handedIn(random, clock);
    // Handed in untouched: all 20 boxes count and none is right.
    handedIn.handIn();
    expectLastRun(load, {"最大填数", "100以内", 20, 0, 0, std::nullopt, records::RunEnd::Finished, 0});

    MaxFillDrill untouched(random, clock);
    untouched.leave();
    handedIn.leave();
    EXPECT_EQ(runsOn(load).size(), 1u) << "neither a sheet with nothing typed nor a marked one is left";

    MaxFillDrill left(random, clock);
    left.setAnswer(4, std::to_string(left.row(4).expected + 1));
    // Leaving twice must add only one run.
    left.leave();
    left.leave();
    EXPECT_EQ(runsOn(load).size(), 2u);
    expectLastRun(load, {"最大填数", "100以内", 1, 0, std::nullopt, std::nullopt, records::RunEnd::Left, 0});
}

} // namespace
} // namespace kalvora::practice
