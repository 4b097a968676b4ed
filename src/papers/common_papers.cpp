/*
 * Builds the 20 common calculation papers: each of the 100 cells draws operands for its kind,
 * turns them into an expression and its answer, and pads the cell into a fixed-width column.
 * drawOperands chooses numbers so that every answer is a whole number within the range, problemOf
 * builds the text from them, and columnOf picks the column. Without printed answers, the answers
 * go one per line into the paper's answer text, in cell order, row by row.
 */
#include "common_papers.h"

#include "papers/paper_text.h"

#include <array>

namespace kalvora::papers {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 4;

struct Operands {
    long long a = 0;
    long long b = 0;
    long long c = 0;
    bool secondOperation = false; // subtraction or division in the mixed kinds
};

// weight(a) = (a − 1) / 2 (whole part), summed over 1..n.
long long halfBelow(long long n)
{
    // Closed form of the sum: for n = 5 the weights 0, 0, 1, 1, 2 add up to 4, and (4 × 4) / 4 =
    // 4.
    return n <= 0 ? 0 : (n - 1) * (n - 1) / 4;
}

bool onesCarry(long long a, long long b)
{
    // Whether the ones digits sum to 10 or more: 7 + 5 carries, and the subtraction 12 − 7 built
    // from the same pair borrows.
    return a % 10 + b % 10 >= 10;
}

// A single product a × b below the range, both factors at least 2 (b at most bMax).
void drawProductInto(Random& random, long long range, long long bMax, Operands& o)
{
    const Factors f = drawProduct(random, range, bMax);
    o.a = f.a;
    o.b = f.b;
}

Operands drawOperands(int kind, long long range, Random& random)
{
    // a and b of the addition kinds are at most h, so their sum stays within the range.
    const long long h = range / 2;
    Operands o;
    // The "(进位)" kinds of the two-step papers take the second number from 1..10.
    const long long bMax = (kind == 11 || kind == 13 || kind == 15 || kind == 17) ? 10 : range;
    switch (kind) {
    case 0:
    case 2:
        o.a = draw(random, 1, h);
        o.b = draw(random, 1, h);
        break;
    case 1:
    case 3:
        // Redrawn until the pair carries; kind 3 shows this pair as the subtraction s − a.
        do {
            o.a = draw(random, 1, h);
            o.b = draw(random, 1, h);
        } while (!onesCarry(o.a, o.b));
        break;
    case 4:
        o.secondOperation = random.U(2) == 2;
        o.a = draw(random, 1, h);
        o.b = draw(random, 1, h);
        break;
    case 5:
        o.a = draw(random, 1, h);
        o.c = draw(random, 1, h);
        // Redrawn until c < a + b, so a + b − c is at least 1.
        do
            o.b = draw(random, 2, range);
        while (o.c >= o.a + o.b);
        break;
    case 6:
    case 8:
        drawProductInto(random, range, h, o);
        break;
    case 7:
    case 9:
        drawProductInto(random, range, 10, o);
        break;
    case 10:
    case 11:
        // Redrawn until a + c, the answer of p ÷ b + c, is below the range.
        do {
            const Factors f = drawFactors(random, range, 1, h, 2, bMax);
            o.a = f.a;
            o.b = f.b;
            o.c = draw(random, 1, h);
        } while (o.a + o.c >= range);
        break;
    case 12:
    case 13:
        // c first; then a × b − c must lie between c and the range. The pairs are drawn from one
        // fixed set (products below R + H) so that its table serves every problem of the paper.
        o.c = draw(random, 1, h);
        do {
            const Factors f = drawFactors(random, range + h, 2, h, 1, bMax);
            o.a = f.a;
            o.b = f.b;
        } while (o.a * o.b - o.c <= o.c || o.a * o.b - o.c >= range);
        break;
    case 14:
    case 15: {
        // a − c > c leaves (a − 1) / 2 choices of c for each a.
        const auto [a, b, k] = drawWeightedFactors(random, 0, range, 3, h, 2, bMax, halfBelow);
        o.a = a;
        o.b = b;
        // c = k + 1 is at least 1; with at most (a − 1) / 2 choices, a = 7 allows c from 1 to 3,
        // leaving a − c from 6 down to 4.
        o.c = k + 1;
        break;
    }
    case 16:
    case 17:
        o.c = draw(random, 1, h);
        // Redrawn until a × b + c, the answer, is below the range.
        do {
            const Factors f = drawFactors(random, range, 2, h, 1, bMax);
            o.a = f.a;
            o.b = f.b;
        } while (o.a * o.b + o.c >= range);
        break;
    case 18:
        o.secondOperation = random.U(2) == 2;
        drawProductInto(random, range, h, o);
        break;
    case 19:
        o.secondOperation = random.U(2) == 2;
        drawProductInto(random, range, 5, o);
        break;
    default:
        break;
    }
    return o;
}

struct Problem {
    std::string expression; // the problem before "="
    long long answer = 0;
};

Problem problemOf(int kind, const Operands& o)
{
    const auto n = [](long long v) { return decimal(v); };
    // Every expression is built from a, b and c so that its answer is exact: subtraction shows s −
    // a with answer b, division shows p ÷ b with answer a.
    const long long s = o.a + o.b;
    const long long p = o.a * o.b;
    // Kind 4 adds unless secondOperation is set, and then falls to subtraction; kinds 18 and 19
    // multiply unless it is set, and then divide.
    const bool add = kind <= 1 || (kind == 4 && !o.secondOperation);
    const bool subtract = kind == 2 || kind == 3 || kind == 4;
    const bool multiply = kind == 6 || kind == 7 || (kind >= 18 && !o.secondOperation);
    if (add)
        return {n(o.a) + " + " + n(o.b), s};
    if (subtract)
        return {n(s) + " - " + n(o.a), o.b};
    if (multiply)
        return {n(o.a) + " × " + n(o.b), p};
    switch (kind) {
    case 5:
        return {n(o.a) + "+" + n(o.b) + "-" + n(o.c), s - o.c};
    case 10:
    case 11:
        return {n(p) + "÷" + n(o.b) + "+" + n(o.c), o.a + o.c};
    case 12:
    case 13:
        return {n(o.a) + "×" + n(o.b) + "-" + n(o.c), p - o.c};
    case 14:
    case 15:
        return {n(p) + "÷" + n(o.b) + "-" + n(o.c), o.a - o.c};
    case 16:
    case 17:
        return {n(o.a) + "×" + n(o.b) + "+" + n(o.c), p + o.c};
    default: // 8, 9 and the division of 18, 19
        return {n(p) + " ÷ " + n(o.b), o.a};
    }
}

// A cell shorter than `threshold` characters is padded with blanks to `width`.
struct Column {
    std::size_t threshold;
    std::size_t width;
};

Column columnOf(int kind, bool withAnswers)
{
    // Kinds 0..3 and 6..9 hold one operation; the mixed and two-step kinds take the widest column,
    // padding cells under 19 characters to 20.
    const bool singleOperation = kind <= 3 || (kind >= 6 && kind <= 9);
    if (!singleOperation)
        return {19, 20};
    if (!withAnswers)
        return {18, 19};
    // With answers printed, addition and multiplication cells use 17/18, subtraction and division
    // 16/17.
    const bool addOrMultiply = kind <= 1 || kind == 6 || kind == 7;
    return addOrMultiply ? Column{17, 18} : Column{16, 17};
}

struct StatusTexts {
    std::string_view start; // followed by the range
    std::string_view done;
};

constexpr std::array<StatusTexts, kCommonKinds> kStatus = {{
    {"正在生成百道加法试卷，取值范围：", "加法试卷生成完毕，请编排后存盘。"},
    {"正在生成百道进位加法试卷，取值范围：", "进位加法试卷生成完毕，请编排后存盘。"},
    {"正在生成百道减法试卷，取值范围：", "减法试卷生成完毕，请编排后存盘。"},
    {"正在生成百道进位减法试卷，取值范围：", "进位减法试卷生成完毕，请编排后存盘。"},
    {"正在生成百道加减混合试卷，取值范围：", "加减混合试卷生成完毕，请编排后存盘。"},
    {"正在生成二步加减试卷，取值范围：", "二步加减试卷生成完毕，请编排后存盘。"},
    {"正在生成百道乘法试卷，取值范围：", "乘法试卷生成完毕，请编排后存盘。"},
    {"正在生成百道乘法试卷，取值范围：", "乘法试卷生成完毕，请编排后存盘。"},
    {"正在生成百道除法试卷，取值范围：", "除法试卷生成完毕，请编排后存盘。"},
    {"正在生成百道除法试卷，取值范围：", "除法试卷生成完毕，请编排后存盘。"},
    {"正在生成二步除加试卷，取值范围：", "二步除加试卷生成完毕，请编排后存盘。"},
    {"正在生成二步除加试卷，取值范围：", "二步除加试卷生成完毕，请编排后存盘。"},
    {"正在生成二步乘减试卷，取值范围：", "二步乘减试卷生成完毕，请编排后存盘。"},
    {"正在生成二步乘减试卷，取值范围：", "二步乘减试卷生成完毕，请编排后存盘。"},
    {"正在生成二步除减试卷，取值范围：", "二步除减试卷生成完毕，请编排后存盘。"},
    {"正在生成二步除减试卷，取值范围：", "二步除减试卷生成完毕，请编排后存盘。"},
    {"正在生成二步乘加试卷，取值范围：", "二步乘加试卷生成完毕，请编排后存盘。"},
    {"正在生成二步乘加试卷，取值范围：", "二步乘加试卷生成完毕，请编排后存盘。"},
    {"正在生成百道乘除混合试卷，取值范围：", "乘除混合试卷生成完毕，请编排后存盘或打印。"},
    {"正在生成百道乘除混合试卷，取值范围：", "乘除混合试卷生成完毕，请编排后存盘。"},
}};

} // namespace

Paper commonPaper(int kind, const PaperSettings& settings, Random& random)
{
    Paper paper;
    // A kind outside 0..19 gives an empty paper before kStatus is indexed.
    if (kind < 0 || kind >= kCommonKinds)
        return paper;
    const long long range = settings.range;
    const Column column = columnOf(kind, settings.withAnswers);
    paper.statuses.push_back(std::string(kStatus[kind].start) + decimal(range));
    // Reserves about 24 bytes a cell plus each row's CR LF.
    paper.text.reserve(kRows * (kColumns * 24 + 2));
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const Problem problem = problemOf(kind, drawOperands(kind, range, random));
            std::string cell = problem.expression;
            if (settings.withAnswers) {
                // With answers the cell is complete and the answer text stays empty; answersReady
                // below is false in that case.
                cell += " = " + decimal(problem.answer);
            } else {
                cell += " =";
                paper.answers += decimal(problem.answer);
                paper.answers += kCrLf;
                if (settings.underline)
                    cell += "_____";
            }
            // cellText holds the unpadded cell; after the loop it is the last problem's.
            paper.cellText = cell;
            // Long cells (possible at the two largest ranges) keep one blank before the next
            // cell, so that two numbers never run together.
            if (charCount(cell) < column.threshold)
                padTo(cell, column.width);
            else
                cell += ' ';
            paper.text += cell;
        }
        paper.text += kCrLf;
    }
    paper.answersReady = !settings.withAnswers;
    paper.statuses.push_back(std::string(kStatus[kind].done));
    return paper;
}

} // namespace kalvora::papers
