/*
 * Checks the equation paper generator on two families: single-operation papers with an unknown x
 * (entries 27–30) and hidden-number papers (entries 33–40). Each test splits a paper with
 * crLfLines and compares the digit-free shape of each line with the expected shapes. It then
 * writes the listed answer back into the x or the blank with replaceFirst and answerOf, and
 * evaluates the equation to confirm it holds. It also checks titles, the range raised to 100 with
 * its messages for low ranges, status texts, and that the random entries use all six hidden-number
 * forms.
 */
#include "paper_checks.h"

#include "papers/equation_papers.h"

#include <gtest/gtest.h>

#include <set>

namespace kalvora::papers {
namespace {

using test::crLfLines;
using test::evaluateExpression;
using test::shapeOf;

// Replaces only the first occurrence and returns the text unchanged when there is none. Each
// equation holds a single x, and the × sign has different bytes, so it is never matched.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

// Answer lines read "<number>、  <value>" with two blanks, so "7、  15" for problem 7 gives 15. A
// wrong prefix is recorded as a failure, but parsing still goes on after the prefix length.
long long answerOf(const std::string& answerLine, int number)
{
    const std::string head = std::to_string(number) + "、  ";
    EXPECT_TRUE(answerLine.starts_with(head)) << answerLine;
    return std::stoll(answerLine.substr(head.size()));
}

// ---- single operations ----

struct SingleCase {
    // The entry number passed to equationPaper.
    int index;
    const char* titleWithout;
    const char* titleWith;
    // Shapes use the shapeOf form, with "#" for each number, and include the "#、 " line head.
    const char* firstHalf;  // shape without answers, problems 1-50
    const char* secondHalf; // problems 51-100
    const char* withFirst;  // shape with answers, problems 1-50
    const char* withSecond; // problems 51-100
};

const SingleCase kSingleCases[] = {
    {27, "求未知数加法部分，2种类型，共计100道题目。无答案。",
     "求未知数加法部分，2种类型，，共计100道题目。有答案。", "#、 # + x = #", "#、 x + # = #",
     "#、 # + # = #", "#、 # + # = #"},
    {28, "求未知数减法部分，2种类型，共计100道题目。无答案。",
     "求未知数减法部分，2种类型，，共计100道题目。有答案。", "#、 # - x = #", "#、 x - # = #",
     "#、 # - # = #", "#、 # - # = #"},
    {29, "求未知数乘法部分，2种类型，共计100道题目。无答案。",
     "求未知数乘法部分，2种类型，，共计100道题目。有答案。", "#、 # × x = #", "#、 x × # = #",
     "#、 # × # = #", "#、 # × #= #"},
    {30, "求未知数除法部分，2种类型，共计100道题目。无答案。",
     "求未知数除法部分，2种类型，，共计100道题目。有答案。", "#、 # ÷ x = #", "#、 x ÷ # = #",
     "#、 # ÷ # = #", "#、 # ÷ #= #"},
};

TEST(EquationPapers, SingleOperationPapersHaveTitleShapesAndSolvableLines)
{
    for (const SingleCase& c : kSingleCases)
        for (int range : kRanges)
            for (bool withAnswers : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "entry " << c.index << " R " << range << " answers " << withAnswers);
                // The seed depends on entry, range and mode; entry 27 at a range of 100 with
                // answers uses 2701.
                Random random(static_cast<std::uint64_t>(c.index * range + withAnswers));
                const Paper paper = equationPaper(c.index, {range, withAnswers, true}, random);
                const std::vector<std::string> lines = crLfLines(paper.text);
                // A title line followed by the 100 problem lines.
                ASSERT_EQ(lines.size(), 101u);
                EXPECT_EQ(lines[0], withAnswers ? c.titleWith : c.titleWithout);
                const std::vector<std::string> answers = crLfLines(paper.answers);
                ASSERT_EQ(answers.size(), withAnswers ? 0u : 100u);
                for (int i = 1; i <= 100; ++i) {
                    const std::string& line = lines[static_cast<std::size_t>(i)];
                    // Problems 1–50 use the first form and 51–100 the second.
                    const bool first = i <= 50;
                    const char* shape = withAnswers ? (first ? c.withFirst : c.withSecond)
                                                    : (first ? c.firstHalf : c.secondHalf);
                    EXPECT_EQ(shapeOf(line), shape) << line;
                    EXPECT_TRUE(line.starts_with(std::to_string(i) + "、 ")) << line;
                    std::string equation = line.substr(line.find("、 ") + std::string("、 ").size());
                    // Without answers, x is replaced by the value on answer line i - 1, which must
                    // carry number i.
                    if (!withAnswers)
                        equation = replaceFirst(
                            equation, "x",
                            std::to_string(answerOf(answers[static_cast<std::size_t>(i - 1)], i)));
                    // The left side is evaluated exactly and must equal the number after '='.
                    const std::size_t equals = equation.find('=');
                    const auto left = evaluateExpression(equation.substr(0, equals));
                    ASSERT_TRUE(left.has_value()) << line;
                    EXPECT_EQ(*left, std::stoll(equation.substr(equals + 1))) << line;
                    // The two operands come from 1..H; products stay below the range.
                    const std::vector<long long> n = test::numbersOf(equation);
                    const long long h = range / 2;
                    // Entry 27 keeps both addends within H. Entry 29 keeps both factors at least 2
                    // and the product below the range. Entry 30 keeps the dividend below the range
                    // and both divisor and quotient at least 2.
                    if (c.index == 27) {
                        EXPECT_TRUE(n[0] <= h && n[1] <= h) << line;
                    }
                    if (c.index == 29) {
                        EXPECT_TRUE(n[0] >= 2 && n[1] >= 2 && n[2] < range) << line;
                    }
                    if (c.index == 30) {
                        EXPECT_TRUE(n[1] >= 2 && n[2] >= 2 && n[0] < range) << line;
                    }
                }
                // The answer text is ready only when the answers are not printed on the paper.
                EXPECT_EQ(paper.answersReady, !withAnswers);
                EXPECT_EQ(paper.statuses.front(), "正在产生第1道。");
                EXPECT_EQ(paper.statuses.back(), "试卷生成完毕，请编排后存盘。");
            }
}

// ---- hidden-number papers ----

const std::vector<std::string> kUnknownShapes = {
    "# × # × # - x =",       "# × # × x - # =",       "# × x + # =",
    "# × x - （ # - # ） =", "（ # × x + # ） ÷ # =", "x ÷ # ÷ # + # =",
};
// The same six forms as kUnknownShapes, in the same order, with x written as a bracketed blank;
// the fifth form uses square brackets outside.
const std::vector<std::string> kFillInShapes = {
    "# × # × # - （      ） =",       "# × # × （      ） - # =",       "# × （      ） + # =",
    "# × （      ） - （ # - # ） =", "［ # × （      ） + # ］ ÷ # =", "（      ） ÷ # ÷ # + # =",
};

TEST(EquationPapers, HiddenNumberPapersSolveBackToTheirResult)
{
    for (int index = 33; index <= 40; ++index)
        for (int range : kRanges)
            for (bool withAnswers : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "entry " << index << " R " << range << " answers " << withAnswers);
                Random random(static_cast<std::uint64_t>(index * 31 + range));
                const Paper paper = equationPaper(index, {range, withAnswers, true}, random);
                // Ranges below 100 are raised to 100 (see newRange below), so results are bounded
                // by whichever is larger.
                const long long used = std::max(range, 100);
                const std::vector<std::string> lines = crLfLines(paper.text);
                // These papers have no title line, only the 100 problems.
                ASSERT_EQ(lines.size(), 100u);
                const std::vector<std::string> answers = crLfLines(paper.answers);
                ASSERT_EQ(answers.size(), withAnswers ? 0u : 100u);
                // Entry 33 writes a bracketed blank; the other entries write x.
                const bool fillIn = index == 33;
                const std::string blank = fillIn ? "（      ）" : "x";
                for (int i = 1; i <= 100; ++i) {
                    const std::string& line = lines[static_cast<std::size_t>(i - 1)];
                    const std::string head = "  " + std::to_string(i) + " 、 ";
                    ASSERT_TRUE(line.starts_with(head)) << line;
                    std::string body = line.substr(head.size());
                    // The last " = " separates the result, so any earlier " = " could not split it
                    // wrongly.
                    const std::size_t equals = body.rfind(" = ");
                    const long long result = std::stoll(body.substr(equals + 3));
                    std::string expression = body.substr(0, equals);
                    if (!withAnswers) {
                        const std::string shape = shapeOf(expression) + " =";
                        const auto& shapes = fillIn ? kFillInShapes : kUnknownShapes;
                        // Entries 33 and 40 draw any of the six forms. Entries 34–39 each keep one
                        // fixed form, index - 34 into the list, so entry 36 must always be "# × x
                        // + # =".
                        if (index == 33 || index == 40) {
                            EXPECT_NE(std::find(shapes.begin(), shapes.end(), shape), shapes.end()) << line;
                        } else {
                            EXPECT_EQ(shape, shapes[static_cast<std::size_t>(index - 34)]) << line;
                        }
                        const long long hidden = answerOf(answers[static_cast<std::size_t>(i - 1)], i);
                        // Every hidden number is at least 2.
                        EXPECT_GE(hidden, 2) << line;
                        expression = replaceFirst(expression, blank, std::to_string(hidden));
                    }
                    const auto value = evaluateExpression(expression);
                    ASSERT_TRUE(value.has_value()) << line;
                    EXPECT_EQ(*value, result) << line;
                    // Results lie in 1..used - 1: at range 50 that means 1..99.
                    EXPECT_TRUE(result >= 1 && result < used) << line;
                }
                // A range under 100 brings one message, a newRange of 100 and a status notice
                // about the adjusted range.
                if (range < 100) {
                    ASSERT_EQ(paper.messages.size(), 1u);
                    EXPECT_TRUE(paper.messages[0].ends_with("\r\n为了防止您定义取值范围过低而产生算法上的错误"
                                                            "，软件将自动为您定义取值范围在100以内。"));
                    EXPECT_EQ(paper.newRange, 100);
                    EXPECT_EQ(paper.statuses.front(), "为防止错误的出现，软件自动为您定义了取值范围。");
                } else {
                    EXPECT_TRUE(paper.messages.empty());
                    EXPECT_FALSE(paper.newRange.has_value());
                }
                EXPECT_EQ(paper.statuses.back(), "形成完毕。");
                EXPECT_EQ(paper.answersReady, !withAnswers);
            }
}

TEST(EquationPapers, LowRangeMessagesNameThePaper)
{
    Random random(1);
    const Paper single = equationPaper(36, {20, false, true}, random);
    // The generator is shared across calls; only the message prefixes and the first problem
    // statuses are checked.
    EXPECT_TRUE(single.messages.at(0).starts_with("您所定义的取值范围过低，容易在形成过程中产生错误。\r\n"));
    const Paper mixed = equationPaper(40, {50, false, true}, random);
    EXPECT_TRUE(mixed.messages.at(0).starts_with("此题型的产生过程须将范围定义在50以上，"));
    // For entry 40 at a low range, status 0 is the range notice, so the first problem status moves
    // to index 1.
    EXPECT_EQ(equationPaper(40, {50, false, true}, random).statuses.at(1), "正在形成第1道求未知数混合难题");
    EXPECT_EQ(equationPaper(33, {100, false, true}, random).statuses.at(0), "正在形成第1道填空难题");
    EXPECT_EQ(equationPaper(35, {100, false, true}, random).statuses.at(0), "正在形成第1道求未知数难题。");
    EXPECT_EQ(equationPaper(34, {100, false, true}, random).statuses.at(0),
              "正在形成第1道求未知数混合难题。");
}

// One paper at range 1000 from each random entry must contain all six forms. The shape includes
// the line head, which is the same "#" form on every line.
TEST(EquationPapers, RandomPapersUseAllSixKinds)
{
    for (int index : {33, 40}) {
        Random random(static_cast<std::uint64_t>(index));
        const Paper paper = equationPaper(index, {1000, false, true}, random);
        std::set<std::string> shapes;
        for (const std::string& line : crLfLines(paper.text))
            shapes.insert(shapeOf(line.substr(0, line.rfind(" = "))));
        EXPECT_EQ(shapes.size(), 6u) << "entry " << index;
    }
}

} // namespace
} // namespace kalvora::papers
