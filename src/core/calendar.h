#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora {

// A calendar day, as the files' clock texts name it.
struct Day {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const Day&) const = default;
};

// The date at the start of a clock text ("2008年03月09日..."), when it is a real date.
std::optional<Day> readDay(std::string_view text);
// "2008年03月09日" and the short "03月09日" of a chart's axis.
std::string dayText(const Day& day);
std::string shortDayText(const Day& day);
// Days from a to b (negative when b comes first).
int daysBetween(const Day& a, const Day& b);
Day addDays(const Day& day, int days);
std::chrono::sys_days asDays(const Day& day);

// Reads a whole number (with an optional minus) at the front of text and moves past it.
std::optional<long long> takeNumber(std::string_view& text, bool signedNumber = false);
// Moves past `word` when the text starts with it.
bool take(std::string_view& text, std::string_view word);

} // namespace kalvora
