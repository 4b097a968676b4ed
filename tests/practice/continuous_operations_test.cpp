/*
 * Tests the continuous-operations drill model with no window. The chain-drawing functions are
 * checked by reading each chain back from its texts. The first expression is evaluated, each step
 * string is applied in turn, and the results must match the chain's expected values and lie
 * between 0 and the range. The ContinuousOperations tests drive a sheet in a set order:
 * chooseRange, start, buildTick until it returns true, setAnswer for each box, handIn, then leave.
 * They check scores, marks, totals and the practice-record run written for each sheet, using fixed
 * seeds so the exact texts repeat.
 */
#include "practice/continuous_operations.h"

#include "support/recorded_runs.h"

#include "core/texts.h"
#include "support/expression_check.h"

#include <gtest/gtest.h>

#include <optional>

namespace kalvora::practice {
namespace {

// Applies "<sign><number>" to a value; nothing when the sign is unknown or a division is not exact.
std::optional<long long> applyStep(long long value, const std::string& step)
{
    const std::vector<long long> numbers = test::numbersOf(step);
    // A step must hold exactly one number; any other count is rejected.
    if (numbers.size() != 1)
        return std::nullopt;
    const long long n = numbers[0];
    // The sign is whatever comes before the number's decimal digits, so "÷6" gives n 6 and sign
    // "÷". Because × and ÷ take more than one byte, the sign is compared as a string.
    const std::string sign = step.substr(0, step.size() - decimal(n).size());
    if (sign == "+")
        return value + n;
    if (sign == "-")
        return value - n;
    if (sign == "×")
        return value * n;
    // A division that leaves a remainder gives nothing, and the caller's ASSERT then fails: 48
    // then "÷6" gives 8, but 48 then "÷7" fails.
    if (sign == "÷" && n != 0 && value % n == 0)
        return value / n;
    return std::nullopt;
}

// Reads a chain back from its texts: every box's value, and the checks that hold at every step.
void expectSoundChain(const Chain& chain, int range, std::size_t boxes)
{
    SCOPED_TRACE(chain.first);
    ASSERT_EQ(chain.expected.size(), boxes);
    // The first box is the value of the first expression, so n boxes need n-1 steps.
    ASSERT_EQ(chain.steps.size(), boxes - 1);
    const std::optional<long long> first = test::evaluateExpression(chain.first, test::kExamExpression);
    ASSERT_TRUE(first.has_value());
    std::vector<long long> values = {*first};
    for (const std::string& step : chain.steps) {
        const std::optional<long long> next = applyStep(values.back(), step);
        ASSERT_TRUE(next.has_value()) << step;
        values.push_back(*next);
    }
    EXPECT_EQ(values, chain.expected);
    // Every number in the first expression must be below the range, and every box value must be
    // positive and below it.
    for (const long long n : test::numbersOf(chain.first))
        EXPECT_LT(n, range);
    for (const long long v : values) {
        EXPECT_GT(v, 0);
        EXPECT_LT(v, range);
    }
}

TEST(PracticeContinuous, ChainsStayBelowTheRangeAndDivideExactly)
{
    // The fixed seed makes the 1500 draws per range repeat exactly on every run.
    Random random(17);
    for (const int range : kChainRanges) {
        SCOPED_TRACE(range);
        for (int n = 0; n < 1500; ++n) {
            const Chain one = drawSubtractDivide(random, range);
            expectSoundChain(one, range, 2);
            const Chain two = drawMultiplyAddDivide(random, range);
            expectSoundChain(two, range, 3);
            const Chain three = drawMultiplyAdd(random, range);
            expectSoundChain(three, range, 2);
            const Chain four = drawDivideMultiplyAdd(random, range);
            expectSoundChain(four, range, 3);
            // The one-digit factors and divisors are 2 to 10.
            for (const Chain* c : {&one, &two}) {
                // For chains one and two, the number in the last step must lie from 2 to 10.
                const long long divisor = test::numbersOf(c->steps.back())[0];
                EXPECT_TRUE(divisor >= 2 && divisor <= 10);
            }
            // Index 1 is the second operand of the first expression.
            EXPECT_TRUE(test::numbersOf(three.first)[1] >= 2 && test::numbersOf(three.first)[1] <= 10);
            EXPECT_TRUE(test::numbersOf(four.first)[1] >= 2 && test::numbersOf(four.first)[1] <= 10);
            EXPECT_TRUE(test::numbersOf(four.steps[0])[0] >= 2 && test::numbersOf(four.steps[0])[0] <= 10);
        }
    }
}

TEST(PracticeContinuous, FirstChainCanBeFiftyEightMinusTen)
{
    Random random(1);
    bool found = false;
    // Draws from seed 1 until the chain "58-10" then "÷6" appears, giving up after 300000 draws.
    // The chain gives 48, and 48 ÷ 6 gives 8.
    for (int n = 0; n < 300000 && !found; ++n) {
        const Chain c = drawSubtractDivide(random, 100);
        found = c.first == "58-10" && c.steps[0] == "÷6";
        if (found) {
            EXPECT_EQ(c.expected, (std::vector<long long>{48, 8}));
        }
    }
    EXPECT_TRUE(found);
}

TEST(PracticeContinuous, SampleSheetBeforeTheFirstStart)
{
    Random random(1);
    ContinuousOperations drill(random);
    // Before any start, the drill shows a sample sheet whose texts are checked exactly.
    EXPECT_EQ(drill.chain(0).first, "58-10");
    EXPECT_EQ(drill.chain(1).steps, (std::vector<std::string>{"+9", "÷7"}));
    EXPECT_EQ(drill.chain(2).first, "7×6");
    EXPECT_EQ(drill.chain(3).steps, (std::vector<std::string>{"×9", "+18"}));
    EXPECT_FALSE(drill.boxesEnabled());
    EXPECT_FALSE(drill.canHandIn());
    // Handing in before a start is refused.
    EXPECT_FALSE(drill.handIn());
    EXPECT_EQ(drill.status(), kChainIdleStatus);
    EXPECT_EQ(drill.range(), 100);
}

TEST(PracticeContinuous, TwoSheetsScoreTenABoxIntoTheTotal)
{
    Random random(4);
    ContinuousOperations drill(random);
    // Choice 4 sets the range to 5000.
    drill.chooseRange(4);
    EXPECT_EQ(drill.range(), 5000);
    drill.start();
    EXPECT_TRUE(drill.boxesEnabled());
    EXPECT_FALSE(drill.canStart());
    EXPECT_EQ(drill.status(), kChainRunningStatus);
    for (int tick = 1; tick <= 5; ++tick)
        EXPECT_EQ(drill.buildTick(), tick == 5);
    EXPECT_NE(drill.chain(0).first, "58-10");
    for (int box = 0; box < kChainBoxes; ++box)
        drill.setAnswer(box, decimal(drill.expected(box)));
    ASSERT_TRUE(drill.handIn());
    // With every box right the sheet scores 100, ten per box, and that score is added to the
    // total.
    EXPECT_EQ(drill.sheetScore(), 100);
    EXPECT_EQ(drill.total(), 100);
    EXPECT_FALSE(drill.boxesEnabled());
    EXPECT_FALSE(drill.handIn()); // not twice
    EXPECT_EQ(drill.total(), 100);
    EXPECT_EQ(drill.status(), kChainMarkedStatus);

    drill.start();
    // Starting clears the sheet score and the typed answers, but not the total.
    EXPECT_EQ(drill.sheetScore(), 0);
    EXPECT_EQ(drill.answer(0), "");
    while (!drill.buildTick()) {
    }
    // Box 1 with leading zeros is right; box 2 empty, box 3 one off and box 4 far too long are wrong.
    for (int box = 0; box < kChainBoxes; ++box)
        drill.setAnswer(box, decimal(drill.expected(box)));
    // Leading zeros still read as the right value, while ten thousand sevens count as wrong.
    drill.setAnswer(0, "000" + decimal(drill.expected(0)));
    drill.setAnswer(1, "");
    drill.setAnswer(2, decimal(drill.expected(2) + 1));
    drill.setAnswer(3, std::string(10000, '7'));
    ASSERT_TRUE(drill.handIn());
    // Three wrong boxes out of ten leave 70, and the total becomes 100 + 70 = 170.
    EXPECT_EQ(drill.sheetScore(), 70);
    EXPECT_EQ(drill.total(), 170);
    // Each box carries its mark; the marks go when the next sheet starts.
    for (int box = 0; box < kChainBoxes; ++box)
        EXPECT_EQ(drill.mark(box), box >= 1 && box <= 3 ? Mark::Cross : Mark::Tick) << box;
    EXPECT_TRUE(drill.anyWrong());
    drill.start();
    EXPECT_EQ(drill.mark(2), Mark::Hidden);
    EXPECT_FALSE(drill.anyWrong());
}

// Each sheet is a run of the practice record: marked at hand in, or left with its filled-in boxes.
// A missed box names the step it answers, from the value before it.
TEST(PracticeContinuous, SheetsGoIntoThePracticeRecord)
{
    using records::RunEnd;
    struct Case {
        bool handIn;
        RunEnd end;
        int answered;
        std::optional<long long> score;
    };
    // The first case hands in: all 10 boxes count as answered, with 1 right and 9 wrong (box 2 is
    // mistyped, the others are empty), and the score is 10. The second case leaves without handing
    // in: only the 2 filled boxes count as answered, and there is no score.
    const Case cases[] = {{true, RunEnd::Finished, 10, 10}, {false, RunEnd::Left, 2, std::nullopt}};
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handIn);
        Random random(8);
        // Each case starts on a new day, so each one finds only its own run by its start time.
        const ClockTime start{2026, 7, ++day, 16, 0, 0};
        FixedClock clock(start);
        ContinuousOperations drill(random, clock);
        // Leaving before any sheet writes no run, which is why exactly one run is found.
        drill.leave(); // before any sheet: nothing
        drill.chooseRange(1);
        drill.start();
        while (!drill.buildTick()) {
        }
        drill.setAnswer(0, decimal(drill.expected(0)));
        // The leading "7" makes box 2 wrong while it still holds digits.
        drill.setAnswer(1, "7" + decimal(drill.expected(1)));
        // The clock moves on two minutes, so the run lasts 120 seconds.
        clock.set({2026, 7, day, 16, 2, 0});
        if (c.handIn)
            ASSERT_TRUE(drill.handIn());
        drill.leave();

        const auto runs = test::recordedRuns("连续运算", start);
        ASSERT_EQ(runs.size(), 1u);
        const records::PracticeRun& run = runs[0];
        EXPECT_EQ(run.content, "500以内");
        EXPECT_EQ(run.seconds, 120);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.answered, c.answered);
        EXPECT_EQ(run.right, 1);
        EXPECT_EQ(run.wrong, c.answered - 1);
        EXPECT_EQ(run.score, c.score);
        ASSERT_FALSE(run.missed.empty());
        const Chain& first = drill.chain(0);
        // A missed box is written as the previous value and the step, such as "48÷6=", with the
        // typed answer and the right answer after it.
        EXPECT_EQ(run.missed[0],
                  (records::MissedProblem{decimal(first.expected[0]) + first.steps[0] + "=",
                                          "7" + decimal(first.expected[1]), decimal(first.expected[1])}));
        // Only a handed-in sheet lists the empty third box, the first box of chain 1, as missed
        // with an empty answer.
        if (c.handIn)
            EXPECT_EQ(run.missed[1], (records::MissedProblem{drill.chain(1).first + "=", "",
                                                             decimal(drill.chain(1).expected[0])}));
    }
}

TEST(PracticeContinuous, ARangeChosenWhileTheSheetIsBuiltCountsForTheNextSheet)
{
    Random random(6);
    ContinuousOperations drill(random);
    drill.start(); // range 100
    drill.buildTick();
    // Choice 5 is 10000. It is made after the first tick, so the sheet already being built keeps
    // range 100, while range() reports the new choice at once.
    drill.chooseRange(5); // 10000
    while (!drill.buildTick()) {
    }
    for (int box = 0; box < kChainBoxes; ++box)
        EXPECT_LT(drill.expected(box), 100) << box;
    EXPECT_EQ(drill.range(), 10000);
}

} // namespace
} // namespace kalvora::practice
