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

bool onesCarry(long long a, long long b)
{
    return a % 10 + b % 10 >= 10;
}

// A single product a × b below the range, both factors at least 2 (b at most bMax).
void drawProduct(Random& random, long long range, long long bMax, Operands& o)
{
    const long long h = range / 2;
    do {
        o.a = draw(random, 2, std::min(h, (range - 1) / 2));
        o.b = draw(random, 2, std::min(bMax, (range - 1) / 2));
    } while (o.a * o.b >= range);
}

Operands drawOperands(int kind, long long range, Random& random)
{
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
        do
            o.b = draw(random, 2, range);
        while (o.c >= o.a + o.b);
        break;
    case 6:
    case 8:
        drawProduct(random, range, h, o);
        break;
    case 7:
    case 9:
        drawProduct(random, range, 10, o);
        break;
    case 10:
    case 11:
        do {
            o.a = draw(random, 1, std::min(h, range - 2));
            o.c = draw(random, 1, h);
            o.b = draw(random, 2, std::min(bMax, range - 1));
        } while (o.a + o.c >= range || o.a * o.b >= range);
        break;
    case 12:
    case 13:
        o.c = draw(random, 1, h);
        do {
            o.b = draw(random, 1, std::min(bMax, (range + o.c - 1) / 2));
            o.a = draw(random, 2, h);
        } while (o.a * o.b - o.c >= range || o.a * o.b - o.c <= o.c);
        break;
    case 14:
    case 15:
        do {
            o.a = draw(random, 1, std::min(h, range - 1));
            o.c = draw(random, 1, h);
            o.b = draw(random, 2, std::min(bMax, range - 1));
        } while (o.a - o.c <= o.c || o.a * o.b >= range);
        break;
    case 16:
    case 17:
        o.c = draw(random, 1, h);
        do {
            o.b = draw(random, 1, std::min(bMax, (range - o.c - 1) / 2));
            o.a = draw(random, 2, h);
        } while (o.a * o.b + o.c >= range);
        break;
    case 18:
        o.secondOperation = random.U(2) == 2;
        drawProduct(random, range, h, o);
        break;
    case 19:
        o.secondOperation = random.U(2) == 2;
        drawProduct(random, range, 5, o);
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
    const long long s = o.a + o.b;
    const long long p = o.a * o.b;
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
    const bool singleOperation = kind <= 3 || (kind >= 6 && kind <= 9);
    if (!singleOperation)
        return {19, 20};
    if (!withAnswers)
        return {18, 19};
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
    if (kind < 0 || kind >= kCommonKinds)
        return paper;
    const long long range = settings.range;
    const Column column = columnOf(kind, settings.withAnswers);
    paper.statuses.push_back(std::string(kStatus[kind].start) + decimal(range));
    paper.text.reserve(kRows * (kColumns * 24 + 2));
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const Problem problem = problemOf(kind, drawOperands(kind, range, random));
            std::string cell = problem.expression;
            if (settings.withAnswers) {
                cell += " = " + decimal(problem.answer);
            } else {
                cell += " =";
                paper.answers += decimal(problem.answer);
                paper.answers += kCrLf;
                if (settings.underline)
                    cell += "_____";
            }
            paper.cellText = cell;
            if (charCount(cell) < column.threshold)
                padTo(cell, column.width);
            paper.text += cell;
        }
        paper.text += kCrLf;
    }
    paper.answersReady = !settings.withAnswers;
    paper.statuses.push_back(std::string(kStatus[kind].done));
    return paper;
}

} // namespace kalvora::papers
