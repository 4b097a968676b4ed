/*
 * Checks the practice problem generators by drawing many seeded problems. Each entry of a table
 * pairs a generator with its mode and kind. A nested loop over operation sets and ranges recovers
 * the two drawn operands from each row's layout, then checks that the row is a true equation and
 * keeps the bounds its kind demands. Smaller tests pin coverage at range 20, the rounding of an
 * odd range's half, the text slots rowTexts builds for each layout, and that generateProblem mixes
 * both signs in every mode.
 */
#include "practice/practice_problems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kalvora::practice {
namespace {

using Generator = Problem (*)(Random&, OperationSet, int);

// One generator under test. The name only labels trace messages. Kind 1 must give Plus or Times
// and kind 2 Minus or Divide, as the sign checks below require.
struct Kind {
    const char* name;
    Generator generate;
    Mode mode;
    int kind;
};

const Kind kKinds[] = {
    {"shiTI", &shiTI, Mode::Calculation, 1},
    {"JF", &JF, Mode::Calculation, 2},
    {"JAFATK", &JAFATK, Mode::FillIn, 1},
    {"JMFATMKS", &JMFATMKS, Mode::FillIn, 2},
};

const OperationSet kSets[] = {OperationSet::AddSub, OperationSet::MulDiv, OperationSet::SimpleMulDiv};
const int kRanges[] = {10, 20, 30, 50, 100, 500, 1000, 5000, 9990, 10000};

// True for both MulDiv and SimpleMulDiv, so both share the product and quotient checks.
bool multiplying(OperationSet set)
{
    return set != OperationSet::AddSub;
}

// The operands as drawn (a, b), recovered from what the row shows.
std::pair<long long, long long> operands(const Problem& p)
{
    // FillFirst shows a op [b] = c, so the drawn b is the answer. FillLead shows [ ] op a = b, so
    // first and second are taken as they stand; for example, [24] ÷ 6 = 4 gives (6, 4).
    switch (p.layout) {
    case Layout::FillFirst:
        return {p.first, p.answer}; // a op [b] = c
    case Layout::FillLead:
        return {p.first, p.second}; // [ ] op a = b
    case Layout::Calculation:
        break;
    }
    return {p.first, p.second};
}

// The row, with the answer in its box, is a true equation.
bool rowHolds(const Problem& p)
{
    // Division returns nullopt on a zero divisor or a remainder. A nullopt never equals the
    // answer, so an inexact quotient row fails.
    auto apply = [](long long x, Sign s, long long y) -> std::optional<long long> {
        switch (s) {
        case Sign::Plus:
            return x + y;
        case Sign::Minus:
            return x - y;
        case Sign::Times:
            return x * y;
        case Sign::Divide:
            if (y == 0 || x % y != 0)
                return std::nullopt;
            return x / y;
        }
        return std::nullopt;
    };
    // The answer goes into the box of each layout. For example, FillFirst {7, 15, Plus, answer 8}
    // checks 7 + 8 == 15.
    switch (p.layout) {
    case Layout::Calculation:
        return apply(p.first, p.sign, p.second) == p.answer;
    case Layout::FillFirst:
        return apply(p.first, p.sign, p.answer) == p.second;
    case Layout::FillLead:
        return apply(p.answer, p.sign, p.first) == p.second;
    }
    return false;
}

TEST(PracticeGeneration, EveryKindKeepsItsBoundsOverManySeeds)
{
    for (const Kind& kind : kKinds)
        for (OperationSet set : kSets)
            for (int range : kRanges) {
                // Rounds up: range 21 gives 11 and range 20 gives 10. Kind 1 draws its first
                // operand up to this half.
                const long long half = (range + 1) / 2;
                // SimpleMulDiv caps the second operand at 10. Otherwise kind 1 uses the half and
                // kind 2 the whole range.
                const long long secondLimit =
                    set == OperationSet::SimpleMulDiv ? 10 : (kind.kind == 1 ? half : range);
                long long largestFirst = 0;
                for (std::uint64_t seed = 0; seed < 150; ++seed) {
                    // Adding the range to the seed gives each range a different stream for the
                    // same seed number.
                    Random random(seed * 7919 + static_cast<std::uint64_t>(range));
                    const Problem p = kind.generate(random, set, range);
                    const auto [a, b] = operands(p);
                    SCOPED_TRACE(testing::Message() << kind.name << " set " << static_cast<int>(set) << " R "
                                                    << range << " seed " << seed << " a " << a << " b " << b);
                    largestFirst = std::max(largestFirst, a);
                    EXPECT_TRUE(rowHolds(p));
                    EXPECT_GE(a, 1);
                    EXPECT_GE(b, 1);
                    EXPECT_LE(a, kind.kind == 1 ? half : range);
                    EXPECT_LE(b, secondLimit);
                    EXPECT_GE(p.answer, 0);
                    if (kind.mode == Mode::Calculation) {
                        EXPECT_EQ(p.layout, Layout::Calculation);
                    }
                    if (multiplying(set)) {
                        EXPECT_EQ(p.sign, kind.kind == 1 ? Sign::Times : Sign::Divide);
                        EXPECT_GT(a, 1);
                        EXPECT_GT(b, 1);
                    } else {
                        EXPECT_EQ(p.sign, kind.kind == 1 ? Sign::Plus : Sign::Minus);
                    }
                    // What each kind must keep below the range.
                    if (kind.generate != &JF && (kind.mode == Mode::FillIn || multiplying(set))) {
                        EXPECT_LT(multiplying(set) ? a * b : a + b, range);
                    }
                    if (kind.kind == 2) {
                        EXPECT_LT(b, a); // the number beside the sign is the larger one
                        if (kind.mode == Mode::Calculation && multiplying(set)) {
                            // A calculated quotient has to come out whole.
                            EXPECT_EQ(a % b, 0);
                            EXPECT_LT(a, range);
                        }
                    }
                }
                // The spread check only applies to calculation with addition or subtraction. For
                // example, kind 1 at range 100 has a half of 50, so some draw must exceed 50 * 3 /
                // 4 = 37.
                if (kind.mode == Mode::Calculation && !multiplying(set)) {
                    EXPECT_GT(largestFirst, (kind.kind == 1 ? half : range) * 3 / 4)
                        << kind.name << " R " << range << ": the draws never come near the top of the range";
                }
            }
}

TEST(PracticeGeneration, RangeTwentySumsAndDifferences)
{
    // Sums of two numbers from 1 to 10, differences with a minuend up to 20, and every value reached.
    std::vector<bool> addends(11), minuends(21);
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
        Random random(seed);
        const Problem sum = shiTI(random, OperationSet::AddSub, 20);
        ASSERT_TRUE(sum.first >= 1 && sum.first <= 10 && sum.second >= 1 && sum.second <= 10);
        addends[static_cast<std::size_t>(sum.first)] = true;
        const Problem difference = JF(random, OperationSet::AddSub, 20);
        ASSERT_TRUE(difference.first <= 20 && difference.second < difference.first);
        minuends[static_cast<std::size_t>(difference.first)] = true;
    }
    // Counting from index 1 means that each addend from 1 to 10 appeared at least once.
    EXPECT_EQ(std::count(addends.begin() + 1, addends.end(), true), 10);
    // Indexes 0 and 1 are skipped, so 19 means every minuend from 2 to 20 was drawn.
    EXPECT_EQ(std::count(minuends.begin() + 2, minuends.end(), true), 19);
}

TEST(PracticeGeneration, OddRangeHalvesRoundUp)
{
    long long largest = 0;
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        Random random(seed);
        largest = std::max(largest, shiTI(random, OperationSet::AddSub, 21).first);
    }
    // (21 + 1) / 2 = 11 must be reached and never passed.
    EXPECT_EQ(largest, 11);
}

TEST(PracticeGeneration, RowTextsFollowTheLayout)
{
    // The fields are first, second, sign, layout and answer. The string given to rowTexts fills
    // the box slot verbatim, so "08" stays as typed and "" leaves the box empty.
    const Problem calc{12, 5, Sign::Plus, Layout::Calculation, 17};
    const Problem fillFirst{7, 15, Sign::Plus, Layout::FillFirst, 8};
    const Problem fillLead{6, 4, Sign::Divide, Layout::FillLead, 24};
    using Row = std::array<std::string, 5>;
    EXPECT_EQ(rowTexts(calc, "17"), (Row{"12", "+", "5", "=", "17"}));
    EXPECT_EQ(rowTexts(fillFirst, "08"), (Row{"7", "+", "08", "=", "15"}));
    EXPECT_EQ(rowTexts(fillLead, ""), (Row{"", "÷", "6", "=", "4"}));
    // An empty SimpleMulDiv problem shows zeros around the times sign, with an empty answer slot.
    EXPECT_EQ(rowTexts(emptyProblem(OperationSet::SimpleMulDiv), ""), (Row{"0", "×", "0", "=", ""}));
}

TEST(PracticeGeneration, BothKindsAreDrawnInEachMode)
{
    for (Mode mode : {Mode::Calculation, Mode::FillIn}) {
        // The same seed is used in each mode. Of 400 draws at range 100, each sign must come up
        // more than 120 times.
        int plus = 0, minus = 0;
        Random random(42);
        for (int i = 0; i < 400; ++i)
            (generateProblem(random, OperationSet::AddSub, mode, 100).sign == Sign::Plus ? plus : minus)++;
        EXPECT_GT(plus, 120);
        EXPECT_GT(minus, 120);
    }
}

} // namespace
} // namespace kalvora::practice
