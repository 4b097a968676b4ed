/*
 * Builds the window for the time-conversion drill and keeps it in step with the drill model. The
 * window lays out twenty rows in two panels; each row has a number, the given time, "=", one or
 * two answer boxes with their units, and a mark with room for the right answer. Each edit in a box
 * goes straight to the model, and Enter moves the focus along the drill's box order. Start and
 * hand in call the model first, then start or stop the inherited one-second clock, then refresh,
 * which redraws the frame and then this window's rows through refreshRows.
 */
#include "time_conversion_window.h"

#include "marked_sheet_widgets.h"
#include "practice/sheet_controls.h"

#include "ui/answer_box.h"
#include "ui/controls.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QLabel>

namespace kalvora {

using practice::kTimeRowsPerPanel;
using sheet::utf8;

namespace {

constexpr art::Theme kTheme = art::Theme::Lilac;
constexpr int kBoxHeight = 23;
// Side of the square mark; each row's mark sits this far plus 8 pixels in from the row's right
// edge.
constexpr int kMarkSide = 22;
constexpr int kRightPixels = 11;

// Where the parts of a row start, from its left edge: the given time, "=", the boxes and their
// units, and the right answer that stands beside a wrong row once it is marked. Hours and minutes
// into minutes on the left, minutes into hours and minutes on the right.
struct RowParts {
    int question;
    int equals;
    int firstBox;
    int firstUnit;
    int secondBox; // 0: no second box
    int secondUnit;
    int right;
};
constexpr int kNumberWidth = 24;
// Worked for the first panel: the question spans 28..124 (after the 4-pixel margin and the
// 24-pixel number), "=" spans 124..138, the box spans 138..190 and the unit spans 192..210. The
// right answer starts at 212.
constexpr RowParts kToMinutes{96, 124, 138, 192, 0, 0, 212};
constexpr RowParts kToHours{52, 80, 94, 130, 164, 200, 218};

} // namespace

// random_ is declared before drill_, so it exists when drill_ takes a reference to it. refresh()
// comes last because it reads the frame labels from buildControls and the row widgets from
// buildRows.
UIJMVRHR::UIJMVRHR()
    : TimedSheetWindow({"UIJMVRHR", practice::kTimeConversionTitle, kTheme, "⏰ ⌛"}),
      drill_(random_, SystemClock::instance())
{
    buildRows();
    buildControls();
    refresh();
}

UIJMVRHR::~UIJMVRHR()
{
    // The model is told of the leave here, while drill_ is still alive; by the time the base
    // destructor runs, drill_ is gone.
    drill_.leave();
}

void UIJMVRHR::buildRows()
{
    const auto unit = [this](const QString& name, const QRect& place, const QString& text) {
        sheet::textLabel(this, name, place, 16, kTheme)->setText(text);
    };
    for (int row = 0; row < practice::kTimeRows; ++row) {
        const QRect place = sheet::timedRowPlace(row);
        const bool toMinutes = row < kTimeRowsPerPanel;
        const RowParts& parts = toMinutes ? kToMinutes : kToHours;
        // The mark's left edge, 8 pixels plus its own side in from the row's right edge.
        const int markLeft = place.width() - kMarkSide - 8;
        // span makes a full-height strip of the row; box makes a strip only kBoxHeight (23) pixels
        // tall, so the answer boxes are shorter than the row.
        const auto span = [&](int left, int right) {
            return sheet::partOf(place, left, right - left, place.height());
        };
        const auto box = [&](int left, int right) {
            return sheet::partOf(place, left, right - left, kBoxHeight);
        };
        sheet::textLabel(this, QStringLiteral("rowNumber%1").arg(row + 1), span(4, 4 + kNumberWidth), 14,
                         kTheme, true)
            ->setText(QStringLiteral("%1.").arg(row + 1));
        // The given time, then "=", then the boxes with their units.
        QLabel* question =
            sheet::textLabel(this, QStringLiteral("question%1").arg(row + 1),
                             span(4 + kNumberWidth, 4 + kNumberWidth + parts.question), 16, kTheme, true);
        // Right alignment makes every given time end at the same place, just before "=".
        question->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        questions_[static_cast<std::size_t>(row)] = question;
        unit(QStringLiteral("equals%1").arg(row + 1), span(parts.equals, parts.firstBox),
             QStringLiteral("="));
        const int firstBox = practice::firstBoxOf(row);
        if (toMinutes) {
            boxes_[static_cast<std::size_t>(firstBox)] =
                sheet::answerBox(this, QStringLiteral("Text1_%1").arg(row + 1),
                                 box(parts.firstBox, parts.firstUnit - 2), kTheme);
            unit(QStringLiteral("unit%1").arg(row + 1), span(parts.firstUnit, parts.right - 2),
                 QStringLiteral("分"));
        } else {
            boxes_[static_cast<std::size_t>(firstBox)] =
                sheet::answerBox(this, QStringLiteral("Text2_%1").arg(row + 1),
                                 box(parts.firstBox, parts.firstUnit - 2), kTheme);
            unit(QStringLiteral("hoursUnit%1").arg(row + 1), span(parts.firstUnit, parts.secondBox - 2),
                 QStringLiteral("小时"));
            // A second-panel row's minutes box is the box right after its hours box in Enter
            // order.
            boxes_[static_cast<std::size_t>(firstBox + 1)] =
                sheet::answerBox(this, QStringLiteral("Text3_%1").arg(row + 1),
                                 box(parts.secondBox, parts.secondUnit - 2), kTheme);
            unit(QStringLiteral("minutesUnit%1").arg(row + 1), span(parts.secondUnit, parts.right - 2),
                 QStringLiteral("分"));
        }
        // The mark image goes at markLeft, and the right-answer label fills the space from
        // parts.right to 2 pixels short of the mark.
        verdicts_[static_cast<std::size_t>(row)] = ui::AnswerVerdict(
            this, QStringLiteral("Image%1").arg(row + 1),
            sheet::partOf(place, markLeft, kMarkSide, kMarkSide), QStringLiteral("right%1").arg(row + 1),
            span(parts.right, markLeft - 2), kRightPixels, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Signals are wired only after every row exists, because Enter in one box focuses a box that a
    // later row created.
    for (int box = 0; box < practice::kTimeBoxes; ++box) {
        ui::AnswerBox* answer = boxes_[static_cast<std::size_t>(box)];
        // textEdited fires only for user typing, not for setText or clear, so changes made by code
        // never reach the model through this connection.
        connect(answer, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { drill_.setAnswer(box, text.toStdString()); });
        connect(answer, &ui::AnswerBox::entered, this, [this, box] {
            // nextBox wraps around, so Enter in the last box returns the focus to box 0.
            sheet::focusBox(boxes_[static_cast<std::size_t>(practice::TimeConversionDrill::nextBox(box))]);
        });
    }
}

void UIJMVRHR::buildControls()
{
    buildFrame({.startTime = "Label18",
                .startTimeCaption = "开始时间：",
                .elapsed = "Label15",
                .saveable = "Label14",
                .score = "Label9",
                .total = "Label10",
                .buttons = {"Picture4", "Picture3", "Picture6", "Picture5"},
                .reportCaption = "保存试卷"},
               {{"Picture7", "Text4", "Picture8", "Picture9"}, "时间转换练习情况"});
    // Only start, hand in and report are wired here; buildFrame has already wired leave.
    connect(button(Start), &ui::PictureButton::clicked, this, &UIJMVRHR::start);
    connect(button(HandIn), &ui::PictureButton::clicked, this, &UIJMVRHR::handIn);
    connect(button(Report), &ui::PictureButton::clicked, this, [this] {
        drill_.openReport();
        refresh();
    });

    sheet::textLabel(this, QStringLiteral("promptCaption"), QRect(22, 404, 70, 22), 13, kTheme, true)
        ->setText(QStringLiteral("操作提示："));
    // The status text can be long, so the label wraps within its 530 by 42 area.
    statusLabel_ = sheet::textLabel(this, QStringLiteral("Label12"), QRect(92, 402, 530, 42), 13, kTheme);
    statusLabel_->setWordWrap(true);
    statusLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void UIJMVRHR::start()
{
    drill_.start();
    // Clearing the boxes does not emit textEdited, so this only empties the widgets and sends
    // nothing to the drill.
    for (ui::AnswerBox* box : boxes_)
        box->clear();
    startClock();
    refresh();
    boxes_[0]->setFocus();
}

void UIJMVRHR::handIn()
{
    // The model is marked before the clock stops, and refresh then shows the marks and the final
    // elapsed time.
    drill_.handIn();
    stopClock();
    refresh();
}

void UIJMVRHR::prepareForSnapshot()
{
    // A run handed in after half a minute, the report put away: two slips and the last rows left
    // empty, each crossed with its right answer beside it.
    drill_.start();
    // Thirty-seven direct ticks give the run an elapsed time without starting the timer.
    for (int second = 0; second < 37; ++second)
        drill_.tick();
    // Rows 17, 18 and 19 are skipped, so they stay empty and are marked wrong.
    for (int row = 0; row < practice::kTimeRows - 3; ++row) {
        const practice::HoursMinutes& t = drill_.time(row);
        const int box = practice::firstBoxOf(row);
        // Rows 3 and 13 get 10 extra minutes. If row 13 shows 205 分, drawn as 3 小时 25 分, the boxes
        // get 3 and 35, which makes 215 and so fails splitIsRight.
        const long long slip = row == 3 || row == 13 ? 10 : 0;
        const std::vector<long long> typed = row < kTimeRowsPerPanel
                                                 ? std::vector<long long>{t.inMinutes() + slip}
                                                 : std::vector<long long>{t.hours, t.minutes + slip};
        for (std::size_t i = 0; i < typed.size(); ++i) {
            boxes_[static_cast<std::size_t>(box) + i]->setText(QString::number(typed[i]));
            // setText does not reach the model, so each typed value is also passed to setAnswer
            // directly.
            drill_.setAnswer(box + static_cast<int>(i), std::to_string(typed[i]));
        }
    }
    drill_.handIn();
    // Closing the report keeps the panel hidden, so the snapshot shows the marked rows.
    drill_.closeReport();
    refresh();
}

void UIJMVRHR::refreshRows()
{
    sheet::setTextIfChanged(statusLabel_, utf8(drill_.status()));
    ui::setUsable(button(Start), drill_.canStart());
    ui::setUsable(button(Report), drill_.canOpenReport());
    for (int row = 0; row < practice::kTimeRows; ++row) {
        const practice::HoursMinutes& t = drill_.time(row);
        // The first panel shows the hours and minutes to convert; the second shows only their
        // total in minutes.
        sheet::setTextIfChanged(questions_[static_cast<std::size_t>(row)],
                                row < kTimeRowsPerPanel
                                    ? QStringLiteral("%1 小时 %2 分").arg(t.hours).arg(t.minutes)
                                    : QStringLiteral("%1 分").arg(t.inMinutes()));
        const ui::AnswerVerdict& verdict = verdicts_[static_cast<std::size_t>(row)];
        practice::showRowVerdict(verdict, drill_.mark(row), utf8(drill_.rightAnswer(row)));
        verdict.mark()->setToolTip(utf8(drill_.tooltip(row)));
    }
}

} // namespace kalvora
