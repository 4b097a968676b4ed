/*
 * Shows the continuous-operations drill as a window and passes the child's actions on to it. The
 * window has four rows of labels and answer boxes sized from the drill's chain sizes, range
 * buttons with a pointer, two score labels, start and hand-in buttons and a status line. Every
 * handler calls into the drill first and then refresh(), which copies the drill's whole state back
 * onto the widgets, so no widget holds state of its own. Start runs a 50 ms timer whose ticks let
 * the drill build the chains until it reports the sheet done. The exit button, the desktop and
 * destruction each tell the drill to record a sheet still under way.
 */
#include "continuous_operations_window.h"

#include "practice/sheet_art.h"
#include "practice/sheet_controls.h"

#include "core/texts.h"

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QLabel>
#include <QTimer>

namespace kalvora {

using practice::shown;
using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Sky;
// Layout sizes are in twips and are turned into pixels by twipsRect and px. A row is 600 twips
// high and rows are 930 apart, which leaves a 330-twip gap under each row for the 270-twip marks.
constexpr int kRowTop = 1230; // twips
constexpr int kRowStep = 930;
constexpr int kRowHeight = 600;
constexpr int kFirstWidth = 1650;
constexpr int kArrowWidth = 390;
constexpr int kBoxWidth = 1080;
constexpr int kStepWidth = 930;
constexpr int kMarkSide = 270;    // the tick or cross under a marked box
constexpr int kRightWidth = 1380; // the right answer beside that cross

} // namespace

LXYS::LXYS()
    : FormWindow(QStringLiteral("LXYS"), 9600, 7185),
      drill_(std::make_unique<practice::ContinuousOperations>(random_))
{
    setWindowTitle(ui::fromUtf8(practice::ContinuousOperations::kTitle));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = ui::fromUtf8(practice::ContinuousOperations::kTitle),
        .motto = QStringLiteral("一步接一步，算到最后"),
        .panels = {twipsRect(180, 1020, 9240, 3840), twipsRect(180, 4980, 4200, 1500),
                   twipsRect(4500, 4980, 2160, 1500), twipsRect(6780, 4980, 2640, 1500),
                   twipsRect(180, 6570, 9240, 480)},
        .decorations = QStringLiteral("🔗 🚂"),
        .bannerHeight = 52,
    }));
    // The chains come before the controls and the timer, and refresh() runs last, because it
    // writes to every label and box these create.
    buildChains();
    buildControls();

    buildTimer_ = new QTimer(this);
    buildTimer_->setObjectName(QStringLiteral("Timer1"));
    // The drill builds one chain per tick and stops on the fifth, so a sheet appears within about
    // a quarter of a second.
    buildTimer_->setInterval(50);
    connect(buildTimer_, &QTimer::timeout, this, &LXYS::buildTick);
    refresh();
}

LXYS::~LXYS()
{
    // However the window went, a sheet under way goes into the practice record.
    drill_->leave();
}

void LXYS::leaveFromDesktop()
{
    drill_->leave();
    FormWindow::leaveFromDesktop();
}

void LXYS::buildChains()
{
    // Each row: the first expression, then a box after it and a step and a box for each step,
    // with arrows between them.
    int box = 0;
    // place() hands out the next rect of the given width and moves left on by it. A two-box row
    // takes 1650+390+1080+390+930+390+1080 = 5910 twips and ends at 6270. A three-box row adds
    // 2790 and ends at 9060, inside the panel that ends at 9420.
    for (int r = 0; r < practice::kChains; ++r) {
        const int top = kRowTop + r * kRowStep;
        int left = 360;
        auto place = [&](int width) {
            const QRect where = twipsRect(left, top, width, kRowHeight);
            left += width;
            return where;
        };
        auto arrow = [&] {
            QLabel* picture =
                practice::sheetLabel(this, QStringLiteral("arrow"), place(kArrowWidth), 12, kTheme);
            picture->setAlignment(Qt::AlignCenter);
            picture->setPixmap(art::chainArrow(QSize(px(kArrowWidth) - 4, px(kRowHeight) - 8), kTheme));
        };
        ChainRow& row = rows_[static_cast<std::size_t>(r)];
        row.first = practice::sheetLabel(this, QStringLiteral("first%1").arg(r + 1), place(kFirstWidth), 24,
                                         kTheme, true);
        row.first->setAlignment(Qt::AlignCenter);
        // Boxes are numbered across the rows in reading order, so kBoxesPerChain {2, 3, 2, 3}
        // gives rows one to four boxes 0-1, 2-4, 5-6 and 7-9. The sizes must add up to
        // kChainBoxes, the length of boxes_ and verdicts_.
        for (int k = 0; k < practice::kBoxesPerChain[static_cast<std::size_t>(r)]; ++k) {
            if (k > 0) {
                arrow();
                QLabel* step = practice::sheetLabel(this, QStringLiteral("step%1_%2").arg(r + 1).arg(k),
                                                    place(kStepWidth), 24, kTheme, true);
                step->setAlignment(Qt::AlignCenter);
                row.steps.push_back(step);
            }
            arrow();
            const QRect boxPlace = place(kBoxWidth);
            auto* answer =
                practice::sheetAnswerBox(this, QStringLiteral("Text%1").arg(box + 1), boxPlace, 22, kTheme);
            // Under the box, in the gap before the next row: its mark and, when wrong, the right value.
            const QRect under(boxPlace.left(), boxPlace.bottom() + 2, px(kMarkSide), px(kMarkSide));
            // The right-answer label starts 3 px right of the mark square, one pixel higher and
            // two taller, so its text lines up with the mark.
            verdicts_[static_cast<std::size_t>(box)] = practice::verdictLabels(
                this, QStringLiteral("Text%1").arg(box + 1), under,
                QRect(under.right() + 3, under.top() - 1, px(kRightWidth), under.height() + 2), 13);
            // box is counted up after each box, so the index is copied into at and each lambda
            // below keeps its own copy.
            const int at = box;
            // textEdited fires only for the child's typing, not when refresh() puts text into the
            // box, so refresh never feeds the drill its own copy back.
            connect(answer, &QLineEdit::textEdited, this,
                    [this, at](const QString& text) { drill_->setAnswer(at, text.toStdString()); });
            connect(answer, &ui::AnswerBox::entered, this,
                    [this, at] { boxes_[static_cast<std::size_t>(practice::nextChainBox(at))]->setFocus(); });
            boxes_[static_cast<std::size_t>(box++)] = answer;
        }
    }
}

void LXYS::buildControls()
{
    practice::sheetLabel(this, QStringLiteral("rangeCaption"), twipsRect(420, 5070, 3000, 330), 15, kTheme,
                         true)
        ->setText(QStringLiteral("范围选取"));
    // The six range buttons sit in three columns and two rows. For example, spot 4 is column 4 % 3
    // = 1 and row 4 / 3 = 1, at 720 + 1290 = 2010 and 5490 + 480 = 5970 twips.
    for (std::size_t spot = 0; spot < practice::kChainRanges.size(); ++spot) {
        const int range = practice::kChainRanges[spot];
        const QRect where = twipsRect(720 + static_cast<int>(spot % 3) * 1290,
                                      5490 + static_cast<int>(spot / 3) * 480, 1020, 390);
        auto* button =
            practice::rangeSpot(this, range, where, QStringLiteral("%1以内").arg(range), [this, spot] {
                drill_->chooseRange(static_cast<int>(spot));
                refresh();
            });
        rangeSpots_[spot] = button;
    }
    // refresh() places this marker on the button of the drill's rangeSpot(), so a click only needs
    // to change the drill.
    rangeMarker_ = practice::pointerMarker(this, QStringLiteral("Image4"), 270, kTheme);

    practice::sheetLabel(this, QStringLiteral("sheetCaption"), twipsRect(4650, 5070, 1900, 300), 14, kTheme,
                         true)
        ->setText(QStringLiteral("本次得分"));
    sheetScore_ = practice::sheetLabel(this, QStringLiteral("Label1"), twipsRect(4650, 5340, 1900, 420), 24,
                                       kTheme, true);
    practice::sheetLabel(this, QStringLiteral("totalCaption"), twipsRect(4650, 5760, 1900, 300), 14, kTheme,
                         true)
        ->setText(QStringLiteral("累计得分"));
    totalScore_ = practice::sheetLabel(this, QStringLiteral("Label2"), twipsRect(4650, 6030, 1900, 420), 24,
                                       kTheme, true);
    // Both scores use the Berry ink, which sets them apart from the window's Sky theme.
    for (QLabel* score : {sheetScore_, totalScore_})
        score->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(art::Theme::Berry).ink.name()));

    startButton_ = ui::artButton(
        this, QStringLiteral("Image2"), twipsRect(6930, 5070, 2340, 420),
        {.caption = QStringLiteral("开始练习"), .theme = art::Theme::Mint, .emoji = QStringLiteral("🚀")});
    connect(startButton_, &ui::PictureButton::clicked, this, &LXYS::start);
    handInButton_ = ui::artButton(
        this, QStringLiteral("Image3"), twipsRect(6930, 5550, 2340, 420),
        {.caption = QStringLiteral("答完交卷"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("📮")});
    connect(handInButton_, &ui::PictureButton::clicked, this, &LXYS::handIn);
    auto* leave = ui::artButton(this, QStringLiteral("Image1"), twipsRect(6930, 6030, 2340, 390),
                                {.caption = QStringLiteral("退出"), .theme = art::Theme::Peach});
    setLeaveButton(leave);
    // The exit button records the sheet itself before the main menu is shown, as the desktop and
    // the destructor do.
    connect(leave, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        drill_->leave();
        ui::Navigator::instance().showMainMenu(this);
    });

    status_ = practice::sheetLabel(this, QStringLiteral("Label3"), twipsRect(330, 6600, 8940, 420), 14,
                                   kTheme, true);
}

void LXYS::start()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    drill_->start();
    // The timer starts only after the drill's start(), so every tick reaches a sheet the drill has
    // begun. Focus then goes to box 0 so typing can start at once.
    buildTimer_->start();
    refresh();
    boxes_[0]->setFocus();
}

void LXYS::buildTick()
{
    // The drill reports the end of the build on its fifth tick, and the timer stops then so no
    // further ticks reach it.
    if (drill_->buildTick())
        buildTimer_->stop();
    refresh();
}

void LXYS::handIn()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // The lose sound plays only when the sheet was really handed in and at least one box was
    // wrong. A refused hand-in gets just the click.
    if (drill_->handIn() && drill_->anyWrong())
        ui::PlaySoundEffect(ui::Sound::Lose);
    refresh();
}

void LXYS::prepareForSnapshot()
{
    // A sheet handed in: eight boxes answered, one of them wrong, the last two left empty.
    drill_->chooseRange(2);
    // Spot 2 of kChainRanges is the 1000 range, and it is chosen before start() so the sheet is
    // drawn with it.
    drill_->start();
    // The build ticks run here directly instead of through the timer, so the sheet is complete
    // before any answer is set.
    while (!drill_->buildTick()) {
    }
    for (int box = 0; box < 8; ++box)
        drill_->setAnswer(box, decimal(drill_->expected(box) + (box == 3 ? 1 : 0)));
    drill_->handIn();
    refresh();
}

void LXYS::refresh()
{
    // Every handler ends here, so the widgets show only what the drill holds.
    const practice::ContinuousOperations& d = *drill_;
    for (int r = 0; r < practice::kChains; ++r) {
        const practice::Chain& chain = d.chain(r);
        ChainRow& row = rows_[static_cast<std::size_t>(r)];
        row.first->setText(shown(chain.first));
        // The loop stops at the shorter of the row's step labels and the chain's steps, so it
        // never indexes past either.
        for (std::size_t k = 0; k < row.steps.size() && k < chain.steps.size(); ++k)
            row.steps[k]->setText(shown(chain.steps[k]));
    }
    for (int box = 0; box < practice::kChainBoxes; ++box) {
        ui::AnswerBox* answer = boxes_[static_cast<std::size_t>(box)];
        // The boxes follow the drill's boxesEnabled(), which locks them while no sheet is being
        // answered.
        answer->setEnabled(d.boxesEnabled());
        practice::showAnswer(answer, d.answer(box));
        practice::showVerdict(verdicts_[static_cast<std::size_t>(box)], answer, d.mark(box), d.expected(box));
    }
    sheetScore_->setText(QString::number(d.sheetScore()));
    totalScore_->setText(QString::number(d.total()));
    status_->setText(shown(d.status()));
    ui::setUsable(startButton_, d.canStart());
    ui::setUsable(handInButton_, d.canHandIn());
    // The marker follows the drill's spot, which chooseRange() changes.
    const QRect spot = rangeSpots_[static_cast<std::size_t>(d.rangeSpot())]->geometry();
    ui::pointAt(rangeMarker_, spot);
}

} // namespace kalvora
