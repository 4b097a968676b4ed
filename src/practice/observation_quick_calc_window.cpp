/*
 * Puts the observation drill on a form: twenty picture places in each of five rows, a level
 * chooser, two digit spinners with a submit button, and a panel of remaining time and score. Every
 * button, key and countdown timeout calls into drill_ and then refresh(), which redraws the rows,
 * digits, verdict, level marker and button states from the drill's state. The one-second countdown
 * timer is started by Start and stopped by countdownTick() once the drill no longer runs. The
 * Leave button, a leave from the desktop and the destructor each call drill_.leave(), so the drill
 * is told whichever way the window goes.
 */
#include "observation_quick_calc_window.h"

#include "practice/picture_drill_art.h"
#include "practice/picture_drill_widgets.h"

#include "ui/controls.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace kalvora {

using practice::ObservationDrill;
using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;
constexpr int kRowsTop = 1120;
constexpr int kRowStep = 800;
constexpr int kRowHeight = 720;
constexpr int kPlacesLeft = 1290;
constexpr int kPlaceStep = 500;
constexpr int kBlockGap = 180; // between blocks of five, so the places are counted in fives
constexpr int kPlaceSize = 480;
constexpr std::array<const char*, 5> kRowNames = {"第一组", "第二组", "第三组", "第四组", "第五组"};

// Each place is one kPlaceStep further right, with an extra kBlockGap after every fifth place. For
// example, place 7 is at 1290 + 7·500 + 1·180 = 4970, and the last place, 19, is at 1290 + 9500 +
// 3·180 = 11330, so its right edge at 11810 stays inside the 11985-wide form.
int placeLeft(int place)
{
    return kPlacesLeft + place * kPlaceStep + place / 5 * kBlockGap;
}
// Row 4, the last, starts at 1120 + 4·800 = 4320 and ends at 5040, above the lower panels that
// begin at 5200.
int rowTop(int row)
{
    return kRowsTop + row * kRowStep;
}

// The light panels behind each block of five places.
std::vector<QRect> blockPanels()
{
    // Each panel starts 60 left of its block's first place and 40 above the row, and is 4·500 +
    // 480 + 120 = 2600 wide, so it covers five places with 60 spare on each side; five rows of
    // four blocks give twenty panels.
    std::vector<QRect> panels;
    for (int row = 0; row < practice::PictureRows::kRows; ++row)
        for (int block = 0; block < practice::PictureRows::kPlaces / 5; ++block)
            panels.push_back(twipsRect(placeLeft(block * 5) - 60, rowTop(row) - 40,
                                       4 * kPlaceStep + kPlaceSize + 120, kRowHeight));
    return panels;
}

} // namespace

GCTx::GCTx() : FormWindow(QStringLiteral("GCTx"), 11985, 8400)
{
    setWindowTitle(ui::fromUtf8(ObservationDrill::kTitle));
    setFocusPolicy(Qt::StrongFocus);
    // The three lower panels added here sit behind the level chooser, the answer spinners and the
    // time and score panel, at the x positions those build methods use.
    std::vector<QRect> panels = blockPanels();
    panels.insert(panels.end(), {twipsRect(180, 5200, 3300, 2980), twipsRect(3660, 5200, 4080, 2980),
                                 twipsRect(7920, 5200, 3880, 2980)});
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("观察力特别训练"),
        .motto = QStringLiteral("难度最大的图形式速算练习"),
        .panels = panels,
        .decorations = QStringLiteral("👀 🔍"),
        .bannerHeight = 58,
    }));
    // The widgets must all exist before refresh() runs, because refresh() sets every label and
    // button without checking for null.
    buildRows();
    buildLevels();
    buildAnswer();
    buildRunPanel();

    // The timer is only created here; it starts with the Start button, so no tick reaches the
    // drill before a run.
    countdownTimer_ = new QTimer(this);
    countdownTimer_->setObjectName(QStringLiteral("countdownTimer"));
    countdownTimer_->setInterval(1000);
    connect(countdownTimer_, &QTimer::timeout, this, &GCTx::countdownTick);
    refresh();
}

GCTx::~GCTx()
{
    // However the window went, a run under way goes into the practice record.
    drill_.leave();
}

// The drill records the run before the base class handles the leave.
void GCTx::leaveFromDesktop()
{
    drill_.leave();
    FormWindow::leaveFromDesktop();
}

void GCTx::buildRows()
{
    for (int row = 0; row < Rows::kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // The row's name card on the left is shown only during a run; refresh() toggles it.
        rowPictures_[r] = practice::pictureLabel(this, QStringLiteral("rowPicture%1").arg(row + 1),
                                                 twipsRect(150, rowTop(row) - 20, 1080, kRowHeight - 40));
        rowPictures_[r]->setPixmap(
            art::numberCard(QString::fromUtf8(kRowNames[r]), rowPictures_[r]->size(), art::Theme::Sunny));
        // Each place label is 120 taller than the picture drawn into it, giving room below the
        // picture.
        for (int place = 0; place < Rows::kPlaces; ++place)
            places_[r][static_cast<std::size_t>(place)] = practice::pictureLabel(
                this, QStringLiteral("row%1_%2").arg(row + 1).arg(place),
                twipsRect(placeLeft(place), rowTop(row), kPlaceSize, kPlaceSize + 120));
    }
}

void GCTx::buildLevels()
{
    const QColor ink = art::palette(kTheme).ink;
    practice::textLabel(this, QStringLiteral("levelCaption"), twipsRect(300, 5300, 3000, 460),
                        QStringLiteral("请选择级别："), 18, ink, Qt::AlignLeft | Qt::AlignVCenter);
    // The seconds captions are fixed texts beside the buttons and are not read from
    // ObservationDrill::levelSeconds.
    constexpr std::array<const char*, 3> names = {"Label13", "Label14", "Label15"};
    constexpr std::array<const char*, 3> seconds = {"300秒", "120秒", "60秒"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The spots are kept so that refresh() can point the marker at the chosen level.
        levelSpots_[i] = twipsRect(1140, 5880 + static_cast<int>(i) * 720, 1400, 560);
        // Casting the index works because the Level values are 0, 1 and 2 in the same order as
        // these arrays.
        const auto level = static_cast<ObservationDrill::Level>(i);
        practice::actionButton(
            this, QString::fromLatin1(names[i]), levelSpots_[i],
            {.caption = ui::fromUtf8(ObservationDrill::levelName(level)), .theme = art::Theme::Sky},
            [this, level] {
                ui::PlaySoundEffect(ui::Sound::Click);
                drill_.chooseLevel(level);
                refresh();
            });
        // The seconds caption starts px(120) right of its level button and has the button's
        // height.
        const QRect time = levelSpots_[i].translated(levelSpots_[i].width() + px(120), 0);
        practice::textLabel(this, QStringLiteral("levelSeconds%1").arg(i + 1),
                            QRect(time.topLeft(), QSize(px(800), time.height())),
                            QString::fromUtf8(seconds[i]), 14, ink, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The marker is made at the origin; refresh() moves it beside the chosen level with
    // ui::pointAt.
    levelMarker_ = practice::pictureLabel(this, QStringLiteral("levelMarker"), twipsRect(0, 0, 420, 420));
    levelMarker_->setPixmap(art::emoji(QStringLiteral("👉"), levelMarker_->width()));
}

// A pointer to a drill member lets one helper build all four spinners. Each made button goes into
// runControls_, so refresh() makes it usable only during a run; the level buttons are not in that
// list and stay usable.
ui::PictureButton* GCTx::spinner(const char* name, QRect place, const QString& arrow,
                                 void (ObservationDrill::*step)())
{
    auto* made = practice::actionButton(this, QString::fromLatin1(name), place,
                                        {.caption = arrow, .theme = art::Theme::Sunny}, [this, step] {
                                            (drill_.*step)();
                                            refresh();
                                        });
    runControls_.push_back(made);
    return made;
}

void GCTx::buildAnswer()
{
    practice::textLabel(this, QStringLiteral("answerCaption"), twipsRect(3800, 5260, 2380, 520),
                        QStringLiteral("五组一共有几个？"), 17, art::palette(kTheme).ink,
                        Qt::AlignLeft | Qt::AlignVCenter);
    // A right total is ticked; a wrong one is crossed and the child counts the same rows again.
    verdict_.emplace(this, QStringLiteral("totalMark"), twipsRect(6200, 5300, 440, 440),
                     QStringLiteral("totalNote"), twipsRect(6660, 5260, 1040, 520), 16,
                     Qt::AlignLeft | Qt::AlignVCenter);
    const QString up = QStringLiteral("▲"), down = QStringLiteral("▼");
    // The tens spinners sit in the column at 4000 and the units spinners at 5100, with the up
    // arrow above and the down arrow below the digit card between them.
    spinner("Picture6", twipsRect(4000, 5860, 1000, 440), up, &ObservationDrill::tensUp);
    spinner("Picture9", twipsRect(4000, 7560, 1000, 440), down, &ObservationDrill::tensDown);
    spinner("Picture10", twipsRect(5100, 5860, 1000, 440), up, &ObservationDrill::unitsUp);
    spinner("Picture11", twipsRect(5100, 7560, 1000, 440), down, &ObservationDrill::unitsDown);
    enteredDigits_[0] =
        practice::pictureLabel(this, QStringLiteral("enteredTens"), twipsRect(4000, 6340, 1000, 1180));
    enteredDigits_[1] =
        practice::pictureLabel(this, QStringLiteral("enteredUnits"), twipsRect(5100, 6340, 1000, 1180));
    // The submit button goes through submit() like the Enter key, so both play the same sound.
    auto* submitButton = practice::actionButton(
        this, QStringLiteral("Picture12"), twipsRect(6260, 6340, 1340, 1180),
        {.caption = QStringLiteral("提交"), .theme = art::Theme::Peach, .emoji = QStringLiteral("✅")},
        [this] { submit(); });
    submitButton->setToolTip(QStringLiteral("也可以用键盘输入两位数字，按回车键提交"));
    runControls_.push_back(submitButton);
}

void GCTx::buildRunPanel()
{
    const QColor ink = art::palette(kTheme).ink;
    practice::textLabel(this, QStringLiteral("timeCaption"), twipsRect(8000, 5330, 1560, 600),
                        QStringLiteral("剩余时间"), 17, ink);
    for (std::size_t i = 0; i < remainingDigits_.size(); ++i)
        remainingDigits_[i] =
            practice::pictureLabel(this, QStringLiteral("remaining%1").arg(i + 1),
                                   twipsRect(9640 + static_cast<int>(i) * 500, 5290, 460, 720));
    practice::textLabel(this, QStringLiteral("scoreCaption"), twipsRect(8000, 6150, 1560, 600),
                        QStringLiteral("得分"), 17, ink);
    for (std::size_t i = 0; i < scoreDigits_.size(); ++i)
        scoreDigits_[i] = practice::pictureLabel(this, QStringLiteral("score%1").arg(i + 1),
                                                 twipsRect(9640 + static_cast<int>(i) * 500, 6110, 460, 720));
    startButton_ = practice::actionButton(
        this, QStringLiteral("Picture1"), twipsRect(8040, 7060, 1760, 900),
        {.caption = QStringLiteral("开始"), .theme = art::Theme::Mint, .emoji = QStringLiteral("🚀")}, [this] {
            ui::PlaySoundEffect(ui::Sound::Click);
            // The drill starts before the timer, so the first tick finds a run under way.
            drill_.start();
            countdownTimer_->start();
            refresh();
            // Focus goes to the window so that digit, arrow and Enter keys reach keyPressEvent().
            setFocus();
        });
    auto* leave = practice::leaveButton(this, QStringLiteral("Picture2"), twipsRect(9920, 7060, 1760, 900));
    // This only records the leave with the drill; the leave button's own handling of the window is
    // left to practice::leaveButton.
    connect(leave, &ui::PictureButton::clicked, this, [this] { drill_.leave(); });
}

void GCTx::countdownTick()
{
    drill_.tick();
    // The timer is stopped as soon as the drill has finished, so no more ticks reach it after the
    // end of the time.
    if (!drill_.running())
        countdownTimer_->stop();
    refresh();
}

void GCTx::submit()
{
    // The lose sound plays only when the total was not taken and the verdict is Wrong; a total
    // that submit() returns false for without a Wrong verdict gets no sound, and a right one gets
    // none here either.
    if (!drill_.submit() && drill_.verdict() == practice::Verdict::Wrong)
        ui::PlaySoundEffect(ui::Sound::Lose);
    refresh();
}

// Up and Down step the units digit, PageUp and PageDown the tens, and digit keys go through
// typeDigit: from 00, typing 4 then 7 gives 04 and then 47.
void GCTx::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        drill_.unitsUp();
        break;
    case Qt::Key_Down:
        drill_.unitsDown();
        break;
    case Qt::Key_PageUp:
        drill_.tensUp();
        break;
    case Qt::Key_PageDown:
        drill_.tensDown();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit();
        // Returns without a second refresh, since submit() has already refreshed.
        return;
    default:
        if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
            drill_.typeDigit(event->key() - Qt::Key_0);
            break;
        }
        // Any other key goes to the base class and leaves the display as it is.
        FormWindow::keyPressEvent(event);
        return;
    }
    refresh();
}

void GCTx::prepareForSnapshot()
{
    // A run a little under way: two sets done, the child setting the third total.
    drill_.start();
    // Each pass types the tens then the units of the current total, so it becomes the entered
    // value; a total is at most 5·19 = 95, so two digits always suffice. For 63 from 00:
    // typeDigit(6) gives 06, typeDigit(3) gives 63, and submit() takes it and brings a new set.
    for (int set = 0; set < 2; ++set) {
        drill_.typeDigit(drill_.rows().total() / 10);
        drill_.typeDigit(drill_.rows().total() % 10);
        drill_.submit();
    }
    // Seventeen ticks take that many seconds off the level's time, so the clock shows a run partly
    // gone.
    for (int second = 0; second < 17; ++second)
        drill_.tick();
    // The tens of the next total set, the units still at 0.
    drill_.typeDigit(drill_.rows().total() / 10);
    drill_.typeDigit(0);
    refresh();
}

void GCTx::refresh()
{
    const Rows& rows = drill_.rows();
    const QSize pictureSize(px(kPlaceSize), px(kPlaceSize));
    for (int row = 0; row < Rows::kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // One picture per row is drawn at place size and put into the first shownPlaces(row)
        // labels; the rest are cleared, so outside a run every place shows the picture.
        const QPixmap picture = art::catalogPicture(art::Catalog::Small, rows.kinds[r], pictureSize.width());
        const int shown = drill_.shownPlaces(row);
        for (int place = 0; place < Rows::kPlaces; ++place) {
            QLabel* label = places_[r][static_cast<std::size_t>(place)];
            if (place < shown)
                label->setPixmap(picture);
            else
                label->clear();
        }
        rowPictures_[r]->setVisible(drill_.running());
    }

    const int tensAndUnits[] = {drill_.tens(), drill_.units()};
    for (std::size_t i = 0; i < enteredDigits_.size(); ++i)
        enteredDigits_[i]->setPixmap(
            art::numberCard(QString::number(tensAndUnits[i]), enteredDigits_[i]->size(), art::Theme::Berry));
    // The three and four digit pictures hold at most 999 seconds and 9999 points.
    const int remaining = std::min(drill_.remaining(), 999);
    const int score = std::min(drill_.score(), 9999);
    // Digit i is remaining / {100, 10, 1}[i] % 10; for 245 seconds the three pictures show 2, 4
    // and 5.
    for (std::size_t i = 0; i < remainingDigits_.size(); ++i)
        remainingDigits_[i]->setPixmap(
            art::digit(remaining / std::array{100, 10, 1}[i] % 10, remainingDigits_[i]->size()));
    for (std::size_t i = 0; i < scoreDigits_.size(); ++i)
        scoreDigits_[i]->setPixmap(
            art::digit(score / std::array{1000, 100, 10, 1}[i] % 10, scoreDigits_[i]->size()));

    using Look = ui::AnswerVerdict::Look;
    // Outside a run the verdict is hidden whatever the drill still holds.
    const practice::Verdict verdict = drill_.running() ? drill_.verdict() : practice::Verdict::None;
    if (verdict == practice::Verdict::Right)
        verdict_->show(Look::Right, QStringLiteral("对了！"));
    else if (verdict == practice::Verdict::Wrong)
        verdict_->show(Look::Wrong, QStringLiteral("再数一数"));
    else
        verdict_->show(Look::Hidden);

    // The level value is used as an index into levelSpots_, which relies on Beginner, Middle and
    // Advanced being 0, 1 and 2.
    const QRect spot = levelSpots_[static_cast<std::size_t>(drill_.level())];
    ui::pointAt(levelMarker_, spot);
    // The spinners and submit are usable only during a run and the Start button only outside one,
    // so a run cannot be started twice.
    for (ui::PictureButton* control : runControls_)
        control->setUsable(drill_.running());
    startButton_->setUsable(!drill_.running());
}

} // namespace kalvora
