// What the exam room's controls do: each forwards to the room and shows the result.
#include "core/texts.h"
#include "exam/exam_art.h"
#include "exam_room_window.h"
#include "exam_sheet.h"
#include "review_window.h"
#include "ui/answer_box.h"
#include "ui/controls.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QLabel>

namespace kalvora {

using exam::Grid;
using ui::setUsable;

namespace {

// Gives a grid's position in grids_, matching the room's own indexing: grid One is 0.
constexpr std::size_t slot(Grid grid)
{
    return static_cast<std::size_t>(grid) - 1;
}

void setText(QLabel* label, const QString& text)
{
    // The text is set only when it differs, so the frequent refreshes leave unchanged labels
    // alone.
    if (label->text() != text)
        label->setText(text);
}

} // namespace

void mnkc::chooseKind(int kind)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    room_.chooseKind(kind);
    refresh();
}

void mnkc::start()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    room_.start();
    refresh();
    focusBox(room_.grid(), 0);
}

void mnkc::handIn()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // Comparing the count before and after tells whether the room really marked the paper, since
    // handIn returns quietly when it is disabled.
    const int before = room_.handIns();
    room_.handIn();
    refresh();
    if (room_.handIns() != before)
        afterHandIn();
}

void mnkc::afterHandIn()
{
    // The review opens on top of the exam room, which stays open behind it.
    ui::FormWindow* window = ui::Navigator::instance().open("hd", this, ui::Opener::Stays);
    // If the window that opens is not an hd, nothing is presented.
    if (auto* review = dynamic_cast<hd*>(window))
        review->present(room_.markedPaper());
}

void mnkc::clearPaper()
{
    room_.clear();
    refresh();
    // Focus goes to the first box of grid one, or else grid two, whichever is shown and enabled.
    // Grid three is not tried.
    for (Grid grid : {Grid::One, Grid::Two}) {
        ui::AnswerBox* box = grids_[slot(grid)].rows.front().box;
        if (box->isVisibleTo(this) && box->isEnabled()) {
            box->setFocus();
            return;
        }
    }
}

void mnkc::leave()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    room_.leave();
    // Both timers stop before the main menu shows, so no tick reaches the room after its run has
    // closed.
    clockTimer_.stop();
    placementTimer_.stop();
    if (ui::FormWindow* review = ui::Navigator::instance().find("hd"))
        review->close();
    ui::Navigator::instance().showMainMenu(this);
}

void mnkc::onClockTick()
{
    // A hand-in at the time limit opens the review the same way the hand-in button does.
    const bool handedIn = room_.tick();
    refresh();
    if (handedIn)
        afterHandIn();
}

void mnkc::onPlacementTick()
{
    room_.placementTick();
    // Each 5 ms tick redraws only the grid being filled. refreshTimers stops the placement timer
    // once placing() turns false.
    refreshGrid(exam::gridOf(room_.kind()));
    refreshTimers();
}

void mnkc::focusBox(Grid grid, int row)
{
    const auto& rows = grids_[slot(grid)].rows;
    // Rows out of range and disabled boxes are ignored.
    if (row >= 0 && row < static_cast<int>(rows.size()) &&
        rows[static_cast<std::size_t>(row)].box->isEnabled())
        rows[static_cast<std::size_t>(row)].box->setFocus();
}

void mnkc::nextBox(Grid grid, int row)
{
    // Enter moves on within the grid and wraps from the last box to the first.
    const int count = static_cast<int>(grids_[slot(grid)].rows.size());
    // With ten rows, Enter in row 9 moves focus to row 0.
    focusBox(grid, (row + 1) % count);
}

void mnkc::refresh()
{
    const exam::Panel panel = room_.panel();
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        // Panel values share their indices with panels_ and grids_, so only the chosen panel and
        // its grid sheet are shown.
        const bool shown = static_cast<int>(panel) == static_cast<int>(i);
        panels_[i]->setVisible(shown);
        grids_[i].sheet->setVisible(shown);
    }
    for (Grid grid : {Grid::One, Grid::Two, Grid::Three})
        refreshGrid(grid);

    for (const Selector& s : kindSelectors_)
        ui::setUsable(s.button, s.value >= 16 || room_.kindSelectorsEnabled());
    for (const auto& list : {rangeSelectors_, timeSelectors_})
        for (const Selector& s : list)
            s.button->setVisible(room_.selectorsVisible());
    // While an exam runs, the running note takes the selectors' place and shows the chosen range
    // and time limit.
    runningNote_->setVisible(!room_.selectorsVisible());
    runningNote_->setText(QStringLiteral("⏱\n考试进行中\n\n范围 %1以内\n时间 %2分钟\n\n加油！")
                              .arg(room_.range())
                              .arg(room_.limitMinutes()));
    ui::setUsable(commonButton_, room_.panelButtonsEnabled());
    ui::setUsable(extendedButton_, room_.panelButtonsEnabled());
    ui::setUsable(specialButton_, room_.specialPanelButtonEnabled());
    ui::setUsable(startButton_, room_.startEnabled());
    ui::setUsable(handInButton_, room_.handInEnabled());
    ui::setUsable(stopButton_, room_.stopEnabled());

    refreshMarkers();
    refreshClock();
    refreshTimers();
}

void mnkc::refreshGrid(Grid grid)
{
    GridWidgets& widgets = grids_[slot(grid)];
    const auto& rows = room_.rows(grid);
    const bool enabled = room_.boxesEnabled(grid);
    for (std::size_t i = 0; i < widgets.rows.size() && i < rows.size(); ++i) {
        RowWidgets& w = widgets.rows[i];
        const exam::PaperRow& row = rows[i];
        const auto& numbers = row.problem.numbers;
        const auto& signs = row.problem.signs;
        if (grid == Grid::One && numbers.size() == 2 && signs.size() == 1) {
            setText(w.labels[0], QString::number(numbers[0]));
            setText(w.labels[1], QString::fromStdString(signs[0]));
            setText(w.labels[2], QString::number(numbers[1]));
            setText(w.labels[3], QStringLiteral("="));
        } else if (grid == Grid::Two && numbers.size() == 3 && signs.size() == 2) {
            setText(w.labels[1], QString::number(numbers[0]));
            setText(w.labels[2], QString::fromStdString(signs[0]));
            setText(w.labels[3], QString::number(numbers[1]));
            setText(w.labels[4], QString::fromStdString(signs[1]));
            setText(w.labels[5], QString::number(numbers[2]));
            setText(w.labels[6], QStringLiteral("="));
        } else if (grid == Grid::Three) {
            setText(w.labels[1], QString::fromStdString(row.problem.text));
            setText(w.prompt, QString::fromStdString(room_.prompt()));
            setText(w.hiddenAnswer, QString::number(row.problem.answer));
        }
        // The row number of grids 2 and 3 and the grid-3 prompt keep their colour.
        const std::size_t first = grid == Grid::One ? 0 : 1;
        for (std::size_t c = first; c < w.labels.size(); ++c)
            exam::paintText(w.labels[c], row.colour);
        exam::paintText(w.box, row.colour);
        // The box keeps the typed number; the paper's mark shows as the drawn mark beside it.
        const QString answer = QString::fromStdString(std::string(exam::withoutMark(row.answer)));
        if (w.box->text() != answer)
            w.box->setText(answer);
        // The verdict drawn beside the box follows the mark stored at the start of the answer: no
        // mark hides it, and any mark other than Right draws Wrong.
        const exam::AnswerMark mark = exam::markOf(row.answer);
        using Look = ui::AnswerVerdict::Look;
        w.verdict.show(mark == exam::AnswerMark::None    ? Look::Hidden
                       : mark == exam::AnswerMark::Right ? Look::Right
                                                         : Look::Wrong);
        // Each box follows the room's per-grid enabled flag, so every row of a grid is enabled or
        // disabled together.
        w.box->setEnabled(enabled);
    }
}

void mnkc::refreshMarkers()
{
    // Two markers frame the chosen selector: one ends at its left edge, one starts at its right.
    auto frame = [](const std::array<QLabel*, 2>& markers, QWidget* chosen, bool running, bool shown) {
        // A null chosen widget hides both markers.
        shown = shown && chosen;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            markers[i]->setVisible(shown);
            markers[i]->setPixmap(art::selectionMarker(i == 0, running, markers[i]->size()));
        }
        if (!shown)
            return;
        // The chosen widget's top-left corner is mapped into window coordinates, where the markers
        // live, so a selector nested in a kind panel is still framed at its real place.
        const QRect place(chosen->mapTo(chosen->window(), QPoint(0, 0)), chosen->size());
        markers[0]->move(place.left() - markers[0]->width(), place.top());
        // QRect::right() is left + width - 1, hence the + 1 to start just past the selector's
        // edge.
        markers[1]->move(place.right() + 1, place.top());
        for (QLabel* marker : markers)
            marker->raise();
    };
    auto find = [](const std::vector<Selector>& list, int value) -> QWidget* {
        for (const Selector& s : list)
            if (s.value == value)
                return s.button;
        return nullptr;
    };
    QWidget* kind = find(kindSelectors_, room_.kind());
    // The kind marker shows only when the chosen kind's button is on the panel now visible.
    const bool kindShown = kind && kind->parentWidget() == panels_[static_cast<std::size_t>(room_.panel())];
    frame(kindMarkers_, kind, false, kindShown);
    // The kind markers never use the running look; the range and time markers do while an exam
    // runs.
    frame(rangeMarkers_, find(rangeSelectors_, room_.range()), room_.markersRunning(), true);
    frame(timeMarkers_, find(timeSelectors_, room_.timeSetting()), room_.markersRunning(), true);
}

void mnkc::refreshClock()
{
    const auto& digits = room_.clockDigits();
    // The digit indices 0-3 run from minutes tens to seconds units, in the same order as the
    // room's digits.
    for (std::size_t i = 0; i < clockDigits_.size(); ++i)
        clockDigits_[i]->setPixmap(art::digit(digits[i], art::DigitSize::Small));
    const bool poseA = room_.pose() == exam::Pose::A;
    for (std::size_t i = 0; i < figures_.size(); ++i)
        figures_[i]->setPixmap(art::invigilator(static_cast<int>(i), poseA, figures_[i]->width()));
}

void mnkc::refreshTimers()
{
    // Timers are started or stopped only on a change, since calling start on an active QTimer
    // restarts its interval.
    if (room_.clockRunning() != clockTimer_.isActive())
        room_.clockRunning() ? clockTimer_.start() : clockTimer_.stop();
    if (room_.placing() != placementTimer_.isActive())
        room_.placing() ? placementTimer_.start() : placementTimer_.stop();
}

} // namespace kalvora
