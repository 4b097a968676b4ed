/*
 * Checks the mixed paper generator. Entries 0–23 each write one fixed shape, and entry 24 mixes
 * those shapes at random. The lower-level drawExpression, expressionPattern and fillPattern are
 * checked as well. readLine splits each "  i 、 expression =[ result]" line. The main test compares
 * the shape against kEntryShapes, evaluates the expression exactly, checks the bounds on its value
 * and numbers, and matches the shown or listed answer. Further tests pin particular rules of
 * single entries.
 */
#include "paper_checks.h"

#include "papers/mixed_papers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kalvora::papers {
namespace {

using test::crLfLines;
using test::evaluateExpression;
using test::numbersOf;
using test::shapeOf;

// The written shape of each list entry 0..23 ("#" is a number).
const std::vector<std::string> kEntryShapes = {
    "# + # + # + # =",       "# + # + # =",           "# - # - # - # =",       "# - # - # =",
    "# × # + # =",           "# × # + # × # =",       "# × # × # + # =",       "# × # × # - # =",
    "# × # × # × # =",       "# ÷ # ÷ # + # =",       "（ # + # ） × # =",     "（ # + # ） ÷ # =",
    "（ # - # ） × # =",     "（ #- #） ÷ # =",       "# × （ # + # ） =",     "# ÷ （# + #） =",
    "# × （ # - # ） =",     "# ÷ （ # - # ） =",     "（ # ÷ # + # ） × # =", "（ # × # + # ） ÷ # =",
    "# × （ # ÷ # - # ） =", "# + （ # - # ） × # =", "# × # - （ # - # ） =", "# + （ # - # ） × # =",
};

// Reads one paper line "  i 、 expression[ r]" into its expression and shown result.
struct Line {
    long long number = 0;
    std::string expression; // without " ="
    // Present only when the paper shows answers.
    std::optional<long long> result;
};

// Example: "  3 、 4 × 5 + 2 = 22" gives number 3, expression "4 × 5 + 2" and result 22. The last "
// =" is used as the split, and the number sits between the two leading blanks and " 、 ".
Line readLine(const std::string& text, bool withAnswers, bool trailingBlank)
{
    Line line;
    EXPECT_TRUE(text.starts_with("  ")) << text;
    const std::size_t mark = text.find(" 、 ");
    EXPECT_NE(mark, std::string::npos) << text;
    line.number = std::stoll(text.substr(2, mark - 2));
    const std::string rest = text.substr(mark + std::string(" 、 ").size());
    const std::size_t equals = rest.rfind(" =");
    line.expression = rest.substr(0, equals);
    const std::string tail = rest.substr(equals + 2);
    if (withAnswers) {
        EXPECT_EQ(tail.front(), ' ') << text;
        line.result = std::stoll(tail.substr(1));
    } else {
        // Without answers the line ends at " =", and for entry 24 one trailing blank is also
        // expected.
        EXPECT_EQ(tail, trailingBlank ? " " : "") << text;
    }
    return line;
}

TEST(MixedPapers, EveryEntryRangeAndModeWritesOneHundredCorrectLines)
{
    for (int index = 0; index < kMixedListEntries; ++index)
        for (int range : kRanges)
            for (bool withAnswers : {false, true})
                for (std::uint64_t seed : {3u, 4u}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "entry " << index << " R " << range << " answers " << withAnswers);
                    // Seeds differ per entry: seed 3 for entry 5 gives 308.
                    Random random(seed * 101 + index);
                    const Paper paper = mixedPaper(index, {range, withAnswers, true}, random);
                    const std::vector<std::string> lines = crLfLines(paper.text);
                    ASSERT_EQ(lines.size(), 100u);
                    const std::vector<std::string> answerLines = crLfLines(paper.answers);
                    ASSERT_EQ(answerLines.size(), withAnswers ? 0u : 100u);
                    for (std::size_t i = 0; i < lines.size(); ++i) {
                        const Line line = readLine(lines[i], withAnswers, index == 24);
                        EXPECT_EQ(line.number, static_cast<long long>(i + 1));
                        const std::string shape = shapeOf(line.expression) + " =";
                        // A fixed entry must match its own shape; entry 24 may match any shape in
                        // the list.
                        if (index < 24) {
                            EXPECT_EQ(shape, kEntryShapes[static_cast<std::size_t>(index)]);
                        } else {
                            EXPECT_NE(std::find(kEntryShapes.begin(), kEntryShapes.end(), shape),
                                      kEntryShapes.end())
                                << shape;
                        }
                        const auto value = evaluateExpression(line.expression);
                        // An empty value is reported here as an inexact or negative step.
                        ASSERT_TRUE(value.has_value()) << "inexact or negative: " << lines[i];
                        EXPECT_GE(*value, 1) << lines[i];
                        // Each value lies in 1..range - 1, and every number shown lies in
                        // 1..range.
                        EXPECT_LT(*value, range) << lines[i];
                        for (long long n : numbersOf(line.expression))
                            EXPECT_TRUE(n >= 1 && n <= range) << lines[i];
                        // The expected value comes either from the line itself or from the text
                        // after "、  " on the matching answer line.
                        const long long shown =
                            withAnswers ? *line.result
                                        : std::stoll(answerLines[i].substr(answerLines[i].find("、  ") +
                                                                           std::string("、  ").size()));
                        EXPECT_EQ(shown, *value) << lines[i];
                        if (!withAnswers) {
                            EXPECT_TRUE(answerLines[i].starts_with(std::to_string(i + 1) + "、  "))
                                << answerLines[i];
                        }
                    }
                    EXPECT_EQ(paper.answersReady, !withAnswers);
                    // 101 statuses, with the first naming problem 1 and the last the closing text.
                    ASSERT_EQ(paper.statuses.size(), 101u);
                    EXPECT_EQ(paper.statuses[0],
                              index == 24 ? "正在形成第1道随机混合难题。" : "正在形成第1道混合难题。");
                    EXPECT_EQ(paper.statuses.back(), "形成完毕。");
                }
}

// At range 20 the only product of four factors, each at least 2, that stays below 20 is 2 × 2 × 2
// × 2 = 16, because 2 × 2 × 2 × 3 is already 24.
TEST(MixedPapers, FourFactorsBelowTwentyAreAlwaysTwos)
{
    Random random(8);
    const Paper paper = mixedPaper(8, {20, true, true}, random);
    for (const std::string& line : crLfLines(paper.text))
        EXPECT_TRUE(line.ends_with(" 、 2 × 2 × 2 × 2 = 16")) << line;
}

// In "（ # + # ） ÷ #" the numbers inside and after the bracket must give an exact quotient of 2 to
// 10, with every number above 1.
TEST(MixedPapers, SumDividedGivesASmallWholeQuotient)
{
    Random random(9);
    const Paper paper = mixedPaper(11, {100, true, true}, random);
    for (const std::string& text : crLfLines(paper.text)) {
        const Line line = readLine(text, true, false);
        const std::vector<long long> n = numbersOf(line.expression.substr(line.expression.find("（")));
        ASSERT_EQ(n.size(), 3u);
        EXPECT_EQ((n[0] + n[1]) % n[2], 0) << text;
        EXPECT_TRUE(*line.result >= 2 && *line.result <= 10) << text;
        EXPECT_TRUE(n[0] > 1 && n[1] > 1 && n[2] > 1) << text;
    }
}

TEST(MixedPapers, OperandsAboveOneWhereTheKindAsksIt)
{
    // Entries whose every shown number must be at least 2 (the sums and differences allow 1).
    for (int index = 4; index < 24; ++index) {
        Random random(static_cast<std::uint64_t>(index));
        const Paper paper = mixedPaper(index, {1000, true, true}, random);
        for (const std::string& text : crLfLines(paper.text)) {
            const Line line = readLine(text, true, false);
            for (long long n : numbersOf(line.expression))
                EXPECT_GE(n, 2) << "entry " << index << ": " << text;
        }
    }
}

// Ten random papers must show 23 distinct shapes, since two of the 24 entries write the same one.
TEST(MixedPapers, RandomMixShowsAllTwentyFourShapes)
{
    Random random(77);
    std::set<std::string> shapes;
    for (int round = 0; round < 10; ++round) {
        const Paper paper = mixedPaper(24, {1000, true, true}, random);
        for (const std::string& text : crLfLines(paper.text))
            shapes.insert(shapeOf(readLine(text, true, false).expression) + " =");
    }
    // Entries 21 and 23 share one shape.
    EXPECT_EQ(shapes.size(), 23u);
}

// Each generator k is drawn 200 times at every range. Its filled pattern, with the closing " ="
// dropped, must evaluate exactly to the result it reports.
TEST(MixedPapers, EveryGeneratorAcceptsAtEveryRange)
{
    for (int k = 1; k <= kExpressionKinds; ++k)
        for (int range : kRanges) {
            Random random(static_cast<std::uint64_t>(k * 13 + range));
            for (int draw = 0; draw < 200; ++draw) {
                const Expression e = drawExpression(k, range, random);
                const std::string text = fillPattern(expressionPattern(k), e);
                const auto value = evaluateExpression(text.substr(0, text.size() - 2));
                ASSERT_TRUE(value.has_value()) << "k " << k << ": " << text;
                EXPECT_EQ(*value, e.result) << "k " << k << ": " << text;
            }
        }
}

} // namespace
} // namespace kalvora::papers
