/*
 * Runs a timed arithmetic exam without any window. The constructor sizes the three grids and fills
 * grid one with opening problems, and the choose and panel methods set kind, range and time and
 * lay out a preview paper. start enables the answer boxes and begins a recorder run, tick advances
 * the clock and hands in at the limit, and handIn marks every row, scores the paper and keeps the
 * marked copy. Stepwise kinds fill their grid one problem per placementTick, while other kinds
 * fill at once. The enable flags are the shared state the window reads after each call, and toIdle
 * resets them together.
 */
#include "exam_room.h"

#include "core/answer.h"
#include "exam_review.h"

#include <algorithm>

namespace kalvora::exam {

namespace {

// Rows per grid in Grid order, looked up through index(): grid One gets 20 rows and the other two
// get 10 each.
constexpr std::array<int, 3> kGridRows = {20, 10, 10};

// A problem as its row shows it: "7+8=", "3×4+5=", "12+x=40 x=", "36÷4+2=".
std::string shownProblem(const ExamProblem& problem, int kind)
{
    // Grid-3 problems carry text rather than numbers, and kind 16 adds the unknown's prompt.
    // Otherwise numbers and signs alternate: numbers {3, 4, 5} with signs {×, +} give "3×4+5=".
    // The loop stops at whichever list runs out first.
    if (problem.numbers.empty())
        return kind == 16 ? problem.text + " x=" : problem.text;
    std::string line = decimal(problem.numbers.front());
    for (std::size_t i = 0; i < problem.signs.size() && i + 1 < problem.numbers.size(); ++i)
        line += problem.signs[i] + decimal(problem.numbers[i + 1]);
    return line + "=";
}

} // namespace

std::optional<long long> typedValue(std::string_view text)
{
    // The mark is stripped and the rest is passed through typedText. Only the leading run of ASCII
    // digits then goes to parseAnswer, so "12a" is read as "12", and a text starting with a
    // non-digit is read as an empty one.
    const std::string read = typedText(withoutMark(text));
    const std::string_view digits = read;
    const auto end = std::find_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; });
    return parseAnswer(digits.substr(0, static_cast<std::size_t>(end - digits.begin())));
}

ExamRoom::ExamRoom(Random& random, const Clock& clock)
    : random_(random), recorder_(std::string(kExamRoomTitle), clock)
{
    for (std::size_t g = 0; g < grids_.size(); ++g)
        grids_[g].resize(static_cast<std::size_t>(kGridRows[g]));
    // Grid one shows the problems XINGCHENG returns before any choice is made. Each problem goes
    // to the row of the same index.
    const auto opening = XINGCHENG(random_);
    for (std::size_t i = 0; i < opening.size(); ++i)
        grids_[0][i].problem = opening[i];
}

void ExamRoom::chooseKind(int kind)
{
    if (kind < 1 || kind > kKindCount)
        return;
    // Kinds 16 and 17 bypass the kindSelectorsEnabled_ check below. Their boxes stay disabled
    // until Start.
    if (kind >= 16) {
        // The special selectors stay usable throughout, also during an exam of their kind; the
        // paper under way then gives way to the new one.
        closeUnmarked(records::RunEnd::Stopped);
        panel_ = Panel::Special;
        kind_ = kind;
        fillSpecial();
        boxesEnabled_[index(Grid::Three)] = false;
        return;
    }
    // During a timed exam, kinds 1-15 are ignored, so the paper under way is not replaced.
    if (!kindSelectorsEnabled_)
        return;
    kind_ = kind;
    // Kind numbers map to panels: 1-9 go to the common panel and 10-15 to the extended one.
    panel_ = kind <= 9 ? Panel::Common : Panel::Extended;
    newPaper();
}

void ExamRoom::showCommonPanel()
{
    if (!panelButtonsEnabled_)
        return;
    panel_ = Panel::Common;
    kind_ = 1;
    newPaper();
}

void ExamRoom::showExtendedPanel()
{
    if (!panelButtonsEnabled_)
        return;
    panel_ = Panel::Extended;
    kind_ = 10;
    newPaper();
}

void ExamRoom::chooseRange(int range)
{
    if (selectorsVisible_ && isExamRange(range))
        range_ = range;
}

void ExamRoom::chooseTime(int setting)
{
    if (selectorsVisible_ && (setting == 1 || setting == 2))
        timeSetting_ = setting;
}

void ExamRoom::paintBlack(Grid grid, bool emptyAnswers)
{
    for (PaperRow& row : rowsOf(grid)) {
        row.colour = RowColour::Black;
        if (emptyAnswers)
            row.answer.clear();
    }
}

void ExamRoom::newPaper()
{
    const Grid target = grid();
    // A new paper never keeps the marks of the last one beside its new problems.
    paintBlack(target, true);
    // Zeroing both counters ends any placement still under way, so placing() is false for the
    // non-stepwise branch.
    placementTarget_ = 0;
    placed_ = 0;
    if (!examKind(kind_).stepwise) {
        const auto paper = generatePaper(random_, kind_, range_);
        auto& rows = rowsOf(target);
        for (std::size_t i = 0; i < paper.size() && i < rows.size(); ++i)
            rows[i].problem = paper[i];
        return;
    }
    // The kind and range are kept here because placementTick keeps drawing for them even if kind_
    // or range_ change before the fill ends.
    placementKind_ = kind_;
    placementRange_ = range_;
    placementTarget_ = examKind(kind_).problems;
}

void ExamRoom::placementTick()
{
    if (!placing())
        return;
    // placed_ counts from 1, so the first tick fills row 0 and passes position 1 to
    // drawExamProblem.
    ++placed_;
    auto& rows = rowsOf(gridOf(placementKind_));
    rows[static_cast<std::size_t>(placed_ - 1)].problem =
        drawExamProblem(random_, placementKind_, placed_, placementRange_);
}

void ExamRoom::finishPlacement()
{
    // This ends because each tick raises placed_ by one towards placementTarget_.
    while (placing())
        placementTick();
}

void ExamRoom::fillSpecial()
{
    specialButtonEnabled_ = false;
    paintBlack(Grid::Three, true);
    auto& rows = rowsOf(Grid::Three);
    for (PaperRow& row : rows)
        row.problem = kind_ == 16 ? IUTiX(random_, range_) : IUTi(random_, range_);
    // The prompt is "x =" for kind 16 and empty for kind 17.
    prompt_ = kind_ == 16 ? "x =" : "";
    specialButtonEnabled_ = true;
}

void ExamRoom::start()
{
    if (!startEnabled_)
        return;
    // A special paper replaced by a new one was given up by the child.
    closeUnmarked(records::RunEnd::Stopped);
    kindSelectorsEnabled_ = false;
    handInEnabled_ = true;
    panelButtonsEnabled_ = false;
    specialButtonEnabled_ = false;
    // Kinds up to 15 are timed. The clock restarts from 00:00 with a fresh paper, and Start stays
    // disabled until toIdle enables it again.
    if (kind_ <= 15) {
        markersRunning_ = true;
        selectorsVisible_ = false;
        boxesEnabled_[index(grid())] = true;
        clockRunning_ = true;
        newPaper();
        digits_ = {0, 0, 0, 0};
        startEnabled_ = false;
        if (grid() == Grid::Two)
            paintBlack(Grid::One, true);
    } else {
        // No clock for the special kinds: Start stays usable and gives a new paper.
        fillSpecial();
        // Unlike fillSpecial, this sets a single space rather than an empty prompt for kind 17.
        prompt_ = kind_ == 16 ? "x =" : " ";
        boxesEnabled_[index(Grid::Three)] = true;
    }
    stopEnabled_ = true;
    // The run is named by content(), for example the kind's caption followed by " 50以内" for range
    // 50.
    recorder_.begin(content());
}

std::string ExamRoom::content() const
{
    return std::string(examKind(kind_).caption) + " " + decimal(range_) + "以内";
}

void ExamRoom::notePaperRow(const PaperRow& row, bool right)
{
    recorder_.mark(right, shownProblem(row.problem, kind_), std::string(withoutMark(row.answer)),
                   decimal(expectedValue(row.problem)));
}

void ExamRoom::closeUnmarked(records::RunEnd end)
{
    // Answers typed so far are noted before the run closes. noteTypedAnswers returns at once when
    // no run is open.
    noteTypedAnswers();
    if (end == records::RunEnd::Left)
        recorder_.leave();
    else
        recorder_.stop();
}

void ExamRoom::noteTypedAnswers()
{
    if (!recorder_.open())
        return;
    for (const PaperRow& row : rowsOf(grid()))
        if (!withoutMark(row.answer).empty())
            notePaperRow(row, isRight(row));
}

bool ExamRoom::tick()
{
    if (!clockRunning_)
        return false;
    // digits_ holds mm:ss as four digits. Each carry is tested in turn, so 09:59 becomes 10:00
    // within a single tick.
    auto& [minutesTens, minutes, secondsTens, seconds] = digits_;
    if (++seconds == 10) {
        seconds = 0;
        ++secondsTens;
    }
    if (secondsTens == 6) {
        secondsTens = 0;
        ++minutes;
    }
    if (minutes == 10) {
        minutes = 0;
        ++minutesTens;
    }
    // phase_ cycles 1, 2, 3, 4. The pose turns to A on 2 and to B on 3, so it changes every two
    // ticks.
    phase_ = phase_ % 4 + 1;
    if (phase_ == 2)
        pose_ = Pose::A;
    else if (phase_ == 3)
        pose_ = Pose::B;
    // At the 10- or 30-minute limit the paper is handed in. handIn stops the clock through toIdle,
    // so later ticks return false at once.
    if (minutesTens * 10 + minutes >= limitMinutes()) {
        handIn();
        return true;
    }
    return false;
}

bool ExamRoom::isRight(const PaperRow& row) const
{
    const auto given = typedValue(row.answer);
    // An answer with no readable value counts as wrong.
    return given && *given == expectedValue(row.problem);
}

void ExamRoom::handIn()
{
    if (!handInEnabled_)
        return;
    // A paper still being placed is completed first, so marking sees whole problems.
    finishPlacement();
    // Scoring starts at 100 and takes 5 points per wrong row on grid one (20 rows) or 10 per wrong
    // row elsewhere (10 rows), so a wholly wrong paper reaches 0; the max below keeps the score
    // from going negative.
    score_ = 100;
    const int penalty = grid() == Grid::One ? 5 : 10;
    for (PaperRow& row : rowsOf(grid())) {
        // The typed part is taken before the new mark is prefixed, so a paper that was marked
        // earlier does not get two marks.
        const std::string typed(withoutMark(row.answer));
        const bool right = isRight(row);
        notePaperRow(row, right);
        if (right) {
            row.answer = std::string(kRightMark) + typed;
            row.colour = RowColour::Green;
        } else {
            row.answer = std::string(kWrongMark) + typed;
            row.colour = RowColour::Red;
            score_ -= penalty;
        }
    }
    score_ = std::max(score_, 0);
    toIdle();
    // The rows are copied after marking, so the review sees the marks and colours. handIns_ rises
    // only here, which lets the window tell that a hand-in really happened.
    marked_ = MarkedPaper{kind_, score_, rowsOf(grid())};
    ++handIns_;
    recorder_.finish(score_, evaluate(score_).stars);
}

void ExamRoom::toIdle()
{
    kindSelectorsEnabled_ = true;
    panelButtonsEnabled_ = true;
    specialButtonEnabled_ = true;
    handInEnabled_ = false;
    stopEnabled_ = false;
    clockRunning_ = false;
    markersRunning_ = false;
    selectorsVisible_ = true;
    startEnabled_ = true;
}

void ExamRoom::stop()
{
    if (!stopEnabled_)
        return;
    closeUnmarked(records::RunEnd::Stopped);
    toIdle();
    // Only the current grid's boxes are disabled, because toIdle leaves boxesEnabled_ alone.
    boxesEnabled_[index(grid())] = false;
}

void ExamRoom::leave()
{
    closeUnmarked(records::RunEnd::Left);
}

void ExamRoom::check()
{
    // check never colours grid three.
    if (grid() == Grid::Three)
        return;
    for (PaperRow& row : rowsOf(grid()))
        row.colour = isRight(row) ? RowColour::Green : RowColour::Red;
}

void ExamRoom::clear()
{
    for (Grid g : {Grid::One, Grid::Two, Grid::Three})
        paintBlack(g, true);
}

void ExamRoom::setAnswer(Grid grid, int row, std::string text)
{
    auto& rows = rowsOf(grid);
    // Rows outside the grid are ignored.
    if (row >= 0 && row < static_cast<int>(rows.size()))
        rows[static_cast<std::size_t>(row)].answer = std::move(text);
}

} // namespace kalvora::exam
