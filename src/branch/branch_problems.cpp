#include "branch_problems.h"

#include <algorithm>
#include <vector>

namespace kalvora::branch {

namespace {

// Draws all numbers of a problem together, again and again, until they fit its conditions.
template <typename Draw, typename Fits> auto drawUntil(Draw draw, Fits fits)
{
    while (true) {
        const auto problem = draw();
        if (fits(problem))
            return problem;
    }
}

} // namespace

Tree drawTree(Random& random, int range, bool multiply)
{
    return drawUntil(
        [&] {
            return Tree{random.U(range), random.U(range)};
        },
        [&](const Tree& t) { return t.y < t.x && t.y > 1 && join(t.x, t.y, multiply) < range; });
}

// A multiplying star fits so rarely in a wide range (about once in 50000 draws at 10000) that
// drawing until it fits would take milliseconds. The same result, uniform over all fitting stars,
// comes from choosing the ring by how many stars it allows (rows³) and then its three rows.
// Rings that allow the same number of rows form runs, so only about 2√R runs are weighed.
Star drawMultiplyingStar(Random& random, int range)
{
    struct Run {
        int first; // rings first ... last all allow the same rows
        int last;
        double reach; // fitting stars with a ring up to last
    };
    std::vector<Run> runs;
    double total = 0;
    for (int ring = 2; ring < range;) {
        const int rows = (range - 1) / ring; // left numbers p with p × ring < range
        const int last = (range - 1) / rows;
        total += static_cast<double>(last - ring + 1) * rows * rows * rows;
        runs.push_back({ring, last, total});
        ring = last + 1;
    }
    if (runs.empty())
        return {{1, 1, 1}, 1}; // below 3 no star fits; no such range is offered
    const double pick = random.unit() * total;
    auto run = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return pick < r.reach; });
    if (run == runs.end())
        --run;
    Star star;
    star.ring = run->first + random.U(run->last - run->first + 1) - 1;
    for (int& number : star.left)
        number = random.U((range - 1) / star.ring);
    return star;
}

Star drawStar(Random& random, int range, bool multiply)
{
    if (multiply)
        return drawMultiplyingStar(random, range);
    return drawUntil(
        [&] {
            Star star;
            for (int& number : star.left)
                number = random.U(range);
            star.ring = random.U(range);
            return star;
        },
        [&](const Star& star) {
            return std::all_of(star.left.begin(), star.left.end(),
                               [&](int number) { return number + star.ring < range; });
        });
}

Triangle drawTriangle(Random& random, int range)
{
    return drawUntil(
        [&] {
            return Triangle{random.U(range), random.U(range), random.U(range), random.U(range)};
        },
        [&](const Triangle& t) {
            return t.sum > t.top + t.left && t.sum > t.top + t.right && t.sum > t.left + t.right &&
                   t.sum < range;
        });
}

ChainTree drawChainTree(Random& random, int range)
{
    return drawUntil(
        [&] {
            return ChainTree{random.U(10), random.U(range), random.U(range)};
        },
        [&](const ChainTree& t) { return t.q * t.m < range; });
}

ProductTree drawProductTree(Random& random, int range)
{
    return drawUntil(
        [&] {
            return ProductTree{random.U(10), random.U(range), random.U(range), random.U(range)};
        },
        [&](const ProductTree& t) {
            const long long product = static_cast<long long>(t.k) * (t.e + t.f);
            return t.k > 1 && product > 1 && product < range;
        });
}

Distribution drawDistribution(Random& random, int range)
{
    return drawUntil(
        [&] {
            return Distribution{random.U(10), random.U(range), random.U(range)};
        },
        [&](const Distribution& d) {
            return static_cast<long long>(d.a) * d.k + static_cast<long long>(d.b) * d.k < range && d.k > 1;
        });
}

} // namespace kalvora::branch
