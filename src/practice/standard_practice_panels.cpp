/*
 * Two overlay panels for the standard practice window, each a QWidget whose children are placed in
 * twips over a themed background picture. RangePickerPanel changes the drill's range picker
 * through up and down buttons, redraws its digit pictures from the picker after each press, and on
 * Confirm or Cancel tells the drill and emits changed so the owner can redraw. ScoreChartPanel
 * only reads the drill: its constructor builds a bar, a score label and a run number for each run
 * slot, and refresh sizes and labels each bar from the run scores.
 */
#include "standard_practice_panels.h"

#include "practice/practice_art.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/twips.h"

#include <QLabel>

namespace kalvora {

using practice::RangePicker;
using ui::twipsRect;

namespace {

constexpr int kPickerWidth = 6000;
constexpr int kPickerHeight = 3000;
constexpr int kChartWidth = 7800;
constexpr int kChartHeight = 4300;

// Call this after the panel's own setGeometry so the picture takes the panel's final size. Call it
// before adding other children: as the earliest sibling it stays beneath them.
QLabel* panelBackground(QWidget* panel, const QString& title, art::Theme theme)
{
    auto* picture = new QLabel(panel);
    picture->setGeometry(panel->rect());
    picture->setPixmap(
        art::background({.size = panel->size(), .theme = theme, .title = title, .bannerHeight = 34}));
    return picture;
}

QPixmap digitPicture(int value)
{
    return art::digit(value, art::DigitSize::Large);
}

} // namespace

RangePickerPanel::RangePickerPanel(practice::StandardDrill& drill, QWidget* parent)
    : QWidget(parent), drill_(drill)
{
    setObjectName(QStringLiteral("pickerPanel"));
    // Centred across the form: (12000 − 6000) / 2 puts the picker's left edge at 3000 twips.
    setGeometry(twipsRect((kFormWidthTwips - kPickerWidth) / 2, 3600, kPickerWidth, kPickerHeight));
    panelBackground(this, QStringLiteral("出题范围任意选择器"), art::Theme::Lilac);

    const std::array<QString, 3> names = {QStringLiteral("Thousands"), QStringLiteral("Hundreds"),
                                          QStringLiteral("Tens")};
    const std::array<QString, 4> places = {QStringLiteral("千"), QStringLiteral("百"), QStringLiteral("十"),
                                           QStringLiteral("个")};
    // Four columns 1100 twips apart, with left edges at 600, 1700, 2800 and 3900. Index 3, the
    // ones place, gets a caption and a digit picture, but no buttons and no entry in digits_.
    for (int i = 0; i < 4; ++i) {
        const int left = 600 + i * 1100;
        auto* place = new QLabel(places[static_cast<std::size_t>(i)], this);
        place->setGeometry(twipsRect(left, 660, 800, 300));
        place->setAlignment(Qt::AlignCenter);
        place->setFont(art::uiFont(15, true));
        place->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(art::Theme::Lilac).ink.name()));
        auto* shown = new QLabel(this);
        shown->setGeometry(twipsRect(left + 100, 1380, 600, 840));
        shown->setScaledContents(true);
        shown->setPixmap(digitPicture(0)); // the ones place of a custom range is always 0
        if (i == 3)
            continue;
        // The cast takes the column index as the Digit, so Digit's first three values must follow
        // the order of names: thousands, hundreds, tens.
        const auto digit = static_cast<RangePicker::Digit>(i);
        digits_[static_cast<std::size_t>(i)] = shown;
        shown->setObjectName(QStringLiteral("picker%1Digit").arg(names[static_cast<std::size_t>(i)]));
        auto* up = ui::artButton(this, QStringLiteral("picker%1Up").arg(names[static_cast<std::size_t>(i)]),
                                 twipsRect(left + 100, 960, 600, 400),
                                 {.caption = QStringLiteral("▲"), .theme = art::Theme::Lilac});
        auto* down =
            ui::artButton(this, QStringLiteral("picker%1Down").arg(names[static_cast<std::size_t>(i)]),
                          twipsRect(left + 100, 2240, 600, 400),
                          {.caption = QStringLiteral("▼"), .theme = art::Theme::Lilac});
        // Up and down only redraw this panel's digits; the owner hears nothing until Confirm or
        // Cancel.
        connect(up, &ui::PictureButton::clicked, this, [this, digit] {
            drill_.picker().up(digit);
            refresh();
        });
        connect(down, &ui::PictureButton::clicked, this, [this, digit] {
            drill_.picker().down(digit);
            refresh();
        });
    }
    auto* confirm = ui::artButton(this, QStringLiteral("pickerConfirm"), twipsRect(4850, 1100, 950, 600),
                                  {.caption = QStringLiteral("确定"), .theme = art::Theme::Mint});
    auto* cancel = ui::artButton(this, QStringLiteral("pickerCancel"), twipsRect(4850, 1900, 950, 600),
                                 {.caption = QStringLiteral("取消"), .theme = art::Theme::Peach});
    // changed is emitted after the drill has updated, so a receiver that redraws sees the new
    // range and the picker's new open state.
    connect(confirm, &ui::PictureButton::clicked, this, [this] {
        drill_.confirmPicker();
        Q_EMIT changed();
    });
    connect(cancel, &ui::PictureButton::clicked, this, [this] {
        drill_.cancelPicker();
        Q_EMIT changed();
    });
    refresh();
}

// Reads the three editable digits back from the drill's picker instead of counting presses, so any
// limits that up and down apply show as they are.
void RangePickerPanel::refresh()
{
    for (int i = 0; i < 3; ++i)
        digits_[static_cast<std::size_t>(i)]->setPixmap(
            digitPicture(drill_.picker().digit(static_cast<RangePicker::Digit>(i))));
}

ScoreChartPanel::ScoreChartPanel(const practice::StandardDrill& drill, QWidget* parent)
    : QWidget(parent), drill_(drill)
{
    setObjectName(QStringLiteral("chartPanel"));
    // Centred both ways: the left edge is (12000 − 7800) / 2 = 2100 twips and the top is (9150 −
    // 4300) / 2 = 2425 twips.
    setGeometry(twipsRect((kFormWidthTwips - kChartWidth) / 2, (kFormHeightTwips - kChartHeight) / 2,
                          kChartWidth, kChartHeight));
    panelBackground(this, QStringLiteral("历次练习成绩图"), art::Theme::Sunny);

    auto* base = new QLabel(this);
    base->setGeometry(twipsRect(400, practice::kChartBaseLine, kChartWidth - 800, 30));
    base->setStyleSheet(QStringLiteral("background: %1;").arg(art::palette(art::Theme::Sunny).ink.name()));
    // Bars and score labels are only created here, and refresh places them. The run numbers stay
    // fixed below the base line, placed from chartBar with a score of 0.
    for (int k = 0; k < practice::kRunSlots; ++k) {
        auto* bar = new QLabel(this);
        bar->setObjectName(QStringLiteral("chartBar%1").arg(k + 1));
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("chartLabel%1").arg(k + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(art::uiFont(12, true));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(art::Theme::Sunny).ink.name()));
        auto* number = new QLabel(QString::number(k + 1), this);
        number->setGeometry(
            twipsRect(practice::chartBar(k, 0).left - 100, practice::kChartBaseLine + 60, 560, 260));
        number->setAlignment(Qt::AlignCenter);
        number->setFont(art::uiFont(11));
        bars_[static_cast<std::size_t>(k)] = bar;
        labels_[static_cast<std::size_t>(k)] = label;
    }
    auto* close =
        ui::artButton(this, QStringLiteral("chartClose"), twipsRect(kChartWidth - 1500, 230, 1000, 400),
                      {.caption = QStringLiteral("关闭"), .theme = art::Theme::Peach});
    connect(close, &ui::PictureButton::clicked, this, &QWidget::hide);
    refresh();
}

void ScoreChartPanel::refresh()
{
    for (int k = 0; k < practice::kRunSlots; ++k) {
        const long long score = drill_.runScores()[static_cast<std::size_t>(k)];
        const practice::BarPlace place = practice::chartBar(k, score);
        QLabel* bar = bars_[static_cast<std::size_t>(k)];
        const QRect shape = twipsRect(place.left, place.top, place.width, place.height);
        // A bar of no height keeps a thin mark on the base line so the run can still be found.
        bar->setGeometry(shape.height() > 0 ? shape : QRect(shape.left(), shape.top() - 3, shape.width(), 3));
        // The first two slots get one colour and the rest another. The picture is drawn at the
        // bar's new size, so this line must follow setGeometry.
        bar->setPixmap(art::bar(bar->size(), k < 2 ? art::Theme::Peach : art::Theme::Sky));
        QLabel* label = labels_[static_cast<std::size_t>(k)];
        // The label is 400 twips wider than the bar and centred over it, at the height chartBar
        // chose.
        label->setGeometry(twipsRect(place.left - 200, place.labelTop, place.width + 400, 220));
        label->setText(QString::number(score));
    }
}

} // namespace kalvora
