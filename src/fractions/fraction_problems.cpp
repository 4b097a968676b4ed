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

std::string writtenFraction(const Fraction& fraction)
{
    const std::string proper =
        std::to_string(fraction.numerator) + "/" + std::to_string(fraction.denominator);
    return fraction.whole != 0 ? std::to_string(fraction.whole) + "又" + proper : proper;
}

std::string_view signText(Sign sign)
{
    constexpr std::array<std::string_view, 3> signs = {">", "=", "<"};
    return signs[static_cast<std::size_t>(sign)];
}

std::string_view comparisonContentName(int content)
{
    constexpr std::array<std::string_view, kComparisonContents> names = {"真分数", "假分数", "带分数",
                                                                         "综合比较"};
    return names[static_cast<std::size_t>(content >= 1 && content <= kComparisonContents ? content - 1 : 0)];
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
    constexpr std::array<std::string_view, kSumContents + 1> names = {
        "无", "分数同分母加减练习", "同分母带分数加减练习", "分数异分母加减练习"};
    return names[static_cast<std::size_t>(content >= 0 && content <= kSumContents ? content : 0)];
}

namespace {

// The three numbers a same-denominator problem is built from: the common denominator, the larger
// numerator and the smaller one (first < result < denominator, all in lowest terms over it).
struct SameDenominator {
    int denominator;
    int result;
    int first;
};

// A prime denominator: three table positions drawn until they rise (low < mid < high).
SameDenominator drawPrimeDenominator(Random& random)
{
    int low, mid, high;
    do {
        low = random.U(25);
        mid = random.U(25);
        high = random.U(25);
    } while (!(low < mid && mid < high));
    return {prime(high), prime(mid), prime(low)};
}

// A denominator of two primes, high and large; the result numerator of mid and small, the first
// numerator of low. Besides low < mid < high, small < large, large != mid and low != small, the
// draw keeps small off high (the result stays reduced) and low off large (the first numerator and a
// difference stay reduced).
SameDenominator drawCompositeDenominator(Random& random)
{
    int low, mid, high, small, large;
    do {
        high = random.U(25);
        mid = random.U(25);
        low = random.U(25);
        large = random.U(10);
        small = random.U(10);
    } while (!(low < mid && mid < high && small < large && large != mid && low != small && small != high &&
               low != large));
    return {prime(high) * prime(large), prime(mid) * prime(small), prime(low)};
}

// Two whole numbers 1-10, the first smaller.
std::pair<int, int> drawRisingWholes(Random& random)
{
    int smaller, larger;
    do {
        larger = random.U(10);
        smaller = random.U(10);
    } while (!(smaller < larger));
    return {smaller, larger};
}

} // namespace

SumProblem drawSameDenominator(Random& random)
{
    const int kind = random.U(4);
    const SameDenominator n =
        kind == 1 || kind == 3 ? drawPrimeDenominator(random) : drawCompositeDenominator(random);
    const int second = n.result - n.first;
    if (kind <= 2)
        return {simple(n.first, n.denominator), "+", simple(second, n.denominator),
                simple(n.result, n.denominator)};
    return {simple(n.result, n.denominator), "-", simple(second, n.denominator),
            simple(n.first, n.denominator)};
}

SumProblem drawMixedSameDenominator(Random& random)
{
    const int kind = random.U(3);
    const SameDenominator n = kind == 2 ? drawCompositeDenominator(random) : drawPrimeDenominator(random);
    const auto [smaller, larger] = drawRisingWholes(random);
    const int second = n.result - n.first;
    const int difference = larger - smaller;
    if (kind <= 2)
        return {{smaller, n.first, n.denominator},
                "+",
                {difference, second, n.denominator},
                {larger, n.result, n.denominator}};
    return {{larger, n.result, n.denominator},
            "-",
            {smaller, second, n.denominator},
            {difference, n.first, n.denominator}};
}

SumProblem drawDifferentDenominators(Random& random)
{
    // Three fractions with whole / part + rest: whole = t/o, part = m/l, and the rest h/(o·l) with
    // h = t·l − o·m. The two denominators are different primes, so all three are in lowest terms.
    int t, o, m, l, h;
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
        h = t * l - o * m;
        if (m < l && o > 1 && h >= 1 && h < o * l)
            break;
    }
    const Fraction whole = simple(t, o), part = simple(m, l), rest = simple(h, o * l);
    switch (random.U(4)) {
    case 1:
        return {part, "+", rest, whole};
    case 2:
        return {rest, "+", part, whole};
    case 3:
        return {whole, "－", part, rest};
    default:
        return {whole, "-", rest, part};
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
