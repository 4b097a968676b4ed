#pragma once

#include "core/texts.h"

#include <array>

namespace kalvora::practice {

// Hours, minutes and seconds of a timer.
struct TimerValue {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    friend bool operator==(const TimerValue&, const TimerValue&) = default;
};

// The giant digital clock: the date and time in digit pictures, a count-up timer that stops at a
// chosen time and a countdown to zero. Each of the three timers ticks once a second.
class GiantClock {
  public:
    // The six large digits: hours, minutes and seconds, two each.
    using TimeDigits = std::array<int, 6>;
    // The eight small digits of the date: year (4), month (2), day (2).
    using DateDigits = std::array<int, 8>;
    enum class Field { Hours = 0, Minutes = 1, Seconds = 2 };
    static int fieldMaximum(Field field) { return field == Field::Hours ? 12 : 59; }

    explicit GiantClock(const Clock& clock);

    void clockTick();
    void pause();
    void continueClock();
    void startCountUp();
    void countUpTick();
    void startCountdown();
    void countdownTick();
    void setCountUpTarget(Field field, int value);
    void setCountdownStart(Field field, int value);

    bool clockRunning() const { return clockRunning_; }
    bool countUpRunning() const { return countUpRunning_; }
    bool countdownRunning() const { return countdownRunning_; }
    const TimeDigits& timeDigits() const { return time_; }
    const DateDigits& dateDigits() const { return date_; }
    const TimerValue& countUpTarget() const { return target_; }
    const TimerValue& countdownStart() const { return countdownStart_; }

  private:
    void showCountUp();
    void showNow();
    void showTimer(const TimerValue& value);

    const Clock& clock_;
    bool clockRunning_ = true;
    bool countUpRunning_ = false;
    bool countdownRunning_ = false;
    TimeDigits time_{};
    DateDigits date_{};
    TimeDigits countUp_{};   // every digit kept on its own, carried digit by digit
    TimerValue target_;      // the bars' value, taken at the next start
    TimerValue countUpGoal_; // the target of the run under way
    TimerValue countdown_;
    TimerValue countdownStart_;
};

} // namespace kalvora::practice
