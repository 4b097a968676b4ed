/*
 * Form1 is the standard practice window. It owns the score log and a StandardDrill that holds the
 * practice state, and keeps only the widgets and timers itself. Button handlers and key events
 * call into the drill and then refresh, which copies each shown value from the drill into the
 * widgets. A one-second run timer starts with a run, feeds the drill's tick and stops once the
 * drill is no longer running. A separate clock timer runs for the window's whole life. The range
 * picker panel leads back into refresh through its changed signal.
 */
#include "standard_practice_window.h"

#include "standard_practice_panels.h"

#include "core/profiles.h"
#include "practice/cheer_sound.h"
#include "practice/practice_art.h"
#include "records/past_records_window.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

namespace kalvora {

using practice::Mode;
using practice::OperationSet;
using ui::px;
using ui::twipsRect;

namespace {

constexpr int kRowTop = 2210;
constexpr int kRowHeight = 615;
constexpr std::array<int, 5> kRowLefts = {960, 3510, 5100, 7650, 9360};
constexpr std::array<int, 5> kRowWidths = {1935, 1200, 1935, 1200, 1935};
constexpr int kRowPixels = 30;
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// fromStdString reads the bytes as UTF-8, and every drill text shown on screen passes through
// here.
QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

QRect Form1::problemPanel()
{
    return twipsRect(840, 2120, 10560, 780);
}

// random_, log_ and drill_ are declared in this order, so the references the drill keeps to the
// generator and the log point at members that are already built. Reordering those declarations
// would hand the drill unbuilt objects.
Form1::Form1()
    : FormWindow(QStringLiteral("Form1"), kFormWidthTwips, kFormHeightTwips),
      log_(std::make_shared<records::ScoreLog>(records::ScoreLog::defaultFile())),
      drill_(std::make_unique<practice::StandardDrill>(random_, SystemClock::instance(), *log_))
{
    setWindowTitle(ui::fromUtf8(practice::StandardDrill::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(practice::StandardDrill::kTitle),
        .motto = QStringLiteral("认真计算，五分钟里看谁得星多"),
        .panels = {problemPanel(), twipsRect(200, 3700, 2760, 4000), twipsRect(3000, 3700, 2100, 4000),
                   twipsRect(5200, 3700, 3100, 4000), twipsRect(8400, 3700, 3400, 4000),
                   twipsRect(200, 7790, 8100, 1240)},
        .decorations = QStringLiteral("✏️ ⭐"),
        .bannerHeight = 60,
    }));

    label("clockIcon", twipsRect(3600, 1230, 330, 330), 12)
        ->setPixmap(art::emoji(QStringLiteral("🕒"), px(330)));
    clockLabel_ = label("clockText", twipsRect(3960, 1230, 3300, 330), 14);
    label("scoreIcon", twipsRect(7230, 1230, 330, 330), 12)
        ->setPixmap(art::emoji(QStringLiteral("⭐"), px(330)));
    scoreLabel_ = label("score", twipsRect(7590, 1230, 1200, 330), 17, true);
    label("wrongIcon", twipsRect(9360, 1230, 330, 330), 12)
        ->setPixmap(art::emoji(QStringLiteral("❌"), px(330)));
    wrongLabel_ = label("wrongCount", twipsRect(9720, 1230, 1200, 330), 17, true);
    // The status row stands clear of the problem panel under it.
    label("setCaption", twipsRect(600, 1740, 1680, 300), 14)->setText(QStringLiteral("已选择内容："));
    setLabel_ = label("operationSet", twipsRect(2280, 1725, 1100, 330), 14, true);
    modeLabel_ = label("modeText", twipsRect(3405, 1740, 2100, 300), 14, true);
    rangeLabel_ = label("rangeText", twipsRect(8700, 1740, 3000, 300), 14, true);
    // The verdict on the last answer in its own band under the problem row, as large as the row.
    verdict_.emplace(this, QStringLiteral("answerMark"), twipsRect(960, 2990, 600, 600),
                     QStringLiteral("rightAnswer"), twipsRect(1680, 2960, 9600, 660), kRowPixels,
                     Qt::AlignLeft | Qt::AlignVCenter);

    // Five row slots, left to right, sized from the kRowLefts and kRowWidths tables. During a run
    // the answer box covers one of them.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i] = label(QStringLiteral("rowSlot%1").arg(i + 1).toLatin1().constData(),
                          twipsRect(kRowLefts[i], kRowTop, kRowWidths[i], kRowHeight), kRowPixels, true);
        slots_[i]->setAlignment(Qt::AlignCenter);
    }
    answer_ = new ui::AnswerBox(QStringLiteral("Text1"), this);
    ui::styleAnswerBox(answer_, kTheme);
    answer_->installEventFilter(this);
    // textEdited fires only on user edits, not on setText, so when refresh writes the drill's
    // typed text back into the box it does not echo into setTyped.
    connect(answer_, &QLineEdit::textEdited, this,
            [this](const QString& text) { drill_->setTyped(text.toStdString()); });
    connect(answer_, &ui::AnswerBox::entered, this, &Form1::submit);

    ui::readAloudButton(this, twipsRect(840, 1150, 1560, 520), art::Theme::Sky,
                        [this] { return QString::fromStdString(practice::askedLine(drill_->problem())); });

    buildChoices();
    buildKeypad();
    buildRunPanel();
    buildBottom();
    // The child's school term picks where the choices start; any other can still be chosen.
    if (const auto start = Profiles::startFor("Form1"))
        drill_->startFrom(*start);

    // The picker and the chart are created after the controls, so they stack above them, with the
    // chart above the picker. refresh comes last, once the widgets above exist.
    picker_ = new RangePickerPanel(*drill_, this);
    connect(picker_, &RangePickerPanel::changed, this, &Form1::refresh);
    chart_ = new ScoreChartPanel(*drill_, this);
    chart_->hide();

    // The run timer is only created here; start begins it.
    runTimer_ = new QTimer(this);
    runTimer_->setObjectName(QStringLiteral("runTimer"));
    runTimer_->setInterval(1000);
    connect(runTimer_, &QTimer::timeout, this, &Form1::runTick);
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("clockTimer"));
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &Form1::clockTick);
    clockTimer_->start();
    refresh();
}

Form1::~Form1()
{
    // However the window went, a run under way goes into the practice record.
    drill_->leaveRun();
}

void Form1::clickSound() const
{
    if (drill_->soundOn())
        ui::PlaySoundEffect(ui::Sound::Click);
}

void Form1::chooseRange(int spot, bool withSound)
{
    if (withSound)
        clickSound();
    drill_->chooseRange(spot);
    refresh();
}

void Form1::start()
{
    clickSound();
    drill_->start();
    runTimer_->start();
    refresh();
    answer_->setFocus();
}

// The timer stops first, so no tick reaches the drill after the run is stopped.
void Form1::stop()
{
    clickSound();
    runTimer_->stop();
    finish(drill_->stop());
}

void Form1::runTick()
{
    // A tick can end the run when the time is up; finish then stops the timer.
    finish(drill_->tick());
}

void Form1::prepareForSnapshot()
{
    // A run in its second minute, a few answers given.
    drill_->start();
    // Twelve answers: for i = 4 and 9 the answer plus one is typed, so ten are right and two
    // wrong. Then 75 ticks put the run in its second minute, and one digit is left typed.
    for (int i = 0; i < 12; ++i) {
        drill_->setTyped(std::to_string(drill_->problem().answer + (i % 5 == 4 ? 1 : 0)));
        drill_->submit();
    }
    for (int second = 0; second < 75; ++second)
        drill_->tick();
    drill_->typeDigit('1');
    refresh();
}

void Form1::clockTick()
{
    clockLabel_->setText(utf8(drill_->clockText()));
}

// Called after stop and after every tick, whether or not the run ended. refresh comes before the
// rest advice, so the window already shows the ended run behind the message.
void Form1::finish(const std::optional<practice::RunEnd>& end)
{
    if (!drill_->running())
        runTimer_->stop();
    refresh();
    if (end && end->restAdvice)
        ui::Messages::info(this,
                           QString::fromUtf8(practice::kRestAdvice.data(), practice::kRestAdvice.size()));
}

void Form1::submit()
{
    // Enter outside a run does nothing.
    if (!drill_->running())
        return;
    practice::playCheer(drill_->submit());
    refresh();
    answer_->setFocus();
}

void Form1::save(bool paper)
{
    clickSound();
    // true saves the paper and false the wrong problems; either failure reports the file that the
    // outcome names.
    const practice::SaveOutcome outcome = paper ? drill_->savePaper() : drill_->saveWrongProblems();
    refresh();
    if (!outcome.saved)
        ui::Messages::info(this, utf8(records::notSavedMessage(outcome.file)));
}

void Form1::openRecords()
{
    clickSound();
    // If the navigator returns nothing, or something that is not a Form3, the log is not handed
    // over.
    if (auto* viewer = qobject_cast<Form3*>(ui::Navigator::instance().open("Form3", this)))
        viewer->showLog(log_);
}

void Form1::leave(bool withSound)
{
    if (withSound)
        clickSound();
    // The timer stops before the drill leaves, so no tick lands while leaving. The main menu opens
    // even when the log was not saved.
    runTimer_->stop();
    if (!drill_->leave())
        ui::Messages::info(this, utf8(records::notSavedMessage(log_->file())));
    ui::Navigator::instance().showMainMenu(this);
}

void Form1::animateKey(int key, bool down)
{
    // Only keys registered through rememberKey have a button to animate.
    const auto it = keyPictures_.find(key);
    if (it == keyPictures_.end())
        return;
    const KeyPictures& pictures = it->second;
    // While the key is held the on-screen button shows only its pressed picture.
    pictures.button->setPictures(down ? pictures.pressed : pictures.normal, pictures.pressed);
}

void Form1::rememberKey(int key, ui::PictureButton* onScreen, art::ButtonLook look)
{
    look.size = onScreen->size();
    // Both pictures are drawn once at the button's own size, so a key press only swaps ready
    // pixmaps.
    keyPictures_[key] = {onScreen, art::button(look, false), art::button(look, true)};
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == answer_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const bool down = event->type() == QEvent::KeyPress;
        int key = keyEvent->key();
        // Only digits carrying the keypad modifier count; top-row digits are typed without
        // animating a button.
        const bool keypadDigit =
            key >= Qt::Key_0 && key <= Qt::Key_9 && (keyEvent->modifiers() & Qt::KeypadModifier);
        // Return and keypad Enter both animate the one button stored under Key_Enter.
        if (key == Qt::Key_Return)
            key = Qt::Key_Enter;
        if (keypadDigit || key == Qt::Key_Enter || key == Qt::Key_Backspace || key == Qt::Key_Delete)
            animateKey(key, down);
        // Delete is consumed on both press and release, so the line edit never sees it and the
        // drill's clearAnswer is its only effect.
        if (key == Qt::Key_Delete) {
            drill_->clearAnswer();
            refresh();
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void Form1::refresh()
{
    const practice::StandardDrill& d = *drill_;
    clockTick();
    scoreLabel_->setText(QString::number(d.shownScore()));
    wrongLabel_->setText(QString::number(d.wrongCount()));
    setLabel_->setText(utf8(d.setText()));
    modeLabel_->setText(utf8(d.modeText()));
    rangeLabel_->setText(utf8(d.rangeText()));
    statusLabel_->setText(utf8(d.status()));

    const std::array<std::string, 5> row = d.row();
    // answerSlot names which of the five slots holds the unknown. During a run that slot's label
    // hides and the answer box takes its place.
    const int boxSlot = practice::answerSlot(d.problem().layout);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i]->setText(utf8(row[i]));
        slots_[i]->setVisible(!(d.running() && static_cast<int>(i) == boxSlot));
    }
    answer_->setGeometry(slots_[static_cast<std::size_t>(boxSlot)]->geometry());
    // The box is written only when its text differs, because setText moves the user's cursor.
    if (answer_->text().toStdString() != d.typed())
        answer_->setText(utf8(d.typed()));
    answer_->setVisible(d.running());
    // The answer marked last shows above the row and in the box's frame, with or without sound.
    const auto& marked = d.running() ? d.lastAnswer() : std::nullopt;
    using Look = ui::AnswerVerdict::Look;
    if (marked) {
        QString solved;
        // Fills the marked problem's row with its right answer and joins the five slot texts into
        // one line.
        for (const std::string& slot : practice::rowTexts(marked->problem, decimal(marked->problem.answer)))
            solved += utf8(slot);
        verdict_->show(marked->right ? Look::Right : Look::Wrong,
                       (marked->right ? QStringLiteral("对了：") : QStringLiteral("应是：")) + solved);
    } else {
        verdict_->show(Look::Hidden);
    }
    ui::styleAnswerBox(answer_, kTheme,
                       !marked ? ui::AnswerFrame::Plain
                               : (marked->right ? ui::AnswerFrame::Right : ui::AnswerFrame::Wrong));

    for (ui::PictureButton* control : runControls_)
        ui::setUsable(control, d.running());
    ui::setUsable(startButton_, !d.running());
    ui::setUsable(stopButton_, d.running());

    const int lampSize = runningLights_[0]->width();
    for (int i = 0; i < practice::kRunningLights; ++i)
        runningLights_[static_cast<std::size_t>(i)]->setPixmap(
            art::lamp(lampSize, i == d.redLight() ? kRed : kGreen));
    const int minuteSize = minuteLights_[0]->width();
    for (int i = 0; i < practice::kMinuteLights; ++i)
        minuteLights_[static_cast<std::size_t>(i)]->setPixmap(
            art::lamp(minuteSize, i < d.redMinuteLights() ? kRed : kGreen));
    for (int k = 0; k < practice::kStars; ++k)
        stars_[static_cast<std::size_t>(k)]->setVisible(d.starShown(k));
    for (int i = 0; i < practice::kRunSlots; ++i)
        runScoreLabels_[static_cast<std::size_t>(i)]->setText(
            QString::number(d.runScores()[static_cast<std::size_t>(i)]));
    // Adds only the entries past those already listed, so results is treated as a list that only
    // grows.
    while (results_->count() < static_cast<int>(d.results().size()))
        results_->addItem(utf8(d.results()[static_cast<std::size_t>(results_->count())]));
    if (shownPaper_ != d.paper()) {
        shownPaper_ = d.paper();
        paperView_->setPlainText(utf8(shownPaper_));
        // The newest answer is at the end; moving the cursor there lays the text out, so the
        // scroll bar knows the new end before it is scrolled to.
        paperView_->moveCursor(QTextCursor::End);
        paperView_->ensureCursorVisible();
        paperView_->verticalScrollBar()->setValue(paperView_->verticalScrollBar()->maximum());
    }

    // rangeSpot indexes rangeSpots_, whose last entry is the custom-range opener; an arrow points
    // at the chosen spot from each side.
    const QRect range = rangeSpots_[static_cast<std::size_t>(d.rangeSpot())];
    ui::pointAt(rangeArrows_[0], range, ui::PointerSide::Left);
    ui::pointAt(rangeArrows_[1], range, ui::PointerSide::Right);
    // Calculation mode points at the first mode spot, and every other mode at the second.
    const QRect mode = modeSpots_[d.mode() == Mode::Calculation ? 0 : 1];
    ui::pointAt(modeArrows_[0], mode, ui::PointerSide::Left);
    ui::pointAt(modeArrows_[1], mode, ui::PointerSide::Right);
    soundIndicator_->move(px(d.soundOn() ? kSoundOnX : kSoundOffX), soundIndicator_->y());

    // raise keeps the open picker above any sibling created after it.
    picker_->setVisible(d.pickerOpen());
    if (d.pickerOpen())
        picker_->raise();
}

} // namespace kalvora
