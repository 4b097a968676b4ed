/*
 * Tests the standard drill without a window. Each Bench gives a drill its own score log file, a
 * seeded random source and a fixed clock. The tests choose a set, mode and range, start a run,
 * type and submit answers, tick seconds, then stop or leave. They check the paper and
 * wrong-problem buffers, scores, stars, lights, results, saved files, the score log and the
 * practice record. A right answer scores two points and a wrong one loses two. benchWith searches
 * seeds for a wanted first problem, so layout cases stay repeatable.
 */
#include "practice/standard_practice.h"

#include "support/recorded_runs.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace kalvora::practice {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

// The log's start line and the saved file names are stamped from this fixed time.
constexpr ClockTime kMorning{2008, 3, 9, 14, 5, 7};

// A drill with its own log file, random source and clock.
struct Bench {
    // freshFolder gives each bench an empty folder, so its log text begins with only a start line
    // stamped from the clock.
    explicit Bench(std::uint64_t seed = 1, const char* folder = "drill")
        : random(seed), clock(kMorning), log(test::freshFolder(folder) / "cjb.txt"), drill(random, clock, log)
    {
    }
    // random, clock and log are declared before drill, so they are built first and can be passed
    // to its constructor.
    Random random;
    FixedClock clock;
    records::ScoreLog log;
    StandardDrill drill;
};

// A started drill whose first problem is the wanted one (searched over seeds, so it is repeatable).
std::unique_ptr<Bench> benchWith(OperationSet set, Mode mode, int spot,
                                 const std::function<bool(const Problem&)>& wanted)
{
    auto bench = std::make_unique<Bench>();
    bench->drill.chooseSet(set);
    bench->drill.chooseMode(mode);
    bench->drill.chooseRange(spot);
    // Reseeding and then starting draws a new first problem. Up to 400000 seeds are tried, and
    // nullptr means none matched.
    for (std::uint64_t seed = 0; seed < 400000; ++seed) {
        bench->random.reseed(seed);
        bench->drill.start();
        if (wanted(bench->drill.problem()))
            return bench;
    }
    return nullptr;
}

// Returns the last line of a buffer ending in CR LF. For a heading line followed by 12+5=17√, each
// ending in CR LF, it returns 12+5=17√. The buffer needs one CR LF before its final one.
std::string lastLine(const std::string& buffer)
{
    const std::size_t end = buffer.rfind("\r\n");
    const std::size_t begin = buffer.rfind("\r\n", end - 1);
    return buffer.substr(begin + 2, end - begin - 2);
}

TEST(PracticeDrill, RecordLinesOfEachLayout)
{
    struct Case {
        OperationSet set;
        Mode mode;
        int spot; // 0 = 20, 3 = 500
        Problem shown;
        const char* typed;
        const char* line;
    };
    // FillFirst shows the typed answer in the second operand's place (7+8=15), and FillLead puts
    // it in front (24÷6=4), whatever order the problem stores its numbers in.
    const Case cases[] = {
        {OperationSet::AddSub,
         Mode::Calculation,
         3,
         {12, 5, Sign::Plus, Layout::Calculation, 17},
         "17",
         "12+5=17√"},
        {OperationSet::MulDiv,
         Mode::Calculation,
         3,
         {30, 6, Sign::Divide, Layout::Calculation, 5},
         "4",
         "30÷6=4×"},
        {OperationSet::AddSub, Mode::FillIn, 0, {7, 15, Sign::Plus, Layout::FillFirst, 8}, "8", "7+8=15√"},
        {OperationSet::MulDiv, Mode::FillIn, 3, {6, 4, Sign::Divide, Layout::FillLead, 24}, "24", "24÷6=4√"},
    };
    for (const Case& c : cases) {
        auto bench = benchWith(c.set, c.mode, c.spot, [&](const Problem& p) {
            // Matches on numbers, sign and layout; the answer is checked separately afterwards.
            return p.first == c.shown.first && p.second == c.shown.second && p.layout == c.shown.layout &&
                   p.sign == c.shown.sign;
        });
        ASSERT_TRUE(bench) << c.line;
        StandardDrill& drill = bench->drill;
        EXPECT_EQ(drill.problem().answer, c.shown.answer) << c.line;
        drill.setTyped(c.typed);
        drill.submit();
        // The paper is the heading line plus one marked line.
        EXPECT_EQ(drill.paper(), std::string("练习试卷\r\n") + c.line + "\r\n");
        const bool wrong = std::string(c.line).ends_with("×");
        EXPECT_EQ(drill.wrongProblems(),
                  wrong ? std::string("错题内容\r\n") + c.line + "\r\n" : "错题内容\r\n");
        // Plus two for a right answer, minus two for a wrong one.
        EXPECT_EQ(drill.score(), wrong ? -2 : 2);
        EXPECT_EQ(drill.wrongCount(), wrong ? 1 : 0);
        // Submit empties the typed answer.
        EXPECT_TRUE(drill.typed().empty());
    }
}

TEST(PracticeDrill, MarkingOfTypedAnswers)
{
    struct Case {
        std::function<std::string(long long)> typed;
        bool right;
        const char* what;
    };
    // Leading zeros still count as the number. An empty answer, one too many, or the answer
    // followed by 22 zeros is wrong.
    const Case cases[] = {
        {[](long long a) { return std::to_string(a); }, true, "the answer"},
        {[](long long a) { return "000" + std::to_string(a); }, true, "leading zeros"},
        {[](long long) { return std::string(); }, false, "empty"},
        {[](long long a) { return std::to_string(a + 1); }, false, "one too many"},
        {[](long long a) { return std::to_string(a) + "0000000000000000000000"; }, false, "far too long"},
    };
    for (const Case& c : cases) {
        Bench bench(7);
        bench.drill.chooseRange(2);
        bench.drill.start();
        const Problem before = bench.drill.problem();
        bench.drill.setTyped(c.typed(before.answer));
        // The typed text is read back after setTyped, so the line is compared against what the
        // drill kept.
        const std::string typed = bench.drill.typed();
        bench.drill.submit();
        EXPECT_EQ(bench.drill.score(), c.right ? 2 : -2) << c.what;
        EXPECT_EQ(bench.drill.shownScore(), c.right ? 2 : 0) << c.what << ": the star row shows no minus";
        const std::string line = lastLine(bench.drill.paper());
        // The paper line is the first three row pieces, then =, the typed text and the mark.
        const std::array<std::string, 5> row = rowTexts(before, typed);
        EXPECT_EQ(line, row[0] + row[1] + row[2] + "=" + typed + (c.right ? "√" : "×")) << c.what;
    }
}

TEST(PracticeDrill, EmptyAnswerIsWrongWithNothingAfterTheEqualsSign)
{
    // An empty submit writes a line with nothing between = and the cross, and the same line goes
    // into the wrong problems.
    Bench bench(3);
    bench.drill.start();
    bench.drill.submit();
    const std::string line = lastLine(bench.drill.paper());
    EXPECT_TRUE(line.ends_with("=×")) << line;
    EXPECT_EQ(bench.drill.score(), -2);
    EXPECT_EQ(lastLine(bench.drill.wrongProblems()), line);
}

TEST(PracticeDrill, ChoosingASetDuringARunShowsZerosAndMarksAgainstThem)
{
    Bench bench(5);
    bench.drill.start();
    // Choosing a set mid-run blanks the row to 0 × 0 and names the new set in the status. 0 is
    // then marked right against it, and the next problem uses a multiply or divide sign.
    bench.drill.chooseSet(OperationSet::MulDiv);
    EXPECT_EQ(bench.drill.row(), (std::array<std::string, 5>{"0", "×", "0", "=", ""}));
    EXPECT_EQ(bench.drill.status(), "您选择了乘除法的练习");
    bench.drill.setTyped("0");
    bench.drill.submit();
    EXPECT_EQ(lastLine(bench.drill.paper()), "0×0=0√");
    EXPECT_EQ(bench.drill.problem().sign == Sign::Times || bench.drill.problem().sign == Sign::Divide, true);
}

TEST(PracticeDrill, CalculationProblemsAlwaysUseTheCalculationRow)
{
    // Switching from fill-in to calculation during a run must not leave the answer box in a fill-in place.
    Bench bench(11);
    bench.drill.chooseMode(Mode::FillIn);
    bench.drill.start();
    // Twenty empty submits are made in fill-in mode. After switching to calculation, every
    // following problem must use the calculation layout.
    for (int i = 0; i < 20; ++i)
        bench.drill.submit();
    bench.drill.chooseMode(Mode::Calculation);
    for (int i = 0; i < 30; ++i) {
        bench.drill.submit();
        ASSERT_EQ(bench.drill.problem().layout, Layout::Calculation);
    }
}

TEST(PracticeDrill, CheersOnlyForAdditionAndSubtractionCalculationWithSound)
{
    struct Case {
        OperationSet set;
        Mode mode;
        bool sound;
        Cheer right;
        Cheer wrong;
    };
    // Only AddSub in calculation mode with sound on cheers: Win for right and Lose for wrong.
    // Every other case gives None.
    const Case cases[] = {
        {OperationSet::AddSub, Mode::Calculation, true, Cheer::Win, Cheer::Lose},
        {OperationSet::AddSub, Mode::Calculation, false, Cheer::None, Cheer::None},
        {OperationSet::AddSub, Mode::FillIn, true, Cheer::None, Cheer::None},
        {OperationSet::MulDiv, Mode::Calculation, true, Cheer::None, Cheer::None},
        {OperationSet::SimpleMulDiv, Mode::Calculation, true, Cheer::None, Cheer::None},
    };
    for (const Case& c : cases) {
        Bench bench(9);
        bench.drill.chooseSet(c.set);
        bench.drill.chooseMode(c.mode);
        bench.drill.setSound(c.sound);
        bench.drill.start();
        bench.drill.setTyped(std::to_string(bench.drill.problem().answer));
        EXPECT_EQ(bench.drill.submit(), c.right);
        // The wrong answer is one more than the right one.
        bench.drill.setTyped(std::to_string(bench.drill.problem().answer + 1));
        EXPECT_EQ(bench.drill.submit(), c.wrong);
    }
}

TEST(PracticeDrill, KeypadDeleteRemovesTheFirstCharacter)
{
    Bench bench;
    bench.drill.start();
    // 123 is typed digit by digit, and delete removes the leading 1.
    for (char c : std::string("123"))
        bench.drill.typeDigit(c);
    bench.drill.deleteFirst();
    EXPECT_EQ(bench.drill.typed(), "23");
    bench.drill.setTyped("7");
    // A single character is kept by delete, and an empty answer stays empty.
    bench.drill.deleteFirst();
    EXPECT_EQ(bench.drill.typed(), "7");
    bench.drill.clearAnswer();
    bench.drill.deleteFirst();
    EXPECT_EQ(bench.drill.typed(), "");
}

TEST(PracticeDrill, ARunEndsByItselfAfterThreeHundredTicks)
{
    Bench bench;
    bench.drill.start();
    // The running light: first light at tick 1, tenth at tick 10, then round again.
    const std::pair<int, int> lights[] = {{1, 0}, {2, 1}, {10, 9}, {11, 0}, {12, 1}, {20, 9}, {21, 0}};
    // At second s the red light is (s - 1) mod 10, checked at the listed seconds.
    std::size_t next = 0;
    for (int second = 1; second < kRunSeconds; ++second) {
        ASSERT_FALSE(bench.drill.tick()) << "ended early at " << second;
        if (next < std::size(lights) && lights[next].first == second) {
            EXPECT_EQ(bench.drill.redLight(), lights[next].second) << "tick " << second;
            ++next;
        }
        // One minute light per full 60 seconds: second 59 shows 0 lights, second 60 shows 1.
        EXPECT_EQ(bench.drill.redMinuteLights(), second / 60) << "tick " << second;
    }
    EXPECT_TRUE(bench.drill.running());
    // Second kRunSeconds ends the run and returns its result line, which also goes into results.
    const std::optional<RunEnd> end = bench.drill.tick();
    ASSERT_TRUE(end);
    EXPECT_FALSE(bench.drill.running());
    EXPECT_EQ(bench.drill.seconds(), 300);
    EXPECT_EQ(bench.drill.redMinuteLights(), 5);
    EXPECT_EQ(end->line, "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：0分");
    EXPECT_EQ(bench.drill.results(), std::vector<std::string>{end->line});
    // After the end, further ticks and submits change neither the seconds, the cheer nor the
    // paper.
    EXPECT_FALSE(bench.drill.tick());
    EXPECT_EQ(bench.drill.seconds(), 300);
    EXPECT_EQ(bench.drill.submit(), Cheer::None);
    EXPECT_EQ(bench.drill.paper(), "练习试卷\r\n");
}

TEST(PracticeDrill, StarBoardFillsAsTheScoreClimbs)
{
    Bench bench;
    bench.drill.start();
    auto answer = [&](bool right) {
        bench.drill.setTyped(std::to_string(bench.drill.problem().answer + (right ? 0 : 1)));
        bench.drill.submit();
    };
    auto shown = [&] {
        std::vector<int> stars;
        for (int k = 0; k < kStars; ++k)
            if (bench.drill.starShown(k))
                stars.push_back(k);
        return stars;
    };
    // Stars update only on a tick, one per 20 points, so nine right (18) shows none.
    for (int i = 0; i < 9; ++i)
        answer(true); // 18
    bench.drill.tick();
    EXPECT_TRUE(shown().empty());
    answer(true); // 20
    bench.drill.tick();
    EXPECT_EQ(shown(), std::vector<int>{0});
    for (int i = 0; i < 10; ++i)
        answer(true); // 40
    bench.drill.tick();
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    // Forty wrong answers take the score from 40 to -40.
    for (int i = 0; i < 40; ++i)
        answer(false); // -40: stars once shown stay
    bench.drill.tick();
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    bench.drill.stop();
    EXPECT_EQ(shown(), (std::vector<int>{0, 1})) << "stop keeps the stars earned and adds none";
    // A new start clears the stars at its first tick.
    bench.drill.start();
    bench.drill.tick();
    EXPECT_TRUE(shown().empty());
}

TEST(PracticeDrill, StopShowsTheStarsOfTheScoreEarned)
{
    struct Case {
        int rightAnswers;
        std::vector<int> stars;
    };
    // 9 right is 18 points and no star; 10 right is 20 and star 0; 21 right is 42 and stars 0 and
    // 1.
    const Case cases[] = {{0, {}}, {9, {}}, {10, {0}}, {21, {0, 1}}};
    for (const Case& c : cases) {
        Bench bench;
        bench.drill.start();
        for (int i = 0; i < c.rightAnswers; ++i) {
            bench.drill.setTyped(std::to_string(bench.drill.problem().answer));
            bench.drill.submit();
        }
        bench.drill.stop(); // stopped before the second's tick could show the score's star
        std::vector<int> shown;
        for (int k = 0; k < kStars; ++k)
            if (bench.drill.starShown(k))
                shown.push_back(k);
        EXPECT_EQ(shown, c.stars) << c.rightAnswers << " right answers";
    }
}

TEST(PracticeDrill, ClosingTwentyThreeRuns)
{
    // Run n is stopped by hand with n right answers for 2n points. Rest advice comes only at runs
    // 11 and 22, and the slots hold the scores of the latest runs.
    Bench bench(21);
    std::string expectedLog = bench.log.text();
    for (int n = 1; n <= 23; ++n) {
        bench.drill.start();
        const int rights = n == 23 ? 0 : n;
        for (int i = 0; i < rights; ++i) {
            bench.drill.setTyped(std::to_string(bench.drill.problem().answer));
            bench.drill.submit();
        }
        if (n == 23) {
            bench.drill.submit();
            bench.drill.submit();
        }
        // Run 23 has no right answers and two empty submits: 2 × -2 = -4.
        const long long score = n == 23 ? -4 : 2 * n;
        const std::optional<RunEnd> end = bench.drill.stop();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->restAdvice, n == 11 || n == 22) << "run " << n;
        const std::string line = "第" + std::to_string(n) +
                                 "次练习成绩：目前类型：计算练习，出题范围：20以内，得分：" +
                                 std::to_string(score) + "分";
        EXPECT_EQ(end->line, line);
        EXPECT_EQ(bench.drill.results().back(), line);
        // Each stop adds its line with CR LF to the log.
        expectedLog += line + "\r\n";
        EXPECT_EQ(bench.drill.status(), "标准练习被手动停止");
        if (n == 11) {
            std::array<long long, kRunSlots> firstEleven{};
            for (int i = 0; i < kRunSlots; ++i)
                firstEleven[static_cast<std::size_t>(i)] = 2 * (i + 1);
            EXPECT_EQ(bench.drill.runScores(), firstEleven);
        }
    }
    // Runs 12 to 22 took the slots again; run 23 changed none.
    std::array<long long, kRunSlots> slots{};
    // Slot i holds run i + 12, so the scores are 24 to 44.
    for (int i = 0; i < kRunSlots; ++i)
        slots[static_cast<std::size_t>(i)] = 2 * (i + 12);
    EXPECT_EQ(bench.drill.runScores(), slots);
    EXPECT_EQ(bench.drill.results().size(), 23u);
    EXPECT_EQ(bench.log.text(), expectedLog);
    // The log starts with the start line stamped at kMorning when the Bench was built.
    EXPECT_EQ(bench.log.text().substr(0, std::string("2008年03月09日14时05分07秒启动软件\r\n").size()),
              "2008年03月09日14时05分07秒启动软件\r\n");
}

TEST(PracticeDrill, RangeChoicesAndTheirTexts)
{
    Bench bench;
    // Spots 4 and 5 both give 1000.
    const int ranges[] = {20, 50, 100, 500, 1000, 1000, 5000, 10000};
    for (int spot = 0; spot < static_cast<int>(kRangeSpots.size()); ++spot) {
        bench.drill.openPicker();
        bench.drill.chooseRange(spot);
        EXPECT_EQ(bench.drill.range(), ranges[spot]);
        EXPECT_FALSE(bench.drill.pickerOpen());
        EXPECT_EQ(bench.drill.rangeSpot(), spot);
        EXPECT_EQ(bench.drill.rangeText(), "出题范围：" + std::to_string(ranges[spot]) + "以内");
        EXPECT_EQ(bench.drill.status(), bench.drill.rangeText());
    }
}

TEST(PracticeDrill, CustomPickerLimits)
{
    Bench bench;
    StandardDrill& drill = bench.drill;
    RangePicker& picker = drill.picker();
    // The picker starts at 20. The tens go down only to 2 while thousands and hundreds are 0, and
    // each digit tops out at 9.
    EXPECT_EQ(picker.value(), 20);
    for (int i = 0; i < 5; ++i)
        picker.down(RangePicker::Tens); // stops at 2 while thousands and hundreds are 0
    EXPECT_EQ(picker.value(), 20);
    picker.up(RangePicker::Hundreds);
    for (int i = 0; i < 5; ++i)
        picker.down(RangePicker::Tens); // with hundreds the tens go down to 0
    EXPECT_EQ(picker.value(), 100);
    // Twelve presses push every digit to 9, giving 9990.
    for (int i = 0; i < 12; ++i) {
        picker.up(RangePicker::Thousands);
        picker.up(RangePicker::Hundreds);
        picker.up(RangePicker::Tens);
    }
    EXPECT_EQ(picker.value(), 9990);

    drill.chooseRange(2);
    // Opening moves the spot to kCustomSpot, and cancel puts back spot 2 with its range 100.
    drill.openPicker();
    EXPECT_EQ(drill.rangeSpot(), kCustomSpot);
    EXPECT_EQ(drill.status(), "自定义出题范围");
    drill.cancelPicker();
    EXPECT_EQ(drill.rangeSpot(), 2);
    EXPECT_EQ(drill.range(), 100);
    EXPECT_EQ(drill.status(), "未进行自定义出题范围");

    drill.openPicker();
    drill.confirmPicker();
    EXPECT_EQ(drill.range(), 9990);
    EXPECT_EQ(drill.rangeText(), "出题范围：9990以内");
    EXPECT_EQ(drill.status(), "出题范围已确认");
    EXPECT_FALSE(drill.pickerOpen());
    drill.openPicker();
    drill.cancelPicker();
    EXPECT_EQ(drill.rangeSpot(), kCustomSpot) << "a custom range keeps the arrows at the custom spot";

    // Lowering thousands and hundreds while the tens are 0 reaches 0, which is never put into use.
    drill.openPicker();
    for (int i = 0; i < 9; ++i)
        picker.down(RangePicker::Tens);
    for (int i = 0; i < 9; ++i) {
        picker.down(RangePicker::Thousands);
        picker.down(RangePicker::Hundreds);
    }
    EXPECT_EQ(picker.value(), 0);
    // Confirming 0 keeps 9990 in use and leaves the picker open.
    drill.confirmPicker();
    EXPECT_EQ(drill.range(), 9990);
    EXPECT_TRUE(drill.pickerOpen());
    // The smallest custom range, 10, still gives problems in every set and mode.
    picker.up(RangePicker::Tens);
    drill.confirmPicker();
    EXPECT_EQ(drill.range(), 10);
    // Fifty submits in each of the six set and mode pairs must run at range 10.
    for (OperationSet set : {OperationSet::AddSub, OperationSet::MulDiv, OperationSet::SimpleMulDiv})
        for (Mode mode : {Mode::Calculation, Mode::FillIn}) {
            drill.chooseSet(set);
            drill.chooseMode(mode);
            drill.start();
            for (int i = 0; i < 50; ++i)
                drill.submit();
            drill.stop();
        }
}

TEST(PracticeDrill, SavingThePaperAndTheWrongProblems)
{
    Bench bench(4);
    const fs::path folder = ProgramFolder::root() / "ttlss";
    // The folder is removed so the first save has to create it.
    fs::remove_all(folder);
    bench.drill.start();
    bench.drill.setTyped(std::to_string(bench.drill.problem().answer));
    // One right answer and one empty one, so both buffers have a line.
    bench.drill.submit();
    bench.drill.submit();

    const SaveOutcome paper = bench.drill.savePaper();
    EXPECT_TRUE(paper.saved);
    EXPECT_EQ(paper.file, folder / "练习2008年03月09日14时05分07秒.txt");
    EXPECT_EQ(bench.drill.status(), "练习试卷已被保存到当前文件夹中");
    EXPECT_EQ(fileBytes(paper.file), toGbk(bench.drill.paper() + "\r\n"));
    bench.drill.savePaper(); // the same second: the text is added again at the end
    EXPECT_EQ(fileBytes(paper.file), toGbk(bench.drill.paper() + "\r\n" + bench.drill.paper() + "\r\n"));

    const SaveOutcome wrong = bench.drill.saveWrongProblems();
    EXPECT_TRUE(wrong.saved);
    EXPECT_EQ(wrong.file, folder / "错题2008年03月09日14时05分07秒.txt");
    EXPECT_EQ(bench.drill.status(), "已经将本次练习中的错误习题保存");
    EXPECT_EQ(fileBytes(wrong.file), toGbk(bench.drill.wrongProblems() + "\r\n"));
    EXPECT_EQ(bench.drill.wrongProblems().find("错题内容\r\n"), 0u);

    // A full disk: nothing is claimed, the earlier saves stay whole, the buffers stay.
    const std::string twice = fileBytes(paper.file);
    {
        // FullDisk makes writes fail while it exists, and the earlier file must still hold both
        // copies.
        const test::FullDisk full;
        EXPECT_FALSE(bench.drill.savePaper().saved);
    }
    EXPECT_EQ(fileBytes(paper.file), twice);

    // A folder that cannot be made: nothing is claimed as saved and the buffers stay.
    fs::remove_all(folder);
    // A file with the folder's name stops the folder from being made.
    std::ofstream(folder) << "not a folder";
    const std::string before = bench.drill.paper();
    const SaveOutcome failed = bench.drill.savePaper();
    EXPECT_FALSE(failed.saved);
    EXPECT_NE(bench.drill.status(), "练习试卷已被保存到当前文件夹中");
    EXPECT_EQ(bench.drill.paper(), before);
    fs::remove(folder);
}

TEST(PracticeDrill, TheLogAcrossTwoVisits)
{
    // Two visits share one log file. Each ScoreLog made adds a start line at the clock time, stop
    // adds the run line, and leave adds an exit line.
    const fs::path file = test::freshFolder("visits") / "cjb.txt";
    Random random(2);
    FixedClock clock(kMorning);
    std::string expected;
    for (int visit = 0; visit < 2; ++visit) {
        records::ScoreLog log(file);
        StandardDrill drill(random, clock, log);
        drill.chooseMode(visit == 0 ? Mode::Calculation : Mode::FillIn);
        drill.chooseRange(visit == 0 ? 0 : 2);
        drill.start();
        if (visit == 1) {
            drill.submit();
            drill.submit();
        }
        drill.stop();
        drill.start(); // left during a run: dropped without a line
        clock.set(visit == 0 ? ClockTime{2008, 3, 9, 14, 18, 40} : ClockTime{2008, 3, 9, 15, 12, 40});
        ASSERT_TRUE(drill.leave());
        // The second visit's log is made at 15:00:01, which gives its start line.
        clock.set({2008, 3, 9, 15, 0, 1});
    }
    // In visit 2, spot 2 in fill-in mode with two empty submits gives -4. Each visit numbers its
    // runs from 1.
    expected = "2008年03月09日14时05分07秒启动软件\r\n"
               "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：0分\r\n"
               "2008年03月09日14时18分40秒退出本软件\r\n"
               "2008年03月09日15时00分01秒启动软件\r\n"
               "第1次练习成绩：目前类型：填空练习，出题范围：100以内，得分：-4分\r\n"
               "2008年03月09日15时12分40秒退出本软件\r\n";
    EXPECT_EQ(fileBytes(file), toGbk(expected));
}

// The row of a problem with its answer place empty, as the record keeps a missed problem.
std::string missedRow(const Problem& p)
{
    // The box stands where the typed answer would go: after the sign for FillFirst, at the front
    // for FillLead. A calculation row ends at =.
    const std::string sign(signText(p.sign));
    switch (p.layout) {
    case Layout::FillFirst:
        return decimal(p.first) + sign + "（　）=" + decimal(p.second);
    case Layout::FillLead:
        return "（　）" + sign + decimal(p.first) + "=" + decimal(p.second);
    case Layout::Calculation:
        break;
    }
    return decimal(p.first) + sign + decimal(p.second) + "=";
}

// Every run goes into the practice record with its choices, its answers, the score and the stars
// the board shows and how it ended; leaving afterwards adds nothing, and only the leave button
// writes the score log.
TEST(PracticeDrill, RunsGoIntoThePracticeRecord)
{
    using records::RunEnd;
    struct Case {
        Mode mode;
        RunEnd end;
        const char* content;
    };
    // The same run ended three ways: played out, stopped, and left.
    const Case cases[] = {{Mode::Calculation, RunEnd::Finished, "加减练习 计算练习 100以内"},
                          {Mode::FillIn, RunEnd::Stopped, "加减练习 填空练习 100以内"},
                          {Mode::FillIn, RunEnd::Left, "加减练习 填空练习 100以内"}};
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Same seed and folder for each case; the day differs, so each case finds only its own
        // run.
        Bench bench(3, "drill-record");
        const ClockTime start{2026, 4, ++day, 10, 0, 0};
        bench.clock.set(start);
        bench.drill.chooseMode(c.mode);
        bench.drill.chooseRange(2);
        bench.drill.start();
        Problem missed;
        // Twelve answers with only the fifth one too high: 11 × 2 − 2 = 20.
        for (int i = 0; i < 12; ++i) {
            const bool right = i != 4;
            if (!right)
                missed = bench.drill.problem();
            bench.drill.setTyped(decimal(bench.drill.problem().answer + (right ? 0 : 1)));
            bench.drill.submit();
        }
        bench.drill.tick(); // 11 right and 1 wrong: 20 points and the first star
        bench.clock.set({2026, 4, day, 10, 5, 0});
        switch (c.end) {
        case RunEnd::Finished:
            while (bench.drill.running())
                bench.drill.tick();
            break;
        case RunEnd::Stopped:
            bench.drill.stop();
            break;
        case RunEnd::Left:
            EXPECT_TRUE(bench.drill.leave());
            break;
        }
        // The score log file exists only after leave.
        EXPECT_EQ(fs::exists(bench.log.file()), c.end == RunEnd::Left);
        bench.drill.leaveRun(); // the window going after the run has ended

        const auto runs = test::recordedRuns("标准练习", start);
        ASSERT_EQ(runs.size(), 1u);
        const records::PracticeRun& run = runs[0];
        EXPECT_EQ(run.content, c.content);
        EXPECT_EQ(run.start, start);
        // All three endings record 300 seconds; the clock was moved five minutes on before each of
        // them.
        EXPECT_EQ(run.seconds, 300);
        EXPECT_EQ(run.answered, 12);
        EXPECT_EQ(run.right, 11);
        EXPECT_EQ(run.wrong, 1);
        EXPECT_EQ(run.score, 20);
        EXPECT_EQ(run.stars, 1);
        EXPECT_EQ(run.end, c.end);
        ASSERT_EQ(run.missed.size(), 1u);
        EXPECT_EQ(run.missed[0], (records::MissedProblem{missedRow(missed), decimal(missed.answer + 1),
                                                         decimal(missed.answer)}));
        // Only fill-in rows carry a box in the missed problem.
        EXPECT_EQ(run.missed[0].problem.find("（　）") != std::string::npos, c.mode == Mode::FillIn);
    }
}

TEST(PracticeDrill, ChartBars)
{
    struct Case {
        int k;
        long long score;
        int top;
        int height;
    };
    // A negative score gives height 0 at the baseline, and a huge score is cut at kChartTopMargin.
    // Score 36 gives 244 at slot 0 but 460 at slot 2, so the slot also sets the height.
    const Case cases[] = {
        {0, 36, 3720 - 244, 244},
        {1, -25, 3720, 0},
        {1, -40, 3720, 0},
        {2, 36, 3720 - 460, 460},
        {10, -10, 3720, 0},
        {10, -30, 3720, 0},
        {5, 10000, kChartTopMargin, 3720 - kChartTopMargin},
    };
    for (const Case& c : cases) {
        const BarPlace place = chartBar(c.k, c.score);
        EXPECT_EQ(place.top, c.top) << c.k << " " << c.score;
        EXPECT_EQ(place.height, c.height) << c.k << " " << c.score;
        // The label sits 200 above the bar, and every bar ends at kChartBaseLine.
        EXPECT_EQ(place.labelTop, place.top - 200);
        EXPECT_EQ(place.top + place.height, kChartBaseLine);
    }
    // Slots run left to right as k grows.
    EXPECT_LT(chartBar(0, 0).left, chartBar(1, 0).left);
}

} // namespace
} // namespace kalvora::practice
