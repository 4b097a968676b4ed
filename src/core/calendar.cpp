/*
 * Reads and writes the dates of the clock texts ("2008年03月09日") and does day arithmetic through
 * std::chrono. takeNumber and take consume the front of a string_view, and readDay chains them to
 * read the year, month and day with their marks, then checks the ranges and the real calendar.
 * asDays turns a Day into sys_days, so daysBetween and addDays count whole days across the ends of
 * months and years.
 */
#include "calendar.h"

#include <charconv>
#include <system_error>

namespace kalvora {

namespace {

// Pads a single digit with a zero, so 3 gives "03", which shortDayText needs for "03月09日".
std::string twoDigits(int n)
{
    std::string text = std::to_string(n);
    if (n < 10)
        text.insert(text.begin(), '0');
    return text;
}

} // namespace

std::optional<long long> takeNumber(std::string_view& text, bool signedNumber)
{
    std::size_t length = 0;
    if (signedNumber && !text.empty() && text.front() == '-')
        ++length;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9')
        ++length;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + length, value);
    // length 0 means no digits. from_chars also fails for more digits than a long long holds. On
    // any failure the text is left unchanged.
    if (ec != std::errc{} || end != text.data() + length || length == 0)
        return std::nullopt;
    text.remove_prefix(length);
    return value;
}

bool take(std::string_view& text, std::string_view word)
{
    if (!text.starts_with(word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

std::chrono::sys_days asDays(const Day& day)
{
    return std::chrono::year_month_day{std::chrono::year(day.year),
                                       std::chrono::month(static_cast<unsigned>(day.month)),
                                       std::chrono::day(static_cast<unsigned>(day.day))};
}

std::optional<Day> readDay(std::string_view text)
{
    const auto year = takeNumber(text);
    if (!year || !take(text, "年"))
        return std::nullopt;
    const auto month = takeNumber(text);
    if (!month || !take(text, "月"))
        return std::nullopt;
    const auto date = takeNumber(text);
    if (!date || !take(text, "日"))
        return std::nullopt;
    // The ranges are checked on the long long values before they are narrowed to int, so a huge
    // year cannot wrap into range.
    if (*year < 1900 || *year > 9999 || *month < 1 || *month > 12 || *date < 1 || *date > 31)
        return std::nullopt;
    const Day day{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*date)};
    // Catches days that the month does not have: "2009年02月29日" fails while "2008年02月29日" passes.
    if (!std::chrono::year_month_day(std::chrono::year(day.year), std::chrono::month(day.month),
                                     std::chrono::day(day.day))
             .ok())
        return std::nullopt;
    return day;
}

std::string dayText(const Day& day)
{
    return std::to_string(day.year) + "年" + shortDayText(day);
}

std::string shortDayText(const Day& day)
{
    return twoDigits(day.month) + "月" + twoDigits(day.day) + "日";
}

int daysBetween(const Day& a, const Day& b)
{
    // Counted through sys_days: a = 2008-03-09 and b = 2008-03-01 give -8.
    return static_cast<int>((asDays(b) - asDays(a)).count());
}

Day addDays(const Day& day, int days)
{
    // Moving through sys_days rolls over month and year ends: 2008-02-28 plus 2 days gives
    // 2008-03-01.
    const std::chrono::year_month_day moved(asDays(day) + std::chrono::days(days));
    return {static_cast<int>(moved.year()), static_cast<int>(static_cast<unsigned>(moved.month())),
            static_cast<int>(static_cast<unsigned>(moved.day()))};
}

} // namespace kalvora
