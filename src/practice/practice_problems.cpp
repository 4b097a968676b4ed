/*
 * Names the operation sets and signs, lays out a problem as five row slots, and draws random
 * problems of two calculation kinds and two fill-in kinds. generateProblem picks a kind. Each kind
 * draws its numbers and, except for the sum, draws again until they meet its conditions. The
 * returned Problem holds the row's two shown numbers and the answer, which rowTexts and answerSlot
 * read back by layout.
 */
#include "practice_problems.h"

#include "core/texts.h"

namespace kalvora::practice {

namespace {

// U(range / 2) without rounding the half first: an odd range gives 1 to (range + 1) / 2.
long long halfDraw(Random& random, int range)
{
    return static_cast<long long>(static_cast<double>(range) / 2.0 * random.unit()) + 1;
}

long long draw(Random& random, int n)
{
    return random.U(n);
}

bool smallSecond(OperationSet set)
{
    return set == OperationSet::SimpleMulDiv;
}

// The second number: from the range (or half of it), or at most 10 in the simple set.
long long secondDraw(Random& random, OperationSet set, int range, bool half)
{
    // In the simple set, the second number ignores both range and half.
    if (smallSecond(set))
        return draw(random, 10);
    return half ? halfDraw(random, range) : draw(random, range);
}

} // namespace

std::string_view setName(OperationSet set)
{
    switch (set) {
    case OperationSet::AddSub:
        return "加减练习";
    case OperationSet::MulDiv:
        return "乘除练习";
    case OperationSet::SimpleMulDiv:
        return "低位乘除";
    }
    return {};
}

std::optional<OperationSet> setNamed(std::string_view name)
{
    for (OperationSet set : {OperationSet::AddSub, OperationSet::MulDiv, OperationSet::SimpleMulDiv})
        if (setName(set) == name)
            return set;
    return std::nullopt;
}

std::string_view signText(Sign sign)
{
    switch (sign) {
    case Sign::Plus:
        return "+";
    case Sign::Minus:
        return "-";
    case Sign::Times:
        return "×";
    case Sign::Divide:
        return "÷";
    }
    return "";
}

int answerSlot(Layout layout)
{
    switch (layout) {
    case Layout::FillFirst:
        // These slots match rowTexts: the answer box is third in FillFirst, first in FillLead and
        // last otherwise.
        return 2;
    case Layout::FillLead:
        return 0;
    case Layout::Calculation:
        break;
    }
    return 4;
}

std::array<std::string, 5> rowTexts(const Problem& p, std::string_view typed)
{
    const std::string sign(signText(p.sign));
    const std::string answer(typed);
    switch (p.layout) {
    case Layout::FillFirst:
        return {decimal(p.first), sign, answer, "=", decimal(p.second)};
    case Layout::FillLead:
        // {6, 8, ÷, FillLead, 48} with "48" typed reads 48 ÷ 6 = 8.
        return {answer, sign, decimal(p.first), "=", decimal(p.second)};
    case Layout::Calculation:
        break;
    }
    return {decimal(p.first), sign, decimal(p.second), "=", answer};
}

std::string askedLine(const Problem& problem)
{
    std::string line;
    for (const std::string& part : rowTexts(problem, "（　）"))
        line += part;
    return line;
}

Problem emptyProblem(OperationSet set)
{
    return {0, 0, set == OperationSet::AddSub ? Sign::Plus : Sign::Times, Layout::Calculation, 0};
}

Problem shiTI(Random& random, OperationSet set, int range)
{
    if (set == OperationSet::AddSub) {
        const long long a = halfDraw(random, range);
        const long long b = halfDraw(random, range);
        // The sum is taken as drawn, with no second draw.
        return {a, b, Sign::Plus, Layout::Calculation, a + b};
    }
    for (;;) {
        const long long a = halfDraw(random, range);
        const long long b = secondDraw(random, set, range, true);
        // Both factors must exceed 1 and the product must stay below range. With range 100, 7 × 9
        // = 63 is kept and 12 × 9 = 108 is drawn again.
        if (a > 1 && b > 1 && a * b < range)
            return {a, b, Sign::Times, Layout::Calculation, a * b};
    }
}

Problem JF(Random& random, OperationSet set, int range)
{
    for (;;) {
        const long long a = draw(random, range);
        const long long b = secondDraw(random, set, range, false);
        if (set == OperationSet::AddSub) {
            // The strict b < a keeps every difference at least 1.
            if (b < a)
                return {a, b, Sign::Minus, Layout::Calculation, a - b};
        } else if (2 <= b && b < a && a < range && a % b == 0) {
            return {a, b, Sign::Divide, Layout::Calculation, a / b};
        }
    }
}

Problem JAFATK(Random& random, OperationSet set, int range)
{
    for (;;) {
        const long long a = halfDraw(random, range);
        const long long b = secondDraw(random, set, range, true);
        if (set == OperationSet::AddSub) {
            if (a + b < range)
                return {a, a + b, Sign::Plus, Layout::FillFirst, b};
        } else if (a > 1 && b > 1 && a * b < range) {
            return {a, a * b, Sign::Times, Layout::FillFirst, b};
        }
    }
}

Problem JMFATMKS(Random& random, OperationSet set, int range)
{
    for (;;) {
        const long long a = draw(random, range);
        const long long b = secondDraw(random, set, range, false);
        if (set == OperationSet::AddSub) {
            if (b < a && a + b < range)
                return {a, b, Sign::Minus, Layout::FillLead, a + b};
        } else if (1 < b && b < a && a * b < range) {
            // Likewise [ ] ÷ a = b has the answer a × b: a = 6 and b = 4 give [ ] ÷ 6 = 4,
            // answered by 24.
            return {a, b, Sign::Divide, Layout::FillLead, a * b};
        }
    }
}

Problem generateProblem(Random& random, OperationSet set, Mode mode, int range)
{
    // Kind 1 is taken when random.U(2) returns 1, and kind 2 on any other value. Any mode other
    // than Calculation draws a fill-in kind.
    const bool firstKind = random.U(2) == 1;
    if (mode == Mode::Calculation)
        return firstKind ? shiTI(random, set, range) : JF(random, set, range);
    return firstKind ? JAFATK(random, set, range) : JMFATMKS(random, set, range);
}

} // namespace kalvora::practice
