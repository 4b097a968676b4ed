#include "time_conversion_window.h"

#include "marked_sheet_widgets.h"

#include "ui/answer_box.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"
#include "ui/controls.h"

#include <QLabel>

namespace kalvora {

using practice::kTimeRowsPerPanel;
using sheet::utf8;

namespace {

constexpr art::Theme kTheme = art::Theme::Lilac;
constexpr int kBoxHeight = 23;
constexpr int kMarkSide = 22;

} // namespace

UIJMVRHR::UIJMVRHR()
    : FormWindow(QStringLiteral("UIJMVRHR"), sheet::kTimedSheetWidthTwips, sheet::kTimedSheetHeightTwips),
      drill_(random_, SystemClock::instance())
{
    setWindowTitle(QStringLiteral("时间转换"));
    setBackground(
        sheet::timedSheetBackground(size(), kTheme, QStringLiteral("时间转换"), QStringLiteral("⏰ ⌛")));
    buildRows();
    buildControls();

    secondTimer_.setObjectName(QStringLiteral("Timer1"));
    secondTimer_.setInterval(1000);
    connect(&secondTimer_, &QTimer::timeout, this, &UIJMVRHR::secondTick);
    refresh();
}

UIJMVRHR::~UIJMVRHR() = default;

void UIJMVRHR::buildRows()
{
    const auto unit = [this](const QString& name, const QRect& place, const QString& text) {
        sheet::textLabel(this, name, place, 16, kTheme)->setText(text);
    };
    for (int row = 0; row < practice::kTimeRows; ++row) {
        const QRect place = sheet::timedRowPlace(row);
        const bool toMinutes = row < kTimeRowsPerPanel;
        sheet::textLabel(this, QStringLiteral("rowNumber%1").arg(row + 1),
                         sheet::partOf(place, 4, 34, place.height()), 14, kTheme, true)
            ->setText(QStringLiteral("%1.").arg(row + 1));
        // The given time, then "=", then the boxes with their units.
        questions_[static_cast<std::size_t>(row)] = sheet::textLabel(
            this, QStringLiteral("question%1").arg(row + 1),
            sheet::partOf(place, 36, toMinutes ? 104 : 62, place.height()), 16, kTheme, true);
        questions_[static_cast<std::size_t>(row)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int afterQuestion = toMinutes ? 142 : 100;
        unit(QStringLiteral("equals%1").arg(row + 1), sheet::partOf(place, afterQuestion, 16, place.height()),
             QStringLiteral("="));
        const int firstBox = practice::firstBoxOf(row);
        if (toMinutes) {
            boxes_[static_cast<std::size_t>(firstBox)] =
                sheet::answerBox(this, QStringLiteral("Text1_%1").arg(row + 1),
                                 sheet::partOf(place, 160, 70, kBoxHeight), kTheme);
            unit(QStringLiteral("unit%1").arg(row + 1), sheet::partOf(place, 232, 22, place.height()),
                 QStringLiteral("分"));
        } else {
            boxes_[static_cast<std::size_t>(firstBox)] =
                sheet::answerBox(this, QStringLiteral("Text2_%1").arg(row + 1),
                                 sheet::partOf(place, 118, 44, kBoxHeight), kTheme);
            unit(QStringLiteral("hoursUnit%1").arg(row + 1), sheet::partOf(place, 164, 36, place.height()),
                 QStringLiteral("小时"));
            boxes_[static_cast<std::size_t>(firstBox + 1)] =
                sheet::answerBox(this, QStringLiteral("Text3_%1").arg(row + 1),
                                 sheet::partOf(place, 202, 44, kBoxHeight), kTheme);
            unit(QStringLiteral("minutesUnit%1").arg(row + 1), sheet::partOf(place, 248, 22, place.height()),
                 QStringLiteral("分"));
        }
        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("Image%1").arg(row + 1));
        mark->setGeometry(sheet::partOf(place, place.width() - kMarkSide - 8, kMarkSide, kMarkSide));
        marks_[static_cast<std::size_t>(row)] = mark;
    }
    for (int box = 0; box < practice::kTimeBoxes; ++box) {
        ui::AnswerBox* answer = boxes_[static_cast<std::size_t>(box)];
        connect(answer, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { drill_.setAnswer(box, text.toStdString()); });
        connect(answer, &ui::AnswerBox::entered, this, [this, box] {
            sheet::focusBox(boxes_[static_cast<std::size_t>(practice::TimeConversionDrill::nextBox(box))]);
        });
    }
}

void UIJMVRHR::buildControls()
{
    const sheet::TimedSheetControls made =
        sheet::timedSheetControls(this, kTheme,
                                  {.startTime = "Label18",
                                   .startTimeCaption = "开始时间：",
                                   .elapsed = "Label15",
                                   .saveable = "Label14",
                                   .score = "Label9",
                                   .total = "Label10",
                                   .buttons = {"Picture4", "Picture3", "Picture6", "Picture5"},
                                   .reportCaption = "保存试卷"});
    startTimeLabel_ = made.startTime;
    elapsedLabel_ = made.elapsed;
    saveableLabel_ = made.saveable;
    scoreLabel_ = made.scores.score;
    totalLabel_ = made.scores.total;
    startButton_ = made.buttons[0];
    handInButton_ = made.buttons[1];
    openReportButton_ = made.buttons[2];
    connect(startButton_, &ui::PictureButton::clicked, this, &UIJMVRHR::start);
    connect(handInButton_, &ui::PictureButton::clicked, this, &UIJMVRHR::handIn);
    connect(openReportButton_, &ui::PictureButton::clicked, this, [this] {
        drill_.openReport();
        refresh();
    });
    connect(made.buttons[3], &ui::PictureButton::clicked, this, &UIJMVRHR::leave);

    sheet::textLabel(this, QStringLiteral("promptCaption"), QRect(22, 404, 70, 22), 13, kTheme, true)
        ->setText(QStringLiteral("操作提示："));
    statusLabel_ = sheet::textLabel(this, QStringLiteral("Label12"), QRect(92, 402, 530, 42), 13, kTheme);
    statusLabel_->setWordWrap(true);
    statusLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    report_ =
        new sheet::ReportPanel(this, QRect(40, 62, 560, 338), {"Picture7", "Text4", "Picture8", "Picture9"},
                               QStringLiteral("时间转换练习情况"), QStringLiteral("保存试卷并返回"),
                               QStringLiteral("返回练习"), art::Theme::Sky);
    connect(report_->saveButton(), &ui::PictureButton::clicked, this, &UIJMVRHR::save);
    connect(report_->closeButton(), &ui::PictureButton::clicked, this, [this] {
        drill_.closeReport();
        refresh();
    });
}

void UIJMVRHR::start()
{
    drill_.start();
    for (ui::AnswerBox* box : boxes_)
        box->clear();
    secondTimer_.start();
    refresh();
    boxes_[0]->setFocus();
}

void UIJMVRHR::secondTick()
{
    drill_.tick();
    refresh();
}

void UIJMVRHR::handIn()
{
    drill_.handIn();
    secondTimer_.stop();
    refresh();
}

void UIJMVRHR::save()
{
    const practice::SaveOutcome outcome = drill_.save();
    refresh();
    sheet::reportFailedSave(this, outcome);
}

void UIJMVRHR::leave()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    secondTimer_.stop();
    ui::Navigator::instance().showMainMenu(this);
}

void UIJMVRHR::prepareForSnapshot()
{
    // A run half a minute in, most boxes answered, the last rows still to do.
    drill_.start();
    for (int second = 0; second < 37; ++second)
        drill_.tick();
    for (int row = 0; row < practice::kTimeRows - 3; ++row) {
        const practice::HoursMinutes& t = drill_.time(row);
        const int box = practice::firstBoxOf(row);
        const std::vector<long long> typed = row < kTimeRowsPerPanel
                                                 ? std::vector<long long>{t.inMinutes()}
                                                 : std::vector<long long>{t.hours, t.minutes};
        for (std::size_t i = 0; i < typed.size(); ++i) {
            boxes_[static_cast<std::size_t>(box) + i]->setText(QString::number(typed[i]));
            drill_.setAnswer(box + static_cast<int>(i), std::to_string(typed[i]));
        }
    }
    refresh();
}

void UIJMVRHR::refresh()
{
    sheet::setTextIfChanged(scoreLabel_, QString::number(drill_.score()));
    sheet::setTextIfChanged(totalLabel_, QString::number(drill_.total()));
    sheet::setTextIfChanged(elapsedLabel_, QString::number(drill_.elapsed()));
    sheet::setTextIfChanged(startTimeLabel_, utf8(drill_.startTime()));
    sheet::setTextIfChanged(saveableLabel_, utf8(drill_.saveableText()));
    sheet::setTextIfChanged(statusLabel_, utf8(drill_.status()));
    ui::setUsable(startButton_, drill_.canStart());
    ui::setUsable(handInButton_, drill_.canHandIn());
    ui::setUsable(openReportButton_, drill_.canOpenReport());
    for (int row = 0; row < practice::kTimeRows; ++row) {
        const practice::HoursMinutes& t = drill_.time(row);
        sheet::setTextIfChanged(questions_[static_cast<std::size_t>(row)],
                                row < kTimeRowsPerPanel
                                    ? QStringLiteral("%1 小时 %2 分").arg(t.hours).arg(t.minutes)
                                    : QStringLiteral("%1 分").arg(t.inMinutes()));
        QLabel* mark = marks_[static_cast<std::size_t>(row)];
        sheet::showMark(mark, drill_.mark(row));
        mark->setToolTip(utf8(drill_.tooltip(row)));
    }
    report_->setReport(drill_.report());
    ui::setUsable(report_->saveButton(), drill_.canSave());
    report_->setVisible(drill_.reportShown());
    if (drill_.reportShown())
        report_->raise();
}

} // namespace kalvora
