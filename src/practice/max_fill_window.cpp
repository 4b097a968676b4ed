#include "max_fill_window.h"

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

using sheet::utf8;

namespace {

constexpr art::Theme kTheme = art::Theme::Sunny;
constexpr int kRowsPerColumn = practice::kMaxFillRows / 2;
constexpr int kRowsTop = 100;
constexpr int kRowPitch = 29;
constexpr int kColumnWidth = 300;
constexpr std::array<int, 2> kColumnLefts = {14, 326};

// The cells of a row from its left edge: number, first number, sign, box, relation, bound, mark.
struct Cell {
    int left;
    int width;
};
constexpr Cell kNumberCell{4, 34};
constexpr std::array<Cell, 4> kTextCells = {{{38, 60}, {98, 22}, {184, 24}, {208, 56}}};
constexpr Cell kBoxCell{120, 62};
constexpr Cell kMarkCell{268, 24};

QRect rowPlace(int row)
{
    const int column = row / kRowsPerColumn;
    return {kColumnLefts[static_cast<std::size_t>(column)], kRowsTop + (row % kRowsPerColumn) * kRowPitch,
            kColumnWidth, kRowPitch - 3};
}

QRect cellRect(const QRect& row, Cell cell, int height)
{
    return {row.left() + cell.left, row.top() + (row.height() - height) / 2, cell.width, height};
}

} // namespace

ZVDATMUU::ZVDATMUU()
    : FormWindow(QStringLiteral("ZVDATMUU"), 9600, 7650), drill_(random_, SystemClock::instance())
{
    setWindowTitle(QStringLiteral("最大填数"));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("最大填数"),
        .motto = QStringLiteral("每空 5 分"),
        .panels = {QRect(10, 62, 620, 32), QRect(kColumnLefts[0] - 4, kRowsTop - 4, kColumnWidth + 4, 296),
                   QRect(kColumnLefts[1] - 4, kRowsTop - 4, kColumnWidth + 4, 296), QRect(10, 404, 620, 96)},
        .decorations = QStringLiteral("📈 🎯"),
        .bannerHeight = 46,
    }));
    buildRows();
    buildControls();

    secondTimer_.setObjectName(QStringLiteral("Timer1"));
    secondTimer_.setInterval(1000);
    connect(&secondTimer_, &QTimer::timeout, this, &ZVDATMUU::secondTick);
    refresh();
}

ZVDATMUU::~ZVDATMUU() = default;

void ZVDATMUU::buildRows()
{
    for (int row = 0; row < practice::kMaxFillRows; ++row) {
        Row& r = rows_[static_cast<std::size_t>(row)];
        const QRect place = rowPlace(row);
        auto* number = sheet::textLabel(this, QStringLiteral("rowNumber%1").arg(row + 1),
                                        cellRect(place, kNumberCell, place.height()), 14, kTheme, true);
        number->setText(QStringLiteral("%1.").arg(row + 1));
        for (std::size_t cell = 0; cell < r.texts.size(); ++cell) {
            r.texts[cell] = sheet::textLabel(this, QStringLiteral("row%1Text%2").arg(row + 1).arg(cell + 1),
                                             cellRect(place, kTextCells[cell], place.height()), 17, kTheme,
                                             cell % 2 == 1);
            r.texts[cell]->setAlignment(cell == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        }
        r.texts[3]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        r.box = sheet::answerBox(this, QStringLiteral("Text1_%1").arg(row + 1), cellRect(place, kBoxCell, 23),
                                 kTheme);
        connect(r.box, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { drill_.setAnswer(row, text.toStdString()); });
        connect(r.box, &ui::AnswerBox::entered, this, [this, row] {
            ui::AnswerBox* next = rows_[static_cast<std::size_t>(practice::MaxFillDrill::nextBox(row))].box;
            next->setFocus();
            next->selectAll();
        });
        r.mark = new QLabel(this);
        r.mark->setObjectName(QStringLiteral("Image%1").arg(row + 1));
        r.mark->setGeometry(cellRect(place, kMarkCell, kMarkCell.width));
    }
}

void ZVDATMUU::buildControls()
{
    const auto caption = [this](const char* name, const QRect& place, const char* text) {
        sheet::textLabel(this, QString::fromLatin1(name), place, 13, kTheme, true)
            ->setText(QString::fromUtf8(text));
    };
    caption("startTimeCaption", QRect(22, 66, 96, 24), "练习开始时间：");
    startTimeLabel_ =
        sheet::textLabel(this, QStringLiteral("Label10"), QRect(116, 64, 120, 28), 16, kTheme, true);
    caption("elapsedCaption", QRect(244, 66, 96, 24), "练习进行时间：");
    elapsedLabel_ =
        sheet::textLabel(this, QStringLiteral("Label9"), QRect(338, 64, 70, 28), 18, kTheme, true);
    caption("saveableCaption", QRect(420, 66, 160, 24), "目前是否可将试卷存盘：");
    saveableLabel_ =
        sheet::textLabel(this, QStringLiteral("Label11"), QRect(576, 64, 40, 28), 16, kTheme, true);

    ranges_ =
        std::make_unique<sheet::RangeChoices>(this, QPoint(44, 410), QSize(72, 28), 94, art::Theme::Sky);
    for (int choice = 0; choice < static_cast<int>(practice::kSheetRanges.size()); ++choice)
        connect(ranges_->button(choice), &ui::PictureButton::clicked, this, [this, choice] {
            ui::PlaySoundEffect(ui::Sound::Click);
            drill_.chooseRange(choice);
            refresh();
        });

    caption("scoreCaption", QRect(22, 456, 64, 30), "本次得分");
    scoreLabel_ = sheet::textLabel(this, QStringLiteral("Label52"), QRect(84, 452, 44, 36), 22, kTheme, true);
    caption("totalCaption", QRect(128, 456, 64, 30), "累计得分");
    totalLabel_ =
        sheet::textLabel(this, QStringLiteral("Label53"), QRect(190, 452, 56, 36), 22, kTheme, true);

    struct Action {
        const char* name;
        const char* caption;
        const char* emoji;
        art::Theme theme;
    };
    constexpr Action kActions[] = {
        {"Picture1", "开始练习", "🚀", art::Theme::Mint},
        {"Picture2", "答完交卷", "📤", art::Theme::Sunny},
        {"Picture7", "查看试卷", "📋", art::Theme::Sky},
        {"Picture3", "退出", "🏠", art::Theme::Peach},
    };
    std::array<ui::PictureButton*, 4> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = ui::artButton(this, QString::fromLatin1(kActions[i].name),
                                   QRect(250 + static_cast<int>(i) * 94, 450, 90, 42),
                                   {.caption = QString::fromUtf8(kActions[i].caption),
                                    .theme = kActions[i].theme,
                                    .emoji = QString::fromUtf8(kActions[i].emoji)});
    handInButton_ = buttons[1];
    connect(buttons[0], &ui::PictureButton::clicked, this, &ZVDATMUU::start);
    connect(buttons[1], &ui::PictureButton::clicked, this, &ZVDATMUU::handIn);
    connect(buttons[2], &ui::PictureButton::clicked, this, &ZVDATMUU::viewReport);
    connect(buttons[3], &ui::PictureButton::clicked, this, &ZVDATMUU::leave);

    report_ =
        new sheet::ReportPanel(this, QRect(40, 62, 560, 338), {"Picture8", "Text2", "Picture9", "Picture10"},
                               QStringLiteral("最大填数练习试卷情况详细浏览"),
                               QStringLiteral("保存试卷并返回"), QStringLiteral("返回练习"), art::Theme::Sky);
    report_->saveButton()->setToolTip(QStringLiteral("请注意，不要重复保存同一份练习内容。"));
    connect(report_->saveButton(), &ui::PictureButton::clicked, this, &ZVDATMUU::save);
    connect(report_->closeButton(), &ui::PictureButton::clicked, this, [this] {
        drill_.closeReport();
        refresh();
    });
}

void ZVDATMUU::start()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    drill_.start();
    for (Row& r : rows_)
        r.box->clear();
    secondTimer_.start();
    refresh();
    rows_[0].box->setFocus();
}

void ZVDATMUU::secondTick()
{
    drill_.tick();
    refresh();
}

void ZVDATMUU::handIn()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    drill_.handIn();
    secondTimer_.stop();
    refresh();
}

void ZVDATMUU::viewReport()
{
    drill_.viewReport();
    refresh();
}

void ZVDATMUU::save()
{
    const practice::SaveOutcome outcome = drill_.save();
    refresh();
    if (!outcome.saved)
        ui::Messages::info(this, utf8(records::notSavedMessage(outcome.file)));
}

void ZVDATMUU::leave()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    secondTimer_.stop();
    ui::Navigator::instance().showMainMenu(this);
}

void ZVDATMUU::prepareForSnapshot()
{
    // A run in its second minute, handed in with most boxes answered.
    drill_.start();
    for (int second = 0; second < 83; ++second)
        drill_.tick();
    for (int row = 0; row < practice::kMaxFillRows - 4; ++row) {
        const long long typed = drill_.row(row).expected + (row == 7 ? 1 : 0);
        rows_[static_cast<std::size_t>(row)].box->setText(QString::number(typed));
        drill_.setAnswer(row, std::to_string(typed));
    }
    drill_.handIn();
    refresh();
}

void ZVDATMUU::refresh()
{
    sheet::setTextIfChanged(scoreLabel_, QString::number(drill_.score()));
    sheet::setTextIfChanged(totalLabel_, QString::number(drill_.total()));
    sheet::setTextIfChanged(elapsedLabel_, utf8(drill_.elapsedText()));
    sheet::setTextIfChanged(startTimeLabel_, utf8(drill_.startTime()));
    sheet::setTextIfChanged(saveableLabel_, utf8(drill_.saveableText()));
    ranges_->point(drill_.rangeChoice());
    ui::setUsable(handInButton_, drill_.canHandIn());
    for (int row = 0; row < practice::kMaxFillRows; ++row) {
        Row& r = rows_[static_cast<std::size_t>(row)];
        const practice::Inequality& q = drill_.row(row);
        sheet::setTextIfChanged(r.texts[0], QString::number(q.first));
        sheet::setTextIfChanged(r.texts[1],
                                QString::fromUtf8(q.sign.data(), static_cast<qsizetype>(q.sign.size())));
        sheet::setTextIfChanged(
            r.texts[2], QString::fromUtf8(q.relation.data(), static_cast<qsizetype>(q.relation.size())));
        sheet::setTextIfChanged(r.texts[3], QString::number(q.bound));
        r.box->setEnabled(drill_.boxesEnabled());
        sheet::showMark(r.mark, drill_.mark(row));
        r.mark->setToolTip(utf8(drill_.tooltip(row)));
    }
    report_->setReport(drill_.report());
    ui::setUsable(report_->saveButton(), drill_.canSave());
    report_->setVisible(drill_.reportShown());
    if (drill_.reportShown())
        report_->raise();
}

} // namespace kalvora
