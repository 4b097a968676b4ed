/*
 * Shows a CompareGame in a Qt window: two groups of twenty picture places, a question line with an
 * answer box and verdict, twenty number buttons, the score, thirteen star places, and start, stop
 * and leave buttons. Each button, digit key and click goes to game_, and refresh then redraws
 * every widget from the game's state. The window owns the Random and the game. Closing the window
 * or leaving from the desktop hands a game going on to the practice record as left.
 */
#include "compare_more_less_window.h"

#include "practice/picture_drill_art.h"
#include "practice/picture_drill_widgets.h"

#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QKeyEvent>
#include <QLabel>

namespace kalvora {

using ui::px;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Peach;
constexpr int kObjectSize = 480;
// Each row of a group has two blocks of five places, so the objects are counted in fives.
constexpr std::array<int, 10> kPlaceLefts = {960, 1657, 2354, 3051, 3750, 5400, 6097, 6794, 7491, 8190};
// kGroupRowTops[g] holds group g's two row tops. Place i of a group sits at kPlaceLefts[i % 10] in
// row i / 10, so the first group's place 13 lies at 3051, 2040.
constexpr std::array<std::array<int, 2>, 2> kGroupRowTops = {{{1320, 2040}, {3240, 3840}}};
constexpr int kQuestionTop = 5160;
// Before the first start each group shows one placeholder object twenty times.
constexpr std::array<const char*, 2> kPlaceholders = {"🍎", "🍐"};

QPixmap objectPicture(int index)
{
    return art::catalogPicture(art::Catalog::Objects, index, px(kObjectSize));
}

// Makes one panel per block of five places: 2 groups × 2 rows × 2 blocks = 8 panels. Each spans
// the first to fifth place plus a margin, 3750 - 960 + 480 + 180 = 3450 twips wide. The second
// block's places are spaced the same way (5400 + 2790 = 8190), so one width fits both.
std::vector<QRect> blockPanels()
{
    std::vector<QRect> panels;
    for (const auto& tops : kGroupRowTops)
        for (const int top : tops)
            for (const int first : {kPlaceLefts[0], kPlaceLefts[5]})
                panels.push_back(twipsRect(first - 90, top - 50,
                                           kPlaceLefts[4] - kPlaceLefts[0] + kObjectSize + 180,
                                           kObjectSize + 100));
    return panels;
}

} // namespace

BIJCGAME::BIJCGAME() : FormWindow(QStringLiteral("BIJCGAME"), 9630, 7215)
{
    setWindowTitle(ui::fromUtf8(practice::kCompareTitle));
    setFocusPolicy(Qt::StrongFocus);
    std::vector<QRect> panels = blockPanels();
    // A ninth panel frames the question line.
    panels.push_back(twipsRect(900, 5020, 7800, 780));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("图形比较"),
        .panels = panels,
        .decorations = QStringLiteral("🐥 🐳"),
        .bannerHeight = 56,
    }));
    buildGroups();
    buildQuestionLine();
    buildControls();
    // Before any start this shows the placeholder groups and a hidden verdict, and leaves the
    // number buttons unusable.
    refresh();
}

BIJCGAME::~BIJCGAME()
{
    // Closing the window hands a game going on to the practice record as left.
    game_.leave();
}

void BIJCGAME::leaveFromDesktop()
{
    game_.leave();
    FormWindow::leaveFromDesktop();
}

void BIJCGAME::buildGroups()
{
    for (std::size_t g = 0; g < groups_.size(); ++g)
        for (std::size_t i = 0; i < groups_[g].size(); ++i)
            groups_[g][i] = practice::pictureLabel(
                this, QStringLiteral("Image%1_%2").arg(g + 1).arg(i),
                twipsRect(kPlaceLefts[i % 10], kGroupRowTops[g][i / 10], kObjectSize, kObjectSize));
}

void BIJCGAME::buildQuestionLine()
{
    const QColor ink = art::palette(kTheme).ink;
    const auto word = [&](const char* name, int left, int width, const char* text) {
        practice::textLabel(this, QString::fromLatin1(name),
                            twipsRect(left, kQuestionTop, width, kObjectSize), QString::fromUtf8(text), 20,
                            ink);
    };
    word("questionCaption", 1000, 1450, "问题：");
    word("questionThan", 3100, 1240, "比");
    word("questionMore", 5020, 1120, "多");
    word("questionMark", 6880, 700, "？");
    // The question line's two pictures repeat the two groups' pictures; refresh sets each pair
    // together.
    questionObjects_[0] = practice::pictureLabel(this, QStringLiteral("Image1_20"),
                                                 twipsRect(2520, kQuestionTop, kObjectSize, kObjectSize));
    questionObjects_[1] = practice::pictureLabel(this, QStringLiteral("Image2_20"),
                                                 twipsRect(4440, kQuestionTop, kObjectSize, kObjectSize));
    pickedNumber_ = practice::pictureLabel(this, QStringLiteral("Image3"), twipsRect(6240, 5120, 540, 540));
    // The verdict on the question just answered: a mark after the question line and the right
    // difference under it, while the next question waits with an empty box.
    verdict_.emplace(this, QStringLiteral("answerMark"), twipsRect(7620, 5180, 440, 440),
                     QStringLiteral("answerNote"), twipsRect(3900, 5660, 4780, 380), 15,
                     Qt::AlignRight | Qt::AlignVCenter);
}

void BIJCGAME::buildControls()
{
    for (int i = 0; i < Game::kNumbers; ++i) {
        // Two rows of ten: button i sits at left 240 + 480 × (i mod 10), and the second row starts
        // at i = 10. For example, i = 13 lies at 1680, 6530 and picks 14.
        const QRect place = twipsRect(240 + 480 * (i % 10), i < 10 ? 6070 : 6530, 420, 420);
        numberButtons_[static_cast<std::size_t>(i)] =
            practice::actionButton(this, QStringLiteral("Picture1_%1").arg(i), place,
                                   {.caption = QString::number(i + 1),
                                    .theme = i < 10 ? art::Theme::Sky : art::Theme::Lilac,
                                    .round = true},
                                   [this, i] { pick(i + 1); });
    }

    const QColor ink = art::palette(kTheme).ink;
    practice::textLabel(this, QStringLiteral("scoreCaption"), twipsRect(5100, 6080, 900, 300),
                        QStringLiteral("得分："), 14, ink, Qt::AlignRight | Qt::AlignVCenter);
    score_ = practice::textLabel(this, QStringLiteral("Label1"), twipsRect(6000, 6090, 1095, 300), {}, 16,
                                 art::palette(kTheme).ink, Qt::AlignLeft | Qt::AlignVCenter);
    practice::textLabel(this, QStringLiteral("prizeCaption"), twipsRect(5100, 6470, 900, 300),
                        QStringLiteral("奖励："), 14, ink, Qt::AlignRight | Qt::AlignVCenter);
    for (int k = 0; k < Game::kStars; ++k) {
        // The first five stars share a row from left 6000, and the other eight a lower row from
        // 5260.
        const QRect place = k < 5 ? twipsRect(6000 + k * 165, 6520, 165, 180)
                                  : twipsRect(5260 + (k - 5) * 165, 6800, 165, 180);
        // An unlit star marks each place until its star is won.
        practice::pictureLabel(this, QStringLiteral("starPlace%1").arg(k), place)
            ->setPixmap(art::star(place.height(), false));
        // The lit star lies over the unlit one in the same place, so refresh only toggles its
        // visibility.
        stars_[static_cast<std::size_t>(k)] =
            practice::pictureLabel(this, QStringLiteral("Image13_%1").arg(k), place);
        stars_[static_cast<std::size_t>(k)]->setPixmap(art::star(place.height()));
    }

    practice::actionButton(this, QStringLiteral("Picture2"), twipsRect(7440, 6060, 1275, 420),
                           {.caption = QStringLiteral("开始游戏"), .theme = art::Theme::Mint}, [this] {
                               ui::PlaySoundEffect(ui::Sound::Click);
                               game_.start();
                               refresh();
                               // Focus moves to the window so digit keys reach keyPressEvent.
                               setFocus();
                           });
    practice::actionButton(this, QStringLiteral("Picture3"), twipsRect(7440, 6550, 1275, 420),
                           {.caption = QStringLiteral("停止游戏"), .theme = art::Theme::Sunny}, [this] {
                               ui::PlaySoundEffect(ui::Sound::Click);
                               game_.stop();
                               refresh();
                           });
    // Clicking the leave button hands a game going on to the practice record as left.
    connect(practice::leaveButton(this, QStringLiteral("Picture4"), twipsRect(8730, 6060, 645, 930)),
            &ui::PictureButton::clicked, this, [this] { game_.leave(); });
}

void BIJCGAME::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Qt numbers Key_0 to Key_9 consecutively, so the offset is the digit.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        game_.typeDigit(key - Qt::Key_0);
    else if (key == Qt::Key_Backspace)
        game_.eraseDigit();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return enter();
    else
        return FormWindow::keyPressEvent(event);
    refresh();
}

void BIJCGAME::pick(int number)
{
    // A pick while a wrong one is shown only moves on to the next question.
    const bool marked = game_.playing() && !game_.showingMistake();
    // Only a marked wrong pick plays the lose sound; a right pick plays nothing here. A pick while
    // not playing neither sounds nor changes the game.
    if (!game_.pick(number) && marked)
        ui::PlaySoundEffect(ui::Sound::Lose);
    refresh();
}

void BIJCGAME::mousePressEvent(QMouseEvent* event)
{
    if (game_.showingMistake()) {
        game_.moveOn();
        refresh();
    }
    // The click is still passed on after moving on.
    FormWindow::mousePressEvent(event);
}

void BIJCGAME::enter()
{
    // Goes through this window's pick rather than game_.enter, so the lose sound applies. With
    // nothing typed only refresh runs, and a wrong pick on show stays shown.
    if (game_.typed())
        pick(*game_.typed());
    else
        refresh();
}

void BIJCGAME::prepareForSnapshot()
{
    // A game under way: a dozen right answers (one star) and one slip.
    game_.start();
    // A score of 12 lies in star 0's band (10-20), giving one star. The last pick, the difference
    // plus one (at most 19), is wrong and stays shown.
    for (int i = 0; i < 12; ++i)
        game_.pick(game_.question()->difference());
    game_.pick(game_.question()->difference() + 1);
    refresh();
}

void BIJCGAME::refresh()
{
    const std::optional<practice::CompareQuestion>& q = game_.question();
    // Before the first start both groups show twenty placeholders.
    const std::array<int, 2> counts = q ? std::array{q->first, q->second} : std::array{20, 20};
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const QPixmap picture = q ? objectPicture(g == 0 ? q->firstPicture : q->secondPicture)
                                  : art::emoji(QString::fromUtf8(kPlaceholders[g]), px(kObjectSize));
        for (std::size_t i = 0; i < groups_[g].size(); ++i) {
            // Places below the count show the picture; a count of 7 fills row one's first block
            // and two places of its second.
            if (static_cast<int>(i) < counts[g])
                groups_[g][i]->setPixmap(picture);
            else
                groups_[g][i]->clear();
        }
        questionObjects_[g]->setPixmap(picture);
    }

    const QSize numberSize = pickedNumber_->size();
    // The box belongs to the question on screen: what is being typed for it, or the wrong pick
    // while its pictures stay to be counted again.
    if (game_.typed())
        pickedNumber_->setPixmap(
            art::numberCard(QString::number(*game_.typed()), numberSize, art::Theme::Lilac));
    else if (game_.showingMistake())
        pickedNumber_->setPixmap(
            art::numberCard(QString::number(game_.lastAnswer()->picked), numberSize, art::Theme::Lilac));
    else
        pickedNumber_->setPixmap(art::emptyCard(numberSize, art::Theme::Sunny));
    using Look = ui::AnswerVerdict::Look;
    if (const auto& answer = game_.lastAnswer()) {
        const int difference = answer->question.difference();
        // A right pick has already brought the next question, so its note speaks of the last one.
        if (answer->right())
            verdict_->show(Look::Right, QStringLiteral("答对了！上一题多%1个").arg(difference));
        else if (game_.showingMistake()) // the pictures on screen are the question missed
            verdict_->show(Look::Wrong,
                           QStringLiteral("不对哦，是多%1个，不是%2个").arg(difference).arg(answer->picked));
        else
            verdict_->show(
                Look::Wrong,
                QStringLiteral("不对哦，上一题是多%1个，不是%2个").arg(difference).arg(answer->picked));
    } else {
        // The verdict stays hidden before any start and from a start until the first pick, since
        // start clears lastAnswer.
        verdict_->show(Look::Hidden);
    }

    score_->setText(QString::number(game_.score()));
    for (int k = 0; k < Game::kStars; ++k)
        stars_[static_cast<std::size_t>(k)]->setVisible(game_.starShown(k));
    // The number buttons work only during a game.
    for (ui::PictureButton* button : numberButtons_)
        button->setUsable(game_.playing());
}

} // namespace kalvora
