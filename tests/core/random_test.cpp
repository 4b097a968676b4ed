/*
 * Tests Random::U: results stay in 1..n and cover every value, equal seeds give equal sequences,
 * and n of zero or below gives 1.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <set>

using kalvora::Random;

TEST(Random, UStaysWithinOneToNAndReachesBothEnds)
{
    Random random(7);
    for (int n : {1, 2, 3, 10, 500}) {
        std::set<int> seen;
        // 20000 draws per n are enough to reach all 500 values of the largest range.
        for (int i = 0; i < 20000; ++i) {
            const int v = random.U(n);
            ASSERT_GE(v, 1);
            ASSERT_LE(v, n);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << "n=" << n;
    }
}

TEST(Random, SameSeedSameSequenceAndDegenerateRange)
{
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.U(1000), b.U(1000));
    EXPECT_EQ(a.U(0), 1);
    EXPECT_EQ(a.U(-5), 1);
}
