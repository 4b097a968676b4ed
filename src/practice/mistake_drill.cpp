#include "mistake_drill.h"
#include "fact_feed.h"

#include "core/answer.h"
#include "core/texts.h"

#include <charconv>

namespace kalvora::practice {

namespace {

// Numbers of the practice stay far below this; longer digit strings are not its problems.
constexpr long long kLargestNumber = 999'999'999;

struct SignText {
    std::string_view text;
    Sign sign;
};
constexpr std::array<SignText, 4> kSigns = {
    {{"+", Sign::Plus}, {"-", Sign::Minus}, {"×", Sign::Times}, {"÷", Sign::Divide}}};

// A slot of the row: empty (the answer box left blank) or a number.
struct Slot {
    bool empty = true;
    long long value = 0;
};

std::optional<Slot> readSlot(std::string_view text)
{
    if (text.empty())
        return Slot{};
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > kLargestNumber)
        return std::nullopt;
    return Slot{false, value};
}

bool isSum(Sign sign)
{
    return sign == Sign::Plus || sign == Sign::Times;
}

// The result of a op b, when it is a whole number the practice could ask for.
std::optional<long long> apply(long long a, Sign sign, long long b)
{
    switch (sign) {
    case Sign::Plus:
        return a + b;
    case Sign::Minus:
        return b < a ? std::optional(a - b) : std::nullopt;
    case Sign::Times:
        return a * b;
    case Sign::Divide:
        return b >= 2 && a % b == 0 ? std::optional(a / b) : std::nullopt;
    }
    return std::nullopt;
}

// a op [ ] = c: the missing number, for a sum or product the practice could ask.
std::optional<long long> fillFirst(long long a, Sign sign, long long c)
{
    if (sign == Sign::Plus && c > a)
        return c - a;
    if (sign == Sign::Times && a > 1 && c % a == 0 && c / a > 1)
        return c / a;
    return std::nullopt;
}

// [ ] op a = b: the missing number, where a is larger than b as the practice draws it.
std::optional<long long> fillLead(Sign sign, long long a, long long b)
{
    if (sign == Sign::Minus && b < a)
        return a + b;
    if (sign == Sign::Divide && b > 1 && b < a)
        return a * b;
    return std::nullopt;
}

Problem made(long long first, long long second, Sign sign, Layout layout, long long answer)
{
    return Problem{first, second, sign, layout, answer};
}

} // namespace

std::optional<Problem> readRecordLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
    for (std::string_view mark : {std::string_view("×"), std::string_view("√")})
        if (line.ends_with(mark)) {
            line.remove_suffix(mark.size());
            break;
        }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view left = line.substr(0, equals);
    // The sign is the first one after the first slot's digits (a blank first slot starts with it).
    std::size_t at = 0;
    while (at < left.size() && left[at] >= '0' && left[at] <= '9')
        ++at;
    const std::string_view rest = left.substr(at);
    const SignText* sign = nullptr;
    for (const SignText& candidate : kSigns)
        if (rest.starts_with(candidate.text))
            sign = &candidate;
    if (!sign)
        return std::nullopt;
    const auto a = readSlot(left.substr(0, at));
    const auto b = readSlot(rest.substr(sign->text.size()));
    const auto c = readSlot(line.substr(equals + 1));
    if (!a || !b || !c)
        return std::nullopt;
    const Sign s = sign->sign;
    const int blanks = int(a->empty) + int(b->empty) + int(c->empty);
    if (blanks > 1)
        return std::nullopt;

    const auto calculation = [&]() -> std::optional<Problem> {
        if (const auto answer = apply(a->value, s, b->value))
            return made(a->value, b->value, s, Layout::Calculation, *answer);
        return std::nullopt;
    };
    const auto first = [&]() -> std::optional<Problem> {
        if (!isSum(s))
            return std::nullopt;
        if (const auto answer = fillFirst(a->value, s, c->value))
            return made(a->value, c->value, s, Layout::FillFirst, *answer);
        return std::nullopt;
    };
    const auto lead = [&]() -> std::optional<Problem> {
        if (isSum(s))
            return std::nullopt;
        if (const auto answer = fillLead(s, b->value, c->value))
            return made(b->value, c->value, s, Layout::FillLead, *answer);
        return std::nullopt;
    };
    if (c->empty)
        return calculation();
    if (b->empty)
        return first();
    if (a->empty)
        return lead();
    if (auto problem = calculation())
        return problem;
    if (auto problem = first())
        return problem;
    return lead();
}

std::vector<Problem> readWrongProblems(std::string_view fileText)
{
    std::vector<Problem> problems;
    for (const std::string& line : splitLines(fileText))
        if (line.ends_with("×"))
            if (const auto problem = readRecordLine(line))
                problems.push_back(*problem);
    return problems;
}

MistakeDrill::MistakeDrill(std::vector<Problem> problems) : problems_(std::move(problems))
{
    restart();
}

void MistakeDrill::restart()
{
    queue_.clear();
    for (std::size_t i = 0; i < problems_.size(); ++i)
        queue_.push_back(i);
    typed_.clear();
    score_ = 0;
    wrong_ = 0;
    stars_.fill(false);
    paper_.clear();
    status_ = problems_.empty() ? "这个文件里没有可以再练的错题"
                                : "错题再练：共" + decimal(total()) + "题，每题做对一次就过关";
}

const Problem& MistakeDrill::problem() const
{
    static const Problem none = emptyProblem(OperationSet::AddSub);
    return queue_.empty() ? none : problems_[queue_.front()];
}

Cheer MistakeDrill::submit()
{
    if (queue_.empty())
        return Cheer::None;
    const Problem& asked = problem();
    const bool right = answerEquals(typed_, asked.answer);
    feedFact(asked, right);
    paper_ += recordLine(asked, typed_, right);
    const Mode mode = asked.layout == Layout::Calculation ? Mode::Calculation : Mode::FillIn;
    const Cheer cheer = cheerFor(right, setOfSign(asked.sign), mode, soundOn_);
    const std::size_t index = queue_.front();
    queue_.pop_front();
    if (right) {
        score_ += kDrillPointsPerAnswer;
    } else {
        score_ -= kDrillPointsPerAnswer;
        ++wrong_;
        queue_.push_back(index); // asked again after the others
    }
    lightStars(stars_, score_);
    typed_.clear();
    if (queue_.empty())
        status_ = "太棒了！错题全部做对了，得分：" + decimal(score_) + "分";
    else if (right)
        status_ = "答对了！还剩" + decimal(remaining()) + "题";
    else
        status_ = "答错了，这道题稍后再做一次。还剩" + decimal(remaining()) + "题";
    return cheer;
}

} // namespace kalvora::practice
