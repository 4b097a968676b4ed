#pragma once

#include "core/random.h"

#include <array>

// The problems of the branch practice: small diagrams whose numbers feed one another. Every draw
// repeats all of its numbers together until the problem's conditions hold.
namespace kalvora::branch {

// Joins two numbers by the layout's operation: x + y, or x × y when multiplying.
constexpr long long join(long long x, long long y, bool multiply)
{
    return multiply ? x * y : x + y;
}

// A two-branch tree: x and y at the bottom feed their join at the top; y < x, y ≥ 2, join < R.
struct Tree {
    int x = 0;
    int y = 0;
};
Tree drawTree(Random& random, int range, bool multiply);

// A three-branch star: each left number joined with the ring gives the right number of its row;
// every row's join < R (and the ring ≥ 2 when multiplying); every fitting star is equally likely.
struct Star {
    std::array<int, 3> left{};
    int ring = 0;
};
Star drawStar(Random& random, int range, bool multiply);

// A number triangle: corners top, left, right and the required number S; each side box holds
// what makes its line of three add up to S, so every side is at least 1 and S < R.
struct Triangle {
    int sum = 0;
    int top = 0;
    int left = 0;
    int right = 0;
    int leftSide() const { return sum - top - left; }
    int bottomSide() const { return sum - left - right; }
    int rightSide() const { return sum - top - right; }
};
Triangle drawTriangle(Random& random, int range);

// The left mixed tree: (b + q) − b gives q, then (q × m) ÷ q gives m; q ≤ 10 and q × m < R.
struct ChainTree {
    int q = 0;
    int m = 0;
    int b = 0;
};
ChainTree drawChainTree(Random& random, int range);

// The right mixed tree: (k + d) − d gives k, e + f gives their sum, and the two multiply;
// 2 ≤ k ≤ 10 and k × (e + f) < R.
struct ProductTree {
    int k = 0;
    int d = 0;
    int e = 0;
    int f = 0;
};
ProductTree drawProductTree(Random& random, int range);

// A distributive pair: (a + b) × k split into a × k and b × k; 2 ≤ k ≤ 10 and (a + b) × k < R.
struct Distribution {
    int k = 0;
    int a = 0;
    int b = 0;
};
Distribution drawDistribution(Random& random, int range);

} // namespace kalvora::branch
