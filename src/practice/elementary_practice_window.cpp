/*
 * Shows the elementary drill as a window of picture cards and buttons and turns keys and clicks
 * into drill calls. Every handler changes the drill and then calls refresh(), which redraws the
 * problem places, typed places, title, mode marker, counter digits and verdict from the drill's
 * state. refresh() also starts or stops the one-second demonstration timer to match the drill.
 * Digits come from the number keys or the ten digit buttons, and Enter or the confirm button marks
 * the answer. Any other key, a click on the window or a click on the counter dismisses a wrong
 * answer that is shown.
 */
#include "elementary_practice_window.h"

#include "practice/picture_drill_art.h"
#include "practice/picture_drill_widgets.h"

#include "ui/sound.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <tuple>

namespace kalvora {

using practice::ElementaryDrill;
using practice::ElementaryOperation;
using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Sunny;
constexpr int kRowTop = 3480;
constexpr int kPlaceWidth = 810;
constexpr int kPlaceHeight = 1200;
// There are eight place lefts about 925 twips apart. Places 0-5 hold the first number, the sign,
// the second number and "=", and places 6 and 7 hold the answer, with the typed digits over them
// in practice mode.
constexpr std::array<int, 8> kPlaceLefts = {1680, 2605, 3530, 4455, 5380, 6305, 7230, 8160};
constexpr int kPracticeMarkerX = 4200;
constexpr int kDemonstrationMarkerX = 6000;
constexpr int kMarkerTop = 1700;
constexpr int kMarkerSize = 600;

// The drill's texts are UTF-8, which is the encoding fromStdString reads.
QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

dlFORM::dlFORM() : FormWindow(QStringLiteral("dlFORM"), 10635, 7635)
{
    setWindowTitle(ui::fromUtf8(ElementaryDrill::kTitle));
    // Strong focus lets the window itself take key presses, which keyPressEvent turns into digits,
    // Enter and dismissals.
    setFocusPolicy(Qt::StrongFocus);
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("低年级儿童专用练习器"),
        .panels = {twipsRect(1500, 3300, 7650, 1560), twipsRect(300, 6060, 4000, 1260)},
        .decorations = QStringLiteral("🐣 🎈"),
        .bannerHeight = 60,
    }));
    buildButtons();
    buildRow();
    buildCounter();
    // The text is built when the button asks for it. In practice mode the answer is left as a
    // blank so it is not given away, and in demonstration mode it is read out.
    ui::readAloudButton(this, twipsRect(240, 3420, 1140, 1320), art::Theme::Sky, [this] {
        const bool asked = drill_.mode() == ElementaryDrill::Mode::Practice;
        return QString::fromStdString(practice::problemLine(drill_.problem(), !asked));
    });

    // verdict_ must exist before refresh() below, which dereferences it. Its mark sits at the
    // right end of the row and its text sits under the answer.
    verdict_.emplace(this, QStringLiteral("answerMark"), twipsRect(9250, 3780, 600, 600),
                     QStringLiteral("rightAnswer"), twipsRect(4800, 4720, 4300, 380), 17);
    demoTimer_ = new QTimer(this);
    demoTimer_->setObjectName(QStringLiteral("demoTimer"));
    // The constructor does not start this timer; refresh() starts and stops it as the drill's
    // demoRunning() changes.
    demoTimer_->setInterval(1000);
    connect(demoTimer_, &QTimer::timeout, this, &dlFORM::demoTick);
    refresh();
}

dlFORM::~dlFORM()
{
    // However the window went, a practice run under way goes into the practice record.
    drill_.leave();
}

void dlFORM::leaveFromDesktop()
{
    drill_.leave();
    FormWindow::leaveFromDesktop();
}

void dlFORM::buildButtons()
{
    struct OperationButton {
        const char* name;
        ElementaryOperation operation;
        const char* emoji;
    };
    constexpr OperationButton operations[] = {{"Image10", ElementaryOperation::Add, "➕"},
                                              {"Image11", ElementaryOperation::Subtract, "➖"},
                                              {"Image12", ElementaryOperation::Multiply, "✖️"},
                                              {"Image13", ElementaryOperation::Divide, "➗"}};
    // The operation buttons step 2000 twips from 420, giving lefts of 420, 2420, 4420 and 6420,
    // each 1900 wide.
    int left = 420;
    for (const OperationButton& o : operations) {
        const ElementaryOperation operation = o.operation;
        practice::actionButton(this, QString::fromLatin1(o.name), twipsRect(left, 1140, 1900, 560),
                               {.caption = utf8(practice::operationTitle(operation)),
                                .theme = art::Theme::Sky,
                                .emoji = QString::fromUtf8(o.emoji)},
                               [this, operation] {
                                   drill_.chooseOperation(operation);
                                   refresh();
                               });
        left += 2000;
    }
    practice::actionButton(this, QStringLiteral("Picture3"), twipsRect(8440, 1140, 940, 560),
                           {.caption = QStringLiteral("开始"), .theme = art::Theme::Mint}, [this] {
                               ui::PlaySoundEffect(ui::Sound::Click);
                               drill_.start();
                               refresh();
                               // Focus returns to the window so that number keys reach
                               // keyPressEvent after the click.
                               setFocus();
                           });
    practice::actionButton(this, QStringLiteral("Picture4"), twipsRect(9440, 1140, 940, 560),
                           {.caption = QStringLiteral("停止"), .theme = art::Theme::Peach}, [this] {
                               ui::PlaySoundEffect(ui::Sound::Click);
                               drill_.stop();
                               refresh();
                           });

    // The two modes; practice takes the keyboard at once.
    using Choose = void (ElementaryDrill::*)();
    const std::array<std::tuple<const char*, int, const char*, Choose>, 2> modes = {
        {{"Image17", 3850, "练习模式", &ElementaryDrill::choosePractice},
         {"Image18", 5650, "演示模式", &ElementaryDrill::chooseDemonstration}}};
    // Each mode button calls its chooser through the member pointer, then takes the keyboard back.
    for (const auto& [name, left, caption, choose] : modes)
        practice::actionButton(this, QString::fromLatin1(name), twipsRect(left, 2300, 1300, 560),
                               {.caption = QString::fromUtf8(caption), .theme = art::Theme::Lilac},
                               [this, action = choose] {
                                   (drill_.*action)();
                                   refresh();
                                   setFocus();
                               });
    modeMarker_ =
        practice::pictureLabel(this, QStringLiteral("modeMarker"),
                               twipsRect(kDemonstrationMarkerX, kMarkerTop, kMarkerSize, kMarkerSize));
    modeMarker_->setPixmap(art::emoji(QStringLiteral("👇"), modeMarker_->width()));
    modeHint_ = practice::textLabel(this, QStringLiteral("modeHint"), twipsRect(7100, 2300, 3300, 560), {},
                                    17, art::palette(kTheme).ink);
    title_ = practice::textLabel(this, QStringLiteral("operationTitle"), twipsRect(780, 2220, 2800, 720), {},
                                 30, art::palette(kTheme).ink);

    // The ten digits in a row, for children who do not use the keyboard yet.
    for (int digit = 0; digit <= 9; ++digit)
        practice::actionButton(this, QStringLiteral("Picture1_%1").arg(digit),
                               twipsRect(600 + digit * 950, 5120, 880, 760),
                               {.caption = QString::number(digit), .theme = art::Theme::Sky, .round = true},
                               [this, digit] { typeDigit(digit); });
    practice::actionButton(
        this, QStringLiteral("Picture5"), twipsRect(4900, 6200, 2700, 900),
        {.caption = QStringLiteral("确定"), .theme = art::Theme::Mint, .emoji = QStringLiteral("👍")}, [this] {
            ui::PlaySoundEffect(ui::Sound::Click);
            confirm();
        });
    auto* leave = practice::leaveButton(this, QStringLiteral("Picture2"), twipsRect(8100, 6200, 2000, 900));
    // A click here records a practice run under way with the drill.
    connect(leave, &ui::PictureButton::clicked, this, [this] { drill_.leave(); });
}

void dlFORM::buildRow()
{
    for (std::size_t i = 0; i < places_.size(); ++i)
        places_[i] = practice::pictureLabel(this, QStringLiteral("place%1").arg(i + 1),
                                            twipsRect(kPlaceLefts[i], kRowTop, kPlaceWidth, kPlaceHeight));
    // The two typed places share the lefts of answer places 6 and 7, and refresh() shows one pair
    // or the other.
    for (std::size_t i = 0; i < typedPlaces_.size(); ++i)
        typedPlaces_[i] =
            practice::pictureLabel(this, QStringLiteral("typed%1").arg(i + 1),
                                   twipsRect(kPlaceLefts[6 + i], kRowTop, kPlaceWidth, kPlaceHeight));
}

void dlFORM::buildCounter()
{
    practice::textLabel(this, QStringLiteral("scoreCaption"), twipsRect(420, 6300, 1400, 700),
                        QStringLiteral("得分："), 24, art::palette(kTheme).ink);
    for (std::size_t i = 0; i < counterDigits_.size(); ++i) {
        counterDigits_[i] =
            practice::pictureLabel(this, QStringLiteral("counter%1").arg(i + 1),
                                   twipsRect(1900 + static_cast<int>(i) * 760, 6180, 700, 1020));
        // A click on the counter gives the keyboard back to the drill.
        counterDigits_[i]->installEventFilter(this);
    }
}

bool dlFORM::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the three counter digits are taken here, and those presses are consumed.
    // Every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonPress &&
        std::find(counterDigits_.begin(), counterDigits_.end(), watched) != counterDigits_.end()) {
        moveOn();
        setFocus();
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

void dlFORM::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Qt's digit keys are consecutive, so key - Qt::Key_0 is the digit.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeDigit(key - Qt::Key_0);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        confirm();
    } else {
        // Any other key first dismisses a shown mistake and is then passed on to the base handler.
        moveOn();
        FormWindow::keyPressEvent(event);
    }
}

void dlFORM::mousePressEvent(QMouseEvent* event)
{
    // A click on the window's own area dismisses a shown mistake before normal handling.
    moveOn();
    FormWindow::mousePressEvent(event);
}

void dlFORM::moveOn()
{
    // Nothing changes and nothing is redrawn unless a wrong answer is on screen.
    if (!drill_.showingMistake())
        return;
    drill_.moveOn();
    refresh();
}

void dlFORM::demoTick()
{
    drill_.demoTick();
    refresh();
}

void dlFORM::typeDigit(int digit)
{
    drill_.typeDigit(digit);
    refresh();
}

void dlFORM::confirm()
{
    drill_.confirm();
    // A wrong answer stays on screen after confirm(), and that is what plays the lose sound. A
    // confirm that only dismissed a mistake leaves none on screen and stays quiet.
    if (drill_.showingMistake())
        ui::PlaySoundEffect(ui::Sound::Lose);
    refresh();
    setFocus();
}

void dlFORM::prepareForSnapshot()
{
    // Practice mode, a few right answers, and the tens of the next answer typed.
    drill_.choosePractice();
    // Each pass types the tens (0 when the place is empty) and then the units of the current
    // answer, so with the default addition every confirm is right and the counter reaches 7.
    for (int i = 0; i < 7; ++i) {
        const auto& answer = drill_.problem().answer;
        drill_.typeDigit(answer[0].value_or(0));
        drill_.typeDigit(*answer[1]);
        drill_.confirm();
    }
    // Only the tens are typed, so the pointer stands on the units in the snapshot.
    drill_.typeDigit(drill_.problem().answer[0].value_or(0));
    refresh();
}

void dlFORM::refresh()
{
    const practice::DigitProblem& p = drill_.problem();
    // Every card takes the size of the first place, since all places are built the same size.
    const QSize placeSize = places_[0]->size();
    // An empty place, such as the tens of a one-digit number, is cleared instead of being drawn as
    // 0.
    const auto showDigit = [&](QLabel* place, const std::optional<int>& digit, art::Theme theme) {
        if (digit)
            place->setPixmap(art::numberCard(QString::number(*digit), placeSize, theme));
        else
            place->clear();
    };
    showDigit(places_[0], p.first[0], art::Theme::Sky);
    showDigit(places_[1], p.first[1], art::Theme::Sky);
    places_[2]->setPixmap(
        art::numberCard(utf8(practice::operatorSign(p.operation)), placeSize, art::Theme::Peach));
    showDigit(places_[3], p.second[0], art::Theme::Lilac);
    showDigit(places_[4], p.second[1], art::Theme::Lilac);
    places_[5]->setPixmap(art::numberCard(QStringLiteral("="), placeSize, art::Theme::Peach));
    showDigit(places_[6], p.answer[0], art::Theme::Mint);
    showDigit(places_[7], p.answer[1], art::Theme::Mint);

    const bool practising = drill_.mode() == ElementaryDrill::Mode::Practice;
    // In practice mode the answer places hide and the typed places show in their place. For
    // division the typed tens place stays hidden, since only the units take a digit.
    for (std::size_t i = 0; i < typedPlaces_.size(); ++i) {
        places_[6 + i]->setVisible(!practising);
        const bool used = !(i == 0 && drill_.oneDigitAnswer());
        typedPlaces_[i]->setVisible(practising && used);
        const std::optional<int> typed = drill_.typed()[i];
        // A place not typed yet shows an empty card, so the child sees where the digit goes.
        typedPlaces_[i]->setPixmap(
            typed ? art::numberCard(QString::number(*typed), placeSize, art::Theme::Berry)
                  : art::emptyCard(placeSize, art::Theme::Berry));
    }

    title_->setText(utf8(practice::operationTitle(drill_.operation())));
    modeMarker_->move(ui::px(practising ? kPracticeMarkerX : kDemonstrationMarkerX), modeMarker_->y());
    modeHint_->setText(practising ? QStringLiteral("小朋友，请算一算！") : QStringLiteral("看一看，记一记"));

    // counterDigits() splits the count into hundreds, tens and units, so 47 shows as 0, 4, 7.
    const std::array<int, 3> counter = drill_.counterDigits();
    for (std::size_t i = 0; i < counterDigits_.size(); ++i)
        counterDigits_[i]->setPixmap(art::digit(counter[i], counterDigits_[i]->size()));

    using Verdict = ElementaryDrill::Verdict;
    switch (drill_.verdict()) {
    case Verdict::None:
        verdict_->show(ui::AnswerVerdict::Look::Hidden);
        break;
    case Verdict::Right:
        verdict_->show(ui::AnswerVerdict::Look::Right, QStringLiteral("答对了！"));
        break;
    case Verdict::Wrong:
        // The right answer comes from the current problem, which the drill keeps until the mistake
        // is dismissed.
        verdict_->show(ui::AnswerVerdict::Look::Wrong, QStringLiteral("正确答案：%1").arg(p.answerValue()));
        break;
    }
    // The timer is started only when it is not running, because start() on a running QTimer
    // restarts its countdown and every refresh would push the next tick back.
    if (drill_.demoRunning() && !demoTimer_->isActive())
        demoTimer_->start();
    else if (!drill_.demoRunning())
        demoTimer_->stop();
}

} // namespace kalvora
