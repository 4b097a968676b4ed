// The race window's controls: the screen with its lines and figures, the status strip, the
// options and the buttons.
#include "games_art.h"
#include "race_window.h"

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/mark_labels.h"
#include "ui/navigator.h"
#include "ui/speech.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kalvora {

using ui::twipsRect;

namespace {

// The screen's place in twips; the rows and the strip inside it reuse its width so they span it
// edge to edge.
constexpr QRect kScreen(1400, 730, 6660, 4700); // twips
constexpr const char* kCaptionStyle = "color: rgb(255, 255, 255); background: transparent;";

// Centred, so a pixmap smaller than the geometry sits in the middle; the screen is made with an
// empty pixmap and gets its picture from refresh.
QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& geometry, const QPixmap& picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(picture);
    return label;
}

} // namespace

// Parented to topLine_, so the twips given are relative to the bar, and topLine_ must exist first,
// as buildScreen arranges.
QLabel* zmYx::screenLabel(const QString& name, const QRect& twips, int pixelSize, const QColor& colour)
{
    auto* label = new QLabel(topLine_);
    label->setObjectName(name);
    label->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setFont(art::uiFont(pixelSize, true));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

void zmYx::buildScreen()
{
    screen_ = pictureLabel(this, QStringLiteral("Picture1"),
                           twipsRect(kScreen.x(), kScreen.y(), kScreen.width(), kScreen.height()), {});
    // Click focus holds only until the first refresh, which sets the policy from whether a game
    // runs.
    screen_->setFocusPolicy(Qt::ClickFocus);

    // The top line on a translucent bar: level, the child's score, the computer's score.
    topLine_ = new QWidget(screen_);
    // The object name is what the #TopLine selector below matches, and WA_StyledBackground is what
    // lets a plain QWidget paint that background.
    topLine_->setObjectName(QStringLiteral("TopLine"));
    topLine_->setGeometry(twipsRect(120, 90, 6420, 480));
    topLine_->setAttribute(Qt::WA_StyledBackground);
    topLine_->setStyleSheet(
        QStringLiteral("#TopLine { background: rgba(0, 0, 0, 190); border-radius: 10px; }"));
    const QColor gold(255, 225, 90), white(255, 255, 255);
    // Only the level and the two score labels are kept for refresh to fill; the captions between
    // them are set once.
    level_ = screenLabel(QStringLiteral("Label7"), QRect(150, 40, 1200, 400), 18, gold);
    screenLabel(QStringLiteral("Label8"), QRect(1500, 40, 1200, 400), 16, white)
        ->setText(QStringLiteral("你的得分："));
    childScore_ = screenLabel(QStringLiteral("Label9"), QRect(2700, 40, 900, 400), 18, gold);
    screenLabel(QStringLiteral("Label10"), QRect(3800, 40, 1200, 400), 16, white)
        ->setText(QStringLiteral("机器得分："));
    computerScore_ = screenLabel(QStringLiteral("Label11"), QRect(5000, 40, 1000, 400), 18, gold);

    // The problem in large red characters; the result place shows "?" until the computer answers.
    problemRow_ = new QWidget(screen_);
    // The stretches before and after the parts centre the problem across the screen whatever the
    // widths of its numbers.
    problemRow_->setGeometry(twipsRect(0, 1500, kScreen.width(), 1200));
    auto* row = new QHBoxLayout(problemRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch();
    // Five parts in order: first number, sign, second number, equals, result; problem_ must have
    // no more slots than names, since both are indexed by i.
    const char* names[] = {"Label12", "Label17", "Label13", "Label18", "Label14"};
    // The size is set in points after uiFont, unlike the pixel sizes passed to it elsewhere.
    QFont big = art::uiFont(0, true);
    big.setPointSize(42);
    for (std::size_t i = 0; i < problem_.size(); ++i) {
        auto* part = new QLabel(problemRow_);
        part->setObjectName(QString::fromLatin1(names[i]));
        part->setFont(big);
        part->setStyleSheet(QStringLiteral("color: rgb(185, 0, 20); background: transparent;"));
        row->addWidget(part);
        problem_[i] = part;
    }
    // The equals sign is set once; refresh fills slots 0, 1, 2 and 4.
    problem_[3]->setText(QStringLiteral("="));
    row->addStretch();
    // Hidden here; refresh shows it only during a game with a missed answer.
    missRow_ = new QWidget(screen_);
    missRow_->setObjectName(QStringLiteral("MissRow"));
    missRow_->setGeometry(twipsRect(0, 2700, kScreen.width(), 500));
    auto* missLine = new QHBoxLayout(missRow_);
    missLine->setContentsMargins(0, 0, 0, 0);
    missLine->addStretch();
    // Sized in pixels through ui::px; setFixedSize keeps the layout from resizing the mark.
    const QRect markPlace(0, 0, ui::px(460), ui::px(460));
    miss_ = ui::AnswerVerdict(missRow_, QStringLiteral("MissMark"), markPlace, QStringLiteral("MissNote"), {},
                              26);
    miss_.mark()->setFixedSize(markPlace.size());
    missLine->addWidget(miss_.mark());
    missLine->addWidget(miss_.note());
    missLine->addStretch();
    missRow_->hide();

    // Stays hidden while refresh keeps the correct answer's text in it.
    hiddenAnswer_ = new QLabel(screen_);
    hiddenAnswer_->setObjectName(QStringLiteral("Label16"));
    hiddenAnswer_->hide();

    // The two racers and the rules toggle, shown between games.
    // The racers stand between the title's lines, clear of the last one ("…出发！").
    leftFigure_ = pictureLabel(screen_, QStringLiteral("Image5"), twipsRect(240, 1850, 1100, 1100),
                               art::emoji(QStringLiteral("🧒"), ui::px(1100)));
    rightFigure_ = pictureLabel(screen_, QStringLiteral("Image6"), twipsRect(5320, 1850, 1100, 1100),
                                art::emoji(QStringLiteral("🤖"), ui::px(1100)));
    // refresh repaints its caption and emoji on every call from whether the rules are shown.
    rulesButton_ = ui::artButton(
        screen_, QStringLiteral("Image7"), twipsRect(2280, 3860, 2100, 570),
        {.caption = QStringLiteral("游戏规则"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("📜")});
    // The strip is parented to screen_, so it must come after the screen is built.
    buildStatusStrip();
}

void zmYx::buildStatusStrip()
{
    strip_ = new QWidget(screen_);
    strip_->setObjectName(QStringLiteral("Shape1"));
    // Laid along the screen's bottom; refresh shows it only during a game.
    strip_->setGeometry(twipsRect(0, 4080, kScreen.width(), 620));
    strip_->setAttribute(Qt::WA_StyledBackground);
    strip_->setStyleSheet(QStringLiteral("#Shape1 { background: rgb(0, 0, 0); }"));
    // Returns the label so the machine's stage readout can be renamed and recoloured after the
    // shared style.
    auto caption = [this](const QString& text, int left) {
        auto* label = new QLabel(text, strip_);
        label->setGeometry(twipsRect(left, 120, 1300, 380));
        label->setFont(art::uiFont(15, true));
        label->setStyleSheet(QString::fromLatin1(kCaptionStyle));
        return label;
    };
    caption(QStringLiteral("我方状态："), 150);
    // The constructor connects its entered signal to answer and filters its keys to clear a marked
    // wrong answer.
    answerBox_ = new ui::AnswerBox(QStringLiteral("Text1"), strip_);
    answerBox_->setGeometry(twipsRect(1450, 90, 1650, 440));
    QFont boxFont = art::uiFont(0, true);
    boxFont.setPointSize(14);
    answerBox_->setFont(boxFont);
    answerBox_->setAlignment(Qt::AlignCenter);
    caption(QStringLiteral("机器状态："), 3500);
    // Empty until refresh writes the stage caption.
    stage_ = caption(QString(), 4850);
    stage_->setObjectName(QStringLiteral("Label15"));
    stage_->setStyleSheet(QStringLiteral("color: rgb(120, 255, 140); background: transparent;"));
}

void zmYx::buildOptions()
{
    // Each option; the pointer of its group stands in the gap left of the chosen one.
    struct Row {
        // Place in twips, the caption shown and the value the click passes to the chooser.
        const char* name;
        int left, top, width, height;
        std::string_view caption;
        int value;
    };
    using games::Race;
    // Captions come from Race's own name functions, the same words contentText records.
    constexpr Row kOperations[] = {{"Label22", 4620, 5645, 1110, 330, Race::operationName(1), 1},
                                   {"Label21", 6300, 5645, 1110, 330, Race::operationName(2), 2}};
    // Narrower than the 900 twips of their places, so that a pointer fits between two options.
    constexpr Row kSpeeds[] = {
        {"Label1", 2280, 6060, 780, 370, Race::speedName(Race::kSlow), Race::kSlow},
        {"Label2", 3480, 6060, 780, 370, Race::speedName(Race::kMedium), Race::kMedium},
        {"Label3", 4680, 6060, 780, 370, Race::speedName(Race::kFast), Race::kFast}};
    constexpr Row kRanges[] = {{"Label4", 2280, 6570, 780, 370, "20", 20},
                               {"Label5", 3480, 6570, 780, 370, "100", 100},
                               {"Label6", 4680, 6570, 780, 370, "1000", 1000}};
    // Each button calls its chooser on race_ through the member pointer, then moves the markers;
    // value is copied in because row refers to a local table that is gone once this returns.
    const auto build = [this](const Row& row, art::Theme theme, void (games::Race::*choose)(int)) {
        auto* button = ui::artButton(this, QString::fromLatin1(row.name),
                                     twipsRect(row.left, row.top, row.width, row.height),
                                     {.caption = ui::fromUtf8(row.caption), .theme = theme});
        const int value = row.value;
        connect(button, &ui::PictureButton::clicked, this, [this, choose, value] {
            (race_.*choose)(value);
            moveMarkers();
        });
        // moveMarkers finds the chosen option by this value.
        return Option{button, row.value};
    };
    // The loops run to the member arrays' sizes, which must not exceed the tables'.
    for (std::size_t i = 0; i < operations_.size(); ++i)
        operations_[i] = build(kOperations[i], art::Theme::Sunny, &games::Race::chooseOperation);
    for (std::size_t i = 0; i < speeds_.size(); ++i)
        speeds_[i] = build(kSpeeds[i], art::Theme::Mint, &games::Race::chooseSpeed);
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        ranges_[i] = build(kRanges[i], art::Theme::Lilac, &games::Race::chooseRange);
        ranges_[i].button->setToolTip(QStringLiteral("出题范围：%1以内").arg(kRanges[i].value));
    }

    // One pointer pixmap serves all three markers; the constructor's moveMarkers call then places
    // each next to the button matching the race's current option.
    const QPixmap pointer = art::emoji(QStringLiteral("👉"), ui::px(330));
    operationMarker_ =
        pictureLabel(this, QStringLiteral("Image10"), twipsRect(4320, 5645, 330, 330), pointer);
    speedMarker_ = pictureLabel(this, QStringLiteral("Image11"), twipsRect(1880, 6080, 330, 330), pointer);
    rangeMarker_ = pictureLabel(this, QStringLiteral("Image12"), twipsRect(1800, 6590, 330, 330), pointer);
}

void zmYx::buildButtons()
{
    auto* startButton = ui::artButton(
        this, QStringLiteral("Image8"), twipsRect(330, 6060, 1350, 880),
        {.caption = QStringLiteral("开始"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🏁")});
    // start also works mid-game: Race::start stops the running game first.
    connect(startButton, &ui::PictureButton::clicked, this, &zmYx::start);

    const struct {
        const char* name;
        int left;
        art::Theme theme;
        const char* tip;
    } bodies[] = {{"Picture2", 6000, art::Theme::Sky, "更换为蓝色背景"},
                  {"Picture3", 6480, art::Theme::Berry, "更换为粉色背景"},
                  {"Picture4", 6960, art::Theme::Mint, "更换为绿色背景"}};
    // Each button passes its theme to chooseBody, which repaints the background and resets the
    // window's mask.
    for (const auto& body : bodies) {
        auto* button =
            ui::artButton(this, QString::fromLatin1(body.name), twipsRect(body.left, 6045, 400, 400),
                          {.theme = body.theme, .emoji = QStringLiteral("🎨"), .round = true});
        button->setToolTip(QString::fromUtf8(body.tip));
        button->describe(QString::fromUtf8(body.tip));
        // Copied, since body refers to a local table.
        const art::Theme theme = body.theme;
        connect(button, &ui::PictureButton::clicked, this, [this, theme] { chooseBody(theme); });
    }

    // The text is built when asked for, so it reads the problem then on screen, and is empty
    // between games.
    ui::readAloudButton(this, twipsRect(5950, 6560, 1450, 400), art::Theme::Sunny, [this] {
        return race_.playing() ? QString::fromStdString(race_.first() + race_.sign() + race_.second() + "=")
                               : QString();
    });

    auto* help = ui::artButton(
        this, QStringLiteral("Image1"), twipsRect(7560, 6060, 1560, 390),
        {.caption = QStringLiteral("帮助"), .theme = art::Theme::Sky, .emoji = QStringLiteral("❓")});
    auto* exit = ui::artButton(
        this, QStringLiteral("Image2"), twipsRect(7560, 6570, 1560, 390),
        {.caption = QStringLiteral("退出"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🚪")});
    // Help opens the form named "Form4" through the navigator.
    connect(help, &ui::PictureButton::clicked, this,
            [this] { ui::Navigator::instance().open("Form4", this); });
    connect(exit, &ui::PictureButton::clicked, this, [this] {
        // leave runs before the menu is shown so that a game in progress is recorded as left.
        race_.leave();
        ui::Navigator::instance().showMainMenu(this);
    });
    setLeaveButton(exit);
}

} // namespace kalvora
