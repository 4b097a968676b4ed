#include "max_fill_drill.h"

#include "core/answer.h"

#include <algorithm>
#include <cstdio>

namespace kalvora::practice {

namespace {

constexpr std::string_view kNotHandedIn = "未交卷";
constexpr std::string_view kRight = "回答正确";
constexpr std::string_view kWrongPrefix = "回答错误，正确答案：";

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

} // namespace

InequalityType inequalityType(int row)
{
    return static_cast<InequalityType>(std::clamp(row, 0, kMaxFillRows - 1) / kMaxFillRowsPerType);
}

std::optional<long long> boxExtreme(InequalityType type, long long first, long long bound)
{
    if (first <= 0 || bound < 0)
        return std::nullopt;
    // Every comparison is kept in whole numbers: c ÷ x ＞ b is c ＞ b × x for x above 0.
    long long extreme = 0;
    switch (type) {
    case InequalityType::TimesBelow: // a × x ＜ b
        extreme = (bound - 1) / first;
        break;
    case InequalityType::TimesAbove: // a × x ＞ b
        extreme = bound / first + 1;
        break;
    case InequalityType::DivideAbove: // c ＞ b × x: no end when b is 0
        if (bound == 0)
            return std::nullopt;
        extreme = (first - 1) / bound;
        break;
    case InequalityType::DivideBelow: // c ＜ b × x: nothing fits when b is 0
        if (bound == 0)
            return std::nullopt;
        extreme = first / bound + 1;
        break;
    }
    if (extreme < 1)
        return std::nullopt;
    return extreme;
}

std::optional<Inequality> inequalityFrom(InequalityType type, int range, long long first, long long second,
                                         long long third)
{
    switch (type) {
    case InequalityType::TimesBelow:
    case InequalityType::TimesAbove: {
        const bool below = type == InequalityType::TimesBelow;
        const long long a = first, k = second, r = third;
        // Below: a·k < a·k + r < a·(k + 1), so k is the largest factor that stays under b.
        // Above: a·(k - 1) <= a·k - 1 < a·k, so k is the smallest factor that passes b.
        const long long b = below ? a * k + r : a * k - 1;
        if (!(b < range && r < a && k > 1))
            return std::nullopt;
        return Inequality{a, "×", below ? "＜" : "＞", b, k};
    }
    case InequalityType::DivideAbove:
    case InequalityType::DivideBelow: {
        const bool above = type == InequalityType::DivideAbove;
        const long long m = first, t = second, k = third;
        const long long c = k * m;
        const long long b = above ? m - 1 : m + 1;
        if (!(c < range && k > t && b > 2))
            return std::nullopt;
        // k built c, but a larger (＞) or smaller (＜) divisor may keep the inequality true as
        // well, when m is small beside k; the box expects the far end.
        const std::optional<long long> extreme = boxExtreme(type, c, b);
        if (!extreme)
            return std::nullopt;
        return Inequality{c, "÷", above ? "＞" : "＜", b, *extreme};
    }
    }
    return std::nullopt;
}

Inequality drawInequality(InequalityType type, int range, Random& random)
{
    const bool multiplying = type == InequalityType::TimesBelow || type == InequalityType::TimesAbove;
    while (true) {
        // a, k, r for the multiplying types; m, t, k for the dividing ones, in that order.
        const long long first = random.U(range);
        const long long second = random.U(10);
        const long long third = multiplying ? random.U(range) : random.U(10);
        if (const std::optional<Inequality> made = inequalityFrom(type, range, first, second, third))
            return *made;
    }
}

namespace {

std::string withBox(const Inequality& q, const std::string& box)
{
    return decimal(q.first) + std::string(q.sign) + box + std::string(q.relation) + decimal(q.bound);
}

} // namespace

std::string solvedText(const Inequality& q)
{
    return withBox(q, decimal(q.expected));
}

std::string askedText(const Inequality& q)
{
    return withBox(q, "（　）");
}

MaxFillDrill::MaxFillDrill(Random& random, const Clock& clock)
    : TimedSheet(clock, kMaxFillTitle, "zdtu", "最大填数.txt"), random_(random)
{
    generate();
    sheetShown();
}

std::vector<SheetAnswer> MaxFillDrill::sheetAnswers() const
{
    std::vector<SheetAnswer> answers;
    for (int row = 0; row < kMaxFillRows; ++row) {
        const Inequality& q = rows_[at(row)];
        answers.push_back({askedText(q), answers_[at(row)], decimal(q.expected),
                           answerEquals(answers_[at(row)], q.expected)});
    }
    return answers;
}

void MaxFillDrill::generate()
{
    for (int row = 0; row < kMaxFillRows; ++row) {
        rows_[at(row)] = drawInequality(inequalityType(row), range(), random_);
        answers_[at(row)].clear();
        marks_[at(row)] = Mark::Hidden;
        tooltips_[at(row)] = kNotHandedIn;
    }
    boxesEnabled_ = true;
    canHandIn_ = true;
}

void MaxFillDrill::chooseRange(int choice)
{
    rangeChoice_ = std::clamp(choice, 0, static_cast<int>(kSheetRanges.size()) - 1);
}

void MaxFillDrill::start()
{
    beginRun();
    saveOffered_ = false;
    generate();
}

std::string MaxFillDrill::elapsedText() const
{
    char text[24];
    std::snprintf(text, sizeof text, "%04lld", elapsed());
    return text;
}

void MaxFillDrill::setAnswer(int row, std::string text)
{
    if (row >= 0 && row < kMaxFillRows && boxesEnabled_)
        answers_[at(row)] = std::move(text);
}

void MaxFillDrill::handIn()
{
    if (!canHandIn_)
        return;
    saveOffered_ = false; // a report open from before shows the sheet unmarked
    boxesEnabled_ = false;
    int score = 0;
    for (int row = 0; row < kMaxFillRows; ++row) {
        const Inequality& q = rows_[at(row)];
        if (answerEquals(answers_[at(row)], q.expected)) {
            marks_[at(row)] = Mark::Tick;
            tooltips_[at(row)] = kRight;
            score += kPointsPerAnswer;
        } else {
            marks_[at(row)] = Mark::Cross;
            tooltips_[at(row)] = std::string(kWrongPrefix) + solvedText(q);
        }
    }
    endRun(score);
    canHandIn_ = false;
}

void MaxFillDrill::viewReport()
{
    const std::string end(kCrLf);
    report_ = "最大填空练习情况" + end;
    report_ += "练习开始时间：" + startTime() + end;
    report_ += "练习进行时间：" + decimal(elapsed()) + end;
    report_ += "本次练习得分：" + decimal(score()) + end;
    for (int row = 0; row < kMaxFillRows; ++row) {
        const Inequality& q = rows_[at(row)];
        report_ += decimal(row + 1) + "、 " + decimal(q.first) + std::string(q.sign) + "( " +
                   answers_[at(row)] + " )" + std::string(q.relation) + decimal(q.bound) + " " +
                   tooltips_[at(row)] + end;
    }
    reportShown_ = true;
    saveOffered_ = saveable();
}

} // namespace kalvora::practice
