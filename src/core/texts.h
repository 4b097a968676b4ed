#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

inline constexpr std::string_view kCrLf = "\r\n";

// What the user is told about a part of the program that is still to come.
inline constexpr const char* kComingSoon = "该功能即将推出";

// Plain decimal: no sign padding, no separators ("-5" for negatives).
std::string decimal(long long n);

// Joins lines with CR LF between them (no trailing CR LF).
std::string joinCrLf(const std::vector<std::string>& lines);

// Splits a text at CR LF (a lone LF also ends a line); a trailing line end gives no empty line.
std::vector<std::string> splitLines(std::string_view text);

// A word the user typed, quoted for a one-line message: in double quotes, with a quote, a
// backslash, a line end or any other control byte (and any byte of malformed UTF-8) written as
// an escape, so the message stays one line whatever the word holds.
std::string quotedWord(std::string_view word);

// A local calendar time, as the windows show it.
struct ClockTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const ClockTime&) const = default;
};

// The source of "now"; windows take one so that tests control the date and time.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual ClockTime now() const = 0;
};

class SystemClock final : public Clock {
  public:
    ClockTime now() const override;
    static const SystemClock& instance();
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(ClockTime t) : time_(t) {}
    ClockTime now() const override { return time_; }
    void set(ClockTime t) { time_ = t; }

  private:
    ClockTime time_;
};

// "2026年03月07日"
std::string dateText(const ClockTime& t);
// "09时05分02秒"
std::string timeText(const ClockTime& t);
// Elapsed seconds as "00时00分00秒".
std::string elapsedText(long long seconds);
// The stamp used in file names: the date text followed by the time text.
std::string clockStamp(const ClockTime& t);

} // namespace kalvora
