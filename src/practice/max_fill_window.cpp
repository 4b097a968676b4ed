/*
 * Lays out the maximum-fill drill's window and keeps it in step with the drill model. The
 * constructor builds twenty rows of labels, answer boxes and verdicts, then the frame and range
 * buttons, then refreshes once. Edits in a box go straight to drill_.setAnswer, and Enter moves
 * focus to the next row's box. The button handlers call the drill first and then refresh, so
 * refreshRows redraws the rows from drill_ rather than from what the widgets hold.
 */
#include "max_fill_window.h"

#include "marked_sheet_widgets.h"
#include "practice/sheet_controls.h"

#include "ui/answer_box.h"
#include "ui/controls.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QLabel>

namespace kalvora {

using sheet::utf8;

namespace {

constexpr art::Theme kTheme = art::Theme::Sunny;

// The cells of a row from its left edge: number, first number, sign, box, relation, bound, the right
// answer beside a wrong box, and the mark.
struct Cell {
    int left;
    int width;
};
constexpr Cell kNumberCell{4, 24};
// First number, sign, relation and bound. The sign ends at 78+20=98, where the box cell begins,
// and the box ends at 98+50=148, where the relation begins.
constexpr std::array<Cell, 4> kTextCells = {{{28, 50}, {78, 20}, {148, 22}, {170, 48}}};
constexpr Cell kBoxCell{98, 50};
// Starts just past the bound cell, which ends at 170+48=218.
constexpr Cell kRightCell{220, 52};
// Starts just past the right-answer cell, which ends at 220+52=272.
constexpr Cell kMarkCell{274, 24};
constexpr int kRightPixels = 11;

// The height is chosen per widget: the row's height for labels, 23 for the answer box, and the
// mark cell's width for the square mark.
QRect cellRect(const QRect& row, Cell cell, int height)
{
    return sheet::partOf(row, cell.left, cell.width, height);
}

} // namespace

// drill_ holds random_ by reference, so random_ must stay declared before drill_ in the class.
ZVDATMUU::ZVDATMUU()
    : TimedSheetWindow({"ZVDATMUU", practice::kMaxFillTitle, kTheme, "📈 🎯"}),
      drill_(random_, SystemClock::instance())
{
    buildRows();
    buildControls();
    // Runs last because refreshRows reads both the row widgets and ranges_, which buildControls
    // creates.
    refresh();
}

ZVDATMUU::~ZVDATMUU()
{
    // Tells the drill the window is going while drill_ still exists.
    drill_.leave();
}

void ZVDATMUU::buildRows()
{
    for (int row = 0; row < practice::kMaxFillRows; ++row) {
        Row& r = rows_[static_cast<std::size_t>(row)];
        const QRect place = sheet::timedRowPlace(row);
        auto* number = sheet::textLabel(this, QStringLiteral("rowNumber%1").arg(row + 1),
                                        cellRect(place, kNumberCell, place.height()), 14, kTheme, true);
        number->setText(QStringLiteral("%1.").arg(row + 1));
        for (std::size_t cell = 0; cell < r.texts.size(); ++cell) {
            // The flag is true for odd cells, the sign and the bound.
            r.texts[cell] = sheet::textLabel(this, QStringLiteral("row%1Text%2").arg(row + 1).arg(cell + 1),
                                             cellRect(place, kTextCells[cell], place.height()), 17, kTheme,
                                             cell % 2 == 1);
            r.texts[cell]->setAlignment(cell == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        }
        // The bound is left-aligned so it reads on from the relation sign.
        r.texts[3]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        r.box = sheet::answerBox(this, QStringLiteral("Text1_%1").arg(row + 1), cellRect(place, kBoxCell, 23),
                                 kTheme);
        // textEdited fires only for the user's edits, not for setText or clear, so widget changes
        // made in code never reach the drill this way.
        connect(r.box, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { drill_.setAnswer(row, text.toStdString()); });
        // nextBox wraps, so Enter in row 19's box goes back to row 0's.
        connect(r.box, &ui::AnswerBox::entered, this, [this, row] {
            sheet::focusBox(rows_[static_cast<std::size_t>(practice::MaxFillDrill::nextBox(row))].box);
        });
        r.verdict = ui::AnswerVerdict(
            this, QStringLiteral("Image%1").arg(row + 1), cellRect(place, kMarkCell, kMarkCell.width),
            QStringLiteral("right%1").arg(row + 1), cellRect(place, kRightCell, place.height()), kRightPixels,
            Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ZVDATMUU::buildControls()
{
    buildFrame({.startTime = "Label10",
                .startTimeCaption = "练习开始时间：",
                .elapsed = "Label9",
                .saveable = "Label11",
                .score = "Label52",
                .total = "Label53",
                .buttons = {"Picture1", "Picture2", "Picture7", "Picture3"},
                .reportCaption = "查看试卷"},
               {{"Picture8", "Text2", "Picture9", "Picture10"}, "最大填数练习试卷情况详细浏览"});
    reportPanel()->saveButton()->setToolTip(QStringLiteral("请注意，不要重复保存同一份练习内容。"));
    connect(button(Start), &ui::PictureButton::clicked, this, &ZVDATMUU::start);
    connect(button(HandIn), &ui::PictureButton::clicked, this, &ZVDATMUU::handIn);
    // The report is built from the sheet as it stands, and refresh then shows it along with
    // whether saving is offered.
    connect(button(Report), &ui::PictureButton::clicked, this, [this] {
        drill_.viewReport();
        refresh();
    });

    ranges_ =
        std::make_unique<sheet::RangeChoices>(this, QPoint(44, 408), QSize(72, 28), 94, art::Theme::Sky);
    for (int choice = 0; choice < static_cast<int>(practice::kSheetRanges.size()); ++choice)
        connect(ranges_->button(choice), &ui::PictureButton::clicked, this, [this, choice] {
            ui::PlaySoundEffect(ui::Sound::Click);
            drill_.chooseRange(choice);
            refresh();
        });
}

void ZVDATMUU::start()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    drill_.start();
    // clear does not emit textEdited, so nothing is sent to the drill from here.
    for (Row& r : rows_)
        r.box->clear();
    startClock();
    refresh();
    // Puts the child straight into row 0's box.
    rows_[0].box->setFocus();
}

void ZVDATMUU::handIn()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    drill_.handIn();
    // The window's clock stops once the sheet has been handed in.
    stopClock();
    refresh();
}

void ZVDATMUU::prepareForSnapshot()
{
    // A run in its second minute, handed in with most boxes answered.
    drill_.start();
    for (int second = 0; second < 83; ++second)
        drill_.tick();
    // Sixteen rows (20−4) are filled in and the last four stay empty. Row 7 gets its expected
    // number plus one, so one answered box is wrong.
    for (int row = 0; row < practice::kMaxFillRows - 4; ++row) {
        const long long typed = drill_.row(row).expected + (row == 7 ? 1 : 0);
        rows_[static_cast<std::size_t>(row)].box->setText(QString::number(typed));
        // setText above does not emit textEdited, so the answer is passed to the drill directly.
        drill_.setAnswer(row, std::to_string(typed));
    }
    drill_.handIn();
    refresh();
}

void ZVDATMUU::refreshRows()
{
    ranges_->point(drill_.rangeChoice());
    for (int row = 0; row < practice::kMaxFillRows; ++row) {
        Row& r = rows_[static_cast<std::size_t>(row)];
        const practice::Inequality& q = drill_.row(row);
        sheet::setTextIfChanged(r.texts[0], QString::number(q.first));
        // A string_view carries no terminator, so its size is passed along with its data.
        sheet::setTextIfChanged(r.texts[1],
                                QString::fromUtf8(q.sign.data(), static_cast<qsizetype>(q.sign.size())));
        sheet::setTextIfChanged(
            r.texts[2], QString::fromUtf8(q.relation.data(), static_cast<qsizetype>(q.relation.size())));
        sheet::setTextIfChanged(r.texts[3], QString::number(q.bound));
        // Whether a box can be edited comes from the drill, not from the window.
        r.box->setEnabled(drill_.boxesEnabled());
        // The expected number goes in as the text shown beside a wrong box.
        practice::showRowVerdict(r.verdict, drill_.mark(row), QString::number(q.expected));
        r.verdict.mark()->setToolTip(utf8(drill_.tooltip(row)));
    }
}

} // namespace kalvora
