/*
 * Tests the fraction problem generators and the exact comparison, using seeded `Random` draws and
 * exact integer arithmetic as the reference. Comparison pairs are checked for lowest terms, for
 * numerators and denominators taken from the table products, and for the form pairings each
 * content yields. `compare` is checked against hand-made cases and against the drawn pairs. The
 * addition and subtraction problems of every content are cross-multiplied to prove the expected
 * answer exact and reduced.
 */
#include "fractions/fraction_problems.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

namespace kalvora::fractions {
namespace {

// Base number of draws per content; the comparison test runs five times this, the sum test three
// times.
constexpr int kSeeds = 3000;

// The value of a fraction as an exact ratio of whole numbers, over its own denominator.
long long overDenominator(const Fraction& f)
{
    // Folds the whole part into the numerator, so the value is this over the denominator; 2 1/3
    // gives 2*3+1 = 7, meaning 7/3.
    return static_cast<long long>(f.whole) * f.denominator + f.numerator;
}

// The products of two different entries of the comparison table (1 and the primes up to 19).
std::set<int> tableProducts()
{
    // The largest product is 17 * 19 = 323, which bounds every drawn denominator.
    const int values[] = {1, 2, 3, 5, 7, 11, 13, 17, 19};
    std::set<int> products;
    // Both loops run over all values, so each product is inserted twice and the set keeps one;
    // equal pairs are skipped, so squares like 4 never appear unless they are also a product of
    // two different entries.
    for (int a : values)
        for (int b : values)
            if (a != b)
                products.insert(a * b);
    return products;
}

enum class Form { Proper, Improper, Mixed };

Form formOf(const Fraction& f)
{
    // Any whole part makes it mixed, whatever the numerator; only whole-free fractions are split
    // into proper and improper.
    if (f.whole > 0)
        return Form::Mixed;
    return f.numerator < f.denominator ? Form::Proper : Form::Improper;
}

// A drawn fraction is in lowest terms, built from the table, and of a sound form.
void expectTableFraction(const Fraction& f)
{
    // Built once on first use and shared by every later call.
    static const std::set<int> products = tableProducts();
    EXPECT_EQ(std::gcd(f.numerator, f.denominator), 1) << f.numerator << "/" << f.denominator;
    EXPECT_TRUE(products.count(f.numerator)) << f.numerator;
    EXPECT_TRUE(products.count(f.denominator)) << f.denominator;
    EXPECT_LE(f.denominator, 17 * 19);
    EXPECT_NE(f.numerator, f.denominator);
    EXPECT_GE(f.whole, 0);
    EXPECT_LE(f.whole, 10);
    // A mixed number carries its surplus in the whole part, so its fraction must be proper.
    if (f.whole > 0) {
        EXPECT_LT(f.numerator, f.denominator);
    }
}

TEST(ComparisonProblems, EachContentDrawsItsFormsInLowestTermsUpTo323)
{
    struct Case {
        int content;
        std::set<std::pair<Form, Form>> pairings;
    };
    const Case cases[] = {
        {1, {{Form::Proper, Form::Proper}}},
        {2, {{Form::Improper, Form::Improper}}},
        {3, {{Form::Mixed, Form::Mixed}}},
        {4,
         {{Form::Proper, Form::Proper},
          {Form::Improper, Form::Mixed},
          {Form::Mixed, Form::Improper},
          {Form::Mixed, Form::Mixed},
          {Form::Improper, Form::Improper}}},
    };
    for (const Case& c : cases) {
        // Seeding with the content number makes each content's draws the same on every run.
        Random random(static_cast<std::uint64_t>(c.content));
        std::set<std::pair<Form, Form>> seen;
        int largestDenominator = 0;
        std::set<int> wholes;
        // 15000 draws per content, enough for every listed pairing, the 323 denominator and all
        // ten whole parts to turn up.
        for (int i = 0; i < kSeeds * 5; ++i) {
            const FractionPair pair = drawComparison(random, c.content);
            expectTableFraction(pair.left);
            expectTableFraction(pair.right);
            seen.insert({formOf(pair.left), formOf(pair.right)});
            largestDenominator =
                std::max({largestDenominator, pair.left.denominator, pair.right.denominator});
            if (pair.left.whole > 0)
                wholes.insert(pair.left.whole);
        }
        // Exact set equality, so a pairing that is never drawn fails just as one that is drawn but
        // not listed.
        EXPECT_EQ(seen, c.pairings) << "content " << c.content;
        // 17 × 19 needs a proper fraction: no two other table values multiply to more than 323.
        if (c.content == 2) {
            // An improper fraction with denominator 323 would need a numerator above 323, and no
            // table product is that large.
            EXPECT_LT(largestDenominator, 323);
        } else {
            EXPECT_EQ(largestDenominator, 323) << "content " << c.content;
        }
        if (c.content == 3) {
            // The mixed content must draw every whole part from 1 to 10 on the left fraction.
            EXPECT_EQ(wholes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        }
    }
}

TEST(ComparisonProblems, SignsComeFromExactCrossProducts)
{
    struct Case {
        Fraction left;
        Fraction right;
        Sign sign;
    };
    const Case cases[] = {
        {{0, 3, 4}, {0, 3, 4}, Sign::Equal},           // the same fraction twice
        {{2, 1, 3}, {2, 1, 3}, Sign::Equal},           // the same mixed number twice
        {{1, 1, 2}, {0, 3, 2}, Sign::Equal},           // a mixed number and its improper form
        {{0, 35, 3}, {11, 2, 3}, Sign::Equal},         // improper against mixed
        {{0, 2, 3}, {0, 3, 5}, Sign::Greater},         // 10/15 against 9/15
        {{0, 13, 19}, {0, 17, 19}, Sign::Less},        // same denominator
        {{0, 322, 323}, {0, 321, 322}, Sign::Greater}, // nearly equal: 1/104006 apart
        {{3, 1, 2}, {0, 7, 3}, Sign::Greater},         // the whole part decides
        {{1, 18, 19}, {2, 1, 323}, Sign::Less},
        {{10, 322, 323}, {0, 3552, 323}, Sign::Equal}, // the largest values a practice can show
    };
    // The last case is the largest value: 10 322/323 folds to 3230 + 322 = 3552 over 323.
    for (const Case& c : cases) {
        EXPECT_EQ(compare(c.left, c.right), c.sign)
            << c.left.whole << " " << c.left.numerator << "/" << c.left.denominator << " vs " << c.right.whole
            << " " << c.right.numerator << "/" << c.right.denominator;
        // `compare` must be antisymmetric: swapping the operands flips Greater and Less and keeps
        // Equal.
        const Sign mirrored = c.sign == Sign::Greater ? Sign::Less
                              : c.sign == Sign::Less  ? Sign::Greater
                                                      : Sign::Equal;
        EXPECT_EQ(compare(c.right, c.left), mirrored);
    }
    EXPECT_EQ(signText(Sign::Greater), ">");
    EXPECT_EQ(signText(Sign::Equal), "=");
    EXPECT_EQ(signText(Sign::Less), "<");
}

TEST(ComparisonProblems, DrawnPairsGetTheSignOfTheirValues)
{
    Random random(99);
    std::set<Sign> seen;
    for (int i = 0; i < kSeeds; ++i) {
        // `1 + i % 4` cycles the contents 1, 2, 3, 4 so all four are covered.
        const FractionPair pair = drawComparison(random, 1 + i % 4);
        // Compared as long doubles, which are exact enough for values this small to never tie wrongly.
        const long double l = static_cast<long double>(overDenominator(pair.left)) / pair.left.denominator;
        const long double r = static_cast<long double>(overDenominator(pair.right)) / pair.right.denominator;
        // The 1e-12 margin counts values that differ only by rounding as equal; the closest
        // distinct values are about 1/104006 apart, far above it.
        const Sign expected = l > r + 1e-12L ? Sign::Greater : l < r - 1e-12L ? Sign::Less : Sign::Equal;
        EXPECT_EQ(compare(pair.left, pair.right), expected);
        seen.insert(expected);
    }
    // Equal pairs happen (the same fraction drawn twice), so all three signs are needed.
    EXPECT_EQ(seen.size(), 3u);
}

// ---- addition and subtraction ------------------------------------------------------------

// first ± second == expected, exactly.
bool sumHolds(const SumProblem& p)
{
    const long long a = overDenominator(p.first), b = overDenominator(p.second),
                    e = overDenominator(p.expected);
    // Cross-multiplies over the product of the two denominators; for 1/3 + 1/6 = 1/2, left is 1*6
    // + 1*3 = 9 and the check is 9*2 == 1*3*6, both 18.
    const long long left = p.sign == "+" ? a * p.second.denominator + b * p.first.denominator
                                         : a * p.second.denominator - b * p.first.denominator;
    return left * p.expected.denominator == e * p.first.denominator * p.second.denominator;
}

bool isPrime(int n)
{
    if (n < 2)
        return false;
    // Trial division up to the square root; only used to see whether a drawn denominator is
    // composite.
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

TEST(SumProblems, EveryContentIsExactReducedAndPositive)
{
    // Each content gets its own seed, 100 plus the content, so failures reproduce.
    for (int content = 1; content <= kSumContents; ++content) {
        Random random(static_cast<std::uint64_t>(100 + content));
        std::set<std::string> signs;
        bool compositeDenominator = false;
        for (int i = 0; i < kSeeds * 3; ++i) {
            const SumProblem p = drawSum(random, content);
            SCOPED_TRACE(testing::Message()
                         << "content " << content << ": " << p.first.whole << " " << p.first.numerator << "/"
                         << p.first.denominator << " " << p.sign << " " << p.second.whole << " "
                         << p.second.numerator << "/" << p.second.denominator << " = " << p.expected.whole
                         << " " << p.expected.numerator << "/" << p.expected.denominator);
            signs.insert(p.sign);
            EXPECT_TRUE(sumHolds(p));
            // Only the answer is required to be reduced here; the first operand's check follows
            // below.
            EXPECT_EQ(std::gcd(p.expected.numerator, p.expected.denominator), 1);
            for (const Fraction* f : {&p.first, &p.second, &p.expected}) {
                EXPECT_GE(f->numerator, 1);
                EXPECT_LT(f->numerator, f->denominator);
            }
            // Content 2 is the mixed-number content: all three numbers carry a whole part, and the
            // answer stays at most 10.
            if (content == 2) {
                EXPECT_GE(p.first.whole, 1);
                EXPECT_GE(p.second.whole, 1);
                EXPECT_GE(p.expected.whole, 1);
                EXPECT_LE(p.expected.whole, 10);
            } else {
                EXPECT_EQ(p.first.whole + p.second.whole + p.expected.whole, 0);
            }
            // Only content 3 uses different denominators; the others share one denominator across
            // both operands and the answer.
            if (content == 3) {
                EXPECT_NE(p.first.denominator, p.second.denominator);
            } else {
                EXPECT_EQ(p.first.denominator, p.expected.denominator);
                EXPECT_EQ(p.second.denominator, p.expected.denominator);
                compositeDenominator = compositeDenominator || !isPrime(p.expected.denominator);
            }
            // A composite-denominator problem keeps its first operand reduced too.
            EXPECT_EQ(std::gcd(p.first.numerator, p.first.denominator), 1);
        }
        const std::set<std::string> expectedSigns =
            content == 3 ? std::set<std::string>{"+", "-", "－"} : std::set<std::string>{"+", "-"};
        EXPECT_EQ(signs, expectedSigns) << "content " << content;
        // A same-denominator content must draw a composite denominator at least once, not only
        // primes.
        if (content != 3) {
            EXPECT_TRUE(compositeDenominator) << "content " << content;
        }
    }
}

} // namespace
} // namespace kalvora::fractions
