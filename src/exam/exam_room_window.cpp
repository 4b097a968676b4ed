// The exam room's controls and where they stand; what they do is in exam_room_behaviour.cpp.
#include "exam_room_window.h"

#include "exam/exam_art.h"
#include "exam_sheet.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QLabel>

namespace kalvora {

using exam::Cell;
using exam::Grid;

namespace {

// All three grid sheets are built at this same rectangle, and refresh shows only one of them.
constexpr QRect kGridArea(13, 67, 574, 330); // (200, 1000) twips
// All three kind panels share this rectangle, and the special entries' places are measured from
// its left edge.
constexpr QRect kKindPanelArea(13, 402, 574, 66);
// The marker size is also used to offset the special kind entries so they sit just past their left
// markers.
constexpr QSize kMarkerSize(14, 26);

// The cells of a row in each grid; the answer box comes next, and after it the place of the
// mark that marking puts beside the answer.
constexpr Cell kGridOneCells[] = {{4, 68, Qt::AlignRight}, {72, 26}, {98, 68}, {166, 24}};
// The box and mark rectangles are relative to a row's top-left corner; buildGrid translates them
// by the row's place.
constexpr QRect kGridOneBox(190, 3, 72, 26);
constexpr QRect kGridOneMark(264, 6, 20, 20);
// Grid two's first cell holds the row number "N.", set once in buildGrid. The other six take
// operands, signs and "=" in the order refreshGrid writes labels 1-6.
constexpr Cell kGridTwoCells[] = {{60, 40, Qt::AlignRight},
                                  {110, 70, Qt::AlignRight},
                                  {180, 26},
                                  {206, 62},
                                  {268, 26},
                                  {294, 62},
                                  {356, 30}};
constexpr QRect kGridTwoBox(392, 3, 100, 26);
constexpr QRect kGridTwoMark(496, 5, 22, 22);
// Grid three's two cells are the "第N题" label and the problem text.
constexpr Cell kGridThreeCells[] = {{26, 70, Qt::AlignLeft}, {96, 300, Qt::AlignLeft}};
// Only its left and width are used, through a Cell in buildGrid.
constexpr QRect kGridThreePrompt(396, 0, 44, 0);
constexpr QRect kGridThreeBox(442, 3, 100, 26);
constexpr QRect kGridThreeMark(546, 5, 22, 22);

// One kind selector: its object name, kind number, panel index and place inside that panel.
struct KindEntry {
    const char* name;
    int kind;
    int panel;   // 0 common, 1 extended, 2 special
    QRect place; // inside the panel
};

// Kinds 1-17 each appear once here, and buildKindPanels makes one button per entry on the panel
// the entry names.
constexpr KindEntry kKindEntries[] = {
    {"Label1", 1, 0, {17, 6, 92, 26}},
    {"Label7", 2, 0, {129, 6, 92, 26}},
    {"Label15", 3, 0, {241, 6, 92, 26}},
    {"Label16", 4, 0, {353, 6, 92, 26}},
    {"Label17", 5, 0, {465, 6, 92, 26}},
    {"Label18", 6, 0, {73, 36, 92, 26}},
    {"Label19", 7, 0, {185, 36, 92, 26}},
    {"Label6", 8, 0, {297, 36, 92, 26}},
    {"Label20", 9, 0, {409, 36, 92, 26}},
    {"Label21", 10, 1, {47, 6, 140, 26}},
    {"Label22", 11, 1, {217, 6, 140, 26}},
    {"Label23", 12, 1, {387, 6, 140, 26}},
    {"Label24", 13, 1, {47, 36, 140, 26}},
    {"Label25", 14, 1, {217, 36, 140, 26}},
    {"Label26", 15, 1, {387, 36, 140, 26}},
    // The special panel's markers stand at 2320/3840 and 4245/5730 twips (window coordinates);
    // each label lies between its two markers.
    {"Label44", 16, 2, {ui::px(2320) - kKindPanelArea.left() + kMarkerSize.width(), 20, 87, 26}},
    {"Label43", 17, 2, {ui::px(4245) - kKindPanelArea.left() + kMarkerSize.width(), 20, 85, 26}},
};

struct RangeEntry {
    const char* name;
    int value;
    const char* tooltip;
};

// These values are what chooseRange receives, and the room accepts only the ones isExamRange
// allows.
constexpr RangeEntry kRangeEntries[] = {
    {"Label8", 20, "将出题答案范围设置在20以内"},      {"Label9", 50, "将出题答案范围设置在50以内"},
    {"Label10", 100, "将出题答案范围设置在100以内"},   {"Label11", 500, "将出题答案范围设置在500以内"},
    {"Label12", 1000, "将出题答案范围设置在1000以内"}, {"Label35", 2000, "将出题答案范围设置在2000以内"},
    {"Label36", 3000, "将出题答案范围设置在3000以内"}, {"Label37", 4000, "将出题答案范围设置在4000以内"},
    {"Label38", 5000, "将出题答案范围设置在5000以内"}, {"Label39", 10000, "将出题答案范围设置在10000以内"},
};

// The range and time selectors share this column.
constexpr int kSelectorLeft = 626;
constexpr int kSelectorWidth = 140;

// A selector: a picture button drawn as a pill with its caption.
ui::PictureButton* selector(QWidget* parent, const char* name, const QRect& place, const QString& caption,
                            art::Theme theme)
{
    // Each selector gets two pictures from selectorChip, made with the last argument false and
    // then true.
    auto* button = new ui::PictureButton(QString::fromLatin1(name), place, parent);
    button->setPictures(art::selectorChip(caption, place.size(), theme, false),
                        art::selectorChip(caption, place.size(), theme, true));
    button->describe(caption);
    return button;
}

QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    // The label ignores the mouse, so markers and pictures laid over buttons never take their
    // clicks.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

mnkc::mnkc() : FormWindow(QStringLiteral("mnkc"), 12000, 8400)
{
    const QString title = ui::fromUtf8(exam::kExamRoomTitle);
    setWindowTitle(title);
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Sky,
        .title = title,
        .motto = QStringLiteral("认真审题 · 仔细计算 · 按时交卷"),
        .panels = {QRect(8, 398, 584, 106), QRect(598, 58, 196, 446)},
        .decorations = QStringLiteral("📝 ⏰"),
        .bannerHeight = 48,
    }));

    // The 1000 ms interval drives the exam clock one second per tick, and the 5 ms interval spaces
    // out the placement of a stepwise paper's problems.
    clockTimer_.setInterval(1000);
    placementTimer_.setInterval(5);
    connect(&clockTimer_, &QTimer::timeout, this, &mnkc::onClockTick);
    connect(&placementTimer_, &QTimer::timeout, this, &mnkc::onPlacementTick);

    // The build order sets the stacking, since later siblings lie above earlier ones; the rules
    // panel, built last, covers the grids when shown. The final refresh brings every widget into
    // line with the room's starting state.
    buildGrids();
    buildKindPanels();
    buildSelectors();
    buildClock();
    buildButtons();
    buildRules();
    refresh();
}

// Closed any way at all, the room still records a paper left behind.
mnkc::~mnkc()
{
    room_.leave();
}

void mnkc::buildGrids()
{
    buildGrid(Grid::One, QStringLiteral("Grid1"));
    buildGrid(Grid::Two, QStringLiteral("Grid2"));
    buildGrid(Grid::Three, QStringLiteral("Grid3"));

    // Shown over the paper while the special kinds draw their problems.
    // Papers are drawn in microseconds without pausing, so this notice stays hidden.
    auto* waitLabel = new QLabel(QStringLiteral("正在出题，请稍候 ... ..."), this);
    waitLabel->setObjectName(QStringLiteral("Label41"));
    // The notice is centred over the grid area.
    waitLabel->setGeometry(kGridArea.left() + 137, kGridArea.top() + 140, 300, 40);
    waitLabel->setAlignment(Qt::AlignCenter);
    waitLabel->setFont(art::uiFont(18, true));
    waitLabel->hide();
}

void mnkc::buildGrid(Grid grid, const QString& name)
{
    // Grid values run 1-3, so g - 1 is the slot in grids_.
    const int g = static_cast<int>(grid);
    GridWidgets& widgets = grids_[static_cast<std::size_t>(g - 1)];
    widgets.sheet = new QWidget(this);
    widgets.sheet->setObjectName(name);
    widgets.sheet->setGeometry(kGridArea);
    // Grid one is laid out as two columns of ten rows, and the other grids as one column of ten.
    const int columns = grid == Grid::One ? 2 : 1;
    const int perColumn = 10;
    auto* paper = pictureLabel(widgets.sheet, name + QStringLiteral("Sheet"), widgets.sheet->rect());
    paper->setPixmap(art::examSheet(kGridArea.size(), perColumn, columns));

    const int rowCount = grid == Grid::One ? 20 : 10;
    for (int row = 0; row < rowCount; ++row) {
        const QRect place = exam::rowRect(kGridArea.size(), perColumn, columns, row);
        RowWidgets r;
        // Grid 3 numbers its boxes 10-19.
        const int boxIndex = grid == Grid::Three ? row + 10 : row;
        QRect box;
        QRect mark;
        if (grid == Grid::One) {
            r.labels = exam::rowLabels(widgets.sheet, place, kGridOneCells, name, row);
            box = kGridOneBox;
            mark = kGridOneMark;
        } else if (grid == Grid::Two) {
            r.labels = exam::rowLabels(widgets.sheet, place, kGridTwoCells, name, row);
            // Grid two numbers its rows "1." to "10." only here; refreshGrid never writes label 0,
            // so the number stays.
            r.labels.front()->setText(QStringLiteral("%1.").arg(row + 1));
            box = kGridTwoBox;
            mark = kGridTwoMark;
        } else {
            r.labels = exam::rowLabels(widgets.sheet, place, kGridThreeCells, name, row);
            // Grid three's "第N题" label is set only once, for the same reason.
            r.labels.front()->setText(QStringLiteral("第%1题").arg(row + 1));
            // The prompt is a one-cell label in the row, and refreshGrid fills it from the room's
            // prompt.
            r.prompt = exam::rowLabels(widgets.sheet, place,
                                       std::array{Cell{kGridThreePrompt.left(), kGridThreePrompt.width()}},
                                       name + QStringLiteral("Prompt"), row)
                           .front();
            // This label stays hidden; refreshGrid writes the problem's answer into it.
            r.hiddenAnswer = new QLabel(widgets.sheet);
            r.hiddenAnswer->setObjectName(QStringLiteral("Label16A_%1").arg(boxIndex));
            r.hiddenAnswer->hide();
            box = kGridThreeBox;
            mark = kGridThreeMark;
        }
        // Box names combine the grid number with boxIndex, so grid 3 row 0 becomes "Text3_10".
        r.box = new ui::AnswerBox(QStringLiteral("Text%1_%2").arg(g).arg(boxIndex), widgets.sheet);
        r.box->setGeometry(box.translated(place.topLeft()));
        r.box->setFont(exam::paperFont(17));
        r.box->setAlignment(Qt::AlignCenter);
        r.verdict = ui::AnswerVerdict(widgets.sheet, QStringLiteral("Mark%1_%2").arg(g).arg(boxIndex),
                                      mark.translated(place.topLeft()));
        // textEdited fires only on the user's edits and not on setText, so refreshGrid writing the
        // box text does not loop back here.
        connect(r.box, &QLineEdit::textEdited, this, [this, grid, row](const QString& text) {
            room_.setAnswer(grid, row, text.toStdString());
            refreshGrid(grid); // a new answer takes the place of the marked one, and so does its mark
        });
        // Enter moves focus on to the next box of the same grid.
        connect(r.box, &ui::AnswerBox::entered, this, [this, grid, row] { nextBox(grid, row); });
        widgets.rows.push_back(r);
    }
}

void mnkc::buildKindPanels()
{
    // The panel order matches Panel's values: common, extended, special.
    const std::array<const char*, 3> names = {"Picture11", "Picture7", "Picture17"};
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QWidget(this);
        panels_[i]->setObjectName(QString::fromLatin1(names[i]));
        panels_[i]->setGeometry(kKindPanelArea);
    }
    for (const KindEntry& e : kKindEntries) {
        const exam::ExamKind& kind = exam::examKind(e.kind);
        auto* button =
            selector(panels_[static_cast<std::size_t>(e.panel)], e.name, e.place,
                     QString::fromUtf8(kind.caption.data(), static_cast<qsizetype>(kind.caption.size())),
                     e.panel == 2 ? art::Theme::Berry : art::Theme::Mint);
        // Kinds 12 and 14 carry a tooltip advising against ranges as small as 20.
        if (e.kind == 12 || e.kind == 14)
            button->setToolTip(QStringLiteral("范围尽量不要选择20以内，这样小的范围必然会发生重复现象"));
        const int chosen = e.kind;
        connect(button, &ui::PictureButton::clicked, this, [this, chosen] { chooseKind(chosen); });
        kindSelectors_.push_back({button, e.kind});
    }
    // Markers are made at the origin, and refreshMarkers moves them beside the chosen selector.
    for (std::size_t i = 0; i < kindMarkers_.size(); ++i) {
        kindMarkers_[i] =
            pictureLabel(this, QStringLiteral("KindMarker%1").arg(i + 1), QRect(QPoint(), kMarkerSize));
        kindMarkers_[i]->setPixmap(art::selectionMarker(i == 0, false, kMarkerSize));
    }
}

void mnkc::buildSelectors()
{
    // The ten range buttons start at y 112, 27 px apart, which leaves top at 382. The extra 5 puts
    // the two time buttons at 387 and 414.
    int top = 112;
    for (const RangeEntry& e : kRangeEntries) {
        auto* button = selector(this, e.name, QRect(kSelectorLeft, top, kSelectorWidth, 24),
                                QStringLiteral("%1以内").arg(e.value), art::Theme::Sunny);
        button->setToolTip(QString::fromUtf8(e.tooltip));
        const int value = e.value;
        connect(button, &ui::PictureButton::clicked, this, [this, value] {
            ui::PlaySoundEffect(ui::Sound::Click);
            room_.chooseRange(value);
            refresh();
        });
        rangeSelectors_.push_back({button, e.value});
        top += 27;
    }
    top += 5;
    for (int setting = 1; setting <= 2; ++setting) {
        const int minutes = setting == 1 ? 10 : 30;
        auto* button = selector(this, setting == 1 ? "Label13" : "Label14",
                                QRect(kSelectorLeft, top, kSelectorWidth, 24),
                                QStringLiteral("%1分钟").arg(minutes), art::Theme::Peach);
        button->setToolTip(QStringLiteral("将模拟考试的时间设置在%1分钟").arg(minutes));
        connect(button, &ui::PictureButton::clicked, this, [this, setting] {
            ui::PlaySoundEffect(ui::Sound::Click);
            room_.chooseTime(setting);
            refresh();
        });
        timeSelectors_.push_back({button, setting});
        top += 27;
    }
    runningNote_ = new QLabel(this);
    runningNote_->setObjectName(QStringLiteral("RunningNote"));
    // The running note sits over the selector column that it replaces during an exam.
    runningNote_->setGeometry(kSelectorLeft, 150, kSelectorWidth, 200);
    runningNote_->setAlignment(Qt::AlignCenter);
    runningNote_->setWordWrap(true);
    runningNote_->setFont(art::uiFont(17, true));
    runningNote_->setStyleSheet(QStringLiteral("color: rgb(20, 60, 110);"));
    runningNote_->hide();
    for (std::size_t i = 0; i < 2; ++i) {
        // The range and time markers are made at the origin and placed by refreshMarkers.
        rangeMarkers_[i] =
            pictureLabel(this, QStringLiteral("RangeMarker%1").arg(i + 1), QRect(QPoint(), kMarkerSize));
        timeMarkers_[i] =
            pictureLabel(this, QStringLiteral("TimeMarker%1").arg(i + 1), QRect(QPoint(), kMarkerSize));
    }
}

void mnkc::buildClock()
{
    // Two digits, the colon at 648, then two more digits, left to right in the same order as
    // clockDigits_.
    const std::array<int, 4> lefts = {604, 626, 659, 681};
    for (std::size_t i = 0; i < clockDigits_.size(); ++i)
        clockDigits_[i] =
            pictureLabel(this, QStringLiteral("ClockDigit%1").arg(i + 1), QRect(lefts[i], 66, 22, 38));
    pictureLabel(this, QStringLiteral("ClockColon"), QRect(648, 66, 11, 38))
        ->setPixmap(art::clockColon(art::DigitSize::Small));
    // The invigilator figures start at x 708, each one 42 px wide and placed 42 px apart.
    for (std::size_t i = 0; i < figures_.size(); ++i)
        figures_[i] = pictureLabel(this, QStringLiteral("Invigilator%1").arg(i + 1),
                                   QRect(708 + static_cast<int>(i) * 42, 64, 42, 42));
}

void mnkc::buildButtons()
{
    startButton_ = ui::artButton(this, QStringLiteral("Picture1"), QRect(604, 448, 184, 52),
                                 {.caption = QStringLiteral("开始模拟考试啦"),
                                  .theme = art::Theme::Sunny,
                                  .emoji = QStringLiteral("🚀")});
    startButton_->setToolTip(QStringLiteral("清选好范围和设置好时间之后开始模拟考试"));
    connect(startButton_, &ui::PictureButton::clicked, this, &mnkc::start);

    struct Action {
        const char* name;
        const char* caption;
        const char* emoji;
        const char* tooltip;
    };
    // The order of this list decides the wiring by index below: 0 hand in, 1 stop, 2 check, 3
    // clear, 4 rules, 5 help, 6 leave.
    constexpr Action kActions[] = {
        {"Picture2", "提前交卷", "📤", "提前交卷"},
        {"Picture8", "终止考试", "⛔", ""},
        {"Picture9", "检查错题", "🔍", ""},
        {"Picture10", "清空试卷", "🧽", ""},
        {"Picture4", "考场介绍", "📜", "查看“模拟考场”的介绍。"},
        {"Picture16", "帮助", "❓", ""},
        {"Picture5", "离开考场", "🏠", "关闭模拟考场。"},
    };
    // The action buttons step 113 px from x 8, each 106 px wide.
    int left = 8;
    std::vector<ui::PictureButton*> actions;
    for (const Action& a : kActions) {
        auto* button = ui::artButton(this, QString::fromLatin1(a.name), QRect(left, 506, 106, 46),
                                     {.caption = QString::fromUtf8(a.caption),
                                      .theme = art::Theme::Peach,
                                      .emoji = QString::fromUtf8(a.emoji)});
        button->setToolTip(QString::fromUtf8(a.tooltip));
        actions.push_back(button);
        left += 113;
    }
    // The last action, 离开考场, is registered as the window's leave button.
    setLeaveButton(actions.back());
    handInButton_ = actions[0];
    stopButton_ = actions[1];
    connect(handInButton_, &ui::PictureButton::clicked, this, &mnkc::handIn);
    connect(stopButton_, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        room_.stop();
        refresh();
    });
    connect(actions[2], &ui::PictureButton::clicked, this, [this] {
        room_.check();
        refresh();
    });
    // Clearing goes through clearPaper, which also moves focus to the first usable box.
    connect(actions[3], &ui::PictureButton::clicked, this, &mnkc::clearPaper);
    // Showing the rules raises the panel above the widgets built after it.
    connect(actions[4], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        rulesPanel_->show();
        rulesPanel_->raise();
    });
    connect(actions[5], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        ui::Navigator::instance().open("Form4", this);
    });
    connect(actions[6], &ui::PictureButton::clicked, this, &mnkc::leave);

    const std::array<std::pair<const char*, const char*>, 3> panelButtons = {
        {{"Picture12", "常见类型"}, {"Picture13", "扩展类型"}, {"Picture15", "特别扩展"}}};
    std::array<ui::PictureButton*, 3> made{};
    // The panel buttons are 92 px wide and step 98 px from x 13.
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i] =
            ui::artButton(this, QString::fromLatin1(panelButtons[i].first),
                          QRect(13 + static_cast<int>(i) * 98, 472, 92, 28),
                          {.caption = QString::fromUtf8(panelButtons[i].second), .theme = art::Theme::Lilac});
    commonButton_ = made[0];
    extendedButton_ = made[1];
    specialButton_ = made[2];
    connect(commonButton_, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        room_.showCommonPanel();
        refresh();
    });
    connect(extendedButton_, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        room_.showExtendedPanel();
        refresh();
    });
    // The special panel button goes through chooseKind(16), so it plays the click and fills a
    // kind-16 paper.
    connect(specialButton_, &ui::PictureButton::clicked, this, [this] { chooseKind(16); });

    auto* hint = new QLabel(QStringLiteral("选择类型与范围后可点击“开始模拟考试啦”按钮进行考试"), this);
    hint->setObjectName(QStringLiteral("Label34"));
    hint->setGeometry(310, 472, 277, 30);
    hint->setWordWrap(true);
    // On one line: at 11 px its last character wrapped onto a line of its own.
    hint->setFont(art::uiFont(10));
}

void mnkc::buildRules()
{
    rulesPanel_ = new QLabel(this);
    rulesPanel_->setObjectName(QStringLiteral("RulesPanel"));
    // The rules panel is built last among this window's widgets, so it lies above the grids when
    // shown.
    rulesPanel_->setGeometry(ui::px(180), ui::px(1050), 576, 330);
    rulesPanel_->setPixmap(art::examRules(
        rulesPanel_->size(), QStringLiteral("模拟考场的规则"),
        {QStringLiteral("先在下方选好试卷类型，在右边选好出题范围和考试时间。"),
         QStringLiteral("点“开始模拟考试啦”，时钟开始走，在每题后面的方框里填上答案，按回车跳到下一题。"),
         QStringLiteral("做完可以“提前交卷”；时间一到，试卷会自动交上去。"),
         QStringLiteral("交卷后每题打上“√”或“×”，做错一题扣分，满分是100分。"),
         QStringLiteral("“求未知数”和“复杂算式”不计时，再点开始就换一张新试卷。")}));
    auto* close = ui::artButton(
        rulesPanel_, QStringLiteral("Image3"), QRect(418, 272, 140, 44),
        {.caption = QStringLiteral("我会用了"), .theme = art::Theme::Mint, .emoji = QStringLiteral("👌")});
    // The close button only hides the panel; the rules action shows and raises it again.
    connect(close, &ui::PictureButton::clicked, rulesPanel_, &QWidget::hide);
    rulesPanel_->hide();
}

} // namespace kalvora
