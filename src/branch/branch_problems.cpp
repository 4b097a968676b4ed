#include "branch_problems.h"

namespace kalvora::branch {

Tree drawTree(Random& random, int range, bool multiply)
{
    while (true) {
        const Tree tree{random.U(range), random.U(range)};
        if (tree.y < tree.x && tree.y > 1 && join(tree.x, tree.y, multiply) < range)
            return tree;
    }
}

Star drawStar(Random& random, int range, bool multiply)
{
    while (true) {
        Star star;
        for (int& number : star.left)
            number = random.U(range);
        star.ring = random.U(range);
        bool fits = !multiply || star.ring > 1;
        for (const int number : star.left)
            fits = fits && join(number, star.ring, multiply) < range;
        if (fits)
            return star;
    }
}

Triangle drawTriangle(Random& random, int range)
{
    while (true) {
        Triangle t;
        t.sum = random.U(range);
        t.top = random.U(range);
        t.left = random.U(range);
        t.right = random.U(range);
        if (t.sum > t.top + t.left && t.sum > t.top + t.right && t.sum > t.left + t.right && t.sum < range)
            return t;
    }
}

ChainTree drawChainTree(Random& random, int range)
{
    while (true) {
        ChainTree tree;
        tree.q = random.U(10);
        tree.m = random.U(range);
        tree.b = random.U(range);
        if (tree.q * tree.m < range)
            return tree;
    }
}

ProductTree drawProductTree(Random& random, int range)
{
    while (true) {
        ProductTree tree;
        tree.k = random.U(10);
        tree.d = random.U(range);
        tree.e = random.U(range);
        tree.f = random.U(range);
        const long long product = static_cast<long long>(tree.k) * (tree.e + tree.f);
        if (tree.k > 1 && product > 1 && product < range)
            return tree;
    }
}

Distribution drawDistribution(Random& random, int range)
{
    while (true) {
        Distribution d;
        d.k = random.U(10);
        d.a = random.U(range);
        d.b = random.U(range);
        if (static_cast<long long>(d.a) * d.k + static_cast<long long>(d.b) * d.k < range && d.k > 1)
            return d;
    }
}

} // namespace kalvora::branch
