#pragma once

#include "facts/fact.h"

#include "core/texts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::facts {

// A calendar day counted from 1970-01-01; due dates are whole days.
using Day = int;
Day dayOf(const ClockTime& time);
std::string dayText(Day day); // "2026年12月15日"

// An answer is quick when it came within this many tenths of a second; only quick right answers
// show that a fact is known by heart.
inline constexpr int kQuickTenths = 30;
inline constexpr int kFluentBox = 3;
inline constexpr int kTopBox = 6;
inline constexpr std::size_t kRecentAnswers = 5;

// Days until a fact of a box is asked again: box 1 the same day, then 1, 3, 7, 14 and 30 days.
int intervalDays(int box);

// One answer: right or wrong, and how long it took in tenths of a second (none when the window
// that asked does not time its answers).
struct Attempt {
    bool right = false;
    std::optional<int> tenths;
    friend bool operator==(const Attempt&, const Attempt&) = default;
};

// Everything kept about one fact. Box 0 is a fact never asked; a wrong answer puts it in box 1;
// a quick right answer on the day it is due moves it one box up (a fact answered quickly at its
// very first asking is known already and starts in the first fluent box); a slow right answer
// leaves it at box 2 at most.
struct FactHistory {
    int asked = 0;
    int right = 0;
    int wrong = 0;
    int box = 0;
    Day due = 0;
    Day first = 0;
    Day last = 0;
    std::vector<Attempt> recent; // the last answers, oldest first
    friend bool operator==(const FactHistory&, const FactHistory&) = default;
};

// How well a fact is known, as the fact map colours it.
enum class Knowledge { Never, OftenWrong, Learning, Fluent };

// The child's record of every basic fact, and its file text: one line per fact asked, readable
// ("8×7 问7 对4 错3 第1盒 下次2026年12月15日 首次2026年12月01日 末次2026年12月14日 答题 3.1秒√ 5.2秒×").
class FactRecord {
  public:
    const FactHistory& history(const Fact& fact) const;
    FactHistory& history(const Fact& fact);

    // Records one answer given on a day.
    void note(const Fact& fact, bool right, std::optional<int> tenths, Day today);

    Knowledge knowledge(const Fact& fact) const;
    bool fluent(const Fact& fact) const { return knowledge(fact) == Knowledge::Fluent; }
    // Asked before and due again by this day.
    bool due(const Fact& fact, Day today) const;
    int count(Knowledge knowledge) const;

    // The file text (CR LF line ends). Reading skips every line that is not a whole, consistent
    // fact line, so a damaged line costs only its own fact; such a line is kept as it is and
    // written again after the fact lines, so that nothing a person could still mend is dropped.
    std::string text() const;
    static FactRecord read(std::string_view text);
    // Whether a text is a fact record at all (empty, or beginning with the record's heading, or
    // holding a fact line): one saved in another code page or another file put in its place is not.
    static bool recognised(std::string_view text);

    friend bool operator==(const FactRecord&, const FactRecord&) = default;

  private:
    std::array<FactHistory, kFactCount> facts_{};
    std::vector<std::string> unread_; // lines that could not be read, as they were
};

// One history line without its problem text, for the fact map ("问7次，对4次，错3次 ...").
std::string attemptsText(const std::vector<Attempt>& recent);

} // namespace kalvora::facts
