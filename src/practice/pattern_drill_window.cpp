/*
 * Shows the pattern drill as a sheet: one row per pattern kind, each with a number, three text
 * labels, two answer boxes and two marks, and below them range buttons, score labels, Start, Hand
 * in, Leave and a report panel. A 60 ms placement timer calls placementTick(), which advances the
 * drill and lays out every placed row; when placing ends it stops and focuses the first box. Typed
 * text goes to the drill as it is edited, and each action ends in refresh(), which sets the
 * scores, button states, marks and report from the drill.
 */
#include "pattern_drill_window.h"

#include "marked_sheet_widgets.h"
#include "practice/sheet_controls.h"

#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace kalvora {

using sheet::utf8;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;
constexpr int kPlacementMs = 60;
// The rows: where the first stands, their height and the room each part takes.
constexpr int kRowsLeft = 14;
constexpr int kRowsTop = 64;
constexpr int kRowPitch = 31;
constexpr int kRowHeight = 27;
constexpr int kRowWidth = 612;
constexpr int kNumberWidth = 34;
constexpr int kBoxWidth = 58;
constexpr int kBoxHeight = 25;
constexpr int kMarkSide = 22;
constexpr int kTextPixels = 16;
constexpr int kSmallestTextPixels = 11;
// The label after a box keeps this distance from the box's right edge.
const int kAfterBox = ui::px(40);

// Rows are 27 high on a pitch of 31, leaving 4 between them; row 3 starts at 64 + 3·31 = 157.
QRect rowRect(int row)
{
    return {kRowsLeft, kRowsTop + row * kRowPitch, kRowWidth, kRowHeight};
}

} // namespace

GVLVTMUU::GVLVTMUU()
    : FormWindow(QStringLiteral("GVLVTMUU"), 9600, 7200), drill_(random_, SystemClock::instance())
{
    const QString title = ui::fromUtf8(practice::kPatternTitle);
    setWindowTitle(title);
    std::vector<QRect> panels;
    for (int row = 0; row < practice::kPatternRows; ++row)
        panels.push_back(rowRect(row));
    // The extra panel lies behind the range buttons and the row of score labels and buttons.
    panels.push_back(QRect(kRowsLeft, 380, kRowWidth, 90));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = title,
        .motto = QStringLiteral("每空 5 分"),
        .panels = panels,
        .decorations = QStringLiteral("🔢 🧩"),
        .bannerHeight = 46,
    }));
    buildRows();
    buildControls();

    placementTimer_.setObjectName(QStringLiteral("placementTimer"));
    placementTimer_.setInterval(kPlacementMs);
    connect(&placementTimer_, &QTimer::timeout, this, &GVLVTMUU::placementTick);
    // The drill only allows hand-in after start(), so this first set can be looked at but the Hand
    // in button stays unusable.
    placementTimer_.start(); // the first set is built at once, but cannot be handed in before Start
    refresh();
}

GVLVTMUU::~GVLVTMUU()
{
    drill_.leave();
}

void GVLVTMUU::buildRows()
{
    for (int row = 0; row < practice::kPatternRows; ++row) {
        Row& r = rows_[static_cast<std::size_t>(row)];
        const QRect place = rowRect(row);
        r.number = sheet::textLabel(this, QStringLiteral("rowNumber%1").arg(row + 1),
                                    QRect(place.left() + 4, place.top(), kNumberWidth, place.height()), 15,
                                    kTheme, true);
        r.number->setText(QStringLiteral("%1.").arg(row + 1));
        // The text labels are made zero wide; layOutRow() gives each its width once the row's
        // texts are known.
        for (std::size_t part = 0; part < r.texts.size(); ++part)
            r.texts[part] =
                sheet::textLabel(this, QStringLiteral("row%1Text%2").arg(row + 1).arg(part + 1),
                                 QRect(place.topLeft(), QSize(0, place.height())), kTextPixels, kTheme);
        for (std::size_t g = 0; g < 2; ++g) {
            const int gap = 2 * row + static_cast<int>(g);
            // Boxes are made at x 0, centred in the row's height; layOutRow() moves them along the
            // row.
            r.boxes[g] = sheet::answerBox(
                this, QStringLiteral("Text%1").arg(gap + 1),
                QRect(0, place.top() + (place.height() - kBoxHeight) / 2, kBoxWidth, kBoxHeight), kTheme);
            // textEdited follows only the user's typing, so text set from code must also be passed
            // to setAnswer() by hand.
            connect(r.boxes[g], &QLineEdit::textEdited, this,
                    [this, gap](const QString& text) { drill_.setAnswer(gap, text.toStdString()); });
            connect(r.boxes[g], &ui::AnswerBox::entered, this,
                    [this, gap] { sheet::focusBox(box(practice::PatternDrill::nextGap(gap))); });
            // The two marks sit at the right end of the row, 26 apart, with the first mark's left
            // edge bounding the room for text.
            r.marks[g] = ui::AnswerVerdict(
                this, QStringLiteral("Mark%1").arg(gap + 1),
                QRect(place.right() - 2 * (kMarkSide + 4) + static_cast<int>(g) * (kMarkSide + 4),
                      place.top() + (place.height() - kMarkSide) / 2, kMarkSide, kMarkSide));
            r.marks[g].mark()->setToolTip(QStringLiteral("第%1空").arg(g + 1));
        }
    }
}

void GVLVTMUU::buildControls()
{
    ranges_ =
        std::make_unique<sheet::RangeChoices>(this, QPoint(44, 388), QSize(72, 28), 94, art::Theme::Sky);
    for (int choice = 0; choice < static_cast<int>(practice::kSheetRanges.size()); ++choice)
        connect(ranges_->button(choice), &ui::PictureButton::clicked, this, [this, choice] {
            ui::PlaySoundEffect(ui::Sound::Click);
            drill_.chooseRange(choice);
            refresh();
        });

    const sheet::ScoreLabels scores = sheet::scoreLabels(this, QPoint(28, 426), "Label52", "Label53", kTheme);
    scoreLabel_ = scores.score;
    totalLabel_ = scores.total;

    startButton_ =
        ui::artButton(this, QStringLiteral("Picture13"), QRect(282, 424, 112, 42),
                      {.caption = QStringLiteral("开始练习"), .theme = kTheme, .emoji = QStringLiteral("🚀")});
    connect(startButton_, &ui::PictureButton::clicked, this, &GVLVTMUU::start);
    handInButton_ = ui::artButton(
        this, QStringLiteral("Picture12"), QRect(400, 424, 112, 42),
        {.caption = QStringLiteral("答完交卷"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("📤")});
    connect(handInButton_, &ui::PictureButton::clicked, this, &GVLVTMUU::handIn);
    auto* leaveButton = ui::artButton(
        this, QStringLiteral("Picture11"), QRect(518, 424, 100, 42),
        {.caption = QStringLiteral("退出"), .theme = art::Theme::Peach, .emoji = QStringLiteral("🏠")});
    connect(leaveButton, &ui::PictureButton::clicked, this, &GVLVTMUU::leave);
    setLeaveButton(leaveButton);

    report_ = new sheet::ReportPanel(this, QRect(40, 60, 560, 318),
                                     {"Picture37", "Text21", "Picture41", "Picture40"},
                                     QStringLiteral("找规律练习情况详细浏览"), QStringLiteral("保存试卷"),
                                     QStringLiteral("关闭"), art::Theme::Sky);
    connect(report_->saveButton(), &ui::PictureButton::clicked, this, &GVLVTMUU::save);
    connect(report_->closeButton(), &ui::PictureButton::clicked, this, [this] {
        drill_.closeReport();
        refresh();
    });
}

ui::AnswerBox* GVLVTMUU::box(int gap) const
{
    // Gap g is box g % 2 of row g / 2, so gap 7 is the second box of row 3.
    return rows_[static_cast<std::size_t>(gap / 2)].boxes[static_cast<std::size_t>(gap % 2)];
}

void GVLVTMUU::layOutRow(int row)
{
    Row& r = rows_[static_cast<std::size_t>(row)];
    const bool placed = drill_.rowPlaced(row);
    const practice::PatternRowTexts texts = drill_.rowTexts(row);
    const std::array<QString, 3> parts = {utf8(texts.before), utf8(texts.between), utf8(texts.after)};
    const int left = r.number->geometry().right() + 2;
    // The room runs from just right of the number to 6 short of the first mark.
    const int room = r.marks[0].mark()->x() - 6 - left;
    const int boxes = r.boxes[0]->width() + r.boxes[1]->width() + 2 * kAfterBox;
    // Long rows of large numbers take a smaller type, so that the row stays clear of its marks.
    int pixels = kTextPixels;
    // The type shrinks a pixel at a time from 16 until the texts, both boxes and their spacing fit
    // the room; it stops at 11 even if the row is still too wide.
    while (pixels > kSmallestTextPixels &&
           QFontMetrics(art::uiFont(pixels)).horizontalAdvance(parts[0] + parts[1] + parts[2]) + 6 + boxes >
               room)
        --pixels;
    const QFont font = art::uiFont(pixels);
    const QFontMetrics metrics(font);
    // Each box follows the text before it; the text after a box keeps a small distance from it.
    int x = left;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        QLabel* label = r.texts[part];
        if (part > 0)
            x += kAfterBox;
        label->setFont(font);
        label->setText(parts[part]);
        // An empty part takes no width and stays hidden, so the box after it follows the previous
        // one directly.
        const int width = parts[part].isEmpty() ? 0 : metrics.horizontalAdvance(parts[part]) + 2;
        label->setGeometry(x, label->y(), width, label->height());
        label->setVisible(placed && width > 0);
        x += width;
        if (part < r.boxes.size()) {
            r.boxes[part]->move(x, r.boxes[part]->y());
            r.boxes[part]->setVisible(placed);
            x += r.boxes[part]->width();
        }
    }
}

void GVLVTMUU::placementTick()
{
    drill_.placementTick();
    // Every placed row is laid out again on each tick, not only the newest.
    for (int row = 0; row < practice::kPatternRows; ++row)
        if (drill_.rowPlaced(row))
            layOutRow(row);
    if (!drill_.placing()) {
        placementTimer_.stop();
        // Focus moves to the first box once the whole sheet is on screen.
        box(0)->setFocus();
    }
    refresh();
}

void GVLVTMUU::start()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    drill_.start();
    for (int gap = 0; gap < practice::kPatternGaps; ++gap)
        box(gap)->clear();
    placementTimer_.start();
    refresh();
}

void GVLVTMUU::handIn()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    drill_.handIn();
    refresh();
}

void GVLVTMUU::save()
{
    const practice::SaveOutcome outcome = drill_.save();
    refresh();
    sheet::reportFailedSave(this, outcome);
}

void GVLVTMUU::leave()
{
    drill_.leave();
    // The drill records the leave before the window and its placement timer are handed to
    // leaveSheet.
    sheet::leaveSheet(this, placementTimer_);
}

void GVLVTMUU::leaveFromDesktop()
{
    drill_.leave();
    FormWindow::leaveFromDesktop();
}

void GVLVTMUU::prepareForSnapshot()
{
    // A sheet handed in part-way: some gaps right, one wrong, the rest still empty.
    drill_.start();
    // The window's own placementTick() is used so that every row is laid out, not only built in
    // the drill.
    while (drill_.placing())
        placementTick();
    // Twelve gaps are filled with their right answers except gap 5, which is one too high and so
    // gets a cross; the other gaps stay empty and are crossed too.
    for (int gap = 0; gap < 12; ++gap) {
        const long long typed = drill_.answerOf(gap) + (gap == 5 ? 1 : 0);
        box(gap)->setText(QString::number(typed));
        // setText() does not emit textEdited, so the drill is told of the answer directly.
        drill_.setAnswer(gap, std::to_string(typed));
    }
    drill_.handIn();
    drill_.closeReport();
    refresh();
}

void GVLVTMUU::refresh()
{
    sheet::setTextIfChanged(scoreLabel_, QString::number(drill_.score()));
    sheet::setTextIfChanged(totalLabel_, QString::number(drill_.total()));
    ranges_->point(drill_.rangeChoice());
    ui::setUsable(startButton_, drill_.canStart());
    ui::setUsable(handInButton_, drill_.canHandIn());
    for (int gap = 0; gap < practice::kPatternGaps; ++gap) {
        rows_[static_cast<std::size_t>(gap / 2)].marks[static_cast<std::size_t>(gap % 2)].show(
            practice::verdictLook(drill_.rowPlaced(gap / 2) ? drill_.mark(gap) : practice::Mark::Hidden));
    }
    report_->setReport(drill_.report());
    report_->setVisible(drill_.reportShown());
    // The report panel is raised so it covers the rows it lies over.
    if (drill_.reportShown())
        report_->raise();
}

} // namespace kalvora
