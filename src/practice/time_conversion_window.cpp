#include "time_conversion_window.h"

#include "marked_sheet_widgets.h"

#include "records/score_log.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/usable.h"

#include <QLabel>

namespace kalvora {

using practice::kTimeRowsPerPanel;
using sheet::utf8;

namespace {

constexpr art::Theme kTheme = art::Theme::Lilac;
constexpr int kRowsTop = 100;
constexpr int kRowPitch = 29;
constexpr int kPanelWidth = 306;
constexpr std::array<int, 2> kPanelLefts = {12, 322};
constexpr int kBoxHeight = 23;
constexpr int kMarkSide = 22;

QRect rowPlace(int row)
{
    const int panel = row / kTimeRowsPerPanel;
    return {kPanelLefts[static_cast<std::size_t>(panel)], kRowsTop + (row % kTimeRowsPerPanel) * kRowPitch,
            kPanelWidth, kRowPitch - 3};
}

// A part of a row: `left` pixels from the row's left edge, `width` wide, centred in its height.
QRect partOf(const QRect& row, int left, int width, int height)
{
    return {row.left() + left, row.top() + (row.height() - height) / 2, width, height};
}

} // namespace

UIJMVRHR::UIJMVRHR()
    : FormWindow(QStringLiteral("UIJMVRHR"), 9600, 7650), drill_(random_, SystemClock::instance())
{
    setWindowTitle(QStringLiteral("时间转换"));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("时间转换"),
        .motto = QStringLiteral("每空 5 分"),
        .panels = {QRect(10, 62, 620, 32), QRect(kPanelLefts[0] - 4, kRowsTop - 4, kPanelWidth + 4, 296),
                   QRect(kPanelLefts[1] - 4, kRowsTop - 4, kPanelWidth + 4, 296), QRect(10, 398, 620, 104)},
        .decorations = QStringLiteral("⏰ ⌛"),
        .bannerHeight = 46,
    }));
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
        const QRect place = rowPlace(row);
        const bool toMinutes = row < kTimeRowsPerPanel;
        sheet::textLabel(this, QStringLiteral("rowNumber%1").arg(row + 1),
                         partOf(place, 4, 34, place.height()), 14, kTheme, true)
            ->setText(QStringLiteral("%1.").arg(row + 1));
        // The given time, then "=", then the boxes with their units.
        questions_[static_cast<std::size_t>(row)] =
            sheet::textLabel(this, QStringLiteral("question%1").arg(row + 1),
                             partOf(place, 36, toMinutes ? 104 : 62, place.height()), 16, kTheme, true);
        questions_[static_cast<std::size_t>(row)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int afterQuestion = toMinutes ? 142 : 100;
        unit(QStringLiteral("equals%1").arg(row + 1), partOf(place, afterQuestion, 16, place.height()),
             QStringLiteral("="));
        const int firstBox = practice::firstBoxOf(row);
        if (toMinutes) {
            boxes_[static_cast<std::size_t>(firstBox)] = sheet::answerBox(
                this, QStringLiteral("Text1_%1").arg(row + 1), partOf(place, 160, 70, kBoxHeight), kTheme);
            unit(QStringLiteral("unit%1").arg(row + 1), partOf(place, 232, 22, place.height()),
                 QStringLiteral("分"));
        } else {
            boxes_[static_cast<std::size_t>(firstBox)] = sheet::answerBox(
                this, QStringLiteral("Text2_%1").arg(row + 1), partOf(place, 118, 44, kBoxHeight), kTheme);
            unit(QStringLiteral("hoursUnit%1").arg(row + 1), partOf(place, 164, 36, place.height()),
                 QStringLiteral("小时"));
            boxes_[static_cast<std::size_t>(firstBox + 1)] = sheet::answerBox(
                this, QStringLiteral("Text3_%1").arg(row + 1), partOf(place, 202, 44, kBoxHeight), kTheme);
            unit(QStringLiteral("minutesUnit%1").arg(row + 1), partOf(place, 248, 22, place.height()),
                 QStringLiteral("分"));
        }
        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("Image%1").arg(row + 1));
        mark->setGeometry(partOf(place, kPanelWidth - kMarkSide - 8, kMarkSide, kMarkSide));
        marks_[static_cast<std::size_t>(row)] = mark;
    }
    for (int box = 0; box < practice::kTimeBoxes; ++box) {
        ui::AnswerBox* answer = boxes_[static_cast<std::size_t>(box)];
        connect(answer, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { drill_.setAnswer(box, text.toStdString()); });
        connect(answer, &ui::AnswerBox::entered, this, [this, box] {
            ui::AnswerBox* next =
                boxes_[static_cast<std::size_t>(practice::TimeConversionDrill::nextBox(box))];
            next->setFocus();
            next->selectAll();
        });
    }
}

void UIJMVRHR::buildControls()
{
    const auto caption = [this](const char* name, const QRect& place, const char* text) {
        sheet::textLabel(this, QString::fromLatin1(name), place, 13, kTheme, true)
            ->setText(QString::fromUtf8(text));
    };
    caption("startTimeCaption", QRect(22, 66, 70, 24), "开始时间：");
    startTimeLabel_ =
        sheet::textLabel(this, QStringLiteral("Label18"), QRect(90, 64, 120, 28), 16, kTheme, true);
    caption("elapsedCaption", QRect(222, 66, 96, 24), "练习进行时间：");
    elapsedLabel_ =
        sheet::textLabel(this, QStringLiteral("Label15"), QRect(316, 64, 90, 28), 18, kTheme, true);
    caption("saveableCaption", QRect(420, 66, 160, 24), "目前是否可将试卷存盘：");
    saveableLabel_ =
        sheet::textLabel(this, QStringLiteral("Label14"), QRect(576, 64, 40, 28), 16, kTheme, true);

    caption("promptCaption", QRect(22, 404, 70, 22), "操作提示：");
    statusLabel_ = sheet::textLabel(this, QStringLiteral("Label12"), QRect(92, 402, 530, 42), 13, kTheme);
    statusLabel_->setWordWrap(true);
    statusLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    caption("scoreCaption", QRect(22, 458, 64, 30), "本次得分");
    scoreLabel_ = sheet::textLabel(this, QStringLiteral("Label9"), QRect(84, 454, 44, 36), 22, kTheme, true);
    caption("totalCaption", QRect(128, 458, 64, 30), "累计得分");
    totalLabel_ =
        sheet::textLabel(this, QStringLiteral("Label10"), QRect(190, 454, 56, 36), 22, kTheme, true);

    struct Action {
        const char* name;
        const char* caption;
        const char* emoji;
        art::Theme theme;
    };
    constexpr Action kActions[] = {
        {"Picture4", "开始练习", "🚀", art::Theme::Mint},
        {"Picture3", "答完交卷", "📤", art::Theme::Sunny},
        {"Picture6", "保存试卷", "💾", art::Theme::Sky},
        {"Picture5", "退出", "🏠", art::Theme::Peach},
    };
    std::array<ui::PictureButton*, 4> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = ui::artButton(this, QString::fromLatin1(kActions[i].name),
                                   QRect(250 + static_cast<int>(i) * 94, 452, 90, 42),
                                   {.caption = QString::fromUtf8(kActions[i].caption),
                                    .theme = kActions[i].theme,
                                    .emoji = QString::fromUtf8(kActions[i].emoji)});
    startButton_ = buttons[0];
    handInButton_ = buttons[1];
    openReportButton_ = buttons[2];
    connect(startButton_, &ui::PictureButton::clicked, this, &UIJMVRHR::start);
    connect(handInButton_, &ui::PictureButton::clicked, this, &UIJMVRHR::handIn);
    connect(openReportButton_, &ui::PictureButton::clicked, this, [this] {
        drill_.openReport();
        refresh();
    });
    connect(buttons[3], &ui::PictureButton::clicked, this, &UIJMVRHR::leave);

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
    if (!outcome.saved)
        ui::Messages::info(this, utf8(records::notSavedMessage(outcome.file)));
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
