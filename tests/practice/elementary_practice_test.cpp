/*
 * Tests the elementary two-digit drill: drawDigitProblem across many seeds and all operations, and
 * the ElementaryDrill state machine. A problem holds each number as optional tens and units
 * places, and the tests check that no column ever carries or borrows. DrillShowing reseeds until
 * practice mode shows a chosen problem, which gives fixed 23 + 45 cases. The drill tests type
 * digits into tens and units in turn, then confirm and moveOn. They check the verdict, the counter
 * capped at 999, the demonstration ticks, and the run written to the practice record when a
 * practice stretch ends.
 */
#include "practice/elementary_practice.h"

#include "support/recorded_runs.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace kalvora::practice {
namespace {

using Op = ElementaryOperation;
using Places = std::array<std::optional<int>, 2>;

bool digitsOneToNine(const Places& places, bool tensMayBeEmpty)
{
    // An empty tens place passes only when tensMayBeEmpty is set; the units place must always be
    // present and lie from 1 to 9.
    const bool tensOk = places[0] ? *places[0] >= 1 && *places[0] <= 9 : tensMayBeEmpty;
    return tensOk && places[1] && *places[1] >= 1 && *places[1] <= 9;
}

TEST(ElementaryProblems, NoColumnCarriesOrBorrowsForAnySeed)
{
    // 3000 seeds times four operations give 12000 checked problems.
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        Random random(seed);
        for (const Op op : {Op::Add, Op::Subtract, Op::Multiply, Op::Divide}) {
            const DigitProblem p = drawDigitProblem(random, op);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " operation " << static_cast<int>(op));
            ASSERT_EQ(p.operation, op);
            const int a = p.firstValue(), b = p.secondValue(), c = p.answerValue();
            switch (op) {
            case Op::Add:
                ASSERT_TRUE(digitsOneToNine(p.first, false) && digitsOneToNine(p.second, false));
                ASSERT_EQ(a + b, c);
                // For example, 23 + 45: the units give 3 + 5 = 8 and the tens give 2 + 4 = 6, so
                // the answer is 68 with no carry.
                ASSERT_LE(*p.first[1] + *p.second[1], 9); // units do not carry
                ASSERT_LE(*p.first[0] + *p.second[0], 9); // nor do the tens
                break;
            case Op::Subtract:
                ASSERT_TRUE(digitsOneToNine(p.second, false) && digitsOneToNine(p.answer, false));
                ASSERT_EQ(a - b, c);
                // Each column must be strictly greater, so no column borrows and no answer digit
                // can be 0.
                ASSERT_GT(*p.first[1], *p.second[1]); // no borrowing, and the answer has no 0
                ASSERT_GT(*p.first[0], *p.second[0]);
                break;
            case Op::Multiply:
                ASSERT_TRUE(digitsOneToNine(p.first, false));
                ASSERT_FALSE(p.second[0]) << "the factor is one digit";
                ASSERT_GE(*p.second[1], 2);
                ASSERT_EQ(a * b, c);
                // Each digit times the factor stays at most 9: 23 × 3 gives digits 6 and 9, while
                // 24 × 3 would carry, since 4 × 3 is 12.
                ASSERT_LE(*p.first[0] * b, 9);
                ASSERT_LE(*p.first[1] * b, 9);
                break;
            case Op::Divide:
                ASSERT_TRUE(digitsOneToNine(p.second, false));
                ASSERT_FALSE(p.answer[0]) << "the quotient is one digit";
                ASSERT_GE(*p.answer[1], 2);
                // The divisor times the quotient rebuilds the dividend, and each divisor digit
                // times the quotient stays at most 9, so that product has no carry.
                ASSERT_EQ(b * c, a);
                ASSERT_LE(*p.second[0] * c, 9);
                ASSERT_LE(*p.second[1] * c, 9);
                break;
            }
        }
    }
}

TEST(ElementaryProblems, EveryAllowedProductIsDrawn)
{
    // All (tens, units, factor) with factor 2-9 and no carry: 16 + 9 + 4 + 5 × 1 = 34 problems.
    std::set<std::tuple<int, int, int>> seen;
    Random random(7);
    // 5000 draws from seed 7 must reach all 34 combinations; a combination never drawn would show
    // up as a smaller set.
    for (int i = 0; i < 5000; ++i) {
        const DigitProblem p = drawDigitProblem(random, Op::Multiply);
        seen.insert({*p.first[0], *p.first[1], *p.second[1]});
    }
    EXPECT_EQ(seen.size(), 34u);
}

// A drill in practice mode whose problem is first + second, found by trying seeds.
struct DrillShowing {
    explicit DrillShowing(int first, int second)
    {
        // The loop has no limit: it ends only when some seed shows the wanted problem. A fresh
        // drill is built each time, so the problem depends only on the seed.
        for (std::uint64_t seed = 1;; ++seed) {
            random.reseed(seed);
            drill.emplace(random);
            drill->choosePractice();
            if (drill->problem().firstValue() == first && drill->problem().secondValue() == second)
                return;
        }
    }
    // random is declared before drill, so it is built first and destroyed after it.
    Random random{1};
    std::optional<ElementaryDrill> drill;
};

TEST(ElementaryDrill, OpensDemonstratingAdditionsWithTheirAnswers)
{
    Random random(3);
    ElementaryDrill drill(random);
    EXPECT_EQ(drill.mode(), ElementaryDrill::Mode::Demonstration);
    EXPECT_TRUE(drill.demoRunning());
    EXPECT_EQ(drill.operation(), Op::Add);
    std::set<std::pair<int, int>> shown;
    for (int second = 0; second < 20; ++second) {
        // Each demoTick brings a new demonstrated problem, and each one must show its right
        // answer.
        drill.demoTick();
        EXPECT_EQ(drill.problem().firstValue() + drill.problem().secondValue(),
                  drill.problem().answerValue());
        shown.insert({drill.problem().firstValue(), drill.problem().secondValue()});
    }
    EXPECT_GT(shown.size(), 10u) << "a new problem every second";
    drill.stop();
    const DigitProblem kept = drill.problem();
    drill.demoTick(); // a tick already queued changes nothing once stopped
    EXPECT_FALSE(drill.demoRunning());
    EXPECT_EQ(drill.problem().firstValue(), kept.firstValue());
}

TEST(ElementaryDrill, TheAnswerIsTypedTensFirstAndOnlyTheRightOrderScores)
{
    DrillShowing fixture(23, 45);
    ElementaryDrill& drill = *fixture.drill;
    EXPECT_FALSE(drill.demoRunning());
    // After one digit the pointer moves to the units; typing 6 then 8 gives 68, which is 23 + 45.
    drill.typeDigit(6);
    EXPECT_EQ(drill.pointer(), ElementaryDrill::Pointer::Units);
    drill.typeDigit(8);
    EXPECT_EQ(drill.typed(), (Places{6, 8}));
    EXPECT_TRUE(drill.confirm());
    EXPECT_EQ(drill.counter(), 1);
    EXPECT_EQ(drill.typed(), Places{}) << "the typed places are emptied";

    DrillShowing again(23, 45);
    // The same digits in the other order give 86, which is wrong and does not score.
    again.drill->typeDigit(8);
    again.drill->typeDigit(6);
    EXPECT_FALSE(again.drill->confirm());
    EXPECT_EQ(again.drill->counter(), 0);
}

TEST(ElementaryDrill, AWrongAnswerStaysMarkedUntilTheDrillMovesOn)
{
    DrillShowing fixture(23, 45);
    ElementaryDrill& drill = *fixture.drill;
    drill.typeDigit(8);
    drill.typeDigit(6);
    EXPECT_FALSE(drill.confirm());
    EXPECT_EQ(drill.verdict(), ElementaryDrill::Verdict::Wrong);
    EXPECT_EQ(drill.problem().answerValue(), 68) << "the problem stays with its right answer";
    EXPECT_EQ(drill.typed(), (Places{8, 6})) << "and the wrong answer beside it";
    drill.moveOn();
    EXPECT_EQ(drill.verdict(), ElementaryDrill::Verdict::None);
    EXPECT_EQ(drill.typed(), Places{});
    EXPECT_EQ(drill.counter(), 0);

    // A key pressed while the mistake shows moves on and is the first digit of the next answer.
    DrillShowing again(23, 45);
    // Typing 1 alone and confirming fills only the tens, so the answer is wrong; the 4 that
    // follows clears the mistake and becomes the tens of the next answer.
    again.drill->typeDigit(1);
    again.drill->confirm();
    again.drill->typeDigit(4);
    EXPECT_FALSE(again.drill->showingMistake());
    EXPECT_EQ(again.drill->typed(), (Places{4, std::nullopt}));
    EXPECT_EQ(again.drill->pointer(), ElementaryDrill::Pointer::Units);

    // A right answer moves on at once and is marked right until the next key.
    again.drill->typeDigit(0); // "40" is never right: no digit of these answers is 0
    EXPECT_FALSE(again.drill->confirm());
    again.drill->moveOn();
    const int answer = again.drill->problem().answerValue();
    again.drill->typeDigit(answer / 10);
    again.drill->typeDigit(answer % 10);
    EXPECT_TRUE(again.drill->confirm());
    EXPECT_EQ(again.drill->verdict(), ElementaryDrill::Verdict::Right);
    // The next key clears the Right verdict.
    again.drill->typeDigit(1);
    EXPECT_EQ(again.drill->verdict(), ElementaryDrill::Verdict::None);
}

TEST(ElementaryDrill, ThePointerAlternatesAndStartsAfreshWithEachProblem)
{
    DrillShowing fixture(23, 45);
    ElementaryDrill& drill = *fixture.drill;
    drill.typeDigit(1);
    drill.typeDigit(2);
    // The third digit goes back to the tens and replaces the 1, while the units keep 2.
    drill.typeDigit(3);
    EXPECT_EQ(drill.typed(), (Places{3, 2})) << "the third digit goes to the tens again";

    // Confirming with the pointer at the units must not shift the next answer by one place.
    EXPECT_EQ(drill.pointer(), ElementaryDrill::Pointer::Units);
    EXPECT_FALSE(drill.confirm());
    drill.moveOn();
    const DigitProblem next = drill.problem();
    // The next answer is typed tens first, and it must land in the right places after the earlier
    // confirm.
    drill.typeDigit(*next.answer[0]);
    drill.typeDigit(*next.answer[1]);
    EXPECT_TRUE(drill.confirm());
}

TEST(ElementaryDrill, DivisionFillsOnlyTheUnits)
{
    Random random(11);
    ElementaryDrill drill(random);
    drill.choosePractice();
    drill.chooseOperation(Op::Divide);
    EXPECT_EQ(drill.mode(), ElementaryDrill::Mode::Practice) << "the mode is kept";
    EXPECT_TRUE(drill.oneDigitAnswer());
    // For division the answer has only units, so the 7 is replaced by the quotient and the tens
    // stay empty.
    const int quotient = *drill.problem().answer[1];
    drill.typeDigit(7);
    drill.typeDigit(quotient);
    EXPECT_EQ(drill.typed(), (Places{std::nullopt, quotient}));
    EXPECT_TRUE(drill.confirm());
    EXPECT_EQ(drill.counter(), 1);
}

TEST(ElementaryDrill, DemonstrationNeitherTakesDigitsNorScores)
{
    Random random(5);
    ElementaryDrill drill(random);
    const int before = drill.problem().firstValue() * 100 + drill.problem().secondValue();
    // Digits typed during a demonstration are ignored.
    drill.typeDigit(drill.problem().answer[0].value_or(0));
    EXPECT_EQ(drill.typed(), Places{});
    bool moved = false;
    // The combined key first × 100 + second identifies the problem; up to five presses of Enter
    // are allowed, since a redraw may repeat the same problem.
    for (int i = 0; i < 5 && !moved; ++i) {
        EXPECT_FALSE(drill.confirm());
        moved = drill.problem().firstValue() * 100 + drill.problem().secondValue() != before;
    }
    EXPECT_TRUE(moved) << "Enter moves on to a new problem";
    EXPECT_EQ(drill.counter(), 0);
}

TEST(ElementaryDrill, OperationStartAndModeResetTheCounterAndTheTimer)
{
    Random random(9);
    ElementaryDrill drill(random);
    drill.choosePractice();
    for (int i = 0; i < 3; ++i) {
        // value_or(0) stands in for a tens place the answer may not have.
        drill.typeDigit(drill.problem().answer[0].value_or(0));
        drill.typeDigit(*drill.problem().answer[1]);
        drill.confirm();
    }
    // counterDigits lists the hundreds, tens and units, so three right answers read 0, 0, 3.
    EXPECT_EQ(drill.counterDigits(), (std::array{0, 0, 3}));
    drill.start();
    EXPECT_EQ(drill.counter(), 0);
    // Restarting in practice mode resets the counter without starting the demonstration timer.
    EXPECT_FALSE(drill.demoRunning()) << "practice keeps the timer off";

    drill.chooseDemonstration();
    drill.stop();
    drill.chooseOperation(Op::Subtract);
    EXPECT_TRUE(drill.demoRunning()) << "a new operation re-applies the mode";
    EXPECT_EQ(drill.problem().operation, Op::Subtract);
    drill.stop();
    drill.start();
    EXPECT_TRUE(drill.demoRunning());
}

TEST(ElementaryDrill, TheCounterStopsAtNineHundredNinetyNine)
{
    Random random(13);
    ElementaryDrill drill(random);
    drill.choosePractice();
    // The counter gets 1001 right answers and must stop at 999.
    for (int i = 0; i < 1001; ++i) {
        drill.typeDigit(drill.problem().answer[0].value_or(0));
        drill.typeDigit(*drill.problem().answer[1]);
        EXPECT_TRUE(drill.confirm());
    }
    EXPECT_EQ(drill.counterDigits(), (std::array{9, 9, 9}));
}

// A run of the practice record is the time in practice mode with one operation and one count: it
// ends when the child leaves, goes to the demonstration, or starts the count again.
TEST(ElementaryDrill, PracticeRunsGoIntoThePracticeRecord)
{
    using records::RunEnd;
    enum class Then { Leave, Demonstrate, Restart, NewOperation };
    struct Case {
        Then then;
        RunEnd end;
    };
    const Case cases[] = {{Then::Leave, RunEnd::Left},
                          {Then::Demonstrate, RunEnd::Stopped},
                          {Then::Restart, RunEnd::Stopped},
                          {Then::NewOperation, RunEnd::Stopped}};
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        Random random(21);
        const ClockTime start{2026, 9, ++day, 15, 0, 0};
        FixedClock clock(start);
        ElementaryDrill drill(random, clock);
        // A tick and a leave during the demonstration write no run, so only the practice run is
        // found.
        drill.demoTick();
        drill.leave(); // watching the demonstration is no practice
        drill.chooseOperation(Op::Subtract);
        drill.choosePractice();
        drill.typeDigit(drill.problem().answer[0].value_or(0));
        drill.typeDigit(*drill.problem().answer[1]);
        ASSERT_TRUE(drill.confirm());
        const DigitProblem missed = drill.problem();
        // The wrong tens are one more than the right ones, with 9 wrapping to 0, so the answer is
        // always wrong.
        const int wrongTens = (missed.answer[0].value_or(0) + 1) % 10;
        drill.typeDigit(wrongTens);
        drill.typeDigit(*missed.answer[1]);
        ASSERT_FALSE(drill.confirm());
        drill.moveOn();
        drill.choosePractice(); // already practising: the same run goes on
        // The clock moves 45 seconds past the start, which becomes the run's length.
        clock.set({2026, 9, day, 15, 0, 45});
        switch (c.then) {
        case Then::Leave:
            break;
        case Then::Demonstrate:
            drill.chooseDemonstration();
            break;
        case Then::Restart:
            drill.start();
            break;
        case Then::NewOperation:
            drill.chooseOperation(Op::Add);
            break;
        }
        drill.leave();

        const auto runs = test::recordedRuns(ElementaryDrill::kTitle, start);
        ASSERT_EQ(runs.size(), 1u) << "a run begun again with no answer is not written";
        const records::PracticeRun& run = runs[0];
        EXPECT_EQ(run.content, "减法练习");
        EXPECT_EQ(run.seconds, 45);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.answered, 2);
        EXPECT_EQ(run.right, 1);
        EXPECT_EQ(run.wrong, 1);
        // The score is the drill's counter, which counted only the first, right answer.
        EXPECT_EQ(run.score, 1) << "the counter the window shows";
        ASSERT_EQ(run.missed.size(), 1u);
        // The missed problem is written as "first-second=", followed by the typed answer and the
        // right answer.
        EXPECT_EQ(run.missed[0], (records::MissedProblem{std::to_string(missed.firstValue()) + "-" +
                                                             std::to_string(missed.secondValue()) + "=",
                                                         std::to_string(wrongTens * 10 + *missed.answer[1]),
                                                         std::to_string(missed.answerValue())}));
    }
}

} // namespace
} // namespace kalvora::practice
