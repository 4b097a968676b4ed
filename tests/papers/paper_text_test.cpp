/*
 * Tests the factor-drawing helpers and the character-based padding from paper_text. expectUniform
 * lists every (a, b, k) whose product a*b lies strictly between the bounds and whose k is below
 * that a's weight, then draws 400 times per outcome with a fixed seed. Any draw outside the set
 * fails at once, and every count must land within 30% of 400. halfBelow and unitWeights are the
 * prefix functions handed to drawWeightedFactors, each paired with the per-a weight it sums.
 */
#include "papers/paper_text.h"

#include <gtest/gtest.h>

#include <map>

namespace kalvora::papers {
namespace {

// Equals the sum of (a - 1) / 2 over a = 1..n, the weight used with it: halfBelow(5) = 16 / 4 = 4
// = 0 + 0 + 1 + 1 + 2.
long long halfBelow(long long n)
{
    return n <= 0 ? 0 : (n - 1) * (n - 1) / 4;
}
// The sum of weight 1 over a = 1..n is just n.
long long unitWeights(long long n)
{
    return n;
}

// Every (a, b, k) of the set must come up about equally often.
void expectUniform(long long above, long long below, long long aLo, long long aHi, long long bLo,
                   long long bHi, WeightPrefix prefix, long long (*weight)(long long))
{
    // Each fitting triple starts at zero; the map doubles as the set of allowed outcomes.
    std::map<std::tuple<long long, long long, long long>, int> expected;
    for (long long a = aLo; a <= aHi; ++a)
        for (long long b = bLo; b <= bHi; ++b)
            if (a * b > above && a * b < below)
                for (long long k = 0; k < weight(a); ++k)
                    expected[{a, b, k}] = 0;
    ASSERT_FALSE(expected.empty());
    Random random(123);
    const int perOutcome = 400;
    // The number of draws scales with the outcome count, so each outcome expects exactly
    // perOutcome hits.
    const int draws = perOutcome * static_cast<int>(expected.size());
    for (int i = 0; i < draws; ++i) {
        const Factors f = drawWeightedFactors(random, above, below, aLo, aHi, bLo, bHi, prefix);
        const auto it = expected.find({f.a, f.b, f.k});
        ASSERT_NE(it, expected.end()) << f.a << " " << f.b << " " << f.k;
        ++it->second;
    }
    for (const auto& [outcome, count] : expected)
        EXPECT_NEAR(count, perOutcome, perOutcome * 0.3)
            << std::get<0>(outcome) << " " << std::get<1>(outcome) << " " << std::get<2>(outcome);
}

TEST(DrawFactors, EveryFittingPairIsEquallyLikely)
{
    // Both factors run 2 to 10 with product below 20; the second case has products strictly
    // between 7 and 60 with b allowed to be 1.
    expectUniform(0, 20, 2, 10, 2, 10, unitWeights, [](long long) { return 1LL; });
    expectUniform(7, 60, 2, 25, 1, 10, unitWeights, [](long long) { return 1LL; });
}

TEST(DrawFactors, WeightedPairsGiveEveryTripleTheSameChance)
{
    // Weight (a - 1) / 2 gives a = 3 one triple per b and a = 25 twelve, so heavier a values must
    // come up more often.
    expectUniform(0, 50, 3, 25, 2, 10, halfBelow, [](long long a) { return (a - 1) / 2; });
}

TEST(DrawFactors, OnlyPairAtRangeTwentyOfFourFactorsBound)
{
    Random random(1);
    for (int i = 0; i < 50; ++i) {
        // With both factors at least 2 and the product below 5, only 2 × 2 = 4 fits, so every draw
        // must return it.
        const Factors f = drawFactors(random, 5, 2, 10, 2, 10); // only 2 × 2 = 4 fits
        EXPECT_EQ(f.a, 2);
        EXPECT_EQ(f.b, 2);
    }
}

TEST(PaperText, PaddingCountsCharactersNotBytes)
{
    std::string cell = "6 × 7 =";
    // "6 × 7 =" is seven characters but eight bytes, since × takes two bytes in UTF-8, so three
    // spaces are added to reach ten.
    padTo(cell, 10);
    EXPECT_EQ(charCount(cell), 10u);
    EXPECT_EQ(cell, "6 × 7 =   ");
    std::string longer = "123456";
    // A string already longer than the width is left unchanged.
    padTo(longer, 3);
    EXPECT_EQ(longer, "123456");
}

} // namespace
} // namespace kalvora::papers
