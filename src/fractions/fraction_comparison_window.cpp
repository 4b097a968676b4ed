/*
 * Shows the comparison practice and passes the child's clicks to a FractionComparison it owns,
 * then redraws every label, grid cell and button state from that object in refresh. The build
 * methods lay out the widgets in twips before the first refresh, which reads them all. A
 * one-second timer runs only from start until the run ends or is stopped or left. An event filter
 * on the whole application puts a held wrong pair away on the next click anywhere in the window.
 */
#include "fraction_comparison_window.h"

#include "fractions/fraction_art.h"
#include "records/records_text.h"
#include "records/score_log.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/mark_labels.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace kalvora {

using fractions::Sign;
using ui::px;
using ui::twipsRect;

namespace {

// The grid is 20 cells wide with cells 120 twips apart, so 100 cells make five rows. For example,
// cell 47 sits in column 7, row 2, at left 5640 and top 6000.
constexpr int kCellLeft = 4800;
constexpr int kCellTop = 5760;
constexpr int kCellPitch = 120;
constexpr int kCellSize = 120; // the pitch: cells side by side, never on each other
constexpr int kGridColumns = 20;

// The content check boxes, in the order of the contents 1-4.
constexpr std::array<const char*, fractions::kComparisonContents> kContentBoxes = {"Picture21", "Picture4",
                                                                                   "Picture5", "Picture10"};

} // namespace

FFuu1::FFuu1()
    : FormWindow(QStringLiteral("FFuu1"), 9600, 7740),
      practice_(std::make_unique<fractions::FractionComparison>(random_, SystemClock::instance()))
{
    setWindowTitle(ui::fromUtf8(fractions::FractionComparison::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(fractions::FractionComparison::kTitle),
        .motto = QStringLiteral("比一比，哪个分数大"),
        .panels = {twipsRect(1500, 1980, 6900, 1440), twipsRect(300, 3500, 9000, 780),
                   twipsRect(450, 4380, 4240, 2180), twipsRect(4700, 4380, 4600, 2180)},
        .decorations = QStringLiteral("🍕 🍰"),
        .bannerHeight = 60,
    }));
    // The widgets must exist before the refresh at the end, which sets text and pictures on every
    // one of them.
    buildProblem();
    buildCounters();
    buildProgress();
    buildButtons();

    // Installed on the application, so presses on child widgets reach eventFilter, not only
    // presses on the window itself.
    qApp->installEventFilter(this);

    // The timer is made stopped; start starts it, and the end of a run, stop or leave stops it.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("Timer1"));
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &FFuu1::clockTick);
    refresh();
}

// However the window is left, a practice in progress goes into the practice record.
FFuu1::~FFuu1()
{
    practice_->leave();
}

void FFuu1::leaveFromDesktop()
{
    practice_->leave();
    FormWindow::leaveFromDesktop();
}

QLabel* FFuu1::label(const char* name, QRect twips, int pixelSize, bool bold)
{
    return ui::textLabel(this, QString::fromLatin1(name), twips, art::uiFont(pixelSize, bold),
                         art::palette(kTheme).ink);
}

ui::PictureButton* FFuu1::button(const char* name, QRect twips, const QString& caption, art::Theme theme,
                                 const QString& emoji)
{
    return ui::artButton(this, QString::fromLatin1(name), twips,
                         {.caption = caption, .theme = theme, .emoji = emoji});
}

void FFuu1::buildProblem()
{
    label("problemCaption", twipsRect(1520, 2040, 900, 330), 16, true)->setText(QStringLiteral("题目："));
    prompt_ = label("prompt", twipsRect(1800, 2400, 6400, 600), 22, true);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setText(QStringLiteral("请选择练习内容后点击开始进行"));
    leftFraction_ = label("leftFraction", twipsRect(2280, 2060, 2200, 1300), 12);
    rightFraction_ = label("rightFraction", twipsRect(6000, 2060, 2300, 1300), 12);
    signPlace_ = label("signPlace", twipsRect(4560, 2260, 900, 900), 44, true);
    signPlace_->setAlignment(Qt::AlignCenter);
    // The cross beside the right sign of a pair answered wrong, and the note under the board.
    miss_ = ui::AnswerVerdict(this, QStringLiteral("missMark"), twipsRect(5470, 2300, 460, 460),
                              QStringLiteral("missNote"), twipsRect(6000, 5400, 3250, 340), 15,
                              Qt::AlignLeft | Qt::AlignVCenter);
    // Reads the prompt while no run is on; otherwise it reads the pair on show as a question made
    // from the written form of both fractions.
    ui::readAloudButton(this, twipsRect(8520, 2160, 1000, 1080), art::Theme::Sky, [this] {
        const fractions::FractionComparison& p = *practice_;
        if (!p.running())
            return prompt_->text();
        return QString::fromStdString(fractions::writtenFraction(p.pair().left) + "和" +
                                      fractions::writtenFraction(p.pair().right) + "，哪个大？");
    });
}

void FFuu1::buildCounters()
{
    struct Counter {
        const char* caption;
        int captionLeft;
        int captionWidth;
        const char* name;
        int valueWidth;
        int top;
    };
    const Counter counters[] = {
        {"练习内容：", 450, 1100, "Label10", 1300, 3580},
        {"本次答题数：", 3000, 1300, "Label11", 600, 3580},
        {"本次得分：", 5000, 1100, "Label12", 600, 3580},
        {"累计得分：", 6800, 1100, "Label13", 800, 3580},
        {"练习时间：", 450, 1100, "Label19", 1800, 3920},
        {"开始时间：", 3500, 1100, "Label20", 1800, 3920},
        {"现在是否可存盘：", 6500, 1700, "Label21", 600, 3920},
    };
    // Value labels are pushed in the order of the table, so the assignments below depend on that
    // order: moving a row means moving its assignment. Each value stands right after its caption;
    // for example, Label11 is at 3000 + 1300 = 4300.
    std::vector<QLabel*> values;
    for (const Counter& c : counters) {
        label((std::string("caption") + c.name).c_str(), twipsRect(c.captionLeft, c.top, c.captionWidth, 300),
              14)
            ->setText(QString::fromUtf8(c.caption));
        values.push_back(
            label(c.name, twipsRect(c.captionLeft + c.captionWidth, c.top, c.valueWidth, 300), 14, true));
    }
    content_ = values[0];
    answered_ = values[1];
    score_ = values[2];
    total_ = values[3];
    elapsed_ = values[4];
    startTime_ = values[5];
    saveState_ = values[6];

    label("reportCaption", twipsRect(600, 4400, 2000, 290), 13, true)->setText(QStringLiteral("练习记录"));
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("Text1"));
    report_->setGeometry(twipsRect(600, 4720, 3940, 1760));
    report_->setReadOnly(true);
    report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    report_->setFont(art::uiFont(12));
    report_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #fffdf5; border: 2px solid %1; border-radius: 6px; }")
            .arg(art::palette(kTheme).accent.lighter(140).name()));
}

void FFuu1::buildProgress()
{
    label("progressCaption", twipsRect(4800, 5420, 1200, 300), 13, true)->setText(QStringLiteral("答题情况"));
    // Cells are named Picture9_0 to Picture9_99 and scale their pixmaps, which refresh paints at
    // twice the cell size.
    for (int i = 0; i < fractions::kComparisonProblems; ++i) {
        QLabel* cell = label(QStringLiteral("Picture9_%1").arg(i).toLatin1().constData(),
                             twipsRect(kCellLeft + i % kGridColumns * kCellPitch,
                                       kCellTop + i / kGridColumns * kCellPitch, kCellSize, kCellSize),
                             10);
        cell->setScaledContents(true);
        cells_[static_cast<std::size_t>(i)] = cell;
    }
}

void FFuu1::buildButtons()
{
    struct SignButton {
        const char* name;
        Sign sign;
        art::Theme theme;
        const char* spoken; // the sign as a screen reader says it
    };
    const SignButton signs[] = {{"Picture1", Sign::Greater, art::Theme::Peach, "大于"},
                                {"Picture2", Sign::Equal, art::Theme::Sunny, "等于"},
                                {"Picture3", Sign::Less, art::Theme::Sky, "小于"}};
    for (std::size_t i = 0; i < std::size(signs); ++i) {
        const Sign sign = signs[i].sign;
        // The three sign buttons stand 1020 twips apart, at 5880, 6900 and 7920.
        auto* made = button(signs[i].name, twipsRect(5880 + static_cast<int>(i) * 1020, 4440, 900, 600),
                            QString::fromStdString(std::string(fractions::signText(sign))), signs[i].theme);
        made->describe(QString::fromUtf8(signs[i].spoken));
        connect(made, &ui::PictureButton::clicked, this, [this, sign] { choose(sign); });
        // Hovering a sign only shows it in the sign place; the practice ignores the hover when no
        // run is on.
        connect(made, &ui::PictureButton::hovered, this, [this, sign] {
            practice_->hoverSign(sign);
            refresh();
        });
        signButtons_[i] = made;
    }
    for (std::size_t i = 0; i < kContentBoxes.size(); ++i) {
        const int content = static_cast<int>(i) + 1;
        // Painted with or without the tick by refresh().
        contentBoxes_[i] =
            new ui::PictureButton(QString::fromLatin1(kContentBoxes[i]),
                                  twipsRect(4800 + static_cast<int>(i) * 1100, 6630, 1060, 420), this);
        connect(contentBoxes_[i], &ui::PictureButton::clicked, this,
                [this, content] { chooseContent(content); });
    }
    startButton_ = button("Picture6", twipsRect(600, 6630, 1250, 480), QStringLiteral("开始练习"),
                          art::Theme::Mint, QStringLiteral("▶️"));
    stopButton_ = button("Picture8", twipsRect(1950, 6630, 1250, 480), QStringLiteral("停止练习"),
                         art::Theme::Peach, QStringLiteral("⏹️"));
    auto* exit = button("Picture7", twipsRect(3300, 6630, 1250, 480), QStringLiteral("退出练习"),
                        art::Theme::Sky, QStringLiteral("🚪"));
    saveButton_ = button("Picture28", twipsRect(3000, 5960, 1400, 420), QStringLiteral("保存记录"),
                         art::Theme::Sunny, QStringLiteral("💾"));
    connect(startButton_, &ui::PictureButton::clicked, this, &FFuu1::start);
    connect(stopButton_, &ui::PictureButton::clicked, this, &FFuu1::stop);
    connect(exit, &ui::PictureButton::clicked, this, &FFuu1::leave);
    setLeaveButton(exit);
    connect(saveButton_, &ui::PictureButton::clicked, this, &FFuu1::save);
}

bool FFuu1::eventFilter(QObject* watched, QEvent* event)
{
    // Any click in this window puts the held pair away; a sign button's click does it in choose
    // (and then answers nothing), the other buttons then act as ever.
    if (event->type() == QEvent::MouseButtonPress && practice_->miss()) {
        // Only presses on widgets of this window count. A sign button is left out because choose
        // dismisses the pair itself and must not then also answer.
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool signButton =
            std::find(signButtons_.begin(), signButtons_.end(), watched) != signButtons_.end();
        if (widget && widget->window() == this && !signButton) {
            practice_->dismissMiss();
            refresh();
        }
    }
    // The event is always passed on, so the pressed button still does its own work after the pair
    // is put away.
    return FormWindow::eventFilter(watched, event);
}

void FFuu1::chooseContent(int content)
{
    practice_->chooseContent(content);
    refresh();
}

void FFuu1::start()
{
    practice_->start();
    clock_->start();
    refresh();
}

void FFuu1::choose(Sign sign)
{
    // The click after a wrong pick only brings the next pair into view.
    if (practice_->miss()) {
        // While a wrong pair is held, this click only dismisses it and chooses nothing; the next
        // click answers the new pair.
        practice_->dismissMiss();
        refresh();
        return;
    }
    practice_->choose(sign);
    // The answer to the last pair ends the run, and the timer stops with it.
    if (!practice_->running())
        clock_->stop();
    refresh();
}

void FFuu1::stop()
{
    practice_->stop();
    clock_->stop();
    refresh();
}

void FFuu1::clockTick()
{
    practice_->tick();
    // Only the time label changes each second, so the full refresh is not run.
    elapsed_->setText(QString::fromStdString(practice_->elapsed()));
}

void FFuu1::save()
{
    const fractions::ComparisonSave outcome = practice_->save();
    // Refresh runs first, so the save state label is current when the failure message shows.
    refresh();
    if (!outcome.saved)
        ui::Messages::info(this, QString::fromStdString(records::notSavedMessage(outcome.file)));
}

void FFuu1::leave()
{
    clock_->stop();
    practice_->leave();
    ui::Navigator::instance().open("GAMESTART", this, ui::Opener::Closes);
}

void FFuu1::showFraction(QLabel* shown, const fractions::Fraction& fraction, int wholeWidth)
{
    // The fraction is painted at pixelSize 30 into a picture the size of the label, right of a
    // strip wholeWidth pixels wide.
    shown->setPixmap(art::stackedFraction(fraction, shown->size(), wholeWidth, 30, art::palette(kTheme).ink));
}

void FFuu1::refresh()
{
    const fractions::FractionComparison& p = *practice_;
    const bool running = p.running();
    const auto& miss = p.miss();
    // The pair stays on view after a run ends while a miss is held, so a wrong last answer is
    // still shown with its right sign.
    for (QLabel* shown : {leftFraction_, rightFraction_, signPlace_})
        shown->setVisible(running || miss);
    if (running || miss) {
        // A pair answered wrong stays with its right sign in red until the next click.
        const fractions::FractionPair& pair = miss ? miss->pair : p.pair();
        showFraction(leftFraction_, pair.left, px(600));
        showFraction(rightFraction_, pair.right, px(720));
        signPlace_->setText(
            QString::fromStdString(miss ? std::string(fractions::signText(miss->right)) : p.signPlace()));
        // The red comes from markColour(false); clearing the style sheet otherwise returns the
        // sign to the label's usual ink.
        signPlace_->setStyleSheet(miss ? QStringLiteral("color: %1;").arg(ui::markColour(false).name())
                                       : QString());
    }
    prompt_->setVisible(!running && !miss);
    if (miss)
        miss_.show(ui::AnswerVerdict::Look::Wrong,
                   QStringLiteral("应是 %1，点一下继续").arg(ui::fromUtf8(fractions::signText(miss->right))));
    else
        miss_.show(ui::AnswerVerdict::Look::Hidden);
    content_->setText(QString::fromStdString(p.contentName()));
    answered_->setText(QString::number(p.answered()));
    score_->setText(QString::number(p.score()));
    total_->setText(QString::number(p.total()));
    elapsed_->setText(QString::fromStdString(p.elapsed()));
    startTime_->setText(QString::fromStdString(p.startTime()));
    saveState_->setText(QString::fromStdString(p.saveState()));

    // The sign buttons and stop work only during a run; start and the content boxes work only
    // outside one.
    for (ui::PictureButton* sign : signButtons_)
        ui::setUsable(sign, running);
    ui::setUsable(stopButton_, running);
    ui::setUsable(startButton_, !running);
    for (ui::PictureButton* box : contentBoxes_)
        ui::setUsable(box, !running);
    // The four content boxes are repainted only when the content has changed, so other refreshes,
    // such as a hover, do not rebuild their pictures.
    if (shownContent_ != p.content()) {
        shownContent_ = p.content();
        for (std::size_t i = 0; i < contentBoxes_.size(); ++i) {
            const int content = static_cast<int>(i) + 1;
            ui::paintArtButton(
                contentBoxes_[i],
                {.caption = QString::fromStdString(std::string(fractions::comparisonContentName(content))),
                 .theme = art::Theme::Mint,
                 .emoji = content == shownContent_ ? QStringLiteral("✅") : QStringLiteral("⬜")});
        }
    }
    saveButton_->setVisible(p.saveOffered());

    for (int i = 0; i < fractions::kComparisonProblems; ++i) {
        QLabel* cell = cells_[static_cast<std::size_t>(i)];
        // The picture is asked for at twice px(kCellSize) and is scaled down by the label.
        cell->setPixmap(art::progressCell(px(kCellSize) * 2, p.cell(i)));
        cell->setToolTip(QString::fromStdString(p.cellTip(i)));
    }

    const QString report = records::forTextBox(p.report());
    // Replacing the text only when it changed keeps a hover or click from resetting the scroll; a
    // new line scrolls to the bottom so the latest problem stays in view.
    if (report_->toPlainText() != report) {
        report_->setPlainText(report);
        report_->verticalScrollBar()->setValue(report_->verticalScrollBar()->maximum());
    }
}

void FFuu1::prepareForSnapshot()
{
    // A practice of mixed pairs under way, a few signs chosen, some of them wrong, the last one
    // held with its right sign.
    random_.reseed(7);
    // With the seed fixed just above, content 4 gives the same pairs on every snapshot.
    chooseContent(4);
    start();
    for (int i = 0; i < 24; ++i) {
        const Sign right = practice_->correctSign();
        // Answers 3, 10, 17 and 23 are wrong: Greater when the right sign is Less, else Less. That
        // leaves 24 answered, 20 right, and problem 25 on show. Each choose on the practice clears
        // the previous miss, so only the last wrong pair is held.
        practice_->choose(i % 7 == 3 || i == 23 ? (right == Sign::Less ? Sign::Greater : Sign::Less) : right);
    }
    // The clock is ticked by hand 95 times rather than waited on, so the time shown is 95 seconds.
    for (int second = 0; second < 95; ++second)
        practice_->tick();
    // The hover is set, but the held miss wins in refresh, so the sign place shows the right sign
    // of pair 24.
    practice_->hoverSign(Sign::Greater);
    refresh();
}

} // namespace kalvora
