/*
 * Builds the problems of simulated exam papers from a table of seventeen kinds. Kinds 1-9 take one
 * of six one-step families for each block of five problems, kinds 10-15 go through twoStep, and
 * kinds 16 and 17 are handed to IUTiX and IUTi. Each family function keeps drawing fresh operands
 * from the caller's Random until they pass its bounds, then stores the row through row2 or row3.
 * generatePaper walks problem numbers from 1 up to the kind's count, and XINGCHENG builds the
 * fixed opening mix. shown and expectedValue read a row back as text and as a value that respects
 * operator precedence.
 */
#include "exam_paper.h"

#include "core/texts.h"

#include <algorithm>
#include <stdexcept>

namespace kalvora::exam {

namespace {

// apply and binds compare against these same strings, so a row's signs must be exactly these for
// expectedValue to work it out; any other sign falls through to apply's division case.
constexpr std::string_view kPlus = "+";
constexpr std::string_view kMinus = "-";
constexpr std::string_view kTimes = "×";
constexpr std::string_view kDivide = "÷";

// The answer is stored as given and is never checked against the operands, so each caller must
// pass a consistent value.
ExamProblem row(std::vector<long long> numbers, std::vector<std::string> signs, long long answer)
{
    ExamProblem problem;
    problem.numbers = std::move(numbers);
    problem.signs = std::move(signs);
    problem.answer = answer;
    return problem;
}

ExamProblem row2(long long a, std::string_view sign, long long b, long long answer)
{
    return row({a, b}, {std::string(sign)}, answer);
}

ExamProblem row3(long long a, std::string_view op1, long long b, std::string_view op2, long long c,
                 long long answer)
{
    return row({a, b, c}, {std::string(op1), std::string(op2)}, answer);
}

// The one-step families of grid 1. Every attempt draws all numbers of the problem afresh.
enum class Family { Addition, Subtraction, Multiplication, Division, SimpleMultiplication, SimpleDivision };

ExamProblem addition(Random& random, int range)
{
    const long long a = random.U(range / 2);
    const long long b = random.U(range / 2);
    return row2(a, kPlus, b, a + b);
}

// This reuses the addition pair in reverse: the row reads (a + b) - a with answer b, so it is
// right by construction; for example a = 7 and b = 12 show "19 - 7" with answer 12.
ExamProblem subtraction(Random& random, int range)
{
    const long long a = random.U(range / 2);
    const long long b = random.U(range / 2);
    return row2(a + b, kMinus, a, b);
}

// Both factors must be at least 2 and the product must be strictly below the range; at range 50, 7
// × 7 = 49 fits, 5 × 10 = 50 does not, and any pair containing 1 is rejected.
bool productFits(long long a, long long b, int range)
{
    return a * b < range && a > 1 && b > 1;
}

ExamProblem multiplication(Random& random, int range)
{
    for (;;) {
        // b is drawn before a, and that order decides which row a given sequence of random values
        // yields.
        const long long b = random.U(range / 2);
        const long long a = random.U(range / 2);
        if (productFits(a, b, range))
            return row2(a, kTimes, b, a * b);
    }
}

// Division draws both factors up to `bound`: the range itself, or half of it on the opening
// paper. Since the other factor is at least 2, no factor above (range - 1) / 2 can fit, so the
// draws stop there: every fitting pair stays equally likely and an attempt fits four times as
// often at the large ranges.
ExamProblem division(Random& random, int range, int bound)
{
    // At range 50 the cap is min(50, 49 / 2) = 24, and the opening paper's bound of 25 gives 24 as
    // well; a = 6 and b = 4 show "24 ÷ 4" with answer 6, so the division is always exact.
    const int cap = std::min(bound, (range - 1) / 2);
    for (;;) {
        const long long a = random.U(cap);
        const long long b = random.U(cap);
        if (productFits(a, b, range))
            return row2(a * b, kDivide, b, a);
    }
}

// The small factor (2-10) comes second when the very first attempt is accepted and first after
// any rejection.
ExamProblem simpleMultiplication(Random& random, int range)
{
    bool first = true;
    for (;;) {
        long long a = 0;
        long long b = 0;
        if (first) {
            b = random.U(10);
            a = random.U(range / 2);
        } else {
            b = random.U(range / 2);
            a = random.U(10);
        }
        first = false;
        if (productFits(a, b, range))
            return row2(a, kTimes, b, a * b);
    }
}

// Unlike division, the quotient's draw takes the whole range with no cap, and the divisor comes
// from the small draw.
ExamProblem simpleDivision(Random& random, int range)
{
    for (;;) {
        const long long a = random.U(range);
        const long long b = random.U(10);
        if (productFits(a, b, range))
            return row2(a * b, kDivide, b, a);
    }
}

ExamProblem draw(Family family, Random& random, int range)
{
    switch (family) {
    case Family::Addition:
        return addition(random, range);
    case Family::Subtraction:
        return subtraction(random, range);
    case Family::Multiplication:
        return multiplication(random, range);
    case Family::Division:
        // Here the bound is the whole range; only XINGCHENG passes the halved bound.
        return division(random, range, range);
    case Family::SimpleMultiplication:
        return simpleMultiplication(random, range);
    case Family::SimpleDivision:
        return simpleDivision(random, range);
    }
    return {};
}

// Which family each block of five problems of kinds 1-9 draws from.
using Blocks = std::array<Family, 4>;
// Indexed by kind - 1, then by block: problems 1-5, 6-10, 11-15 and 16-20. In kind 1, problem 12
// falls in block (12 - 1) / 5 = 2, which is Multiplication.
constexpr std::array<Blocks, 9> kGridOneKinds = {{
    {Family::Addition, Family::Subtraction, Family::Multiplication, Family::Division},
    {Family::Addition, Family::Addition, Family::Addition, Family::Addition},
    {Family::Subtraction, Family::Subtraction, Family::Subtraction, Family::Subtraction},
    {Family::Multiplication, Family::Multiplication, Family::Multiplication, Family::Multiplication},
    {Family::Division, Family::Division, Family::Division, Family::Division},
    {Family::Addition, Family::Addition, Family::Subtraction, Family::Subtraction},
    {Family::Multiplication, Family::Multiplication, Family::Division, Family::Division},
    {Family::SimpleMultiplication, Family::SimpleMultiplication, Family::SimpleMultiplication,
     Family::SimpleMultiplication},
    {Family::SimpleDivision, Family::SimpleDivision, Family::SimpleDivision, Family::SimpleDivision},
}};

// The two-step kinds 10-15; `second` is true for problems 6-10.
ExamProblem twoStep(Random& random, int kind, bool second, int range)
{
    // A break only leaves the switch, so a rejected draw loops back for new numbers; the default
    // case throws, which keeps an unknown kind from looping forever.
    for (;;) {
        switch (kind) {
        case 10: {
            const long long a = random.U(range), b = random.U(range), c = random.U(range);
            if (a + b + c < range && a > 1 && b > 1 && c > 1)
                return row3(a, kPlus, b, kPlus, c, a + b + c);
            break;
        }
        case 11: {
            const long long a = random.U(range), b = random.U(range), c = random.U(range);
            // Requiring c < a + b keeps the answer above zero; a = 8, b = 5 and c = 6 show "8 + 5
            // - 6" with answer 7.
            if (a + b - c < range && a > 1 && b > 1 && c > 1 && c < a + b)
                return row3(a, kPlus, b, kMinus, c, a + b - c);
            break;
        }
        case 12: {
            const long long a = random.U(range), b = random.U(10), c = random.U(range);
            // The range check uses a * b + c in both halves; b < c is demanded only in the second.
            // With a = 4, b = 3 and c = 5 the first half shows "4 × 3 + 5" = 17 and the second
            // shows "12 ÷ 3 + 5" = 9.
            if (a * b + c < range && a > 1 && b > 1 && c > 1 && (!second || b < c))
                return second ? row3(a * b, kDivide, b, kPlus, c, a + c)
                              : row3(a, kTimes, b, kPlus, c, a * b + c);
            break;
        }
        case 13: {
            const long long a = random.U(range), b = random.U(10), c = random.U(range);
            // This shared check rejects b ≥ c in both halves. Each half then adds its own test: c
            // < a * b for the first, and a * b < range and c < a for the second. With a = 9, b = 2
            // and c = 4 the rows are "9 × 2 - 4" = 14 and "18 ÷ 2 - 4" = 5.
            if (a * b - c >= range || a <= 1 || b <= 1 || c <= 1 || b >= c)
                break;
            if (!second && c < a * b)
                return row3(a, kTimes, b, kMinus, c, a * b - c);
            if (second && a * b < range && c < a)
                return row3(a * b, kDivide, b, kMinus, c, a - c);
            break;
        }
        case 14: {
            // a, b and c are at least 2, 2 and 3, which bounds each of them below the range.
            const long long a = random.U(std::min(range, (range - 1) / 6));
            // At range 20, a and b are drawn with 19 / 6 = 3 and c with 19 / 4 = 4.
            const long long b = random.U(std::min(10, (range - 1) / 6));
            const long long c = random.U(std::min(10, (range - 1) / 4));
            // The second half divides left to right, as expectedValue does: a = 3, b = 2 and c = 4
            // show "3 × 2 × 4" = 24 or "24 ÷ 2 ÷ 4" = 3.
            if (a * b * c < range && a > 1 && b > 1 && c > 1 && b < c)
                return second ? row3(a * b * c, kDivide, b, kDivide, c, a)
                              : row3(a, kTimes, b, kTimes, c, a * b * c);
            break;
        }
        case 15: {
            const long long a = random.U(range), b = random.U(range), c = random.U(10);
            if (a <= 1 || b <= 1 || c <= 1 || c >= b)
                break;
            // The first half shows a - b·c ÷ c, which precedence reads as a - b; a = 20, b = 3 and
            // c = 2 give "20 - 6 ÷ 2" = 17, and the second half gives "20 - 3 × 2" = 14.
            if (!second && a - b < range && b < a)
                return row3(a, kMinus, b * c, kDivide, c, a - b);
            if (second && a - b * c < range && b * c < a)
                return row3(a, kMinus, b, kTimes, c, a - b * c);
            break;
        }
        default:
            throw std::invalid_argument("not a two-step exam kind");
        }
    }
}

long long apply(long long x, std::string_view sign, long long y)
{
    if (sign == kPlus)
        return x + y;
    if (sign == kMinus)
        return x - y;
    if (sign == kTimes)
        return x * y;
    // A zero divisor yields 0 instead of trapping; integer division truncates, but the drawn rows
    // always divide exactly.
    return y == 0 ? 0 : x / y;
}

bool binds(std::string_view sign)
{
    return sign == kTimes || sign == kDivide;
}

} // namespace

std::string ExamProblem::shown() const
{
    if (numbers.empty())
        return text;
    std::string line = decimal(numbers.front());
    // The loop stops at whichever runs out first, the signs or the operands after the first, so
    // mismatched vectors are never read past their ends.
    for (std::size_t i = 0; i < signs.size() && i + 1 < numbers.size(); ++i)
        line += " " + signs[i] + " " + decimal(numbers[i + 1]);
    return line;
}

const std::array<ExamKind, kKindCount>& examKinds()
{
    // Built once on the first call. Kinds 1-9 hold 20 problems and the others 10; kinds 2, 3, 16
    // and 17 are the ones marked not stepwise.
    static const std::array<ExamKind, kKindCount> kinds = {{
        {1, "混合", 20, Grid::One, true},
        {2, "加法", 20, Grid::One, false},
        {3, "减法", 20, Grid::One, false},
        {4, "乘法", 20, Grid::One, true},
        {5, "除法", 20, Grid::One, true},
        {6, "加减法", 20, Grid::One, true},
        {7, "乘除法", 20, Grid::One, true},
        {8, "简单乘法", 20, Grid::One, true},
        {9, "简单除法", 20, Grid::One, true},
        {10, "++、++", 10, Grid::Two, true},
        {11, "+−、+−", 10, Grid::Two, true},
        {12, "×+、÷+", 10, Grid::Two, true},
        {13, "×−、÷−", 10, Grid::Two, true},
        {14, "××、÷÷", 10, Grid::Two, true},
        {15, "−÷、−×", 10, Grid::Two, true},
        {16, "求未知数", 10, Grid::Three, false},
        {17, "复杂算式", 10, Grid::Three, false},
    }};
    return kinds;
}

const ExamKind& examKind(int number)
{
    if (number < 1 || number > kKindCount)
        throw std::out_of_range("exam kind");
    // Kinds are numbered from 1, so kind n sits at index n - 1.
    return examKinds()[static_cast<std::size_t>(number - 1)];
}

bool isExamRange(int range)
{
    return std::find(kExamRanges.begin(), kExamRanges.end(), range) != kExamRanges.end();
}

ExamProblem drawExamProblem(Random& random, int kind, int number, int range)
{
    if (kind >= 1 && kind <= 9) {
        // The clamp sends numbers past 20 to the last block and numbers below 1 to the first. For
        // two-step kinds, numbers above 5 select the second half; kinds 16 and 17 ignore the
        // number.
        const auto block = static_cast<std::size_t>(std::clamp((number - 1) / 5, 0, 3));
        return draw(kGridOneKinds[static_cast<std::size_t>(kind - 1)][block], random, range);
    }
    if (kind >= 10 && kind <= 15)
        return twoStep(random, kind, number > 5, range);
    if (kind == 16)
        return IUTiX(random, range);
    if (kind == 17)
        return IUTi(random, range);
    throw std::out_of_range("exam kind");
}

// Makes the same calls in the same order as drawing kind 2 problem by problem, so a given random
// sequence yields the same twenty rows either way.
std::vector<ExamProblem> IUTI2(Random& random, int range)
{
    std::vector<ExamProblem> paper;
    for (int i = 0; i < 20; ++i)
        paper.push_back(addition(random, range));
    return paper;
}

std::vector<ExamProblem> IUTI3(Random& random, int range)
{
    std::vector<ExamProblem> paper;
    for (int i = 0; i < 20; ++i)
        paper.push_back(subtraction(random, range));
    return paper;
}

std::vector<ExamProblem> generatePaper(Random& random, int kind, int range)
{
    if (kind == 2)
        return IUTI2(random, range);
    if (kind == 3)
        return IUTI3(random, range);
    std::vector<ExamProblem> paper;
    // examKind throws for a kind outside 1-17 before anything is drawn.
    const int count = examKind(kind).problems;
    for (int number = 1; number <= count; ++number)
        paper.push_back(drawExamProblem(random, kind, number, range));
    return paper;
}

std::vector<ExamProblem> XINGCHENG(Random& random)
{
    // Division gets range / 2 = 25 as its bound here, and the blocks always come in the order
    // addition, subtraction, multiplication, division.
    constexpr int range = kDefaultExamRange;
    std::vector<ExamProblem> paper;
    for (int i = 0; i < 5; ++i)
        paper.push_back(addition(random, range));
    for (int i = 0; i < 5; ++i)
        paper.push_back(subtraction(random, range));
    for (int i = 0; i < 5; ++i)
        paper.push_back(multiplication(random, range));
    for (int i = 0; i < 5; ++i)
        paper.push_back(division(random, range, range / 2));
    return paper;
}

long long expectedValue(const ExamProblem& problem)
{
    const auto& n = problem.numbers;
    const auto& s = problem.signs;
    if (n.size() == 2 && s.size() == 1)
        return apply(n[0], s[0], n[1]);
    // With three operands, "30 × 2 + 5" is worked left to right as 65, while "5 + 30 × 2" works
    // the product first and gives 65 too; "12 ÷ 3 ÷ 2" goes left to right and gives 2.
    if (n.size() == 3 && s.size() == 2) {
        // The second sign binds first only when it is × or ÷ and the first is + or -.
        if (binds(s[1]) && !binds(s[0]))
            return apply(n[0], s[0], apply(n[1], s[1], n[2]));
        return apply(apply(n[0], s[0], n[1]), s[1], n[2]);
    }
    // Any other shape, such as a grid-3 row with no operands, falls back to the stored answer.
    return problem.answer;
}

} // namespace kalvora::exam
