/*
 * Drives ExamRoom, the state behind the exam screen, through its public calls: choosing kind,
 * range, time and panel, start, one placement tick per problem, typing answers, check, hand-in,
 * stop, clear, leave and the one-second tick. The room draws papers from a Random and reads a
 * clock it is given, so with a fixed seed and a FixedClock every run is the same. Grids One and
 * Two hold timed papers placed row by row, while the special kinds 16 and 17 on grid Three have no
 * clock and no placement. Each paper taken becomes one run in the practice record, which the last
 * tests read back by day.
 */
#include "exam/exam_review.h"
#include "exam/exam_room.h"

#include "core/profiles.h"
#include "records/practice_record.h"

#include <functional>
#include <gtest/gtest.h>

namespace kalvora::exam {
namespace {

// A room with a fixed seed; answers every row of the current grid with `answer(row)`.
struct Room {
    // Declared before room, like clock, so both exist when room is built from them; later tests
    // move clock and expect the room to see the change.
    Random random{2024};
    FixedClock clock{{.year = 2026, .month = 3, .day = 2, .hour = 9}};
    ExamRoom room{random, clock};

    // Answers only the grid of the current kind, row by row in order.
    void answerAll(const std::function<std::string(const PaperRow&)>& answer)
    {
        const auto& rows = room.rows(room.grid());
        for (std::size_t i = 0; i < rows.size(); ++i)
            room.setAnswer(room.grid(), static_cast<int>(i), answer(rows[i]));
    }
    // Twenty ticks are enough for the largest paper, whose 20 problems are placed one per tick.
    void placeAll()
    {
        for (int i = 0; i < 20; ++i)
            room.placementTick();
    }
};

std::string rightAnswer(const PaperRow& row)
{
    return std::to_string(row.problem.answer);
}

TEST(ExamRoom, OpensIdleWithTheOpeningPaper)
{
    Room r;
    EXPECT_EQ(r.room.kind(), 1);
    EXPECT_EQ(r.room.range(), 50);
    EXPECT_EQ(r.room.timeSetting(), 1);
    // The score reads 100 before any paper has been marked.
    EXPECT_EQ(r.room.score(), 100);
    EXPECT_EQ(r.room.panel(), Panel::Common);
    EXPECT_TRUE(r.room.startEnabled());
    EXPECT_FALSE(r.room.handInEnabled());
    EXPECT_FALSE(r.room.stopEnabled());
    // Answer boxes stay locked until Start.
    EXPECT_FALSE(r.room.boxesEnabled(Grid::One));
    const auto& rows = r.room.rows(Grid::One);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0].problem.signs.at(0), "+");
    EXPECT_EQ(rows[19].problem.signs.at(0), "÷");
}

TEST(ExamRoom, StartPlacesTheNewPaperOneProblemPerTick)
{
    Room r;
    r.room.chooseKind(4);
    r.placeAll();
    r.room.setAnswer(Grid::One, 3, "12");
    // Start clears the typed answers, draws a new paper and begins placing it, so row 3's answer
    // is gone below.
    r.room.start();
    EXPECT_TRUE(r.room.placing());
    EXPECT_TRUE(r.room.clockRunning());
    EXPECT_FALSE(r.room.startEnabled());
    EXPECT_FALSE(r.room.selectorsVisible());
    EXPECT_FALSE(r.room.kindSelectorsEnabled());
    EXPECT_FALSE(r.room.panelButtonsEnabled());
    EXPECT_TRUE(r.room.markersRunning());
    EXPECT_TRUE(r.room.boxesEnabled(Grid::One));
    EXPECT_EQ(r.room.rows(Grid::One)[3].answer, "");
    const ExamProblem before = r.room.rows(Grid::One)[1].problem;
    r.room.placementTick();
    // After one tick row 1 still shows the old problem, because rows are replaced one at a time.
    EXPECT_EQ(r.room.rows(Grid::One)[1].problem.shown(), before.shown()); // not yet placed
    for (int i = 1; i < 20; ++i)
        r.room.placementTick();
    EXPECT_FALSE(r.room.placing());
    // Once placing ends, every row belongs to the new kind 4 paper.
    for (const PaperRow& row : r.room.rows(Grid::One))
        EXPECT_EQ(row.problem.signs.at(0), "×");
    // Selectors that are hidden or disabled while the exam runs change nothing.
    r.room.chooseKind(2);
    r.room.chooseRange(1000);
    // The range stays at its opening 50, since chooseRange was ignored.
    EXPECT_EQ(r.room.kind(), 4);
    EXPECT_EQ(r.room.range(), 50);
}

struct MarkingCase {
    int kind;
    // Points lost per wrong row: 5 for the 20-problem kinds 1 and 9, and 10 for the 10-problem
    // kinds.
    int penalty;
};

TEST(ExamRoom, AllRightScoresHundredAndAllEmptyScoresNothing)
{
    for (const MarkingCase c : {MarkingCase{1, 5}, {9, 5}, {12, 10}, {15, 10}, {16, 10}, {17, 10}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Room r;
        r.room.chooseKind(c.kind);
        r.room.start();
        r.placeAll();
        r.answerAll(rightAnswer);
        r.room.handIn();
        EXPECT_EQ(r.room.score(), 100);
        for (const PaperRow& row : r.room.rows(r.room.grid())) {
            // Hand-in puts "√" before a right answer and colours the row green.
            EXPECT_EQ(row.answer, "√" + rightAnswer(row));
            EXPECT_EQ(row.colour, RowColour::Green);
        }
        EXPECT_EQ(r.room.markedPaper().score, 100);
        EXPECT_EQ(r.room.handIns(), 1);

        // A new Start clears the answers, so this paper is handed in empty and scores 0.
        r.room.start();
        r.placeAll();
        r.room.handIn();
        EXPECT_EQ(r.room.score(), 0);
        for (const PaperRow& row : r.room.rows(r.room.grid())) {
            EXPECT_EQ(row.answer, "×");
            EXPECT_EQ(row.colour, RowColour::Red);
        }

        // Two wrong (one typed wrong, one left empty), the rest right.
        r.room.start();
        r.placeAll();
        r.answerAll(rightAnswer);
        // Taken once and read again after hand-in, because the room marks these rows in place.
        const auto& rows = r.room.rows(r.room.grid());
        r.room.setAnswer(r.room.grid(), 0, std::to_string(rows[0].problem.answer + 1));
        r.room.setAnswer(r.room.grid(), 1, "");
        r.room.handIn();
        // Two wrong rows give 90 for kind 1 and 80 for kind 12.
        EXPECT_EQ(r.room.score(), 100 - 2 * c.penalty);
        // A wrong typed answer keeps its value after the "×", while an empty one is just "×".
        EXPECT_EQ(rows[0].answer, "×" + std::to_string(rows[0].problem.answer + 1));
        EXPECT_EQ(rows[1].answer, "×");
        EXPECT_EQ(r.room.markedPaper().kind, c.kind);
        EXPECT_EQ(r.room.markedPaper().rows.size(), rows.size());
    }
}

TEST(ExamRoom, HandInReturnsToIdleAndKeepsTheMarkedBoxes)
{
    Room r;
    r.room.start();
    r.placeAll();
    r.room.handIn();
    EXPECT_FALSE(r.room.clockRunning());
    EXPECT_TRUE(r.room.startEnabled());
    EXPECT_FALSE(r.room.handInEnabled());
    EXPECT_FALSE(r.room.stopEnabled());
    EXPECT_TRUE(r.room.selectorsVisible());
    EXPECT_TRUE(r.room.kindSelectorsEnabled());
    EXPECT_FALSE(r.room.markersRunning());
    // The boxes stay enabled so that the marked answers remain visible.
    EXPECT_TRUE(r.room.boxesEnabled(Grid::One));
    // A second hand-in is not possible until the next Start.
    r.room.handIn();
    EXPECT_EQ(r.room.handIns(), 1);
}

TEST(ExamRoom, HandInDuringPlacementMarksTheWholeNewPaper)
{
    Room r;
    r.room.chooseKind(5);
    r.placeAll();
    r.room.start();
    // Hand-in after one tick finishes the placing, so every row belongs to the kind 5 paper before
    // marking.
    r.room.placementTick();
    r.room.handIn();
    EXPECT_FALSE(r.room.placing());
    for (const PaperRow& row : r.room.rows(Grid::One))
        EXPECT_EQ(row.problem.signs.at(0), "÷");
}

TEST(ExamRoom, TimeLimitHandsInByItself)
{
    // Time setting 1 is 10 minutes and setting 2 is 30.
    for (const auto& [setting, minutes] : {std::pair{1, 10}, std::pair{2, 30}}) {
        Room r;
        r.room.chooseTime(setting);
        EXPECT_EQ(r.room.limitMinutes(), minutes);
        r.room.start();
        r.placeAll();
        r.answerAll(rightAnswer);
        // tick returns true only on the tick that hands in, which is tick 600 for 10 minutes.
        for (int second = 1; second < minutes * 60; ++second)
            ASSERT_FALSE(r.room.tick()) << second;
        // The clock shows minutes and seconds as four digits; one second before 10 minutes it
        // reads 09:59, so the first digit is 10 / 10 - 1 = 0, and it is 2 for 30 minutes.
        EXPECT_EQ(r.room.clockDigits(),
                  (std::array<int, 4>{minutes / 10 - (minutes % 10 == 0 ? 1 : 0), 9, 5, 9}));
        EXPECT_TRUE(r.room.tick());
        // At the limit it shows 10:00 or 30:00.
        EXPECT_EQ(r.room.clockDigits(), (std::array<int, 4>{minutes / 10, 0, 0, 0}));
        EXPECT_EQ(r.room.handIns(), 1);
        EXPECT_EQ(r.room.score(), 100);
        EXPECT_FALSE(r.room.clockRunning());
        // Once the clock has stopped, a further tick hands in nothing.
        EXPECT_FALSE(r.room.tick());
    }
}

TEST(ExamRoom, InvigilatorsTakePoseAAtPhaseTwoAndPoseBAtThree)
{
    Room r;
    r.room.start();
    std::vector<Pose> poses;
    for (int i = 0; i < 6; ++i) {
        r.room.tick();
        poses.push_back(r.room.pose());
    }
    // Pose A comes on the second and sixth ticks, every fourth tick from the second, and B
    // otherwise.
    EXPECT_EQ(poses, (std::vector<Pose>{Pose::B, Pose::A, Pose::B, Pose::B, Pose::B, Pose::A}));
}

TEST(ExamRoom, CheckColoursButChangesNoTextOrScore)
{
    Room r;
    r.room.chooseKind(11);
    r.room.start();
    r.placeAll();
    r.answerAll(rightAnswer);
    // Row 4 gets a wrong answer, so check must turn it red.
    r.room.setAnswer(Grid::Two, 4, "0");
    r.room.check();
    const auto& rows = r.room.rows(Grid::Two);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].colour, i == 4 ? RowColour::Red : RowColour::Green);
        // Check changes colours only, and the answers keep their text.
        EXPECT_EQ(rows[i].answer, i == 4 ? "0" : rightAnswer(rows[i]));
    }
    EXPECT_EQ(r.room.score(), 100);
    EXPECT_EQ(r.room.handIns(), 0);
    EXPECT_TRUE(r.room.clockRunning());

    // After a hand-in the marks in front of the answers do not spoil a check.
    r.room.handIn();
    r.room.check();
    // Check reads the value behind the "√" or "×" that hand-in added, so the colours still match
    // the marking.
    EXPECT_EQ(rows[0].colour, RowColour::Green);
    EXPECT_EQ(rows[4].colour, RowColour::Red);

    // The special kinds have nothing to check.
    r.room.chooseKind(17);
    // Special papers are not placed, so answers can be typed at once.
    r.room.start();
    r.answerAll([](const PaperRow&) { return "1"; });
    r.room.check();
    for (const PaperRow& row : r.room.rows(Grid::Three))
        EXPECT_EQ(row.colour, RowColour::Black);
}

TEST(ExamRoom, ClearEmptiesAndBlackensEveryGrid)
{
    Room r;
    r.room.start();
    r.placeAll();
    r.answerAll(rightAnswer);
    r.room.handIn();
    // Grid Three is not the current grid, so this also shows that clear reaches every grid.
    r.room.setAnswer(Grid::Three, 2, "7");
    r.room.clear();
    for (Grid g : {Grid::One, Grid::Two, Grid::Three})
        for (const PaperRow& row : r.room.rows(g)) {
            EXPECT_EQ(row.answer, "");
            EXPECT_EQ(row.colour, RowColour::Black);
        }
    // Clear keeps the score of the last hand-in.
    EXPECT_EQ(r.room.score(), 100);
}

TEST(ExamRoom, StopLeavesThePaperUnmarked)
{
    Room r;
    r.room.chooseKind(10);
    r.room.start();
    r.placeAll();
    r.room.setAnswer(Grid::Two, 0, "5");
    // One tick passes, so the stopped clock shows 00:01.
    r.room.tick();
    r.room.stop();
    // Stop keeps the typed answer and leaves it unmarked.
    EXPECT_EQ(r.room.rows(Grid::Two)[0].answer, "5");
    EXPECT_EQ(r.room.rows(Grid::Two)[0].colour, RowColour::Black);
    EXPECT_EQ(r.room.score(), 100);
    EXPECT_EQ(r.room.handIns(), 0);
    EXPECT_FALSE(r.room.boxesEnabled(Grid::Two));
    EXPECT_FALSE(r.room.clockRunning());
    EXPECT_FALSE(r.room.handInEnabled());
    EXPECT_FALSE(r.room.stopEnabled());
    EXPECT_TRUE(r.room.startEnabled());
    EXPECT_TRUE(r.room.selectorsVisible());
    EXPECT_EQ(r.room.clockDigits(), (std::array<int, 4>{0, 0, 0, 1}));
}

TEST(ExamRoom, SpecialKindsHaveNoClockAndStartGivesANewPaper)
{
    Room r;
    r.room.chooseKind(16);
    EXPECT_EQ(r.room.panel(), Panel::Special);
    // Kind 16 asks for x, so the prompt names it, while kind 17 has no prompt.
    EXPECT_EQ(r.room.prompt(), "x =");
    EXPECT_FALSE(r.room.boxesEnabled(Grid::Three));
    r.room.start();
    EXPECT_TRUE(r.room.boxesEnabled(Grid::Three));
    EXPECT_FALSE(r.room.clockRunning());
    // Start stays enabled for special kinds, so pressing it again gives a new paper.
    EXPECT_TRUE(r.room.startEnabled());
    EXPECT_TRUE(r.room.selectorsVisible());
    EXPECT_TRUE(r.room.specialPanelButtonEnabled());
    EXPECT_FALSE(r.room.panelButtonsEnabled());
    const std::string first =
        r.room.rows(Grid::Three)[0].problem.text + r.room.rows(Grid::Three)[1].problem.text;
    r.room.start();
    EXPECT_NE(r.room.rows(Grid::Three)[0].problem.text + r.room.rows(Grid::Three)[1].problem.text, first);
    // 700 seconds is past the 10-minute limit of the default time setting, yet with no clock
    // nothing is handed in.
    for (int i = 0; i < 700; ++i)
        EXPECT_FALSE(r.room.tick());
    r.room.chooseKind(17);
    EXPECT_EQ(r.room.prompt(), "");
    for (const PaperRow& row : r.room.rows(Grid::Three))
        EXPECT_TRUE(row.problem.text.ends_with("="));
}

TEST(ExamRoom, PanelButtonsSwitchKindAndGrid)
{
    Room r;
    // The extended panel switches to kind 10, which lives on grid Two with three numbers per row.
    r.room.showExtendedPanel();
    EXPECT_EQ(r.room.kind(), 10);
    EXPECT_EQ(r.room.grid(), Grid::Two);
    r.placeAll();
    for (const PaperRow& row : r.room.rows(Grid::Two))
        EXPECT_EQ(row.problem.numbers.size(), 3u);
    r.room.chooseKind(2); // at once: no placement needed
    EXPECT_FALSE(r.room.placing());
    for (const PaperRow& row : r.room.rows(Grid::One))
        EXPECT_EQ(row.problem.signs.at(0), "+");
    // Returning to the common panel selects kind 1.
    r.room.showCommonPanel();
    EXPECT_EQ(r.room.kind(), 1);
    EXPECT_EQ(r.room.panel(), Panel::Common);
}

// How a paper ends in the record: handed in and marked, stopped, replaced by a new special paper,
// or left behind with the room.
enum class PaperEnd { HandIn, Stop, NewPaper, Leave };

struct RecordCase {
    int kind;
    PaperEnd end;
    int day; // each case on a day of its own, so its run is the only one read back
    records::RunEnd recorded;
};

TEST(ExamRoom, EveryPaperTakenIsOneRunOfThePracticeRecord)
{
    using records::RunEnd;
    for (const RecordCase c : {RecordCase{2, PaperEnd::HandIn, 10, RunEnd::Finished},
                               {12, PaperEnd::HandIn, 11, RunEnd::Finished},
                               {16, PaperEnd::HandIn, 12, RunEnd::Finished},
                               {5, PaperEnd::Stop, 13, RunEnd::Stopped},
                               {17, PaperEnd::NewPaper, 14, RunEnd::Stopped},
                               {10, PaperEnd::Leave, 15, RunEnd::Left}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " day " + std::to_string(c.day));
        Room r;
        // Moving the clock to the case's own day keeps the runs of other cases out of the read.
        r.clock.set({.year = 2026, .month = 4, .day = c.day, .hour = 10});
        r.room.chooseKind(c.kind);
        r.room.chooseRange(100);
        r.room.start();
        r.placeAll();
        // One right, one wrong; the rest left empty.
        const auto& rows = r.room.rows(r.room.grid());
        // Copied, because the NewPaper case calls start, which replaces the rows that the
        // reference points to.
        const PaperRow missed = rows[1];
        r.room.setAnswer(r.room.grid(), 0, rightAnswer(rows[0]));
        // The answer is off by 3, so it can never match.
        r.room.setAnswer(r.room.grid(), 1, std::to_string(missed.problem.answer + 3));
        // The paper started at 10:00:00, so ending at 10:04:05 makes the run 245 seconds.
        r.clock.set({.year = 2026, .month = 4, .day = c.day, .hour = 10, .minute = 4, .second = 5});
        switch (c.end) {
        case PaperEnd::HandIn:
            r.room.handIn();
            break;
        case PaperEnd::Stop:
            r.room.stop();
            break;
        case PaperEnd::NewPaper:
            r.room.start();
            break;
        case PaperEnd::Leave:
            r.room.leave();
            break;
        }
        r.room.leave(); // leaving after the end adds nothing

        const Day day{2026, 4, c.day};
        // Reads every run saved for the child profile on that one day.
        const auto read = records::readRunsIn(Profiles::childFolder(), day, day);
        ASSERT_EQ(read.runs.size(), 1u);
        const records::PracticeRun& run = read.runs.front();
        EXPECT_EQ(run.window, "模拟考场");
        // The content is the kind's caption followed by the text for a range of 100.
        EXPECT_EQ(run.content, std::string(examKind(c.kind).caption) + " 100以内");
        EXPECT_EQ(run.seconds, 245);
        EXPECT_EQ(run.end, c.recorded);
        EXPECT_EQ(run.right, 1);
        if (c.end == PaperEnd::HandIn) {
            // Marked: every problem counts, the empty ones as wrong, with the score and stars shown.
            const int problems = static_cast<int>(rows.size());
            EXPECT_EQ(run.answered, problems);
            EXPECT_EQ(run.wrong, problems - 1);
            EXPECT_EQ(run.score, r.room.score());
            EXPECT_EQ(run.stars, evaluate(r.room.score()).stars);
            ASSERT_EQ(run.missed.size(), static_cast<std::size_t>(problems - 1));
            // missed[0] is row 1 with its wrong answer, and missed[1] is row 2, which was left
            // empty.
            EXPECT_EQ(run.missed[1].given, "") << "an empty box";
        } else {
            // Unmarked: only the typed answers count, and no score was shown.
            EXPECT_EQ(run.answered, 2);
            EXPECT_EQ(run.wrong, 1);
            EXPECT_EQ(run.score, std::nullopt);
            EXPECT_EQ(run.stars, std::nullopt);
            ASSERT_EQ(run.missed.size(), 1u);
        }
        EXPECT_EQ(run.missed[0].given, std::to_string(missed.problem.answer + 3));
        EXPECT_EQ(run.missed[0].answer, std::to_string(missed.problem.answer));
        // The problem as its row shows it.
        std::string shown = missed.problem.text;
        // Grid rows are written without blanks and end in "=", so 12 + 7 becomes "12+7="; kind 16
        // adds " x=" after its text, and kind 17 text already ends with "=".
        if (!missed.problem.numbers.empty()) {
            shown = std::to_string(missed.problem.numbers[0]);
            for (std::size_t i = 0; i < missed.problem.signs.size(); ++i)
                shown += missed.problem.signs[i] + std::to_string(missed.problem.numbers[i + 1]);
            shown += "=";
        } else if (c.kind == 16) {
            shown += " x=";
        }
        EXPECT_EQ(run.missed[0].problem, shown);
    }
}

TEST(ExamRoom, APaperLeftWithoutAnAnswerIsNotRecorded)
{
    Room timed, special;
    for (Room* r : {&timed, &special})
        r->clock.set({.year = 2026, .month = 4, .day = 20, .hour = 10});
    // A timed paper is left with every box empty.
    timed.room.start();
    timed.placeAll();
    timed.room.leave();
    special.room.chooseKind(16); // a special paper replaced, then stopped, before any answer
    special.room.start();
    // Starting again replaces the special paper, and since neither paper had an answer, neither
    // becomes a run.
    special.room.start();
    special.room.stop();
    const Day day{2026, 4, 20};
    EXPECT_TRUE(records::readRunsIn(Profiles::childFolder(), day, day).runs.empty());
}

TEST(ExamRoom, TypedValueReadsLeadingDigits)
{
    // An empty box reads as 0, a leading mark is skipped, a trailing blank is ignored, and a
    // number too large for long long gives no value.
    const std::vector<std::pair<std::string, std::optional<long long>>> cases = {
        {"", 0},
        {"0", 0},
        {"007", 7},
        {"19", 19},
        {"√19", 19},
        {"×35", 35},
        {"×", 0},
        {"99999999999999999999999", std::nullopt},
        {"19 ", 19},
        {"\xEF\xBC\x91\xEF\xBC\x99", 19},
        {"√\xEF\xBC\x91\xEF\xBC\x99 ", 19}, // full-width １９
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(typedValue(text), value) << text;
}

} // namespace
} // namespace kalvora::exam
