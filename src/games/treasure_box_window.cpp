/*
 * Builds the treasure-box window around a games::TreasureBox and keeps its widgets in step with
 * it. Each user action (choosing a range, starting, entering an answer, saving, closing the
 * report) calls into box_ and then refresh, which copies every shown value back from the box. The
 * 100 ms timer calls prizeTick and repaints only the prize picture; the 1 s timer calls clockTick
 * and repaints only the clock. Positions are given in twips. The 50 grid cells remember the prize
 * they last showed, so refresh repaints only the ones that changed. The report panel lies over the
 * grid whenever the box says it is shown.
 */
#include "treasure_box_window.h"

#include "games_art.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kalvora {

using games::TreasureBox;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Berry;
// Cells are 345 twips square, 360 apart, so a 15-twip gap separates them. Cell i sits in column i
// % 10 and row i / 10; for example, cell 23 is at left 760 + 3 × 360 = 1840 and top 4530 + 2 × 360
// = 5250.
constexpr int kCellSide = 345, kCellPitch = 360, kFirstCellLeft = 760, kFirstCellTop = 4530;
// Entry i of kRanges, kRangeNames and kRangeLefts describes the same button; refresh matches
// box_.range() against kRanges to place the pointer.
constexpr std::array<int, 3> kRanges = {100, 1000, 10000};
constexpr std::array<const char*, 3> kRangeNames = {"Label11", "Label10", "Label9"};
constexpr std::array<int, 3> kRangeLefts = {5400, 6600, 7800};
// Narrower than the 1200 twips between two options, so that the pointer fits in the gap.
constexpr int kRangeWidth = 760;

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

QPixmap prizePicture(int prize, int side)
{
    // Prize 0 is the empty cell; any other prize n shows catalog picture n − 1, so prize 1 is the
    // first picture.
    return prize > 0 ? art::catalogPicture(art::Catalog::Prizes, prize - 1, side) : art::emptyCell(side);
}

} // namespace

// The timers are only set up here; start starts them and answer stops them when the game ends.
NJTIBLBK::NJTIBLBK()
    : FormWindow(QStringLiteral("NJTIBLBK"), 9555, 7740), box_(random_, SystemClock::instance())
{
    setWindowTitle(ui::fromUtf8(TreasureBox::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(TreasureBox::kTitle),
        .motto = QStringLiteral("动动脑筋算难题，答对一题得一件宝贝！"),
        .panels = {twipsRect(450, 1950, 8655, 1740), twipsRect(450, 3770, 8655, 2760),
                   twipsRect(450, 6600, 8655, 1020)},
        .decorations = QStringLiteral("🎁 💎"),
        .bannerHeight = 112,
    }));

    // All build steps must run before the refresh below, because refresh dereferences every widget
    // pointer they set.
    buildProblemArea();
    buildCounters();
    buildGrid();
    buildOptionsAndButtons();
    buildBottomLine();
    buildReportPanel();

    prizeTimer_.setObjectName(QStringLiteral("Timer1"));
    prizeTimer_.setInterval(100);
    clockTimer_.setObjectName(QStringLiteral("Timer2"));
    clockTimer_.setInterval(1000);
    connect(&prizeTimer_, &QTimer::timeout, this, &NJTIBLBK::onPrizeTick);
    connect(&clockTimer_, &QTimer::timeout, this, &NJTIBLBK::onClockTick);
    // Shows the box's starting state: the opening tip, an empty grid and the pointer at range 100.
    refresh();
}

// However the window is left, a game in progress goes into the practice record.
NJTIBLBK::~NJTIBLBK()
{
    // The exit button also calls leave before showing the main menu.
    box_.leave();
}

void NJTIBLBK::leaveFromDesktop()
{
    // The game is recorded before the base class leaves the window.
    box_.leave();
    FormWindow::leaveFromDesktop();
}

QLabel* NJTIBLBK::label(const QString& name, const QRect& twips, int pixelSize, bool bold, QWidget* parent)
{
    // Without a parent the label goes on the window itself; report-panel labels pass reportPanel_
    // instead.
    return art::gameLabel(parent ? parent : this, name, twips, pixelSize, bold, kTheme);
}

void NJTIBLBK::buildProblemArea()
{
    tip_ = label(QStringLiteral("Label1"), QRect(600, 2070, 8400, 400), 15);
    tip_->setAlignment(Qt::AlignCenter);
    // Ends where the answer box begins (6885).
    problem_ = label(QStringLiteral("Label2"), QRect(795, 2925, 6090, 540), 28, true);
    problem_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    problem_->setStyleSheet(QStringLiteral("color: rgb(40, 40, 160);"));
    // Enter in the box emits entered, which runs answer.
    answerBox_ = new ui::AnswerBox(QStringLiteral("Text1"), this);
    answerBox_->setGeometry(twipsRect(6885, 2860, 1335, 615));
    answerBox_->setFont(art::uiFont(24, true));
    answerBox_->setAlignment(Qt::AlignCenter);
    answerBox_->setStyleSheet(
        QStringLiteral("QLineEdit { background: black; color: white; border-radius: 6px; }"
                       "QLineEdit:disabled { background: rgb(70, 70, 70); }"));
    connect(answerBox_, &ui::AnswerBox::entered, this, &NJTIBLBK::answer);
    label(QStringLiteral("Label3"), QRect(8250, 2680, 660, 360), 13, true)->setText(QStringLiteral("奖品"));
    // Filled by refreshPrize on every prize tick and every refresh.
    prize_ = label(QStringLiteral("Picture4"), QRect(8390, 3050, 375, 375), 12);
}

void NJTIBLBK::buildCounters()
{
    // Each row gives a right-aligned caption that ends 20 twips before its value label at left;
    // for example, the first caption spans 720 to 2500 and its value starts at 2520. The value
    // pointer is stored through the member's address.
    const struct {
        const char* caption;
        int left;
        QLabel** value;
        const char* name;
    } counters[] = {{"本次答题数：", 2520, &answered_, "Label12"},
                    {"本次得分：", 5280, &gameScore_, "Label13"},
                    {"累计得分：", 8040, &totalScore_, "Label14"}};
    for (const auto& c : counters) {
        QLabel* caption = label(QString(), QRect(c.left - 1800, 3840, 1780, 420), 15, true);
        caption->setText(QString::fromUtf8(c.caption));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *c.value = label(QString::fromLatin1(c.name), QRect(c.left, 3840, 900, 420), 18, true);
        (*c.value)->setStyleSheet(QStringLiteral("color: rgb(170, 20, 80);"));
    }
}

void NJTIBLBK::buildGrid()
{
    for (int i = 0; i < TreasureBox::kProblems; ++i) {
        const int left = kFirstCellLeft + (i % TreasureBox::kColumns) * kCellPitch;
        const int top = kFirstCellTop + (i / TreasureBox::kColumns) * kCellPitch;
        auto* cell = new ui::PictureButton(QStringLiteral("Picture1_%1").arg(i),
                                           twipsRect(left, top, kCellSide, kCellSide), this);
        // Reached by Tab, a cell shows its record as under the mouse.
        cell->describe(QStringLiteral("第%1题").arg(i + 1), QStringLiteral("这道题的答题情况"));
        // i is captured by value, so each cell reports its own index to the box before the
        // information line is copied back.
        connect(cell, &ui::PictureButton::hovered, this, [this, i] {
            box_.hoverCell(i);
            info_->setText(text(box_.infoLine()));
        });
        cells_[static_cast<std::size_t>(i)] = cell;
        // −1 differs from every cell's starting prize of 0, so the first refresh paints every
        // cell.
        shownPrizes_[static_cast<std::size_t>(i)] = -1;
    }
}

void NJTIBLBK::buildOptionsAndButtons()
{
    label(QString(), QRect(4860, 4470, 3900, 400), 14, true)
        ->setText(QStringLiteral("出题范围（多少以内）："));
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        ranges_[i] = ui::artButton(this, QString::fromLatin1(kRangeNames[i]),
                                   twipsRect(kRangeLefts[i], 4920, kRangeWidth, 420),
                                   {.caption = QString::number(kRanges[i]), .theme = art::Theme::Lilac});
        // The range is copied into the lambda so each button sends its own value.
        const int range = kRanges[i];
        connect(ranges_[i], &ui::PictureButton::clicked, this, [this, range] { chooseRange(range); });
    }
    // Starts left of the first option; refresh moves it with pointAt to the button of the current
    // range.
    rangeMarker_ = label(QStringLiteral("Image1"), QRect(kRangeLefts[0] - 540, 4920, 420, 420), 12);
    rangeMarker_->setPixmap(art::emoji(QStringLiteral("👉"), rangeMarker_->height()));

    startButton_ = ui::artButton(this, QStringLiteral("Picture2"), twipsRect(4860, 5600, 2000, 620),
                                 {.caption = QStringLiteral("开始游戏"),
                                  .theme = art::Theme::Mint,
                                  .emoji = QStringLiteral("▶️")});
    auto* exit = ui::artButton(
        this, QStringLiteral("Picture3"), twipsRect(7080, 5600, 2000, 620),
        {.caption = QStringLiteral("退出游戏"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🚪")});
    connect(startButton_, &ui::PictureButton::clicked, this, &NJTIBLBK::start);
    // setLeaveButton gets the exit button, whose click handler also records a leave before showing
    // the main menu.
    setLeaveButton(exit);
    connect(exit, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        box_.leave();
        ui::Navigator::instance().showMainMenu(this);
    });
}

void NJTIBLBK::buildBottomLine()
{
    // Shows the hovered cell's record or the message after a save.
    info_ = label(QStringLiteral("Label7"), QRect(600, 6690, 8400, 400), 14);
    info_->setStyleSheet(QStringLiteral("color: rgb(30, 90, 160);"));
    const struct {
        const char* caption;
        int left, width;
    } captions[] = {{"练习时间", 600, 900},
                    {"秒", 2160, 300},
                    {"开始时间：", 2700, 1100},
                    {"现在是否可存盘：", 5500, 1800}};
    for (const auto& c : captions)
        label(QString(), QRect(c.left, 7230, c.width, 380), 13)->setText(QString::fromUtf8(c.caption));
    clock_ = label(QStringLiteral("Label19"), QRect(1500, 7230, 660, 380), 14, true);
    startTime_ = label(QStringLiteral("Label20"), QRect(3780, 7230, 1700, 380), 13, true);
    canSave_ = label(QStringLiteral("Label21"), QRect(7300, 7230, 450, 380), 13, true);

    saveButton_ = ui::artButton(
        this, QStringLiteral("Picture5"), twipsRect(7880, 7060, 1500, 560),
        {.caption = QStringLiteral("保存试卷"), .theme = art::Theme::Sky, .emoji = QStringLiteral("💾")});
    // This button saves to the program folder; the panel's button saves to the saved-work folder.
    connect(saveButton_, &ui::PictureButton::clicked, this,
            [this] { save(TreasureBox::SaveTo::ProgramFolder); });
}

void NJTIBLBK::buildReportPanel()
{
    // The panel is a child of the window, not a dialog. refresh shows it, raises it above the
    // grid, and hides it with the box's reportShown flag.
    reportPanel_ = new QWidget(this);
    reportPanel_->setObjectName(QStringLiteral("Picture6"));
    reportPanel_->setGeometry(twipsRect(1920, 1320, 6015, 4860));
    reportPanel_->setAttribute(Qt::WA_StyledBackground);
    reportPanel_->setStyleSheet(
        QStringLiteral("#Picture6 { background: rgb(255, 246, 250); border: 3px solid rgb(208, 56, 140);"
                       " border-radius: 14px; }"));
    auto* title = label(QString(), QRect(120, 80, 5775, 420), 17, true, reportPanel_);
    title->setText(QStringLiteral("🎉 本次练习报告"));
    title->setAlignment(Qt::AlignCenter);
    report_ = new QPlainTextEdit(reportPanel_);
    report_->setObjectName(QStringLiteral("Text2"));
    report_->setGeometry(twipsRect(150, 520, 5715, 3540));
    report_->setReadOnly(true);
    // With no wrapping and both scroll bars always on, each record stays on one line and long ones
    // scroll sideways.
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    report_->setFont(art::uiFont(13));
    panelSaveButton_ = ui::artButton(
        reportPanel_, QStringLiteral("Picture8"), twipsRect(300, 4170, 2800, 540),
        {.caption = QStringLiteral("保存试卷并返回"), .theme = kTheme, .emoji = QStringLiteral("💾")});
    auto* back = ui::artButton(
        reportPanel_, QStringLiteral("Picture7"), twipsRect(3300, 4170, 2400, 540),
        {.caption = QStringLiteral("返回练习"), .theme = art::Theme::Sky, .emoji = QStringLiteral("↩️")});
    connect(panelSaveButton_, &ui::PictureButton::clicked, this,
            [this] { save(TreasureBox::SaveTo::SavedWork); });
    // Hides the report in the box; refresh then hides the panel.
    connect(back, &ui::PictureButton::clicked, this, [this] {
        box_.hideReport();
        refresh();
    });
}

void NJTIBLBK::chooseRange(int range)
{
    // The box ignores the choice during a game, and refresh disables these buttons then anyway.
    ui::PlaySoundEffect(ui::Sound::Click);
    box_.chooseRange(range);
    refresh();
}

void NJTIBLBK::start()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // The box is started before the timers so that the first prize tick already finds the game
    // running.
    box_.start();
    prizeTimer_.start();
    clockTimer_.start();
    refresh();
    answerBox_->setFocus();
}

void NJTIBLBK::answer()
{
    // The box is cleared after every answer, right or wrong, ready for the next problem.
    box_.answer(answerBox_->text().toStdString());
    answerBox_->clear();
    // After the 50th answer the box has ended the game, so both timers stop and the clock stays at
    // the final time.
    if (!box_.running()) {
        prizeTimer_.stop();
        clockTimer_.stop();
    }
    refresh();
    // Focus is given back only while a game runs, since refresh disables the answer box otherwise.
    if (box_.running())
        answerBox_->setFocus();
}

void NJTIBLBK::save(TreasureBox::SaveTo where)
{
    // A click with nothing to save does nothing; the buttons are also disabled then.
    if (!box_.canSave())
        return;
    if (!box_.save(where)) {
        // The message names the folder the file should be in: the parent of the save path.
        ui::Messages::info(this,
                           QStringLiteral("练习内容没有保存成功，请检查文件夹“%1”是否可以写入。")
                               .arg(QString::fromStdString(box_.savePath(where).parent_path().string())));
        return;
    }
    refresh();
}

void NJTIBLBK::onPrizeTick()
{
    box_.prizeTick();
    // The picture is repainted on every tick, even between games when the box leaves the prize
    // unchanged.
    refreshPrize();
}

void NJTIBLBK::onClockTick()
{
    box_.clockTick();
    clock_->setText(text(box_.clockText()));
}

void NJTIBLBK::refreshPrize()
{
    prize_->setPixmap(prizePicture(box_.prize(), prize_->width()));
}

void NJTIBLBK::refreshCells()
{
    // Only cells whose prize changed are painted again.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const int prize = box_.cellPrize(static_cast<int>(i));
        // After a right answer usually only one cell differs, so one picture is painted instead of
        // 50.
        if (shownPrizes_[i] != prize) {
            cells_[i]->setPicture(prizePicture(prize, cells_[i]->width()));
            shownPrizes_[i] = prize;
        }
    }
}

void NJTIBLBK::refresh()
{
    const bool running = box_.running();
    tip_->setText(text(box_.tipLine()));
    problem_->setText(text(box_.problemText()));
    answerBox_->setEnabled(running);
    answered_->setText(QString::number(box_.answeredCount()));
    gameScore_->setText(QString::number(box_.gameScore()));
    totalScore_->setText(QString::number(box_.totalScore()));
    clock_->setText(text(box_.clockText()));
    startTime_->setText(text(box_.startTime()));
    canSave_->setText(QString::fromUtf8(box_.canSaveText()));
    info_->setText(text(box_.infoLine()));
    refreshPrize();
    refreshCells();

    // Range buttons are enabled only between games. If the box's range matches none of kRanges,
    // the pointer stays where it was.
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        ranges_[i]->setEnabled(!running);
        if (kRanges[i] == box_.range())
            ui::pointAt(rangeMarker_, ranges_[i]);
    }
    startButton_->setEnabled(!running);
    saveButton_->setEnabled(box_.canSave());
    panelSaveButton_->setEnabled(box_.canSave());

    reportPanel_->setVisible(box_.reportShown());
    if (box_.reportShown()) {
        QString shown = text(box_.report());
        // Any \r\n pair becomes \n before the text reaches the editor.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The report's last character is dropped. The comparison keeps an unchanged report from
        // being set again on every refresh.
        if (report_->toPlainText() != shown.chopped(1))
            report_->setPlainText(shown.chopped(1));
        reportPanel_->raise();
    }
}

void NJTIBLBK::prepareForSnapshot()
{
    // A game under way: some prizes won, one problem missed.
    random_.reseed(2);
    start();
    // Seventeen answers with a new prize before each. The sixth (i == 5) is one too large, so 16
    // cells win a prize, the counters read 17 answered and 32 points, and the game keeps running.
    for (int i = 0; i < 17; ++i) {
        onPrizeTick();
        const long long answer = box_.problem().answer;
        answerBox_->setText(QString::number(i == 5 ? answer + 1 : answer));
        this->answer();
    }
    // 95 ticks put "0095" on the clock; the timers are then stopped so the picture stays fixed.
    for (int i = 0; i < 95; ++i)
        onClockTick();
    prizeTimer_.stop();
    clockTimer_.stop();
}

} // namespace kalvora
