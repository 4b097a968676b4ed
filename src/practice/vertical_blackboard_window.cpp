/*
 * UUJS ties the blackboard widgets to a practice::VerticalBlackboard model. Each slot calls one
 * model method, starts or stops the one-second clock timer as needed, and then calls refresh().
 * refresh() rewrites every widget from the model's state, so widgets keep no state of their own.
 * The timer starts in start() and stops in handIn() or when the fiftieth answer ends the sheet.
 * The destructor, leaveFromDesktop() and the leave button each call board_->leave(), so a sheet
 * under way is recorded however the window goes.
 */
#include "vertical_blackboard_window.h"

#include "practice/sheet_art.h"
#include "practice/sheet_controls.h"
#include "records/score_log.h"

#include "core/texts.h"
#include "ui/answer_box.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/picture_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace kalvora {

using practice::BoardDifficulty;
using practice::MarkerState;
using practice::shown;
using ui::px;

namespace {

// Each x is 290 twips left of its difficulty button (1170 − 880 and 2970 − 2680), so the star sits
// just before the chosen button; only its x changes, and y stays where buildChoices put it.
constexpr int kSimpleMarkerX = 880; // twips: where the difficulty marker stands for simple and hard
constexpr int kHardMarkerX = 2680;

// Right and Wrong map to their own looks; Unanswered, and any value outside the switch, falls
// through to the unanswered look.
art::MarkerLook markerLook(MarkerState state)
{
    switch (state) {
    case MarkerState::Right:
        return art::MarkerLook::Right;
    case MarkerState::Wrong:
        return art::MarkerLook::Wrong;
    case MarkerState::Unanswered:
        break;
    }
    return art::MarkerLook::Unanswered;
}

} // namespace

// random_ is declared before board_ in the class, so it is already constructed when the board
// takes a reference to it.
UUJS::UUJS(const Clock& clock)
    : FormWindow(QStringLiteral("UUJS"), 12000, 8400),
      board_(std::make_unique<practice::VerticalBlackboard>(random_, clock))
{
    setWindowTitle(shown(practice::VerticalBlackboard::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Lilac,
        .title = shown(practice::VerticalBlackboard::kTitle),
        .motto = QStringLiteral("数位对齐，一题一题算仔细"),
        .panels = {ui::twipsRect(180, 1050, 3780, 5040), ui::twipsRect(8130, 1050, 3690, 5040),
                   ui::twipsRect(180, 6180, 11640, 1050), ui::twipsRect(180, 7320, 10140, 930)},
        .decorations = QStringLiteral("🧮 ✏️"),
        .bannerHeight = 54,
    }));
    // Each build step stores widget pointers that refresh() reads, so refresh() at the end must
    // come after all five.
    buildChoices();
    buildBoard();
    buildStatistics();
    buildMarkers();
    buildSavePanel();

    // The timer is only created here; start() runs it and handIn() or the last answer stops it, so
    // clockTick fires only during a sheet.
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("Timer1"));
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &UUJS::clockTick);
    refresh();
}

// The destructor also calls leave(), so this runs even after the leave button or leaveFromDesktop
// has already called it.
UUJS::~UUJS()
{
    // However the window went, a sheet under way goes into the practice record.
    board_->leave();
}

// The board is told first, so the sheet is recorded before the base class handles the desktop
// leave.
void UUJS::leaveFromDesktop()
{
    board_->leave();
    FormWindow::leaveFromDesktop();
}

// The board starts before the timer, so the first tick finds a running sheet. Focus is set last
// because refresh() is what enables the answer box, and a disabled box cannot take focus.
void UUJS::start()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    board_->start();
    clockTimer_->start();
    answer_->clear();
    refresh();
    answer_->setFocus();
}

void UUJS::clockTick()
{
    board_->clockTick();
    refresh();
}

void UUJS::handIn()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    board_->handIn();
    clockTimer_->stop();
    refresh();
}

// Enter presses while no sheet runs are dropped. running() is checked again after the answer: if
// it is now false, that answer was the last one and ended the sheet.
void UUJS::enter()
{
    if (!board_->running())
        return;
    board_->enter(answer_->text().toStdString());
    answer_->clear();
    if (!board_->running()) {
        // The fiftieth answer hands the sheet in.
        ui::PlaySoundEffect(ui::Sound::Click);
        clockTimer_->stop();
    }
    refresh();
}

// Returns at once while the model forbids saving, so neither save button can write twice. A failed
// save that names a file shows a message. An outcome with an empty file means there was nothing to
// save; the status line already says so.
void UUJS::save()
{
    if (!board_->canSave())
        return;
    const auto outcome = board_->save();
    refresh();
    if (!outcome.saved && !outcome.file.empty()) // no file: there was nothing to save
        ui::Messages::info(this, shown(records::notSavedMessage(outcome.file)));
}

// Multiplication is chosen before start() while the board is still idle. Fourteen answers are
// entered, each followed by five ticks (70 in all). Only the seventh answer (i == 6) is off by
// one, so exactly one is wrong. The "1" left in the box shows an answer being typed.
void UUJS::prepareForSnapshot()
{
    // A sheet in its second minute, a few answers given and one of them wrong.
    board_->chooseOperation(practice::BoardOperation::Multiplication);
    board_->start();
    for (int i = 0; i < 14; ++i) {
        board_->enter(decimal(board_->problem().expected + (i == 6 ? 1 : 0)));
        board_->clockTick();
        board_->clockTick();
        board_->clockTick();
        board_->clockTick();
        board_->clockTick();
    }
    answer_->setText(QStringLiteral("1"));
    refresh();
}

// The whole window is rebuilt from the model on every call, including each clock tick. Choices are
// usable only while idle; hand-in is usable only while running.
void UUJS::refresh()
{
    const practice::VerticalBlackboard& b = *board_;
    const bool idle = !b.running();
    for (std::size_t i = 0; i < operationSpots_.size(); ++i)
        ui::setUsable(operationSpots_[i], idle);
    for (ui::PictureButton* spot : rangeSpots_)
        ui::setUsable(spot, idle);
    ui::setUsable(startButton_, idle);
    ui::setUsable(handInButton_, b.running());

    // Operation values run 1 to 4, so subtracting 1 gives the index buildChoices used for
    // operationSpots_.
    const QRect operation = operationSpots_[static_cast<std::size_t>(b.operation()) - 1]->geometry();
    ui::pointAt(operationMarker_, operation);
    difficultyMarker_->move(px(b.difficulty() == BoardDifficulty::Simple ? kSimpleMarkerX : kHardMarkerX),
                            difficultyMarker_->y());
    const QRect range = rangeSpots_[static_cast<std::size_t>(b.rangeSpot())]->geometry();
    ui::pointAt(rangeMarker_, range);

    const practice::BoardProblem& p = b.problem();
    // The caption counts from 1 (index 0 shows "第1题") and is blank while no sheet runs.
    problemCaption_->setText(b.running() ? QStringLiteral("第%1题").arg(b.index() + 1) : QString());
    topNumber_->setText(QString::number(p.top));
    sign_->setText(shown(practice::boardSign(p.operation)));
    secondNumber_->setText(QString::number(p.second));
    answer_->setEnabled(b.running());

    startTime_->setText(shown(b.startTime()));
    elapsed_->setText(shown(b.elapsedText()) + QStringLiteral("秒"));
    done_->setText(QString::number(b.done()));
    right_->setText(QString::number(b.right()));
    wrong_->setText(QString::number(b.wrong()));
    rate_->setText(shown(b.rate()));
    saveable_->setText(shown(b.saveableText()));
    sheetScore_->setText(QString::number(b.sheetScore()));
    totalScore_->setText(QString::number(b.total()));
    horizontalText_->setText(shown(practice::horizontalForm(p)));
    ui::setUsable(horizontal_, b.horizontalEnabled());

    // All fifty marker pictures and tips are repainted on each call, so a hover or an answer shows
    // at the next refresh.
    for (int i = 0; i < practice::kBoardProblems; ++i) {
        const practice::Marker& m = b.marker(i);
        QLabel* marker = markers_[static_cast<std::size_t>(i)];
        marker->setPixmap(art::problemMarker(i + 1, markerLook(m.state), marker->width()));
        marker->setToolTip(shown(m.tip));
    }
    status_->setText(shown(b.status()));

    savePanel_->setVisible(b.savePanelShown());
    if (b.savePanelShown())
        savePanel_->raise();
    const QString report = shown(b.report());
    // The report is compared with its carriage returns stripped. The view is replaced only when
    // the text really changed, so a refresh on each tick does not reset the document the child is
    // reading.
    if (reportView_->toPlainText() != QString(report).remove(QLatin1Char('\r')))
        reportView_->setPlainText(report);
    ui::setUsable(saveButton_, b.canSave());
}

} // namespace kalvora
