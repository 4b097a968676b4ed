/*
 * Keeps each fact's practice history and turns it to and from a line-based text file. note updates
 * the counts, the recent attempts and a box number whose interval sets the next due day; knowledge
 * and due read that state. text writes a header, then one line per asked fact in the order of
 * allFacts, then any unread lines unchanged. read parses each line with readLine, which rejects
 * any line with a missing or inconsistent part, so a damaged line is kept as unread text instead
 * of being lost. Days are whole days since the epoch of std::chrono::sys_days.
 */
#include "fact_record.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace kalvora::facts {

namespace {

constexpr std::string_view kRight = "√";
constexpr std::string_view kWrong = "×";
constexpr std::string_view kAnswersMark = "答题";
constexpr std::string_view kHeading = "智能练习记录";
constexpr std::string_view kHeader =
    "智能练习记录：题目 问过几次 对几次 错几次 在第几盒 下次练习的日子 第一次 最后一次 最近几次答题的用时";

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a text shorter than the prefix simply does not match.
    return text.substr(0, prefix.size()) == prefix;
}

// A whole number at the start of the text; the text moves past it.
std::optional<int> takeNumber(std::string_view& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading space or plus sign, and reports overflow as an error. Negative
    // values are refused here, so every count, day part and time read is zero or more.
    if (error != std::errc() || end == text.data() || value < 0)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

std::optional<int> readCount(std::string_view token, std::string_view prefix)
{
    if (!startsWith(token, prefix))
        return std::nullopt;
    token.remove_prefix(prefix.size());
    const std::optional<int> value = takeNumber(token);
    // The number must fill the rest of the token: "问12" gives 12, while "问12x" gives nothing.
    return value && token.empty() ? value : std::nullopt;
}

std::optional<Day> readDay(std::string_view token, std::string_view prefix)
{
    if (!startsWith(token, prefix))
        return std::nullopt;
    token.remove_prefix(prefix.size());
    std::array<int, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<int> value = takeNumber(token);
        const std::string_view unit = std::array<std::string_view, 3>{"年", "月", "日"}[i];
        // Each part must be followed by its own unit, in the order year, month, day.
        if (!value || !startsWith(token, unit))
            return std::nullopt;
        parts[i] = *value;
        token.remove_prefix(unit.size());
    }
    const std::chrono::year_month_day date{std::chrono::year{parts[0]},
                                           std::chrono::month{unsigned(parts[1])},
                                           std::chrono::day{unsigned(parts[2])}};
    // Anything left after the day, or a day past its month's end, rejects the token.
    if (!token.empty() || !date.ok())
        return std::nullopt;
    return static_cast<Day>(std::chrono::sys_days(date).time_since_epoch().count());
}

std::string tenthsText(int tenths)
{
    // Example: 47 tenths gives "4.7秒".
    return decimal(tenths / 10) + "." + decimal(tenths % 10) + "秒";
}

std::optional<Attempt> readAttempt(std::string_view token)
{
    Attempt attempt;
    if (token.ends_with(kRight))
        attempt.right = true;
    else if (!token.ends_with(kWrong))
        return std::nullopt;
    // The mark comes last in the file; a bare mark is an untimed attempt. "4.7秒√" reads 4, then
    // ".", then 7, and the rest must be exactly "秒", which gives 47 tenths.
    token.remove_suffix(attempt.right ? kRight.size() : kWrong.size());
    if (token.empty())
        return attempt;
    const std::optional<int> whole = takeNumber(token);
    // The 100000 cap keeps whole*10 well inside int.
    if (!whole || !startsWith(token, ".") || *whole > 100000)
        return std::nullopt;
    token.remove_prefix(1);
    const std::optional<int> tenth = takeNumber(token);
    if (!tenth || *tenth > 9 || token != "秒")
        return std::nullopt;
    attempt.tenths = *whole * 10 + *tenth;
    return attempt;
}

// One fact line, or nothing when any part is missing, damaged or does not add up.
std::optional<std::pair<Fact, FactHistory>> readLine(std::string_view line)
{
    std::vector<std::string_view> tokens;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        // Consecutive spaces produce empty pieces, and those are skipped instead of becoming
        // tokens.
        if (blank != 0)
            tokens.push_back(line.substr(0, blank));
        line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    }
    // A line needs the eight fixed fields and the mark before its optional attempts, so
    // tokens.size()-9 below cannot wrap.
    if (tokens.size() < 9 || tokens[8] != kAnswersMark)
        return std::nullopt;
    const std::optional<Fact> fact = readProblemText(tokens[0]);
    const std::optional<int> asked = readCount(tokens[1], "问"), right = readCount(tokens[2], "对"),
                             wrong = readCount(tokens[3], "错");
    std::string_view boxToken = tokens[4];
    std::optional<int> box;
    if (boxToken.ends_with("盒")) {
        boxToken.remove_suffix(std::string_view("盒").size());
        box = readCount(boxToken, "第");
    }
    const std::optional<Day> due = readDay(tokens[5], "下次"), first = readDay(tokens[6], "首次"),
                             last = readDay(tokens[7], "末次");
    if (!fact || !asked || !right || !wrong || !box || !due || !first || !last)
        return std::nullopt;
    FactHistory history{.asked = *asked,
                        .right = *right,
                        .wrong = *wrong,
                        .box = *box,
                        .due = *due,
                        .first = *first,
                        .last = *last};
    // Refuses a line whose counts do not add up, whose box is outside 1 to kTopBox, whose first
    // day is after its last, or that lists more attempts than are kept or than were asked.
    if (history.asked < 1 || history.right + history.wrong != history.asked || history.box < 1 ||
        history.box > kTopBox || history.first > history.last || tokens.size() - 9 > kRecentAnswers ||
        tokens.size() - 9 > static_cast<std::size_t>(history.asked))
        return std::nullopt;
    for (std::size_t i = 9; i < tokens.size(); ++i) {
        const std::optional<Attempt> attempt = readAttempt(tokens[i]);
        if (!attempt)
            return std::nullopt;
        history.recent.push_back(*attempt);
    }
    return std::pair{*fact, history};
}

} // namespace

Day dayOf(const ClockTime& time)
{
    const std::chrono::year_month_day date{std::chrono::year{time.year},
                                           std::chrono::month{unsigned(time.month)},
                                           std::chrono::day{unsigned(time.day)}};
    return static_cast<Day>(std::chrono::sys_days(date).time_since_epoch().count());
}

std::string dayText(Day day)
{
    // The inverse of dayOf: turns a day count back into a calendar date for dateText.
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return dateText(
        {.year = int(date.year()), .month = int(unsigned(date.month())), .day = int(unsigned(date.day()))});
}

int intervalDays(int box)
{
    // The box is clamped to 0 to kTopBox. Boxes 0 and 1 are due the same day, box 2 the next day,
    // and box 6 after 30 days.
    static constexpr std::array<int, kTopBox + 1> kDays = {0, 0, 1, 3, 7, 14, 30};
    return kDays[static_cast<std::size_t>(std::clamp(box, 0, kTopBox))];
}

std::string attemptsText(const std::vector<Attempt>& recent)
{
    std::string text;
    for (const Attempt& attempt : recent) {
        if (!text.empty())
            text += ' ';
        // An untimed attempt writes only its mark, which readAttempt reads back as untimed.
        if (attempt.tenths)
            text += tenthsText(*attempt.tenths);
        text += attempt.right ? kRight : kWrong;
    }
    return text;
}

const FactHistory& FactRecord::history(const Fact& fact) const
{
    // index(fact) must be valid here. note checks it first, while the other callers pass facts
    // from allFacts or from a parsed line.
    return facts_[static_cast<std::size_t>(index(fact))];
}

FactHistory& FactRecord::history(const Fact& fact)
{
    return facts_[static_cast<std::size_t>(index(fact))];
}

void FactRecord::note(const Fact& fact, bool right, std::optional<int> tenths, Day today)
{
    if (index(fact) < 0)
        return;
    FactHistory& h = history(fact);
    const bool firstTime = h.asked == 0;
    // wasDue is taken before due is changed below.
    const bool wasDue = firstTime || h.due <= today;
    ++h.asked;
    ++(right ? h.right : h.wrong);
    if (firstTime)
        h.first = today;
    // max keeps the last day from moving back when an earlier day is noted.
    h.last = std::max(h.last, today);
    h.recent.push_back({right, tenths});
    // Only the newest kRecentAnswers attempts are kept; the oldest is dropped.
    if (h.recent.size() > kRecentAnswers)
        h.recent.erase(h.recent.begin());

    // A wrong answer always puts the fact back in box 1, due today.
    if (!right) {
        h.box = 1;
        h.due = today;
        return;
    }
    // Right answers move a fact up only on the day it is due, so asking it again the same day
    // proves nothing more; an answer that was not timed cannot show that it came quickly.
    if (!wasDue)
        return;
    if (!tenths) {
        // An untimed right answer lifts a fact to box 2 at most and never lowers a higher box.
        if (h.box < 2) {
            h.box = 2;
            h.due = today + intervalDays(2);
        }
        return;
    }
    if (*tenths <= kQuickTenths)
        h.box = firstTime ? kFluentBox : std::min(h.box + 1, kTopBox);
    else
        h.box = 2;
    h.due = today + intervalDays(h.box);
}

Knowledge FactRecord::knowledge(const Fact& fact) const
{
    const FactHistory& h = history(fact);
    if (h.asked == 0)
        return Knowledge::Never;
    // Fluent is checked first, so a fact in a high enough box counts as fluent whatever its wrong
    // answers.
    if (h.box >= kFluentBox)
        return Knowledge::Fluent;
    // At least two wrong, and wrong at least half as often as right: 2 wrong with 4 right is
    // OftenWrong, while 2 wrong with 5 right is Learning.
    if (h.wrong >= 2 && h.wrong * 2 >= h.right)
        return Knowledge::OftenWrong;
    return Knowledge::Learning;
}

bool FactRecord::due(const Fact& fact, Day today) const
{
    const FactHistory& h = history(fact);
    // A fact that was never asked is never due.
    return h.asked > 0 && h.due <= today;
}

int FactRecord::count(Knowledge wanted) const
{
    const auto facts = allFacts();
    return static_cast<int>(std::count_if(facts.begin(), facts.end(),
                                          [&](const Fact& fact) { return knowledge(fact) == wanted; }));
}

std::string FactRecord::text() const
{
    std::string text(kHeader);
    text += kCrLf;
    for (const Fact& fact : allFacts()) {
        const FactHistory& h = history(fact);
        // Facts never asked are left out, so the file holds only practised facts.
        if (h.asked == 0)
            continue;
        text += problemText(fact) + " 问" + decimal(h.asked) + " 对" + decimal(h.right) + " 错" +
                decimal(h.wrong) + " 第" + decimal(h.box) + "盒 下次" + dayText(h.due) + " 首次" +
                dayText(h.first) + " 末次" + dayText(h.last) + " " + std::string(kAnswersMark);
        if (!h.recent.empty()) {
            text += ' ';
            text += attemptsText(h.recent);
        }
        text += kCrLf;
    }
    for (const std::string& line : unread_)
        text += line + std::string(kCrLf);
    return text;
}

FactRecord FactRecord::read(std::string_view text)
{
    FactRecord record;
    // A later line for the same fact replaces an earlier one. Empty lines and heading lines are
    // dropped, and every other unreadable line is kept for text to write back.
    for (const std::string& line : splitLines(text)) {
        if (const auto read = readLine(line))
            record.history(read->first) = read->second;
        else if (!line.empty() && !startsWith(line, kHeading))
            record.unread_.push_back(line);
    }
    return record;
}

bool FactRecord::recognised(std::string_view text)
{
    const std::vector<std::string> lines = splitLines(text);
    const auto first =
        std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
    // Text is accepted when it is empty or blank, when its first non-empty line is the heading, or
    // when any of its lines parses as a fact line.
    return first == lines.end() || startsWith(*first, kHeading) ||
           std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return readLine(line).has_value(); });
}

} // namespace kalvora::facts
