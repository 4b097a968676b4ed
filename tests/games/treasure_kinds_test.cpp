#include "games/treasure_kinds.h"
#include "support/expression_check.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kalvora::games {
namespace {

using test::evaluateExpression;
using test::numbersOf;
using test::shapeOf;

// The problem texts allow no blanks, only round full-width brackets, and no step below zero.
constexpr test::ExpressionRules kTreasureText{false, false, false};

struct KindShape {
    int kind;
    const char* shape;
    std::vector<int> upTo10; // positions (0-based, left to right) of the numbers drawn from 1-10
};

const KindShape kShapes[] = {
    {1, "#+#+#+#=", {}},        {2, "#+#+#=", {}},
    {3, "#-#-#-#=", {}},        {4, "#-#-#=", {}},
    {5, "#×#+#=", {1}},         {6, "#×#+#×#=", {1, 3}},
    {7, "#×#×#+#=", {1, 2}},    {8, "#×#×#-#=", {1, 2}},
    {9, "#×#×#×#=", {1, 2, 3}}, {10, "#÷#÷#÷#=", {2, 3}},
    {11, "#÷#÷#+#=", {1, 2}},   {12, "（#+#）×#=", {2}},
    {13, "（#+#）÷#=", {}},     {14, "（#-#）×#=", {2}},
    {15, "（#-#）÷#=", {}},     {16, "#×（#+#）=", {0}},
    {17, "#÷（#+#）=", {}},     {18, "#×（#-#）=", {0}},
    {19, "#÷（#-#）=", {}},     {20, "（#÷#+#）×#=", {1, 3}},
    {21, "（#×#+#）÷#=", {1}},  {22, "#×（#÷#-#）=", {0, 3}},
    {23, "#+（#-#）×#=", {3}},  {24, "#×#-（#-#）=", {1}},
    {25, "#+（#-#）×#=", {3}},
};

// Every kind in every range, over many seeds: the pattern of its table row, the answer that the
// written expression really has (every division exact), numbers within the range, and the kind's
// "above 1" and "at most 10" conditions.
TEST(TreasureKinds, EveryKindKeepsItsPatternAnswerAndBounds)
{
    for (const KindShape& row : kShapes) {
        for (int range : {100, 1000, 10000}) {
            Random random(static_cast<std::uint64_t>(row.kind * 7919 + range));
            for (int draw = 0; draw < 400; ++draw) {
                const TreasureProblem p = drawTreasureKind(random, row.kind, range);
                SCOPED_TRACE("kind " + std::to_string(row.kind) + " R " + std::to_string(range) + ": " +
                             p.text);
                ASSERT_EQ(p.kind, row.kind);
                ASSERT_EQ(shapeOf(p.text), row.shape);
                const std::string expression = p.text.substr(0, p.text.size() - 1);
                ASSERT_EQ(evaluateExpression(expression, kTreasureText), p.answer);
                ASSERT_GE(p.answer, 1);
                ASSERT_LT(p.answer, range);
                const std::vector<long long> numbers = numbersOf(p.text);
                for (long long n : numbers) {
                    ASSERT_LE(n, range);
                    ASSERT_GT(n, row.kind >= 5 ? 1 : 0);
                }
                for (int at : row.upTo10)
                    ASSERT_LE(numbers[static_cast<std::size_t>(at)], 10);
            }
        }
    }
}

// Conditions that the table states on the sum or the product as a whole, beyond the answer.
TEST(TreasureKinds, WholeExpressionConditions)
{
    Random random(42);
    for (int draw = 0; draw < 2000; ++draw) {
        // With R = 100 every factor of kind 9 is above 1 and the product stays below 100, so
        // the first factor is at most 12 (12 × 2 × 2 × 2 = 96).
        const auto nine = numbersOf(drawTreasureKind(random, 9, 100).text);
        EXPECT_LE(nine[0], 12);
        EXPECT_LT(nine[0] * nine[1] * nine[2] * nine[3], 100);
        // Kinds 3 and 4 start from a total below R; kind 10's dividend too.
        EXPECT_LT(numbersOf(drawTreasureKind(random, 3, 100).text)[0], 100);
        EXPECT_LT(numbersOf(drawTreasureKind(random, 10, 100).text)[0], 100);
        // Kind 18: a × b < R although only a × (b − c) is the answer.
        const auto eighteen = numbersOf(drawTreasureKind(random, 18, 100).text);
        EXPECT_LT(eighteen[0] * eighteen[1], 100);
        // Kind 24: a × b < R.
        const auto twentyFour = numbersOf(drawTreasureKind(random, 24, 1000).text);
        EXPECT_LT(twentyFour[0] * twentyFour[1], 1000);
        // Kind 20: the dividend p stays below R.
        EXPECT_LT(numbersOf(drawTreasureKind(random, 20, 100).text)[0], 100);
    }
}

TEST(TreasureKinds, DrawnKindsCoverAllTwentyFiveAndRepeatWithTheSeed)
{
    Random random(7);
    std::set<int> kinds;
    for (int i = 0; i < 3000; ++i)
        kinds.insert(drawTreasureProblem(random, 1000).kind);
    EXPECT_EQ(kinds.size(), 25u);
    EXPECT_EQ(*kinds.begin(), 1);
    EXPECT_EQ(*kinds.rbegin(), 25);

    Random first(99), second(99);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(drawTreasureProblem(first, 100).text, drawTreasureProblem(second, 100).text);
}

TEST(TreasureKinds, OutOfTableKindsAndTinyRangesStillGiveSoundProblems)
{
    Random random(3);
    EXPECT_EQ(drawTreasureKind(random, 0, 100).kind, 1);
    EXPECT_EQ(drawTreasureKind(random, 26, 100).kind, 1);
    for (int kind = 1; kind <= kTreasureKinds; ++kind) {
        const TreasureProblem p = drawTreasureKind(random, kind, 5);
        EXPECT_LT(p.answer, kSmallestTreasureRange) << p.text;
    }
}

} // namespace
} // namespace kalvora::games
