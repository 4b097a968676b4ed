/*
 * Checks the exam problem generator. generatePaper builds a whole paper for a kind and range from
 * a Random, drawExamProblem builds one grid row, and unknownFromTemplate and compoundFromTemplate
 * build the text problems of kinds 16 and 17. expectSound holds the rules every problem keeps. The
 * other tests pin down the order of signs on a paper, the operand rules of one-step rows, the
 * written form of each of the 25 templates, how rows are shown and marked, and that the same seed
 * gives the same paper. Seeds are fixed, so any failure reproduces.
 */
#include "exam/exam_paper.h"
#include "support/expression_check.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

namespace kalvora::exam {
namespace {

using kalvora::test::evaluateExpression;
using kalvora::test::kExamExpression;
using kalvora::test::numbersOf;
using kalvora::test::shapeOf;

// Number of seeds tried for each pair of kind and range.
constexpr int kSeeds = 60;

// The text with every "x" replaced by the number.
std::string substitute(std::string_view text, long long x)
{
    std::string out;
    for (char c : text)
        out += c == 'x' ? std::to_string(x) : std::string(1, c);
    return out;
}

// shown() separates numbers and signs with blanks, and the evaluator is given the row without
// them.
std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// Checks one problem against the rules every exam problem keeps, whatever its kind.
void expectSound(const ExamProblem& p, int kind, int range)
{
    SCOPED_TRACE("kind " + std::to_string(kind) + " R " + std::to_string(range) + ": " + p.shown() + " = " +
                 std::to_string(p.answer));
    // Answers lie between 1 and the range for every kind.
    EXPECT_GT(p.answer, 0);
    EXPECT_LE(p.answer, range);
    // Grid Three problems carry their whole text and no numbers or signs, while grid One and Two
    // rows carry numbers and signs.
    if (examKind(kind).grid == Grid::Three) {
        EXPECT_TRUE(p.numbers.empty());
        EXPECT_EQ(p.text.find(' '), std::string::npos);
        for (long long n : numbersOf(p.text))
            EXPECT_GT(n, 0);
        // Kind 17 asks for the value of the text before its final "=", and the other grid Three
        // texts hold an x to be solved for.
        if (kind == 17) {
            ASSERT_TRUE(p.text.ends_with("="));
            EXPECT_EQ(evaluateExpression(p.text.substr(0, p.text.size() - 1), kExamExpression), p.answer);
        } else {
            // Putting the answer in for x makes both sides equal, with every division exact.
            const std::string filled = substitute(p.text, p.answer);
            const auto eq = filled.find('=');
            ASSERT_NE(eq, std::string::npos);
            const auto left = evaluateExpression(std::string_view(filled).substr(0, eq), kExamExpression);
            // An empty result means the filled-in left side did not evaluate, for example through
            // an inexact division, so the check stops here.
            ASSERT_TRUE(left.has_value()) << filled;
            EXPECT_EQ(left, evaluateExpression(std::string_view(filled).substr(eq + 1), kExamExpression));
        }
        return;
    }
    // Grid One rows have two numbers and grid Two rows three, with one sign between each pair.
    ASSERT_EQ(p.numbers.size(), examKind(kind).grid == Grid::One ? 2u : 3u);
    ASSERT_EQ(p.signs.size(), p.numbers.size() - 1);
    for (long long n : p.numbers)
        EXPECT_GT(n, 0);
    // The row read left to right with the usual precedence gives the answer, divisions exact.
    const auto value = evaluateExpression(withoutBlanks(p.shown()), kExamExpression);
    EXPECT_EQ(value, p.answer);
    // expectedValue, which marking uses, must agree with the separate evaluator.
    EXPECT_EQ(expectedValue(p), p.answer);
}

TEST(ExamGeneration, EveryKindAtEveryRangeKeepsItsInvariants)
{
    for (const ExamKind& kind : examKinds()) {
        for (int range : kExamRanges) {
            for (int seed = 0; seed < kSeeds; ++seed) {
                // Mixing the kind number into the seed gives each kind its own series of papers;
                // seed 2 with kind 5 starts from 267.
                Random random(static_cast<std::uint64_t>(seed * 131 + kind.number));
                const auto paper = generatePaper(random, kind.number, range);
                ASSERT_EQ(static_cast<int>(paper.size()), kind.problems);
                for (const ExamProblem& p : paper)
                    expectSound(p, kind.number, range);
            }
        }
    }
}

// Which signs each block of a paper shows: grid 1 by blocks of five, grid 2 by halves.
TEST(ExamGeneration, PapersAreComposedInTheStatedOrder)
{
    const std::map<int, std::vector<std::string>> grid1 = {
        {1, {"+", "-", "×", "÷"}}, {2, {"+", "+", "+", "+"}}, {3, {"-", "-", "-", "-"}},
        {4, {"×", "×", "×", "×"}}, {5, {"÷", "÷", "÷", "÷"}}, {6, {"+", "+", "-", "-"}},
        {7, {"×", "×", "÷", "÷"}}, {8, {"×", "×", "×", "×"}}, {9, {"÷", "÷", "÷", "÷"}},
    };
    const std::map<int, std::pair<std::string, std::string>> grid2 = {
        {10, {"+ +", "+ +"}}, {11, {"+ -", "+ -"}}, {12, {"× +", "÷ +"}},
        {13, {"× -", "÷ -"}}, {14, {"× ×", "÷ ÷"}}, {15, {"- ÷", "- ×"}},
    };
    // One source serves every kind in turn, so each paper continues the series of the one before
    // it.
    Random random(7);
    for (const auto& [kind, blocks] : grid1) {
        const auto paper = generatePaper(random, kind, 100);
        // i / 5 picks the block: problems 1-5 use the first sign, 6-10 the second, and so on.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(paper[i].signs.at(0), blocks[i / 5]) << "kind " << kind << " problem " << i + 1;
    }
    for (const auto& [kind, halves] : grid2) {
        const auto paper = generatePaper(random, kind, 100);
        // Problems 1-5 show the first pair of signs, and 6-10 the second.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(paper[i].signs.at(0) + " " + paper[i].signs.at(1), i < 5 ? halves.first : halves.second)
                << "kind " << kind << " problem " << i + 1;
    }
}

TEST(ExamGeneration, OneStepRowsShowTheirOperands)
{
    // Subtraction shows (a + b) - a, division (a × b) ÷ b: the first number is the computed one.
    Random random(11);
    // The three draws share one source, so each round sees fresh numbers.
    for (int seed = 0; seed < 200; ++seed) {
        const auto sub = drawExamProblem(random, 3, 1, 50);
        EXPECT_GT(sub.numbers[0], sub.numbers[1]);
        EXPECT_LE(sub.numbers[0], 50);
        const auto div = drawExamProblem(random, 5, 1, 50);
        // For division numbers[0] is the dividend, the product of divisor and quotient, kept below
        // the range of 50, and both divisor and quotient are above 1.
        EXPECT_LT(div.numbers[0], 50);
        EXPECT_GT(div.numbers[1], 1);
        EXPECT_GT(div.answer, 1);
        const auto mul = drawExamProblem(random, 4, 1, 50);
        // Products stay below the range, and neither factor is 1.
        EXPECT_LT(mul.answer, 50);
        EXPECT_GT(mul.numbers[0], 1);
        EXPECT_GT(mul.numbers[1], 1);
    }
}

TEST(ExamGeneration, KindFourteenAtTwentyOnlyHasItsThreeTriples)
{
    // No paper among the 200 may show any other triple, and the last check requires each of these
    // three to appear.
    const std::set<std::tuple<long long, long long, long long>> allowed = {{2, 2, 3}, {2, 2, 4}, {3, 2, 3}};
    std::set<std::tuple<long long, long long, long long>> seen;
    for (int seed = 0; seed < 200; ++seed) {
        Random random(static_cast<std::uint64_t>(seed));
        const auto paper = generatePaper(random, 14, 20);
        for (int i = 0; i < 10; ++i) {
            const auto& n = paper[i].numbers;
            // Problems 6-10 show a × b × c first; a is the answer.
            const auto triple =
                i < 5 ? std::tuple(n[0], n[1], n[2]) : std::tuple(paper[i].answer, n[1], n[2]);
            EXPECT_TRUE(allowed.contains(triple)) << paper[i].shown();
            if (i >= 5) {
                // The dividend is the product of the answer and the two divisors, so the triple
                // (2, 2, 4) shows as 16 ÷ 2 ÷ 4 with answer 2.
                EXPECT_EQ(n[0], paper[i].answer * n[1] * n[2]);
            }
            seen.insert(triple);
        }
    }
    // Every allowed triple must turn up at least once.
    EXPECT_EQ(seen, allowed);
}

TEST(ExamGeneration, SimpleMultiplicationPutsTheSmallFactorSecondOnlyOnAFirstHit)
{
    int firstHits = 0;
    int laterHits = 0;
    for (int seed = 0; seed < 400; ++seed) {
        Random random(static_cast<std::uint64_t>(seed));
        // Replay the first attempt on a copy of the source: b = U10, a = U(R/2).
        Random replay = random;
        // The copy starts in the same state as the source, so it yields the first two numbers the
        // generator will draw, in the order b then a.
        const long long b = replay.U(10);
        const long long a = replay.U(50);
        const ExamProblem p = drawExamProblem(random, 8, 1, 100);
        // A first attempt is kept only if the product stays below 100 and neither factor is 1; b =
        // 7 with a = 12 gives 84 and the row 12 × 7.
        if (a * b < 100 && a > 1 && b > 1) {
            ++firstHits;
            EXPECT_EQ(p.numbers, (std::vector<long long>{a, b}));
        } else {
            ++laterHits;
            // Otherwise a later attempt is taken, and it puts a factor of at most 10 first.
            EXPECT_LE(p.numbers[0], 10) << p.shown();
        }
    }
    // Both branches must occur often enough among the 400 seeds for the test to mean anything.
    EXPECT_GT(firstHits, 10);
    EXPECT_GT(laterHits, 10);
}

TEST(ExamGeneration, RareTemplatesAtTwentyOnlyUseTwos)
{
    // Every seed must give the same text: with no factor of 1, 2 × 2 × 2 × 2 = 16 is the only
    // product of four factors within 20.
    for (int seed = 0; seed < 5; ++seed) {
        Random random(static_cast<std::uint64_t>(seed));
        EXPECT_EQ(unknownFromTemplate(random, 20, 9).text, "2×2×2×x=16");
        EXPECT_EQ(unknownFromTemplate(random, 20, 10).text, "16÷2÷2÷x=2");
        EXPECT_EQ(compoundFromTemplate(random, 20, 9).text, "2×2×2×2=");
        EXPECT_EQ(compoundFromTemplate(random, 20, 10).text, "16÷2÷2÷2=");
        EXPECT_EQ(compoundFromTemplate(random, 20, 9).answer, 16);
        EXPECT_EQ(compoundFromTemplate(random, 20, 10).answer, 2);
        EXPECT_EQ(unknownFromTemplate(random, 20, 10).answer, 2);
    }
}

// The written form of every template (numbers as N) and that it keeps its numbers in range.
TEST(ExamGeneration, EveryTemplateHasItsForm)
{
    // Forms of unknownFromTemplate for templates 1 to 25 in order, each number written as N; the
    // parentheses are the full-width ones the generator writes.
    const std::array<std::string, 25> unknown = {
        "N+N+N+x=N",     "N+N+x=N",       "N-N-N-x=N",     "N-x-N=N",       "N×N+x=N",
        "N×N+x×N=N",     "N×N×N+x=N",     "N×N×N-x=N",     "N×N×N×x=N",     "N÷N÷N÷x=N",
        "N÷x÷N+N=N",     "（N+x）×N=N",   "（N+x）÷N=N",   "（N-x）×N=N",   "（N-x）÷N=N",
        "N×（N+x）=N",   "N÷（x+N）=N",   "N×（N-x）=N",   "N÷（N-x）=N",   "（N÷N+x）×N=N",
        "（N×N+x）÷N=N", "N×（N÷N-x）=N", "N+（x-N）×N=N", "N×N-（N-x）=N", "N+（N-x）×N=N",
    };
    // Forms of compoundFromTemplate for the same template numbers.
    const std::array<std::string, 25> compound = {
        "N+N+N+N=",     "N+N+N=",       "N-N-N-N=",     "N-N-N=",       "N×N+N=",
        "N×N+N×N=",     "N×N×N+N=",     "N×N×N-N=",     "N×N×N×N=",     "N÷N÷N÷N=",
        "N÷N÷N+N=",     "（N+N）×N=",   "（N+N）÷N=",   "（N-N）×N=",   "（N-N）÷N=",
        "N×（N+N）=",   "N÷（N+N）=",   "N×（N-N）=",   "N÷（N-N）=",   "（N÷N+N）×N=",
        "（N×N+N）÷N=", "N×（N÷N-N）=", "N+（N-N）×N=", "N×N-（N-N）=", "N+（N-N）×N=",
    };
    for (int t = 1; t <= 25; ++t) {
        for (int range : {20, 100, 10000}) {
            // Each pair of template and range gets its own seed, so the 20 draws differ between
            // pairs.
            Random random(static_cast<std::uint64_t>(t * 7 + range));
            for (int i = 0; i < 20; ++i) {
                const ExamProblem x = unknownFromTemplate(random, range, t);
                EXPECT_EQ(shapeOf(x.text, 'N'), unknown[t - 1]) << x.text;
                // Passing kind 16 or 17 makes expectSound apply its grid Three checks.
                expectSound(x, 16, range);
                const ExamProblem c = compoundFromTemplate(random, range, t);
                EXPECT_EQ(shapeOf(c.text, 'N'), compound[t - 1]) << c.text;
                expectSound(c, 17, range);
            }
        }
    }
}

TEST(ExamGeneration, TemplateThreeLeavesOutOnePart)
{
    Random random(3);
    for (int i = 0; i < 50; ++i) {
        // S-a-b-c= asks for the fourth part d; S-d-c-x=a shows the fourth part after "=".
        const auto c = compoundFromTemplate(random, 1000, 3);
        const auto n = numbersOf(c.text);
        EXPECT_EQ(n[0], n[1] + n[2] + n[3] + c.answer);
        const auto x = unknownFromTemplate(random, 1000, 3);
        const auto m = numbersOf(x.text);
        EXPECT_EQ(m[0], m[1] + m[2] + x.answer + m[3]);
    }
}

TEST(ExamGeneration, OpeningPaperIsAMixedPaperAtFifty)
{
    for (int seed = 0; seed < 50; ++seed) {
        Random random(static_cast<std::uint64_t>(seed));
        // The paper is checked as if it were kind 1 at range 50.
        const auto paper = XINGCHENG(random);
        ASSERT_EQ(paper.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            const std::array<std::string, 4> signs = {"+", "-", "×", "÷"};
            EXPECT_EQ(paper[i].signs.at(0), signs[i / 5]);
            expectSound(paper[i], 1, 50);
        }
        // Division draws both factors from 1-25 here, so the dividend stays below 50.
        for (int i = 15; i < 20; ++i)
            EXPECT_LE(paper[i].answer, 25);
    }
}

TEST(ExamGeneration, ProblemsAreShownWithSingleBlanks)
{
    // ExamProblem fields in order: numbers, signs, text, answer.
    ExamProblem one{{12, 7}, {"+"}, "", 19};
    EXPECT_EQ(one.shown(), "12 + 7");
    ExamProblem two{{30, 2, 5}, {"×", "+"}, "", 65};
    EXPECT_EQ(two.shown(), "30 × 2 + 5");
    ExamProblem three{{}, {}, "（12+x）×3=45", 3};
    EXPECT_EQ(three.shown(), "（12+x）×3=45");
    // Marking reads the row with precedence: a - b × c and a - b ÷ c bind the product first.
    EXPECT_EQ(expectedValue(ExamProblem{{50, 4, 3}, {"-", "×"}, "", 0}), 38);
    // 50 - 12 ÷ 3 = 50 - 4 = 46.
    EXPECT_EQ(expectedValue(ExamProblem{{50, 12, 3}, {"-", "÷"}, "", 0}), 46);
    // Two divisions go from left to right: 24 ÷ 3 = 8, then 8 ÷ 2 = 4.
    EXPECT_EQ(expectedValue(ExamProblem{{24, 3, 2}, {"÷", "÷"}, "", 0}), 4);
    // ÷ binds before -: 24 ÷ 3 - 2 = 8 - 2 = 6.
    EXPECT_EQ(expectedValue(ExamProblem{{24, 3, 2}, {"÷", "-"}, "", 0}), 6);
}

TEST(ExamGeneration, SameSeedSamePaper)
{
    // Two sources with seed 99 must give identical rows and answers for every kind at range 500.
    for (const ExamKind& kind : examKinds()) {
        Random first(99);
        Random second(99);
        const auto a = generatePaper(first, kind.number, 500);
        const auto b = generatePaper(second, kind.number, 500);
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].shown() + "=" + std::to_string(a[i].answer),
                      b[i].shown() + "=" + std::to_string(b[i].answer));
    }
}

} // namespace
} // namespace kalvora::exam
