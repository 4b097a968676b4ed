/*
 * Checks the generators behind the choice exercises and the paper built from them.
 * drawChoiceProblem is checked for every content and range: where the answer sits among the four
 * options and what range the wrong options come from. Each single-content generator is checked by
 * reading its text back and recomputing the answer. Mixed and find-x texts go through the
 * expression_check helpers, and four-operation and cuboid texts through regular expressions.
 * writeChoicePaper is checked for its seven-line block per problem and for drawing the same first
 * problem as drawChoiceProblem from the same seed.
 */
#include "games/choice_paper.h"
#include "games/choice_problems.h"
#include "support/expression_check.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kalvora::games {
namespace {

using test::evaluateExpression;
using test::numbersOf;
using test::shapeOf;

// The same evaluation rules are passed to every evaluateExpression call below, for both the mixed
// and the find-x texts.
constexpr test::ExpressionRules kTreasureText{false, false, false};
constexpr ChoiceContent kContents[] = {ChoiceContent::FourOperations, ChoiceContent::Mixed,
                                       ChoiceContent::FindX, ChoiceContent::Cuboid};

// Every content in every range, over many seeds: the answer stands at its place, the wrong options
// come from 1 … Int(R/2), the answer's place takes all four values, and for the find-x content no
// wrong option equals the answer.
TEST(ChoiceProblems, OptionsHoldTheAnswerAtItsPlace)
{
    for (ChoiceContent content : kContents) {
        for (int range : {100, 500, 1000, 5000, 10000}) {
            // Each content and range gets its own seed, range × 31 plus the content's value, so
            // every case repeats exactly but draws differently from the others.
            Random random(static_cast<std::uint64_t>(range) * 31 + static_cast<int>(content));
            std::set<int> places;
            bool wrongEqualsAnswer = false;
            // 300 draws are enough for the answer's place to take all four values, which the check
            // after the loop requires.
            for (int draw = 0; draw < 300; ++draw) {
                const ChoiceProblem p = drawChoiceProblem(random, content, range);
                SCOPED_TRACE(p.text);
                ASSERT_GE(p.rightPlace, 1);
                ASSERT_LE(p.rightPlace, 4);
                places.insert(p.rightPlace);
                ASSERT_EQ(p.options[static_cast<std::size_t>(p.rightPlace - 1)], p.answer);
                for (int i = 0; i < kChoiceOptions; ++i) {
                    if (i == p.rightPlace - 1)
                        continue;
                    const long long wrong = p.options[static_cast<std::size_t>(i)];
                    ASSERT_GE(wrong, 1);
                    // Int(R/2) for R = 100 is 50, so every wrong option lies in 1 … 50 at that
                    // range.
                    ASSERT_LE(wrong, range / 2);
                    if (content == ChoiceContent::FindX) {
                        ASSERT_NE(wrong, p.answer);
                    }
                    // Tracked for all contents. Only four-operations at range 100 is asserted to
                    // produce, at least once, a wrong option equal to the answer, which shows
                    // repeats can happen there.
                    wrongEqualsAnswer = wrongEqualsAnswer || wrong == p.answer;
                }
            }
            EXPECT_EQ(places.size(), 4u);
            // Only the find-x content keeps its wrong options away from the answer.
            if (content == ChoiceContent::FourOperations && range == 100) {
                EXPECT_TRUE(wrongEqualsAnswer);
            }
        }
    }
}

TEST(ChoiceProblems, FourOperationsAreSingleStepsWithinTheRange)
{
    // The whole text must be one operation on two whole numbers, with spaces around the sign and a
    // closing "=".
    const std::regex form(R"((\d+) (\+|-|×|÷) (\d+)=)");
    for (int range : {100, 1000, 10000}) {
        Random random(static_cast<std::uint64_t>(range));
        std::set<std::string> signs;
        for (int draw = 0; draw < 2000; ++draw) {
            const ChoiceProblem p = XRZEiutiA(random, range);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(p.text, m, form)) << p.text;
            const long long a = std::stoll(m[1]), b = std::stoll(m[3]);
            const std::string sign = m[2];
            signs.insert(sign);
            SCOPED_TRACE(p.text);
            if (sign == "+") {
                EXPECT_EQ(p.answer, a + b);
                // Both addends stay within half the range. At range 100 neither is above 50, so
                // the sum never passes 100.
                EXPECT_LE(std::max(a, b), range / 2);
            } else if (sign == "-") {
                EXPECT_EQ(p.answer, a - b);
                EXPECT_GE(p.answer, 1);
                // The difference and the subtrahend both stay within half the range, so the
                // minuend stays within the range.
                EXPECT_LE(std::max(p.answer, b), range / 2);
            } else {
                // The product and the factors: first factor 2 … Int(R/10), second 2 … 10.
                const long long product = sign == "×" ? p.answer : a;
                const long long first = sign == "×" ? a : p.answer;
                EXPECT_EQ(sign == "×" ? a * b : p.answer * b, product);
                // The product stays strictly below the range. At range 100 the first factor can
                // only run 2 … 10.
                EXPECT_LT(product, range);
                EXPECT_GT(first, 1);
                EXPECT_LE(first, range / 10);
                EXPECT_GT(b, 1);
                EXPECT_LE(b, 10);
            }
        }
        // Over 2000 draws per range, all four signs must appear.
        EXPECT_EQ(signs.size(), 4u);
    }
}

TEST(ChoiceProblems, MixedProblemsComeFromTheFirstTwentyFourKindsAndSolveToTheirAnswer)
{
    Random random(5);
    std::set<std::string> shapes;
    for (int draw = 0; draw < 3000; ++draw) {
        const ChoiceProblem p = IUTi(random, 1000);
        // Every mixed problem ends with "=" and has the answer left off.
        ASSERT_TRUE(p.text.ends_with("="));
        // The trailing "=" is dropped and the rest is evaluated. The value must equal the stored
        // answer.
        ASSERT_EQ(evaluateExpression(p.text.substr(0, p.text.size() - 1), kTreasureText), p.answer) << p.text;
        // shapeOf writes each number as #, as in the keys of kHiddenPlaces, so problems that
        // differ only in their numbers share one shape.
        shapes.insert(shapeOf(p.text));
    }
    // 24 kinds, of which 23 shares its shape with 25: 24 shapes.
    EXPECT_EQ(shapes.size(), 24u);
}

// Where "x" may stand (0-based among the numbers) for each shape of the treasure kinds.
const std::map<std::string, std::set<int>> kHiddenPlaces = {
    {"#+#+#+#=", {3}},     {"#+#+#=", {2}},       {"#-#-#-#=", {3}},        {"#-#-#=", {1}},
    {"#×#+#=", {2}},       {"#×#+#×#=", {2}},     {"#×#×#+#=", {3}},        {"#×#×#-#=", {3}},
    {"#×#×#×#=", {3}},     {"#÷#÷#÷#=", {3}},     {"#÷#÷#+#=", {1}},        {"（#+#）×#=", {1}},
    {"（#+#）÷#=", {1}},   {"（#-#）×#=", {1}},   {"（#-#）÷#=", {1}},      {"#×（#+#）=", {2}},
    {"#÷（#+#）=", {1}},   {"#×（#-#）=", {2}},   {"#÷（#-#）=", {2}},      {"（#÷#+#）×#=", {2}},
    {"（#×#+#）÷#=", {2}}, {"#×（#÷#-#）=", {3}}, {"#+（#-#）×#=", {1, 2}}, {"#×#-（#-#）=", {3}},
};

TEST(ChoiceProblems, FindXHidesTheKindsNumberAndSolvesToItsAnswer)
{
    for (int range : {100, 1000, 10000}) {
        Random random(static_cast<std::uint64_t>(range) + 3);
        std::set<std::pair<std::string, int>> seen;
        for (int draw = 0; draw < 3000; ++draw) {
            const ChoiceProblem p = IUTiX(random, range);
            SCOPED_TRACE(p.text);
            // The text splits at "=": the left side holds the x, and the right side holds the
            // result.
            const auto equals = p.text.find('=');
            ASSERT_NE(equals, std::string::npos);
            const std::string left = p.text.substr(0, equals);
            const auto x = left.find('x');
            ASSERT_NE(x, std::string::npos);
            // Only one x is allowed on the left side.
            ASSERT_EQ(left.find('x', x + 1), std::string::npos);
            // The place of x among the numbers of the left side.
            std::string marked = left;
            // Putting a digit where x stood lets shapeOf read it as a number, so the shape matches
            // the table's # form.
            marked.replace(x, 1, "0");
            // The place is the count of numbers before x. For "12+5+x=20", the text before x holds
            // two numbers, so the place is 2, which the table allows for "#+#+#=".
            const int place = static_cast<int>(numbersOf(left.substr(0, x)).size());
            const std::string shape = shapeOf(marked) + "=";
            ASSERT_TRUE(kHiddenPlaces.contains(shape)) << shape;
            EXPECT_TRUE(kHiddenPlaces.at(shape).contains(place)) << place;
            seen.insert({shape, place});
            // Put the answer back in: the left side has the value written after "=".
            std::string solved = left;
            // Putting the answer back where x stood must make the left side evaluate to the number
            // after "=".
            solved.replace(x, 1, decimal(p.answer));
            const long long result = std::stoll(p.text.substr(equals + 1));
            ASSERT_EQ(evaluateExpression(solved, kTreasureText), result);
        }
        // Every shape with every place it allows (kinds 23 and 25 hide different numbers).
        EXPECT_EQ(seen.size(), 25u);
    }
}

// Holds the length, width, height and surface area read back from one problem. All four stay zero
// when the text matches neither wording.
struct Cuboid {
    long long l = 0, w = 0, h = 0, s = 0;
};

// Reads the numbers of a cuboid problem back by its wording; the unit is the same throughout.
Cuboid readCuboid(const ChoiceProblem& p)
{
    // Surface-area wording: the three edges are given and the answer is the area. The
    // back-reference \2 forces the same unit throughout.
    static const std::regex area(
        R"(一个长方体长(\d+)(厘米|分米|米)，宽(\d+)\2，高(\d+)\2，它的表面积是多少平方\2？)");
    // Edge wording: the area and two named edges are given, and the answer is the third edge,
    // named last.
    static const std::regex edge(
        R"(一个长方体表面积(\d+)平方(厘米|分米|米)，(长|宽)(\d+)\2，(宽|高)(\d+)\2，它的(长|宽|高)是多少\2？)");
    std::smatch m;
    Cuboid c;
    if (std::regex_match(p.text, m, area)) {
        c = {std::stoll(m[1]), std::stoll(m[3]), std::stoll(m[4]), p.answer};
        return c;
    }
    if (!std::regex_match(p.text, m, edge))
        return c;
    c.s = std::stoll(m[1]);
    // The map is keyed by edge name. If a name repeats, fewer than three entries remain and an
    // all-zero cuboid is returned, which the caller treats as unreadable.
    std::map<std::string, long long> given{
        {m[3], std::stoll(m[4])}, {m[5], std::stoll(m[6])}, {m[7], p.answer}};
    if (given.size() != 3)
        return {};
    c.l = given["长"];
    c.w = given["宽"];
    c.h = given["高"];
    return c;
}

TEST(ChoiceProblems, CuboidsHaveTheirSurfaceBelowTheRangeAndCoverEveryQualifyingBox)
{
    for (int range : {100, 1000, 10000}) {
        Random random(static_cast<std::uint64_t>(range) + 9);
        std::set<std::tuple<long long, long long, long long>> seen;
        std::set<std::string> units;
        for (int draw = 0; draw < 3000; ++draw) {
            const ChoiceProblem p = LIFHTIBCMMJIXRze(random, range);
            SCOPED_TRACE(p.text);
            const Cuboid c = readCuboid(p);
            ASSERT_GT(c.l, 0) << "unreadable";
            // S = 2(wh + lw + lh). For the box 4 × 3 × 2 that is 2(6 + 12 + 8) = 52.
            EXPECT_EQ(c.s, 2 * (c.w * c.h + c.l * c.w + c.l * c.h));
            EXPECT_LT(c.s, range);
            EXPECT_GT(c.w, 1);
            EXPECT_GT(c.h, 1);
            // The width is strictly below the length, so a box and the same box with length and
            // width swapped never both count.
            EXPECT_LT(c.w, c.l);
            seen.insert({c.l, c.w, c.h});
            // Only centimetres and decimetres are counted, because the bare metre unit is also
            // part of both those names and would match every text.
            for (const char* unit : {"厘米", "分米"})
                if (p.text.find(unit) != std::string::npos)
                    units.insert(unit);
        }
        EXPECT_EQ(units.size(), 2u);
        if (range == 100) {
            // Every box that qualifies turns up: the draw leaves none out.
            std::set<std::tuple<long long, long long, long long>> all;
            // Lists every box with 2 ≤ w < l and h ≥ 2 whose area is below 100. The area bound
            // cuts off long before the loop bounds of 100 do.
            for (long long l = 2; l < 100; ++l)
                for (long long w = 2; w < l; ++w)
                    for (long long h = 2; h < 100; ++h)
                        if (2 * (w * h + l * w + l * h) < 100)
                            all.insert({l, w, h});
            // Equality requires that 3000 draws at range 100 produce every qualifying box and
            // nothing else.
            EXPECT_EQ(seen, all);
            EXPECT_TRUE(all.contains({4, 3, 2})); // S = 52
        }
    }
}

TEST(ChoicePaper, HoldsOneHundredNumberedProblemsWithOptionsAndAnswers)
{
    for (ChoiceContent content : kContents) {
        Random random(21);
        const std::string paper = writeChoicePaper(random, content, 1000);
        ASSERT_FALSE(paper.ends_with("\r\n"));
        const std::vector<std::string> lines = splitLines(paper);
        // One header line, then seven lines per problem: its number, its text, four options and
        // the answer line.
        ASSERT_EQ(lines.size(), 1u + 100u * 7u);
        EXPECT_EQ(lines[0], choicePaperHeader(content));
        for (int n = 1; n <= 100; ++n) {
            // Problem n's block starts at 1 + 7(n − 1). Problem 3, for example, starts at index
            // 15.
            const std::size_t at = 1 + static_cast<std::size_t>(n - 1) * 7;
            EXPECT_EQ(lines[at], "第" + decimal(n) + "题：");
            std::vector<std::string> options(lines.begin() + static_cast<long>(at) + 2,
                                             lines.begin() + static_cast<long>(at) + 6);
            ASSERT_TRUE(lines[at + 6].starts_with("答案："));
            const std::string answer = lines[at + 6].substr(std::string("答案：").size());
            // The answer line must show one of the four options.
            EXPECT_NE(std::find(options.begin(), options.end(), answer), options.end()) << lines[at + 1];
            for (const std::string& option : options)
                EXPECT_EQ(option, decimal(std::stoll(option)));
        }
        // The paper is made from the same problems the training draws.
        Random again(21);
        // lines[2] is the first problem's text, because lines[1] is its number line.
        EXPECT_EQ(lines[2], drawChoiceProblem(again, content, 1000).text);
    }
}

TEST(ChoicePaper, HeadersNameTheContent)
{
    const std::pair<ChoiceContent, std::string> headers[] = {
        {ChoiceContent::FourOperations, "四则运算选择试题：\r\n第1题："},
        {ChoiceContent::Mixed, "混合运算选择试题：\r\n第1题："},
        {ChoiceContent::FindX, "求未知数选择试题：\r\n第1题："},
        {ChoiceContent::Cuboid, "长方体表面积选择试题：\r\n第1题：\r\n一个长方体"},
    };
    for (const auto& [content, start] : headers) {
        Random random(1);
        // Seed 1 and range 100 for every content. Only the start of the paper is compared.
        EXPECT_TRUE(writeChoicePaper(random, content, 100).starts_with(start)) << start;
    }
}

} // namespace
} // namespace kalvora::games
