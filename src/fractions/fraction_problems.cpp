#include "fraction_problems.h"

#include <array>

namespace kalvora::fractions {

namespace {

// The comparison practice builds every fraction from two values of this table each; position 0
// is never drawn.
constexpr std::array<int, 10> kComparisonTable = {0, 1, 2, 3, 5, 7, 11, 13, 17, 19};

// The addition practice's table: 1 and the primes below 100, larger positions holding larger values.
constexpr std::array<int, 27> kPrimeTable = {0,  1,  2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                             41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};

int comparisonValue(int position)
{
    return kComparisonTable[static_cast<std::size_t>(position)];
}

int prime(int position)
{
    return kPrimeTable[static_cast<std::size_t>(position)];
}

enum class Size { Proper, Improper };

// Four different positions of the comparison table, numerator from two of them and denominator
// from the other two; as no factor is shared, the fraction is already in lowest terms.
Fraction drawTableFraction(Random& random, Size size)
{
    for (;;) {
        const int p1 = random.U(9);
        const int p2 = random.U(9);
        const int p3 = random.U(9);
        const int p4 = random.U(9);
        if (p1 == p2 || p1 == p3 || p1 == p4 || p2 == p3 || p2 == p4 || p3 == p4)
            continue;
        const int denominator = comparisonValue(p1) * comparisonValue(p2);
        const int numerator = comparisonValue(p3) * comparisonValue(p4);
        if (size == Size::Proper ? numerator < denominator : numerator > denominator)
            return {0, numerator, denominator};
    }
}

Fraction simple(int numerator, int denominator)
{
    return {0, numerator, denominator};
}

} // namespace

std::string_view signText(Sign sign)
{
    switch (sign) {
    case Sign::Greater:
        return ">";
    case Sign::Equal:
        return "=";
    case Sign::Less:
        break;
    }
    return "<";
}

std::string_view comparisonContentName(int content)
{
    switch (content) {
    case 2:
        return "假分数";
    case 3:
        return "带分数";
    case 4:
        return "综合比较";
    default:
        return "真分数";
    }
}

Fraction drawProperFraction(Random& random)
{
    return drawTableFraction(random, Size::Proper);
}

Fraction drawImproperFraction(Random& random)
{
    return drawTableFraction(random, Size::Improper);
}

Fraction drawMixedNumber(Random& random)
{
    const int whole = random.U(10);
    Fraction fraction = drawProperFraction(random);
    fraction.whole = whole;
    return fraction;
}

FractionPair drawComparison(Random& random, int content)
{
    // The random pairing: both proper, improper against mixed, mixed against improper, both
    // mixed, both improper.
    if (content == 4) {
        switch (random.U(5)) {
        case 1:
            return drawComparison(random, 1);
        case 2: {
            const Fraction left = drawImproperFraction(random);
            return {left, drawMixedNumber(random)};
        }
        case 3: {
            const Fraction left = drawMixedNumber(random);
            return {left, drawImproperFraction(random)};
        }
        case 4:
            return drawComparison(random, 3);
        default:
            return drawComparison(random, 2);
        }
    }
    Fraction (*draw)(Random&) = content == 2   ? &drawImproperFraction
                                : content == 3 ? &drawMixedNumber
                                               : &drawProperFraction;
    const Fraction left = draw(random);
    return {left, draw(random)};
}

Sign compare(const Fraction& left, const Fraction& right)
{
    const long long l =
        (static_cast<long long>(left.whole) * left.denominator + left.numerator) * right.denominator;
    const long long r =
        (static_cast<long long>(right.whole) * right.denominator + right.numerator) * left.denominator;
    if (l > r)
        return Sign::Greater;
    return l < r ? Sign::Less : Sign::Equal;
}

std::string_view sumContentName(int content)
{
    switch (content) {
    case 1:
        return "分数同分母加减练习";
    case 2:
        return "同分母带分数加减练习";
    case 3:
        return "分数异分母加减练习";
    default:
        return "无";
    }
}

SumProblem drawSameDenominator(Random& random)
{
    const int kind = random.U(4);
    if (kind == 1 || kind == 3) {
        int d, c, b;
        do {
            d = random.U(25);
            c = random.U(25);
            b = random.U(25);
        } while (!(b < c && c < d));
        const int e = prime(d), n = prime(c), a = prime(b), s = n - a;
        if (kind == 1)
            return {simple(a, e), "+", simple(s, e), simple(n, e)};
        return {simple(n, e), "-", simple(s, e), simple(a, e)};
    }
    // A denominator of two primes. Besides the listed conditions, the result numerator's second
    // factor stays off the denominator's positions (f != d) and the first numerator off the
    // denominator's second factor (b != e), so that the sum and the difference are both reduced.
    int d, c, b, f, e;
    do {
        d = random.U(25);
        c = random.U(25);
        b = random.U(25);
        f = random.U(10);
        e = random.U(10);
    } while (!(b < c && c < d && f < e && e != c && b != f && f != d && b != e));
    const int denominator = prime(d) * prime(e), result = prime(c) * prime(f), a = prime(b);
    const int s = result - a;
    if (kind == 2)
        return {simple(a, denominator), "+", simple(s, denominator), simple(result, denominator)};
    return {simple(result, denominator), "-", simple(s, denominator), simple(a, denominator)};
}

SumProblem drawMixedSameDenominator(Random& random)
{
    const int kind = random.U(3);
    if (kind == 1 || kind == 3) {
        int f, e, d, c, b;
        do {
            f = random.U(25);
            e = random.U(25);
            d = random.U(25);
            c = random.U(10);
            b = random.U(10);
        } while (!(d < e && e < f && b < c));
        const int g = prime(f), n = prime(e), a = prime(d), s = n - a;
        if (kind == 1)
            return {{b, a, g}, "+", {c - b, s, g}, {c, n, g}};
        return {{c, n, g}, "-", {b, s, g}, {c - b, a, g}};
    }
    // As for the same denominators: h != f keeps the result reduced, d != g the first operand.
    int f, e, d, h, g, c, b;
    do {
        f = random.U(25);
        e = random.U(25);
        d = random.U(25);
        h = random.U(10);
        g = random.U(10);
        c = random.U(10);
        b = random.U(10);
    } while (!(d < e && e < f && h < g && g != e && d != h && b < c && h != f && d != g));
    const int denominator = prime(f) * prime(g), result = prime(e) * prime(h), a = prime(d);
    return {{b, a, denominator}, "+", {c - b, result - a, denominator}, {c, result, denominator}};
}

SumProblem drawDifferentDenominators(Random& random)
{
    int o, t, l, m, h, G;
    for (;;) {
        const int f = random.U(10);
        const int e = random.U(10);
        const int c = random.U(10);
        const int b = random.U(10);
        if (!(e < f && c != f && c != e && b < f))
            continue;
        o = prime(f);
        t = prime(e);
        l = prime(c);
        m = prime(b);
        G = o * l;
        h = t * l - o * m;
        if (m < l && o > 1 && h >= 1 && h < G)
            break;
    }
    switch (random.U(4)) {
    case 1:
        return {simple(m, l), "+", simple(h, G), simple(t, o)};
    case 2:
        return {simple(h, G), "+", simple(m, l), simple(t, o)};
    case 3:
        return {simple(t, o), "－", simple(m, l), simple(h, G)};
    default:
        return {simple(t, o), "-", simple(h, G), simple(m, l)};
    }
}

SumProblem drawSum(Random& random, int content)
{
    switch (content) {
    case 2:
        return drawMixedSameDenominator(random);
    case 3:
        return drawDifferentDenominators(random);
    default:
        return drawSameDenominator(random);
    }
}

} // namespace kalvora::fractions
