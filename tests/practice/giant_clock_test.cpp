/*
 * Tests a model that shows a fixed clock's date and time as single digits and can switch to a
 * count-up timer or a countdown set through three field setters. FixedClock supplies the present
 * time, and each test calls clockTick, countUpTick and countdownTick by hand in place of
 * one-second timers, so every digit checked follows from the number of calls alone. The
 * ClockTimers fixture starts each timer test from the running clock at 08:30:00, which is also
 * what continueClock has to bring back.
 */
#include "practice/giant_clock.h"

#include <gtest/gtest.h>

namespace kalvora::practice {
namespace {

using Digits = GiantClock::TimeDigits;
using Field = GiantClock::Field;

// Moves the three scroll bars of one timer: the count-up target or the countdown start.
using Setter = void (GiantClock::*)(Field, int);
// Calls the chosen setter once per field through a member-function pointer, so setTarget and
// setCountdown share one body.
void setTimer(GiantClock& clock, Setter set, int h, int m, int s)
{
    (clock.*set)(Field::Hours, h);
    (clock.*set)(Field::Minutes, m);
    (clock.*set)(Field::Seconds, s);
}
void setTarget(GiantClock& clock, int h, int m, int s)
{
    setTimer(clock, &GiantClock::setCountUpTarget, h, m, s);
}
void setCountdown(GiantClock& clock, int h, int m, int s)
{
    setTimer(clock, &GiantClock::setCountdownStart, h, m, s);
}

TEST(GiantClock, ShowsTheDateAndTimeDigitByDigitAndPauses)
{
    FixedClock now({2026, 3, 7, 9, 5, 2});
    GiantClock clock(now);
    EXPECT_TRUE(clock.clockRunning());
    // The date reads as four year digits, then two for the month and two for the day, each
    // zero-padded: 7 March 2026 shows 2, 0, 2, 6, 0, 3, 0, 7.
    EXPECT_EQ(clock.dateDigits(), (GiantClock::DateDigits{2, 0, 2, 6, 0, 3, 0, 7}));
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 9, 0, 5, 0, 2}));

    // The last seconds of a year, so after the pause the jump into the new year changes every date
    // and time digit at once.
    now.set({2026, 12, 31, 23, 59, 58});
    clock.clockTick();
    EXPECT_EQ(clock.dateDigits(), (GiantClock::DateDigits{2, 0, 2, 6, 1, 2, 3, 1}));
    EXPECT_EQ(clock.timeDigits(), (Digits{2, 3, 5, 9, 5, 8}));

    clock.pause();
    now.set({2027, 1, 1, 0, 0, 4});
    clock.clockTick();
    EXPECT_EQ(clock.timeDigits(), (Digits{2, 3, 5, 9, 5, 8})) << "paused: the display keeps its value";
    // Continuing redraws from the clock's present time straight away, with no tick, which is how
    // the new year's 00:00:04 shows.
    clock.continueClock();
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(clock.dateDigits(), (GiantClock::DateDigits{2, 0, 2, 7, 0, 1, 0, 1}));
}

// A clock on a fixed morning.
class ClockTimers : public testing::Test {
  protected:
    FixedClock now{{2026, 1, 1, 8, 30, 0}};
    GiantClock clock{now};
};

TEST_F(ClockTimers, TimersSetToZeroStopAtTheirFirstTickShowingZero)
{
    // Member pointers let the same start, tick and stop checks run against both timers.
    struct Case {
        const char* name;
        void (GiantClock::*start)();
        void (GiantClock::*tick)();
        bool (GiantClock::*running)() const;
    };
    const Case cases[] = {
        {"count-up", &GiantClock::startCountUp, &GiantClock::countUpTick, &GiantClock::countUpRunning},
        {"countdown", &GiantClock::startCountdown, &GiantClock::countdownTick,
         &GiantClock::countdownRunning}};
    // The fixture never moves a bar, so both timers run to or from 00:00:00; the countdown case
    // runs on the same clock after the count-up has already stopped.
    for (const Case& c : cases) {
        (clock.*c.start)();
        EXPECT_FALSE(clock.clockRunning()) << c.name;
        EXPECT_TRUE((clock.*c.running)()) << c.name;
        (clock.*c.tick)();
        EXPECT_FALSE((clock.*c.running)()) << c.name;
        // The one tick both stops the run and leaves zeros on show.
        EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 0, 0})) << c.name;
    }
}

TEST_F(ClockTimers, CountUpCarriesDigitByDigitAndStopsShowingTheTarget)
{
    // A target of one hour, 3600 seconds, which the 3601st tick reaches because the first tick
    // shows 0.
    setTarget(clock, 1, 0, 0);
    clock.startCountUp();
    struct Step {
        int ticks; // ticks so far
        Digits shown;
    };
    // The n-th tick shows n - 1 seconds.
    const Step steps[] = {{1, {0, 0, 0, 0, 0, 0}},    {10, {0, 0, 0, 0, 0, 9}},  {11, {0, 0, 0, 0, 1, 0}},
                          {61, {0, 0, 0, 1, 0, 0}},   {600, {0, 0, 0, 9, 5, 9}}, {601, {0, 0, 1, 0, 0, 0}},
                          {3600, {0, 0, 5, 9, 5, 9}}, {3601, {0, 1, 0, 0, 0, 0}}};
    int ticks = 0;
    for (const Step& step : steps) {
        // Checking before every tick makes a run that stops too early fail at the very tick where
        // it stopped.
        while (ticks < step.ticks) {
            EXPECT_TRUE(clock.countUpRunning()) << "tick " << ticks;
            clock.countUpTick();
            ++ticks;
        }
        EXPECT_EQ(clock.timeDigits(), step.shown) << "after " << step.ticks << " ticks";
    }
    EXPECT_FALSE(clock.countUpRunning());
    clock.countUpTick();
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 1, 0, 0, 0, 0})) << "a late tick changes nothing";
}

TEST_F(ClockTimers, CountdownFromAnHourEndsAtZero)
{
    setCountdown(clock, 1, 0, 0);
    clock.startCountdown();
    // Starting shows the start value at once, before any tick.
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 1, 0, 0, 0, 0}));
    clock.countdownTick();
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 5, 9, 5, 9}));
    // Ticks 2 to 3600 take 00:59:59 down to zero; the timer is only checked as stopped after the
    // 3601st tick.
    for (int i = 1; i < 3600; ++i)
        clock.countdownTick();
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 0, 0}));
    clock.countdownTick();
    EXPECT_FALSE(clock.countdownRunning());
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 0, 0}));
}

TEST_F(ClockTimers, EachTimerStopsTheOthersAndContinueBringsBackTheClock)
{
    setCountdown(clock, 0, 0, 30);
    // The countdown started right after the count-up must end the count-up.
    clock.startCountUp();
    clock.startCountdown();
    EXPECT_FALSE(clock.countUpRunning());
    EXPECT_TRUE(clock.countdownRunning());
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 3, 0}));
    clock.countdownTick();
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 2, 9}));
    clock.continueClock();
    EXPECT_FALSE(clock.countdownRunning());
    EXPECT_TRUE(clock.clockRunning());
    // The fixed clock never moved, so continuing shows the fixture's 08:30:00.
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 8, 3, 0, 0, 0}));
}

TEST_F(ClockTimers, ABarMovedDuringACountUpCountsFromTheNextStart)
{
    setTarget(clock, 0, 0, 5);
    clock.startCountUp();
    for (int i = 0; i < 3; ++i)
        clock.countUpTick(); // 00:00:02 shown, 3 s counted
    // The bars go back to a time already passed: the run still stops at the target it started with.
    setTarget(clock, 0, 0, 1);
    // The three ticks made above.
    int ticks = 3;
    // The 100 000 cap turns a run that never stops into a failed count rather than a hung test.
    while (clock.countUpRunning() && ticks < 100'000) {
        clock.countUpTick();
        ++ticks;
    }
    // Ticks 4, 5 and 6 show 3, 4 and 5 seconds, and the sixth meets the 5 s target the run started
    // with.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 0, 5}));

    // The next start takes the moved bars.
    clock.startCountUp();
    // With the 1 s target the first tick shows zero and keeps running; the second shows 1 and
    // stops.
    clock.countUpTick();
    EXPECT_TRUE(clock.countUpRunning());
    clock.countUpTick();
    EXPECT_FALSE(clock.countUpRunning());
    EXPECT_EQ(clock.timeDigits(), (Digits{0, 0, 0, 0, 0, 1}));
}

TEST_F(ClockTimers, ScrollFieldsStayInTheirRanges)
{
    // Hours clamp to 12, minutes to 59 and a negative second to 0.
    setTarget(clock, 13, 60, -1);
    EXPECT_EQ(clock.countUpTarget(), (TimerValue{12, 59, 0}));
    // The highest value of each field is kept as set.
    setCountdown(clock, 12, 59, 59);
    EXPECT_EQ(clock.countdownStart(), (TimerValue{12, 59, 59}));
}

} // namespace
} // namespace kalvora::practice
