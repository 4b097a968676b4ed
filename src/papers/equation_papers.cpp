/*
 * Builds the equation papers of entries 27..30 and 33..40: 100 numbered lines, each hiding one
 * number as x or an empty bracket, with the hidden number written to the answer text. The
 * single-operation papers hide the second operand in problems 1..50 and the first in 51..100. The
 * multi-step papers draw an expression from the shared expression generator and print it through a
 * pattern from kHiddenKinds. With answers printed, each line shows the whole equation and no
 * answer text is built.
 */
#include "equation_papers.h"

#include "papers/mixed_papers.h"
#include "papers/paper_text.h"
#include "papers/special_papers.h"

#include <array>

namespace kalvora::papers {

namespace {

constexpr int kProblems = 100;
constexpr int kFirstHalf = 50;

// ---- single operations (entries 27..30) ----

struct SingleKind {
    std::string_view titleWithout;
    std::string_view titleWith;
};

// Indexed by op, 0 addition to 3 division; the chosen title is the paper's first line.
constexpr std::array<SingleKind, 4> kSingleKinds = {{
    {"求未知数加法部分，2种类型，共计100道题目。无答案。",
     "求未知数加法部分，2种类型，，共计100道题目。有答案。"},
    {"求未知数减法部分，2种类型，共计100道题目。无答案。",
     "求未知数减法部分，2种类型，，共计100道题目。有答案。"},
    {"求未知数乘法部分，2种类型，共计100道题目。无答案。",
     "求未知数乘法部分，2种类型，，共计100道题目。有答案。"},
    {"求未知数除法部分，2种类型，共计100道题目。无答案。",
     "求未知数除法部分，2种类型，，共计100道题目。有答案。"},
}};

struct Line {
    std::string text; // after "{i}、 "
    long long answer = 0;
};

// op: 0 addition, 1 subtraction, 2 multiplication, 3 division.
Line singleLine(int op, bool firstHalf, bool withAnswers, long long a, long long b)
{
    // Built from s = a + b or p = a × b so every answer is whole: for a = 3, b = 4 the first half
    // shows "3 + x = 7" and the second "x + 4 = 7", with answers 4 and 3.
    const auto n = [](long long v) { return decimal(v); };
    const long long s = a + b;
    const long long p = a * b;
    switch (op) {
    case 0:
        if (withAnswers)
            return {n(a) + " + " + n(b) + " = " + n(s), b};
        return firstHalf ? Line{n(a) + " + x = " + n(s), b} : Line{"x + " + n(b) + " = " + n(s), a};
    case 1:
        if (withAnswers)
            return {n(s) + " - " + n(a) + " = " + n(b), a};
        // In subtraction the second half hides the minuend: x − a = b has answer s.
        return firstHalf ? Line{n(s) + " - x = " + n(b), a} : Line{"x - " + n(a) + " = " + n(b), s};
    case 2:
        if (withAnswers)
            return {n(a) + " × " + n(b) + (firstHalf ? " = " : "= ") + n(p), b};
        return firstHalf ? Line{n(a) + " × x = " + n(p), b} : Line{"x × " + n(b) + " = " + n(p), a};
    default:
        if (withAnswers)
            return {n(p) + " ÷ " + n(a) + (firstHalf ? " = " : "= ") + n(b), a};
        // For division, p ÷ x = b has answer a and x ÷ a = b has answer p.
        return firstHalf ? Line{n(p) + " ÷ x = " + n(b), a} : Line{"x ÷ " + n(a) + " = " + n(b), p};
    }
}

Paper singleOperationPaper(int op, const PaperSettings& settings, Random& random)
{
    Paper paper;
    const long long range = settings.range;
    // op comes from entries 27..30 and so is 0..3, which the 4 kinds cover.
    const SingleKind& kind = kSingleKinds[static_cast<std::size_t>(op)];
    paper.text = std::string(settings.withAnswers ? kind.titleWith : kind.titleWithout);
    paper.text += kCrLf;
    for (int i = 1; i <= kProblems; ++i) {
        const std::string number = decimal(i);
        paper.statuses.push_back("正在产生第" + number + "道。");
        const Factors operands = drawOperands(random, range, op >= 2);
        const Line line = singleLine(op, i <= kFirstHalf, settings.withAnswers, operands.a, operands.b);
        paper.text += number + "、 " + line.text;
        paper.text += kCrLf;
        // The answer lines keep the problem number, followed by 、 and two blanks.
        if (!settings.withAnswers) {
            paper.answers += number + "、  " + decimal(line.answer);
            paper.answers += kCrLf;
        }
    }
    paper.statuses.emplace_back("试卷生成完毕，请编排后存盘。");
    paper.answersReady = !settings.withAnswers;
    return paper;
}

// ---- multi-step equations (entries 33..40) ----

struct HiddenKind {
    int k;                    // the expression generator
    std::size_t hidden;       // which number is to be found (0 = A .. 3 = D)
    std::string_view unknown; // the expression with "x"
    std::string_view fillIn;  // the expression with an empty bracket
};

constexpr std::array<HiddenKind, 6> kHiddenKinds = {{
    {8, 3, "{A} × {B} × {C} - x =", "{A} × {B} × {C} - （      ） ="},
    {8, 2, "{A} × {B} × x - {D} =", "{A} × {B} × （      ） - {D} ="},
    {5, 1, "{A} × x + {C} =", "{A} × （      ） + {C} ="},
    {24, 1, "{A} × x - （ {C} - {D} ） =", "{A} × （      ） - （ {C} - {D} ） ="},
    {21, 1, "（ {A} × x + {C} ） ÷ {D} =", "［ {A} × （      ） + {C} ］ ÷ {D} ="},
    {11, 0, "x ÷ {B} ÷ {C} + {D} =", "（      ） ÷ {B} ÷ {C} + {D} ="},
}};

Paper hiddenNumberPaper(int index, const PaperSettings& settings, Random& random)
{
    Paper paper;
    // Entries 33 and 40 draw a kind for every line; only 33 uses the bracket patterns.
    const bool mixed = index == 33 || index == 40;
    const bool fillIn = index == 33;
    const long long range = checkLowRange(
        settings,
        mixed ? "此题型的产生过程须将范围定义在50以上，而您所定义的取值范围过低，容易在形成过程中产生错误。"
              : "您所定义的取值范围过低，容易在形成过程中产生错误。",
        paper);
    std::string_view progress = "道求未知数混合难题。";
    if (index == 35 || index == 36)
        progress = "道求未知数难题。";
    else if (index == 40)
        progress = "道求未知数混合难题";
    else if (fillIn)
        progress = "道填空难题";

    for (int i = 1; i <= kProblems; ++i) {
        // For 34..39, t = index − 33 runs 1..6 and picks the kind t − 1.
        const int t = mixed ? random.U(static_cast<int>(kHiddenKinds.size())) : index - 33;
        const HiddenKind& kind = kHiddenKinds[static_cast<std::size_t>(t - 1)];
        const Expression e = drawExpression(kind.k, range, random);
        const std::string number = decimal(i);
        const std::string_view pattern =
            settings.withAnswers ? expressionPattern(kind.k) : (fillIn ? kind.fillIn : kind.unknown);
        // The line shows the pattern with the numbers filled in, a blank, then the result.
        paper.text += "  " + number + " 、 " + fillPattern(pattern, e) + " " + decimal(e.result);
        paper.text += kCrLf;
        if (!settings.withAnswers) {
            // hidden picks the generated number to report: for the kind with k = 5, x stands for
            // B, so B is the answer.
            paper.answers += number + "、  " + decimal(e.n[kind.hidden]);
            paper.answers += kCrLf;
        }
        paper.statuses.push_back("正在形成第" + number + std::string(progress));
    }
    paper.statuses.emplace_back("形成完毕。");
    paper.answersReady = !settings.withAnswers;
    return paper;
}

} // namespace

Paper equationPaper(int index, const PaperSettings& settings, Random& random)
{
    if (index >= 27 && index <= 30)
        return singleOperationPaper(index - 27, settings, random);
    if (index >= 33 && index <= 40)
        return hiddenNumberPaper(index, settings, random);
    // Other indexes, 31 and 32 among them, give an empty paper.
    return {};
}

} // namespace kalvora::papers
