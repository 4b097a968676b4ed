/*
 * Ties a GiantClock model to a window: the date and time as digit pictures, a clock panel with
 * pause, continue and leave buttons, and two timer panels whose scroll bars set the hours, minutes
 * and seconds of the count-up goal or the countdown start. Every button, key and timer tick calls
 * the model first and then refresh. refresh redraws every digit from the model and starts or stops
 * the three one-second QTimers to match the model's running flags. So the model decides what runs,
 * and the QTimers only follow it.
 */
#include "giant_clock_window.h"

#include "practice/picture_drill_widgets.h"

#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace kalvora {

using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Lilac;
constexpr QSize kLargeDigit(78, 132);
constexpr QSize kSmallDigit(32, 54);
constexpr int kTimeTop = 150; // pixels
constexpr int kDateTop = 84;
constexpr int kPanelTop = 4560; // twips
constexpr int kPanelHeight = 3600;
// Indexed by the Field value (0 hours, 1 minutes, 2 seconds), the same order as GiantClock::Field.
constexpr std::array<const char*, 3> kFieldNames = {"时", "分", "秒"};

} // namespace

// The GiantClock constructor already fills the date and time digits, so the closing refresh draws
// the current time. It also starts clockTimer_, because the clock starts out running.
RFUIUIJM::RFUIUIJM() : FormWindow(QStringLiteral("RFUIUIJM"), 12000, 8400), clock_(SystemClock::instance())
{
    setWindowTitle(QStringLiteral("巨型图形电子表"));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("巨型图形电子表"),
        .motto = QStringLiteral("让孩子们都能懂得珍惜时间"),
        .panels = {twipsRect(600, 1200, 10800, 3180), twipsRect(225, kPanelTop, 2700, kPanelHeight),
                   twipsRect(3075, kPanelTop, 4275, kPanelHeight),
                   twipsRect(7500, kPanelTop, 4275, kPanelHeight)},
        .decorations = QStringLiteral("⏰ ⌛"),
        .bannerHeight = 60,
    }));
    buildFace();
    buildClockPanel();
    // firstScroll 0 and 3 put the count-up bars in scrolls_[0..2] and the countdown bars in
    // [3..5]; keyPressEvent and prepareForSnapshot rely on this split.
    buildTimerPanel(3075, QStringLiteral("计时器"), "Picture4", 0, true);
    buildTimerPanel(7500, QStringLiteral("倒计器"), "Picture5", 3, false);

    // Each timer is made stopped; only refresh starts it, when the model's matching flag is on.
    const auto timer = [this](const char* name, void (RFUIUIJM::*tick)()) {
        auto* made = new QTimer(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setInterval(1000);
        connect(made, &QTimer::timeout, this, tick);
        return made;
    };
    clockTimer_ = timer("clockTimer", &RFUIUIJM::clockTick);
    countUpTimer_ = timer("countUpTimer", &RFUIUIJM::countUpTick);
    countdownTimer_ = timer("countdownTimer", &RFUIUIJM::countdownTick);
    refresh();
}

void RFUIUIJM::buildFace()
{
    // The date row: year, 年, month, 月, day, 日 in small digits; centred above the time.
    const QColor ink = art::palette(kTheme).ink;
    constexpr int wordWidth = 40, gap = 4;
    // Eight digits with their gaps plus three words: 8 * (32 + 4) + 3 * 40 = 408 pixels, centred
    // by halving what is left of the width.
    const int dateWidth = 8 * (kSmallDigit.width() + gap) + 3 * wordWidth;
    int x = (width() - dateWidth) / 2;
    constexpr std::array<const char*, 3> words = {"年", "月", "日"};
    constexpr std::array<int, 3> wordAfter = {3, 5, 7};
    std::size_t word = 0;
    for (std::size_t i = 0; i < dateDigits_.size(); ++i) {
        dateDigits_[i] = practice::pictureLabel(this, QStringLiteral("dateDigit%1").arg(i + 1),
                                                QRect(QPoint(x, kDateTop), kSmallDigit));
        x += kSmallDigit.width() + gap;
        // The words follow digit 3 (end of the year), 5 (month) and 7 (day); the word bound stops
        // the check after the third word.
        if (word < words.size() && static_cast<int>(i) == wordAfter[word]) {
            practice::textLabel(this, QStringLiteral("dateWord%1").arg(word + 1),
                                QRect(x, kDateTop, wordWidth, kSmallDigit.height()),
                                QString::fromUtf8(words[word]), 28, ink);
            x += wordWidth;
            ++word;
        }
    }

    // The time row: hh:mm:ss in large digits.
    const int colonWidth = kLargeDigit.width() / 2;
    constexpr int timeGap = 8;
    // Seven gaps, one after each of the first five digits and one after each colon: 6 * 78 + 2 *
    // 39 + 7 * 8 = 602 pixels.
    const int timeWidth = 6 * kLargeDigit.width() + 2 * colonWidth + 7 * timeGap;
    x = (width() - timeWidth) / 2;
    for (std::size_t i = 0; i < timeDigits_.size(); ++i) {
        timeDigits_[i] = practice::pictureLabel(this, QStringLiteral("timeDigit%1").arg(i + 1),
                                                QRect(QPoint(x, kTimeTop), kLargeDigit));
        x += kLargeDigit.width() + timeGap;
        // Colons come after the hours (i = 1) and the minutes (i = 3); i / 2 + 1 names them
        // timeColon1 and timeColon2.
        if (i == 1 || i == 3) {
            practice::pictureLabel(this, QStringLiteral("timeColon%1").arg(i / 2 + 1),
                                   QRect(x, kTimeTop, colonWidth, kLargeDigit.height()))
                ->setPixmap(art::clockColon(QSize(colonWidth, kLargeDigit.height())));
            x += colonWidth + timeGap;
        }
    }
}

void RFUIUIJM::buildClockPanel()
{
    practice::textLabel(this, QStringLiteral("clockCaption"), twipsRect(225, kPanelTop + 120, 2700, 420),
                        QStringLiteral("时钟"), 18, art::palette(kTheme).ink);
    auto* pause = practice::actionButton(
        this, QStringLiteral("Picture1"), twipsRect(500, kPanelTop + 660, 2150, 720),
        {.caption = QStringLiteral("暂停"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("⏸️")},
        [this] {
            // Pause only clears the clock's flag; the count-up and countdown keep running, and
            // refresh stops clockTimer_ alone.
            clock_.pause();
            refresh();
        });
    pause->setToolTip(QStringLiteral("空格键：暂停或继续"));
    practice::actionButton(
        this, QStringLiteral("Picture2"), twipsRect(500, kPanelTop + 1500, 2150, 720),
        {.caption = QStringLiteral("继续"), .theme = art::Theme::Mint, .emoji = QStringLiteral("▶️")},
        [this] {
            // continueClock also stops both timers in the model and shows the current time at
            // once, so refresh stops their QTimers.
            clock_.continueClock();
            refresh();
        });
    practice::leaveButton(this, QStringLiteral("Picture3"), twipsRect(500, kPanelTop + 2520, 2150, 720));
}

void RFUIUIJM::buildTimerPanel(int left, const QString& title, const char* startName, int firstScroll,
                               bool countUp)
{
    const QColor ink = art::palette(kTheme).ink;
    practice::textLabel(this, QStringLiteral("%1Caption").arg(QLatin1String(startName)),
                        twipsRect(left, kPanelTop + 120, 4275, 420), title, 18, ink);
    for (int f = 0; f < 3; ++f) {
        // Field rows sit 600 twips apart, starting 660 below the panel top.
        const int top = kPanelTop + 660 + f * 600;
        const auto field = static_cast<Field>(f);
        const int index = firstScroll + f;
        practice::textLabel(this, QStringLiteral("HScrollCaption%1").arg(index + 1),
                            twipsRect(left + 180, top, 420, 480),
                            QString::fromUtf8(kFieldNames[static_cast<std::size_t>(f)]), 16, ink);
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QStringLiteral("HScroll%1").arg(index + 1));
        bar->setGeometry(twipsRect(left + 660, top + 60, 2700, 360));
        // The bar's range matches the clamp in the model: 0 to 12 for hours, 0 to 59 for minutes
        // and seconds.
        bar->setRange(0, practice::GiantClock::fieldMaximum(field));
        bar->setPageStep(f > 0 ? 5 : 1);
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setStyleSheet(QStringLiteral("QScrollBar:horizontal { background: #f3ecff; border: 2px solid "
                                          "%1; border-radius: 9px; height: 22px; }"
                                          "QScrollBar::handle:horizontal { background: %1; border-radius: "
                                          "7px; min-width: 26px; margin: 1px; }"
                                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; }"
                                          "QScrollBar:focus { border-color: #ff8a00; }")
                               .arg(art::palette(kTheme).accent.name()));
        QLabel* value = practice::textLabel(this, QStringLiteral("HScrollValue%1").arg(index + 1),
                                            twipsRect(left + 3420, top, 700, 480), QStringLiteral("0"), 18,
                                            art::palette(kTheme).accent);
        // The bar changes only the model's settings: a count-up run keeps the goal it started
        // with, and a countdown copies its start only when started.
        connect(bar, &QScrollBar::valueChanged, this, [this, value, field, countUp](int number) {
            if (countUp)
                clock_.setCountUpTarget(field, number);
            else
                clock_.setCountdownStart(field, number);
            value->setText(QString::number(number));
        });
        scrolls_[static_cast<std::size_t>(index)] = bar;
    }
    practice::actionButton(this, QString::fromLatin1(startName),
                           twipsRect(left + 900, kPanelTop + 2520, 2475, 720),
                           {.caption = QStringLiteral("开始计时"),
                            .theme = art::Theme::Sky,
                            .emoji = countUp ? QStringLiteral("⏱️") : QStringLiteral("⏳")},
                           [this, countUp] {
                               // Starting either timer in the model stops the other timer and the
                               // clock, and refresh then stops their QTimers.
                               if (countUp)
                                   clock_.startCountUp();
                               else
                                   clock_.startCountdown();
                               refresh();
                           });
}

void RFUIUIJM::prepareForSnapshot()
{
    // Ten minutes to count up to and five to count down, ready to start.
    scrolls_[1]->setValue(10);
    scrolls_[4]->setValue(5);
}

void RFUIUIJM::clockTick()
{
    // Refreshing after each tick lets a QTimer stop as soon as the model clears its flag, for
    // example when the countdown reaches 00:00:00.
    clock_.clockTick();
    refresh();
}

void RFUIUIJM::countUpTick()
{
    clock_.countUpTick();
    refresh();
}

void RFUIUIJM::countdownTick()
{
    clock_.countdownTick();
    refresh();
}

void RFUIUIJM::keyPressEvent(QKeyEvent* event)
{
    // Points at scrolls_.end() when the focus is not on one of the six bars.
    const auto focused = std::find(scrolls_.begin(), scrolls_.end(), focusWidget());
    if (event->key() == Qt::Key_Space) {
        if (clock_.clockRunning())
            clock_.pause();
        else
            clock_.continueClock();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               focused != scrolls_.end()) {
        // Enter on a scroll bar starts the timer that the bar belongs to.
        if (focused - scrolls_.begin() < 3)
            clock_.startCountUp();
        else
            clock_.startCountdown();
    } else {
        // Other keys go to FormWindow and skip the refresh.
        FormWindow::keyPressEvent(event);
        return;
    }
    refresh();
}

void RFUIUIJM::refresh()
{
    const practice::GiantClock::TimeDigits& time = clock_.timeDigits();
    for (std::size_t i = 0; i < timeDigits_.size(); ++i)
        timeDigits_[i]->setPixmap(art::digit(time[i], kLargeDigit));
    const practice::GiantClock::DateDigits& date = clock_.dateDigits();
    for (std::size_t i = 0; i < dateDigits_.size(); ++i)
        dateDigits_[i]->setPixmap(art::digit(date[i], kSmallDigit));

    // Only an inactive timer is started, because start() on an active QTimer restarts its interval
    // and each refresh would push the next tick a full second away.
    const auto follow = [](QTimer* timer, bool running) {
        if (running && !timer->isActive())
            timer->start();
        else if (!running)
            timer->stop();
    };
    follow(clockTimer_, clock_.clockRunning());
    follow(countUpTimer_, clock_.countUpRunning());
    follow(countdownTimer_, clock_.countdownRunning());
}

} // namespace kalvora
