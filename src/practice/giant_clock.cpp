#include "giant_clock.h"

#include <algorithm>

namespace kalvora::practice {

namespace {

void setField(TimerValue& value, GiantClock::Field field, int number)
{
    const int clamped = std::clamp(number, 0, GiantClock::fieldMaximum(field));
    switch (field) {
    case GiantClock::Field::Hours:
        value.hours = clamped;
        break;
    case GiantClock::Field::Minutes:
        value.minutes = clamped;
        break;
    case GiantClock::Field::Seconds:
        value.seconds = clamped;
        break;
    }
}

// Two digits of a two-digit clock field.
std::array<int, 2> twoDigits(int value)
{
    return {value / 10 % 10, value % 10};
}

} // namespace

GiantClock::GiantClock(const Clock& clock) : clock_(clock)
{
    clockTick();
}

void GiantClock::clockTick()
{
    if (clockRunning_)
        showNow();
}

void GiantClock::showNow()
{
    // The date "yyyy年mm月dd日" and the time "hh时mm分ss秒", digit by digit.
    const ClockTime now = clock_.now();
    const int year = now.year % 10000;
    const auto [monthTens, monthUnits] = twoDigits(now.month);
    const auto [dayTens, dayUnits] = twoDigits(now.day);
    date_ = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10,
             monthTens,   monthUnits,      dayTens,        dayUnits};
    showTimer({now.hour, now.minute, now.second});
}

void GiantClock::pause()
{
    clockRunning_ = false;
}

void GiantClock::continueClock()
{
    countUpRunning_ = false;
    countdownRunning_ = false;
    clockRunning_ = true;
    showNow();
}

void GiantClock::startCountUp()
{
    clockRunning_ = false;
    countdownRunning_ = false;
    countUp_ = {};
    // The run keeps the target it started with; a bar moved during the run counts from the next start.
    countUpGoal_ = target_;
    countUpRunning_ = true;
    showCountUp();
}

void GiantClock::showCountUp()
{
    time_ = countUp_;
}

void GiantClock::countUpTick()
{
    if (!countUpRunning_)
        return;
    showCountUp();
    const TimerValue counter{countUp_[0] * 10 + countUp_[1], countUp_[2] * 10 + countUp_[3],
                             countUp_[4] * 10 + countUp_[5]};
    // The goal is at most 12:59:59, so the count stops long before its digits could wrap.
    if (counter == countUpGoal_) {
        countUpRunning_ = false;
        return;
    }
    // One second on, carried digit by digit: units at 10, tens of minutes and seconds at 6.
    constexpr std::array<int, 6> carryAt = {10, 10, 6, 10, 6, 10};
    for (int i = 5; i >= 0; --i) {
        const auto place = static_cast<std::size_t>(i);
        if (++countUp_[place] < carryAt[place] || i == 0)
            break;
        countUp_[place] = 0;
    }
}

void GiantClock::startCountdown()
{
    clockRunning_ = false;
    countUpRunning_ = false;
    countdown_ = countdownStart_;
    countdownRunning_ = true;
    showTimer(countdown_);
}

void GiantClock::showTimer(const TimerValue& value)
{
    const auto [h1, h0] = twoDigits(value.hours);
    const auto [m1, m0] = twoDigits(value.minutes);
    const auto [s1, s0] = twoDigits(value.seconds);
    time_ = {h1, h0, m1, m0, s1, s0};
}

void GiantClock::countdownTick()
{
    if (!countdownRunning_)
        return;
    if (countdown_ == TimerValue{}) {
        countdownRunning_ = false;
    } else if (--countdown_.seconds < 0) {
        countdown_.seconds = 59;
        if (--countdown_.minutes < 0) {
            countdown_.minutes = 59;
            --countdown_.hours;
        }
    }
    showTimer(countdown_);
}

void GiantClock::setCountUpTarget(Field field, int value)
{
    setField(target_, field, value);
}

void GiantClock::setCountdownStart(Field field, int value)
{
    setField(countdownStart_, field, value);
}

} // namespace kalvora::practice
