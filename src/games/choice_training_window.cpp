/*
 * Builds the choice-training window from fixed twip positions and wires its buttons to a
 * ChoiceTraining. Each handler forwards to the training, starts or stops the one-second timer as
 * the practice begins or ends, and then calls refresh. refresh is the single path from model to
 * widgets: counters, options, enabled states, the save button, range and content pictures, the 100
 * cells and the report. Pictures are repainted only when shownRange_, shownContent_ or shownMarks_
 * differ from the training. The exit button, the desktop and the destructor all pass through
 * training_.leave.
 */
#include "choice_training_window.h"

#include "games_art.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace kalvora {

using games::ChoiceContent;
using games::ChoiceTraining;
using ui::twipsRect;

namespace {

// One colour theme for the background and every label made through label().
constexpr art::Theme kTheme = art::Theme::Sky;
// Cells as wide as their pitch, so that they stand side by side and never on each other.
constexpr int kCellSide = 120, kCellPitch = 120, kFirstCellLeft = 4800, kFirstCellTop = 5760;
// Left edges of the four option boxes, about 2023 twips apart; each box is 1900 wide, which leaves
// a gap between them.
constexpr std::array<int, 4> kOptionLefts = {770, 2793, 4816, 6840};
constexpr std::array<const char*, 4> kLetters = {"A", "B", "C", "D"};
// Range buttons left to right: 100, 500, 1000, 5000, 10000.
constexpr std::array<const char*, 5> kRangeNames = {"Picture5", "Picture4", "Picture3", "Picture2",
                                                    "Picture1"};
// Range button i sits at 4800 + 900 * i and is 840 wide. The fifth button starts at 8400 and ends
// at 9240, inside the 9585-wide window.
constexpr int kFirstRangeLeft = 4800, kRangePitch = 900;
// One row per content button: object name, caption beside it, the content it selects and its left
// edge. Its order matches contents_.
constexpr struct {
    const char* name;
    const char* caption;
    ChoiceContent content;
    int left;
} kContentBoxes[] = {{"Picture21", "四则", ChoiceContent::FourOperations, 1700},
                     {"Picture22", "混合", ChoiceContent::Mixed, 2800},
                     {"Picture29", "求X", ChoiceContent::FindX, 3900}};
constexpr int kContentBoxSide = 360;

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Chooses the tick, cross or empty picture for a grid cell, drawn at the cell's own side length.
QPixmap cellPicture(ChoiceTraining::Mark mark, int side)
{
    switch (mark) {
    case ChoiceTraining::Mark::Right:
        return art::tick(side);
    case ChoiceTraining::Mark::Wrong:
        return art::cross(side);
    default:
        return art::emptyCell(side);
    }
}

} // namespace

// The window is 9585 by 7740 twips. training_ draws from random_, which is declared before it and
// so is already built.
XRZEfrm::XRZEfrm()
    : FormWindow(QStringLiteral("XRZEfrm"), 9585, 7740), training_(random_, SystemClock::instance())
{
    setWindowTitle(ui::fromUtf8(games::ChoiceTraining::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(games::ChoiceTraining::kTitle),
        .motto = QStringLiteral("看清题目选一选，选对一题得一分！"),
        .panels = {twipsRect(450, 1230, 8685, 3330), twipsRect(450, 4590, 8685, 2520),
                   twipsRect(450, 7140, 8685, 480)},
        .decorations = QStringLiteral("🔤 ✏️"),
        .bannerHeight = 78,
    }));

    buildCounters();
    buildProblemAndOptions();
    buildRangesAndContents();
    buildGridAndReport();
    buildButtonsAndTimes();

    // The timer is set up here but only runs between start and the end of the practice.
    clockTimer_.setObjectName(QStringLiteral("Timer1"));
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &XRZEfrm::onClockTick);
    // Fills every label from the training before the window is first shown.
    refresh();
}

// Rectangles given to this helper are in twips; gameLabel converts them.
QLabel* XRZEfrm::label(const QString& name, const QRect& twips, int pixelSize, bool bold)
{
    return art::gameLabel(this, name, twips, pixelSize, bold, kTheme);
}

// However the window is left, a practice in progress goes into the practice record.
XRZEfrm::~XRZEfrm()
{
    training_.leave();
}

void XRZEfrm::leaveFromDesktop()
{
    // Records a practice in progress as left before the base class closes the window.
    training_.leave();
    FormWindow::leaveFromDesktop();
}

void XRZEfrm::buildCounters()
{
    // Each row pairs a caption with the member that receives the value label the loop creates.
    const struct {
        const char* caption;
        int captionWidth, valueWidth;
        QLabel** value;
        const char* name;
    } counters[] = {{"本次答题数：", 1110, 560, &answered_, "Label2"},
                    {"本次得分：", 930, 560, &score_, "Label3"},
                    {"累计得分：", 930, 700, &totalScore_, "Label4"},
                    {"练习内容：", 930, 600, &contentName_, "Label5"},
                    {"当前范围：", 930, 760, &rangeText_, "Label6"}};
    int left = 600;
    for (const auto& c : counters) {
        label(QString(), QRect(left, 1320, c.captionWidth, 400), 12, true)
            ->setText(QString::fromUtf8(c.caption));
        *c.value = label(QString::fromLatin1(c.name), QRect(left + c.captionWidth, 1320, c.valueWidth, 400),
                         15, true);
        (*c.value)->setStyleSheet(QStringLiteral("color: rgb(170, 20, 80);"));
        // Places the next caption after this pair plus a 60-twip gap. For example, the first pair
        // starts at 600 and the second at 600 + 1110 + 560 + 60 = 2330.
        left += c.captionWidth + c.valueWidth + 60;
    }
}

void XRZEfrm::buildProblemAndOptions()
{
    label(QString(), QRect(600, 1980, 900, 700), 18, true)->setText(QStringLiteral("题目："));
    problem_ = label(QStringLiteral("Label1"), QRect(1500, 1950, 6150, 760), 26, true);
    problem_->setStyleSheet(QStringLiteral("color: rgb(40, 40, 160);"));
    // The lambda reads the problem label when clicked, so it reads aloud whatever is currently
    // shown.
    ui::readAloudButton(this, twipsRect(7750, 1990, 1250, 680), art::Theme::Peach,
                        [this] { return problem_->text(); });
    answer_ = label(QStringLiteral("Label7"), QRect(0, 0, 600, 300), 10);
    // Its text is refreshed with each problem, even though it stays hidden.
    answer_->hide(); // holds the answer for the marking; never shown

    for (std::size_t i = 0; i < options_.size(); ++i) {
        const int left = kOptionLefts[i];
        // The option labels are named Label11 to Label14 and their buttons Picture17 to Picture20,
        // in A-to-D order.
        options_[i] = label(QStringLiteral("Label%1").arg(11 + i), QRect(left, 3030, 1900, 930), 22, true);
        options_[i]->setAlignment(Qt::AlignCenter);
        options_[i]->setStyleSheet(
            QStringLiteral("QLabel { background: rgb(38, 52, 86); color: rgb(255, 236, 140);"
                           " border-radius: 10px; }"));
        // The option letter sits in the top-left corner of its box.
        QLabel* letter = label(QString(), QRect(left + 60, 3060, 400, 400), 15, true);
        letter->setText(QString::fromLatin1(kLetters[i]));
        letter->setStyleSheet(QStringLiteral("color: rgb(140, 200, 255);"));
        confirms_[i] = ui::artButton(this, QStringLiteral("Picture%1").arg(17 + i),
                                     twipsRect(left + 150, 4030, 1600, 450),
                                     {.caption = QStringLiteral("选") + QString::fromLatin1(kLetters[i]),
                                      .theme = art::Theme::Mint,
                                      .emoji = QStringLiteral("👆")});
        // Captured by value, so each button sends its own option index.
        const int option = static_cast<int>(i);
        connect(confirms_[i], &ui::PictureButton::clicked, this, [this, option] { choose(option); });
    }
}

void XRZEfrm::buildRangesAndContents()
{
    label(QString(), QRect(kFirstRangeLeft, 4620, 4400, 260), 11, true)
        ->setText(QStringLiteral("出题范围（多少以内）："));
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        // Button i selects kRanges[i]. These buttons start without a picture; refreshChoices
        // paints them, marking the chosen one.
        ranges_[i] = new ui::PictureButton(
            QString::fromLatin1(kRangeNames[i]),
            twipsRect(kFirstRangeLeft + static_cast<int>(i) * kRangePitch, 4880, 840, 450), this);
        const int range = ChoiceTraining::kRanges[i];
        connect(ranges_[i], &ui::PictureButton::clicked, this, [this, range] { chooseRange(range); });
    }

    label(QString(), QRect(600, 6640, 1080, 380), 13, true)->setText(QStringLiteral("练习内容："));
    for (std::size_t i = 0; i < contents_.size(); ++i) {
        // contents_ has three entries, one for each row of kContentBoxes.
        const auto& box = kContentBoxes[i];
        contents_[i] = new ui::PictureButton(
            QString::fromLatin1(box.name), twipsRect(box.left, 6630, kContentBoxSide, kContentBoxSide), this);
        label(QString(), QRect(box.left + kContentBoxSide + 60, 6640, 620, 380), 14, true)
            ->setText(QString::fromUtf8(box.caption));
        const ChoiceContent content = box.content;
        connect(contents_[i], &ui::PictureButton::clicked, this, [this, content] { chooseContent(content); });
    }
}

void XRZEfrm::buildGridAndReport()
{
    label(QString(), QRect(kFirstCellLeft, 5420, 4400, 280), 11, true)
        ->setText(QStringLiteral("答题进度（√ 正确  × 错误）："));
    for (int i = 0; i < ChoiceTraining::kProblems; ++i) {
        // Cell i sits in column i % 20 and row i / 20. For example, cell 47 lands at left 4800 + 7
        // * 120 = 5640 and top 5760 + 2 * 120 = 6000.
        const int left = kFirstCellLeft + (i % ChoiceTraining::kColumns) * kCellPitch;
        const int top = kFirstCellTop + (i / ChoiceTraining::kColumns) * kCellPitch;
        auto* cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("Picture9_%1").arg(i));
        cell->setGeometry(twipsRect(left, top, kCellSide, kCellSide));
        // Cells start blank on screen and in shownMarks_, so refreshCells repaints only cells
        // whose mark changes.
        cell->setPixmap(cellPicture(ChoiceTraining::Mark::Blank, cell->width()));
        cells_[static_cast<std::size_t>(i)] = cell;
        shownMarks_[static_cast<std::size_t>(i)] = ChoiceTraining::Mark::Blank;
    }

    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("Text1"));
    report_->setGeometry(twipsRect(600, 4660, 3940, 1815));
    // Read-only: the text comes only from refresh, copied from the training's report.
    report_->setReadOnly(true);
    report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    report_->setFont(art::uiFont(12));
    report_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: rgb(64, 64, 64); color: rgb(210, 210, 210);"
                       " border-radius: 6px; }"));
}

void XRZEfrm::buildButtonsAndTimes()
{
    // Four buttons in one row. The exit row has no member, so the loop stores its button in the
    // local exit.
    const struct {
        const char* name;
        const char* caption;
        const char* emoji;
        art::Theme theme;
        int left;
        ui::PictureButton** button;
    } buttons[] = {
        {"Picture6", "开始练习", "", art::Theme::Mint, 4800, &startButton_},
        {"Picture8", "停止练习", "", art::Theme::Berry, 5930, &stopButton_},
        {"Picture28", "保存试卷", "", art::Theme::Sunny, 7060, &saveButton_},
        {"Picture7", "退出练习", "", art::Theme::Peach, 8190, nullptr},
    };
    ui::PictureButton* exit = nullptr;
    for (const auto& b : buttons) {
        auto* button = ui::artButton(
            this, QString::fromLatin1(b.name), twipsRect(b.left, 6540, 1080, 540),
            {.caption = QString::fromUtf8(b.caption), .theme = b.theme, .emoji = QString::fromUtf8(b.emoji)});
        *(b.button ? b.button : &exit) = button;
    }
    connect(startButton_, &ui::PictureButton::clicked, this, &XRZEfrm::start);
    connect(stopButton_, &ui::PictureButton::clicked, this, &XRZEfrm::stop);
    connect(saveButton_, &ui::PictureButton::clicked, this, &XRZEfrm::save);
    // Back to the games menu, whatever runs.
    connect(exit, &ui::PictureButton::clicked, this, [this] {
        // Records the practice as left before the games menu opens and this window closes.
        training_.leave();
        ui::Navigator::instance().open("GAMESTART", this, ui::Opener::Closes);
    });
    // setLeaveButton receives the same exit button, so the base class knows which button leaves
    // the window.
    setLeaveButton(exit);

    // Each row is a caption, its left edge and widths, and the member that receives the value
    // label.
    const struct {
        const char* caption;
        int left, captionWidth, valueWidth;
        QLabel** value;
        const char* name;
    } times[] = {{"练习时间：", 600, 1000, 1700, &elapsed_, "Label19"},
                 {"开始时间：", 3500, 1000, 1700, &startTime_, "Label20"},
                 {"现在是否可存盘：", 6400, 1600, 500, &saveState_, "Label21"}};
    for (const auto& t : times) {
        label(QString(), QRect(t.left, 7190, t.captionWidth, 380), 12)->setText(QString::fromUtf8(t.caption));
        *t.value = label(QString::fromLatin1(t.name), QRect(t.left + t.captionWidth, 7190, t.valueWidth, 380),
                         13, true);
    }
}

void XRZEfrm::chooseRange(int range)
{
    training_.chooseRange(range);
    refresh();
}

void XRZEfrm::chooseContent(ChoiceContent content)
{
    training_.chooseContent(content);
    refresh();
}

void XRZEfrm::start()
{
    training_.start();
    clockTimer_.start();
    refresh();
}

// The 100th choice ends the practice inside the training, so the timer stops here too.
void XRZEfrm::choose(int option)
{
    training_.choose(option);
    if (!training_.running())
        clockTimer_.stop();
    refresh();
}

void XRZEfrm::stop()
{
    training_.stop();
    clockTimer_.stop();
    refresh();
}

void XRZEfrm::save()
{
    // Nothing to do unless a finished practice is waiting to be saved.
    if (training_.saveState() != ChoiceTraining::SaveState::Can)
        return;
    if (!training_.save()) {
        // The message names the folder the file was meant for; the state stays Can, so the button
        // stays visible for another try.
        ui::Messages::info(this,
                           QStringLiteral("练习内容没有保存成功，请检查文件夹“%1”是否可以写入。")
                               .arg(QString::fromStdString(training_.savePath().parent_path().string())));
        return;
    }
    // Refreshing hides the save button and shows the saved state.
    refresh();
}

void XRZEfrm::onClockTick()
{
    training_.clockTick();
    // Each tick updates only the elapsed-time label instead of running a full refresh.
    elapsed_->setText(text(training_.elapsedTime()));
}

void XRZEfrm::refreshChoices()
{
    // The chosen range and content show the selected look; the pictures change only on a change.
    if (shownRange_ != training_.range()) {
        // shownRange_ starts at 0, which matches no range, so the first refresh paints every range
        // button.
        shownRange_ = training_.range();
        for (std::size_t i = 0; i < ranges_.size(); ++i) {
            // The chosen range gets the Sunny look and the rest get Lilac.
            const bool chosen = ChoiceTraining::kRanges[i] == shownRange_;
            ui::paintArtButton(ranges_[i], {.caption = QString::number(ChoiceTraining::kRanges[i]),
                                            .theme = chosen ? art::Theme::Sunny : art::Theme::Lilac});
        }
    }
    if (shownContent_ != static_cast<int>(training_.content())) {
        shownContent_ = static_cast<int>(training_.content());
        for (std::size_t i = 0; i < contents_.size(); ++i) {
            const int side = contents_[i]->width();
            // Only the box of the current content shows a tick.
            contents_[i]->setPicture(kContentBoxes[i].content == training_.content() ? art::tick(side)
                                                                                     : art::emptyCell(side));
        }
    }
}

void XRZEfrm::refreshCells()
{
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const int cell = static_cast<int>(i);
        // Tooltips are reset on every refresh; pictures are redrawn only when the mark differs
        // from shownMarks_.
        cells_[i]->setToolTip(text(training_.cellTip(cell)));
        if (shownMarks_[i] != training_.cellMark(cell)) {
            shownMarks_[i] = training_.cellMark(cell);
            cells_[i]->setPixmap(cellPicture(shownMarks_[i], cells_[i]->width()));
        }
    }
}

void XRZEfrm::refresh()
{
    const bool running = training_.running();
    problem_->setText(text(training_.problemText()));
    answer_->setText(QString::number(training_.problem().answer));
    for (std::size_t i = 0; i < options_.size(); ++i) {
        options_[i]->setText(text(training_.optionText(static_cast<int>(i))));
        // Option buttons accept clicks only during a practice.
        confirms_[i]->setEnabled(running);
    }
    answered_->setText(QString::number(training_.answeredCount()));
    score_->setText(QString::number(training_.score()));
    totalScore_->setText(QString::number(training_.totalScore()));
    contentName_->setText(QString::fromUtf8(training_.contentName()));
    rangeText_->setText(QString::number(training_.range()));
    elapsed_->setText(text(training_.elapsedTime()));
    startTime_->setText(text(training_.startTime()));
    saveState_->setText(QString::fromUtf8(training_.saveStateText()));

    // Range and content buttons, like start, work only between practices; stop works only during
    // one.
    for (ui::PictureButton* range : ranges_)
        range->setEnabled(!running);
    for (ui::PictureButton* content : contents_)
        content->setEnabled(!running);
    startButton_->setEnabled(!running);
    stopButton_->setEnabled(running);
    // The save button exists on screen only while the state is Can.
    saveButton_->setVisible(training_.saveState() == ChoiceTraining::SaveState::Can);
    refreshChoices();
    refreshCells();

    QString shown = text(training_.report());
    // The report uses CR LF; turning it into LF makes it comparable with toPlainText below.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text is replaced only when it changed, and then it scrolls to the newest entry at the
    // bottom.
    if (report_->toPlainText() != shown) {
        report_->setPlainText(shown);
        report_->verticalScrollBar()->setValue(report_->verticalScrollBar()->maximum());
    }
}

// Sets up a fixed practice for a snapshot. The seed, the content, the range, the choices and the
// clock ticks are all fixed, so every run shows the same state.
void XRZEfrm::prepareForSnapshot()
{
    // A practice under way: a few choices made, one of them wrong.
    random_.reseed(4);
    chooseContent(ChoiceContent::Mixed);
    chooseRange(1000);
    start();
    for (int i = 0; i < 23; ++i) {
        // rightPlace is 1-based; subtracting 1 gives the 0-based option index that choose takes.
        const int right = training_.problem().rightPlace - 1;
        // Choices at i = 3, 10 and 17 take the option after the right one, wrapping D back to A.
        // Every other choice takes the right option.
        choose(i % 7 == 3 ? (right + 1) % 4 : right);
    }
    // 131 ticks put 131 seconds on the practice clock.
    for (int i = 0; i < 131; ++i)
        onClockTick();
    // The timer that start launched is stopped, so the shown time stays at the value just set.
    clockTimer_.stop();
}

} // namespace kalvora
