#include "branch_problems.h"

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

Star drawStar(Random& random, int range, bool multiply)
{
    return drawUntil(
        [&] {
            Star star;
            for (int& number : star.left)
                number = random.U(range);
            star.ring = random.U(range);
            return star;
        },
        [&](const Star& star) {
            bool fits = !multiply || star.ring > 1;
            for (const int number : star.left)
                fits = fits && join(number, star.ring, multiply) < range;
            return fits;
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
