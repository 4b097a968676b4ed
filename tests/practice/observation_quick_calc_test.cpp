/*
 * Checks the picture-counting drill's model without a window. PictureRows are drawn from seeded
 * Random objects, so every test's rows are reproducible. The tests cover the drawn kinds, counts
 * and totals, the idle state before start, the per-level times, scoring and the bonus seconds, the
 * digit spinners and typed digits, and what a run writes to the practice record. The spin helper
 * reaches a total by stepping tens and units separately, as the on-screen spinners do.
 */
#include "practice/observation_quick_calc.h"

#include "support/recorded_runs.h"

#include <gtest/gtest.h>

#include <set>

namespace kalvora::practice {
namespace {

using Level = ObservationDrill::Level;

TEST(PictureRows, KindsCountsAndTotalsStayInTheirBoundsAndReachThem)
{
    std::set<int> kinds, counts, totals;
    // 4000 seeds make every kind and count appear, so the set sizes below check that the bounds
    // are reached, not only kept.
    for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
        Random random(seed);
        const PictureRows rows = drawPictureRows(random);
        int sum = 0;
        for (int i = 0; i < PictureRows::kRows; ++i) {
            const auto r = static_cast<std::size_t>(i);
            ASSERT_GE(rows.kinds[r], 1) << "picture 0 is never drawn";
            ASSERT_LE(rows.kinds[r], 309);
            ASSERT_GE(rows.counts[r], 1);
            ASSERT_LE(rows.counts[r], 19) << "a row always keeps at least one blank place";
            kinds.insert(rows.kinds[r]);
            counts.insert(rows.counts[r]);
            sum += rows.counts[r];
        }
        ASSERT_EQ(rows.total(), sum);
        totals.insert(sum);
    }
    EXPECT_EQ(kinds.size(), 309u);
    EXPECT_EQ(counts.size(), 19u);
    // Five rows of 1 to 19 pictures give totals from 5 to 95; more than 60 of those 91 values must
    // occur.
    EXPECT_GE(*totals.begin(), 5);
    EXPECT_LE(*totals.rbegin(), 95);
    EXPECT_GT(totals.size(), 60u) << "totals spread over the range";
}

// Sets the entered total with the spinners, as the child would.
void spin(ObservationDrill& drill, int total)
{
    // Total 47 steps the tens to 4, then the units to 7. The loops end because each step moves by
    // one.
    while (drill.tens() < total / 10)
        drill.tensUp();
    while (drill.tens() > total / 10)
        drill.tensDown();
    while (drill.units() < total % 10)
        drill.unitsUp();
    while (drill.units() > total % 10)
        drill.unitsDown();
}

TEST(ObservationDrill, IdleUntilStartThenAFiveMinuteRun)
{
    Random random(1);
    ObservationDrill drill(random);
    EXPECT_FALSE(drill.running());
    EXPECT_EQ(drill.remaining(), 1);
    EXPECT_EQ(drill.shownPlaces(0), PictureRows::kPlaces) << "full rows before the first run";
    drill.unitsUp();
    // The spinners ignore presses while no run is going.
    EXPECT_EQ(drill.units(), 0) << "the spinners wait for a run";
    EXPECT_FALSE(drill.submit());

    drill.chooseLevel(Level::Advanced);
    drill.start();
    EXPECT_TRUE(drill.running());
    // A level chosen before start does not carry into the run.
    EXPECT_EQ(drill.level(), Level::Beginner) << "every run starts at the first level";
    EXPECT_EQ(drill.remaining(), 300);
    for (int r = 0; r < PictureRows::kRows; ++r)
        EXPECT_EQ(drill.shownPlaces(r), drill.rows().counts[static_cast<std::size_t>(r)]);
}

TEST(ObservationDrill, LevelsSetTheTimeAndZeroTheScoreEvenDuringARun)
{
    Random random(2);
    ObservationDrill drill(random);
    drill.start();
    // One right set first, so the score reset to 0 by chooseLevel can be seen.
    spin(drill, drill.rows().total());
    ASSERT_TRUE(drill.submit());
    ASSERT_EQ(drill.score(), 5);
    const PictureRows before = drill.rows();
    const std::pair<Level, int> cases[] = {
        {Level::Advanced, 60}, {Level::Middle, 120}, {Level::Beginner, 300}};
    for (const auto& [level, seconds] : cases) {
        drill.chooseLevel(level);
        EXPECT_EQ(drill.remaining(), seconds);
        EXPECT_EQ(drill.score(), 0);
        EXPECT_TRUE(drill.running());
    }
    EXPECT_EQ(drill.rows().kinds, before.kinds) << "the set on screen stays";
}

TEST(ObservationDrill, RightTotalsScoreAndAddFourSecondsWrongOnesDoNothing)
{
    Random random(3);
    ObservationDrill drill(random);
    drill.start();
    for (int i = 0; i < 10; ++i)
        drill.tick();
    // Each tick takes a second: 300 - 10 = 290.
    ASSERT_EQ(drill.remaining(), 290);

    const int total = drill.rows().total();
    // A neighbour of the total is entered, never the total itself, so the submit must fail and
    // change nothing.
    spin(drill, total == 95 ? 94 : total + 1);
    EXPECT_FALSE(drill.submit());
    EXPECT_EQ(drill.score(), 0);
    EXPECT_EQ(drill.remaining(), 290);
    EXPECT_EQ(drill.rows().total(), total);

    spin(drill, total);
    EXPECT_TRUE(drill.submit());
    EXPECT_EQ(drill.score(), 5);
    // A right set adds four seconds: 290 + 4 = 294.
    EXPECT_EQ(drill.remaining(), 294);
    EXPECT_EQ(drill.entered(), 0) << "the next set starts from 0 0, not from the last total";
    EXPECT_EQ(drill.verdict(), Verdict::Right) << "the tick stays until the digits change";

    // The run now lasts exactly 294 more seconds.
    for (int i = 0; i < 293; ++i)
        drill.tick();
    EXPECT_TRUE(drill.running());
    EXPECT_EQ(drill.remaining(), 1);
    drill.tick();
    EXPECT_FALSE(drill.running());
    EXPECT_EQ(drill.remaining(), 0);
    for (int r = 0; r < PictureRows::kRows; ++r)
        EXPECT_EQ(drill.shownPlaces(r), PictureRows::kPlaces) << "the rows become uniform at the end";
    drill.tick();
    // The remaining time stays at zero after the run.
    EXPECT_EQ(drill.remaining(), 0) << "a late tick does not go below zero";
}

TEST(ObservationDrill, SpinnersStopAtNineAndZero)
{
    Random random(4);
    ObservationDrill drill(random);
    drill.start();
    // Twelve presses each way overshoot the 0 to 9 range, showing both spinners clamp.
    for (int i = 0; i < 12; ++i) {
        drill.tensUp();
        drill.unitsUp();
    }
    EXPECT_EQ(drill.entered(), 99);
    for (int i = 0; i < 12; ++i) {
        drill.tensDown();
        drill.unitsDown();
    }
    EXPECT_EQ(drill.entered(), 0);
    // Typing 4 then 7 moves the 4 into the tens, giving 47.
    drill.typeDigit(4);
    drill.typeDigit(7);
    EXPECT_EQ(drill.entered(), 47) << "typed digits shift in from the right";
}

// A run of the practice record goes from the start (or a new level) to the end of the time; a
// missed total keeps the rows' counts as one sum.
TEST(ObservationDrill, RunsGoIntoThePracticeRecord)
{
    using records::RunEnd;
    struct Case {
        RunEnd end;
    };
    const Case cases[] = {{RunEnd::Finished}, {RunEnd::Stopped}, {RunEnd::Left}};
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        // The same seed in each case gives the same rows, so one expected run fits all three ends.
        Random random(12);
        // A new day for each case keeps recordedRuns from finding an earlier case's run.
        const ClockTime start{2026, 10, ++day, 11, 0, 0};
        FixedClock clock(start);
        ObservationDrill drill(random, clock);
        drill.start();
        const PictureRows missed = drill.rows();
        // Entering 0 is the one wrong answer, since the total is at least 5.
        ASSERT_FALSE(drill.submit()); // 0: five rows hold at least five pictures
        drill.typeDigit(missed.total() / 10);
        drill.typeDigit(missed.total() % 10);
        ASSERT_TRUE(drill.submit());
        // The clock moves 5 minutes 4 seconds past the start, which is why run.seconds is 304
        // however the run ends.
        clock.set({2026, 10, day, 11, 5, 4});
        switch (c.end) {
        case RunEnd::Finished:
            while (drill.running())
                drill.tick();
            break;
        case RunEnd::Stopped:
            // The new level ends the run as Stopped and starts another; that one has no answer, so
            // only one run is recorded.
            drill.chooseLevel(Level::Middle); // a new run begins, with no answer yet
            break;
        case RunEnd::Left:
            break;
        }
        drill.leave();

        const auto runs = test::recordedRuns(ObservationDrill::kTitle, start);
        ASSERT_EQ(runs.size(), 1u);
        const records::PracticeRun& run = runs[0];
        EXPECT_EQ(run.content, "初级");
        EXPECT_EQ(run.seconds, 304);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.answered, 2);
        EXPECT_EQ(run.right, 1);
        EXPECT_EQ(run.wrong, 1);
        // Only the right set scores; the wrong one takes nothing away.
        EXPECT_EQ(run.score, ObservationDrill::kPointsPerSet);
        ASSERT_EQ(run.missed.size(), 1u);
        const auto& n = missed.counts;
        // The missed entry joins the five row counts with "+", with "0" typed and the true total
        // as the answer.
        EXPECT_EQ(run.missed[0],
                  (records::MissedProblem{decimal(n[0]) + "+" + decimal(n[1]) + "+" + decimal(n[2]) + "+" +
                                              decimal(n[3]) + "+" + decimal(n[4]) + "=",
                                          "0", decimal(missed.total())}));
    }
}

} // namespace
} // namespace kalvora::practice
