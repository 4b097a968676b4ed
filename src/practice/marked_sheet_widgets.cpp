/*
 * Builds the controls that sheet windows share, in a theme's font and colours, and lays out the
 * timed sheet in fixed pixels. Rows stand in two columns under an information line, with a bottom
 * bar for the scores and four buttons. timedSheetBackground draws the panels at the same
 * coordinates that timedRowPlace, timedSheetControls and scoreLabels use for the controls.
 * RangeChoices and ReportPanel are self-contained groups of child widgets.
 */
#include "marked_sheet_widgets.h"

#include <QFontMetrics>

#include "records/records_text.h"
#include "records/score_log.h"
#include "ui/answer_box.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"

namespace kalvora::sheet {

QString utf8(const std::string& text)
{
    // fromStdString reads the bytes as UTF-8, which the Chinese texts need.
    return QString::fromStdString(text);
}

QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, int pixelSize, art::Theme theme,
                  bool bold)
{
    // The label is parented at creation, so the parent widget deletes it.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(art::uiFont(pixelSize, bold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(art::palette(theme).ink.name()));
    return label;
}

ui::AnswerBox* answerBox(QWidget* parent, const QString& name, const QRect& place, art::Theme theme)
{
    auto* box = new ui::AnswerBox(name, parent);
    box->setGeometry(place);
    // The digits take three fifths of the box height, never less than 11 px. A 26 px box gets 15
    // px; a 16 px box would get 9, raised to 11.
    box->setFont(art::uiFont(std::max(11, place.height() * 3 / 5), true));
    box->setAlignment(Qt::AlignCenter);
    // The lighter accent is the normal border and the darker accent the focus border. Ink is used
    // for both enabled and disabled text, so marked answers stay as readable as live ones.
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: #fffbe6; border: 2px solid %1; border-radius: 6px;"
                       " color: %2; padding: 0px; }"
                       "QLineEdit:focus { border: 2px solid %3; background: #ffffff; }"
                       "QLineEdit:disabled { background: #f1efe6; color: %2; }")
            .arg(art::palette(theme).accent.lighter(130).name(), art::palette(theme).ink.name(),
                 art::palette(theme).accent.darker(120).name()));
    return box;
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void focusBox(ui::AnswerBox* box)
{
    box->setFocus();
    box->selectAll();
}

void reportFailedSave(QWidget* window, const practice::SaveOutcome& outcome)
{
    // An empty file means save had nothing to save, so only a write that failed is reported.
    if (!outcome.saved && !outcome.file.empty()) // no file: nothing was there to save
        ui::Messages::info(window, utf8(records::notSavedMessage(outcome.file)));
}

void leaveSheet(QWidget* window, QTimer& timer)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    // The timer stops before the window is replaced, so the sheet does not keep ticking while
    // hidden.
    timer.stop();
    ui::Navigator::instance().showMainMenu(window);
}

namespace {

QLabel* caption(QWidget* parent, const char* name, const QRect& place, const char* text, art::Theme theme)
{
    QLabel* label = textLabel(parent, QString::fromLatin1(name), place, 13, theme, true);
    label->setText(QString::fromUtf8(text));
    return label;
}

// Columns stand at x 12 and 322, each 306 wide. Rows start at y 100, 29 apart, so ten rows end at
// 390, just above the bottom panel at 398.
constexpr std::array<int, 2> kTimedColumnLefts = {12, 322};
constexpr int kTimedColumnWidth = 306;
constexpr int kTimedRowsTop = 100;
constexpr int kTimedRowPitch = 29;
constexpr int kTimedBottomTop = 398;

} // namespace

ScoreLabels scoreLabels(QWidget* parent, QPoint topLeft, const char* scoreName, const char* totalName,
                        art::Theme theme)
{
    ScoreLabels labels;
    const int x = topLeft.x(), y = topLeft.y();
    // Value labels are 36 high and captions 30, set 2 px lower: score value at x+62, total caption
    // at x+108, total value at x+170.
    caption(parent, "scoreCaption", QRect(x, y + 2, 64, 30), "本次得分", theme);
    labels.score =
        textLabel(parent, QString::fromLatin1(scoreName), QRect(x + 62, y, 44, 36), 22, theme, true);
    caption(parent, "totalCaption", QRect(x + 108, y + 2, 64, 30), "累计得分", theme);
    labels.total =
        textLabel(parent, QString::fromLatin1(totalName), QRect(x + 170, y, 60, 36), 22, theme, true);
    return labels;
}

QRect timedRowPlace(int row)
{
    // Row 13 falls in column 1 at x 322, and its top is 100 + 3 × 29 = 187. The height is 26,
    // leaving a 3 px gap before the next row.
    const int column = row / kTimedRowsPerColumn;
    return {kTimedColumnLefts[static_cast<std::size_t>(column)],
            kTimedRowsTop + (row % kTimedRowsPerColumn) * kTimedRowPitch, kTimedColumnWidth,
            kTimedRowPitch - 3};
}

QRect partOf(const QRect& row, int left, int width, int height)
{
    // For a 26-high row and a 20-high part, the part's top is 3 px below the row's top.
    return {row.left() + left, row.top() + (row.height() - height) / 2, width, height};
}

QPixmap timedSheetBackground(QSize size, art::Theme theme, const QString& title, const QString& decorations)
{
    // Each column panel is 10 × 29 + 6 = 296 high and starts 4 px above and left of its rows.
    const int columnHeight = kTimedRowsPerColumn * kTimedRowPitch + 6;
    return art::background({
        .size = size,
        .theme = theme,
        .title = title,
        .motto = QStringLiteral("每空 5 分"),
        .panels = {QRect(10, 62, 620, 32),
                   QRect(kTimedColumnLefts[0] - 4, kTimedRowsTop - 4, kTimedColumnWidth + 4, columnHeight),
                   QRect(kTimedColumnLefts[1] - 4, kTimedRowsTop - 4, kTimedColumnWidth + 4, columnHeight),
                   QRect(10, kTimedBottomTop, 620, 104)},
        .decorations = decorations,
        .bannerHeight = 46,
    });
}

TimedSheetControls timedSheetControls(QWidget* window, art::Theme theme, const TimedSheetNames& names)
{
    TimedSheetControls made;
    const QString startCaption = QString::fromUtf8(names.startTimeCaption);
    // The caption's width is measured in the same 13 px bold font, plus 4, so the start-time value
    // follows right after whatever caption the drill passes.
    const int startCaptionWidth = QFontMetrics(art::uiFont(13, true)).horizontalAdvance(startCaption) + 4;
    caption(window, "startTimeCaption", QRect(22, 66, startCaptionWidth, 24), names.startTimeCaption, theme);
    made.startTime = textLabel(window, QString::fromLatin1(names.startTime),
                               QRect(22 + startCaptionWidth, 64, 120, 28), 16, theme, true);
    caption(window, "elapsedCaption", QRect(244, 66, 96, 24), "练习进行时间：", theme);
    made.elapsed =
        textLabel(window, QString::fromLatin1(names.elapsed), QRect(338, 64, 76, 28), 18, theme, true);
    caption(window, "saveableCaption", QRect(420, 66, 160, 24), "目前是否可将试卷存盘：", theme);
    made.saveable =
        textLabel(window, QString::fromLatin1(names.saveable), QRect(576, 64, 40, 28), 16, theme, true);
    made.scores = scoreLabels(window, QPoint(22, 454), names.score, names.total, theme);

    struct Look {
        const char* caption;
        const char* emoji;
        art::Theme theme;
    };
    // The order must match names.buttons: start, hand in, report, leave. Button i stands at x 250
    // + 94i, 90 wide.
    const std::array<Look, 4> looks = {{{"开始练习", "🚀", art::Theme::Mint},
                                        {"答完交卷", "📤", art::Theme::Sunny},
                                        {names.reportCaption, "📋", art::Theme::Sky},
                                        {"退出", "🏠", art::Theme::Peach}}};
    for (std::size_t i = 0; i < looks.size(); ++i)
        made.buttons[i] = ui::artButton(window, QString::fromLatin1(names.buttons[i]),
                                        QRect(250 + static_cast<int>(i) * 94, 452, 90, 42),
                                        {.caption = QString::fromUtf8(looks[i].caption),
                                         .theme = looks[i].theme,
                                         .emoji = QString::fromUtf8(looks[i].emoji)});
    return made;
}

RangeChoices::RangeChoices(QWidget* parent, QPoint first, QSize chip, int step, art::Theme theme)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const practice::RangeSpot& spot = practice::kSheetRanges[i];
        // Buttons follow kSheetRanges order, so a choice index means the same range here as in the
        // drill.
        buttons_[i] = ui::artButton(parent, QString::fromLatin1(spot.control.data(), spot.control.size()),
                                    QRect(first + QPoint(static_cast<int>(i) * step, 0), chip),
                                    {.caption = QStringLiteral("%1以内").arg(spot.range), .theme = theme});
        buttons_[i]->setToolTip(QStringLiteral("将出题范围设置在%1以内").arg(spot.range));
    }
    // The hand is square and 4 px shorter than a chip. It passes mouse events through, so it never
    // blocks a click on the button beneath.
    const int side = chip.height() - 4;
    marker_ = new QLabel(parent);
    marker_->setObjectName(QStringLiteral("rangeMarker"));
    marker_->resize(side, side);
    marker_->setPixmap(art::emoji(QStringLiteral("👉"), side));
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RangeChoices::point(int choice)
{
    // `choice` indexes buttons_ directly and must be 0..5.
    ui::pointAt(marker_, button(choice));
}

ReportPanel::ReportPanel(QWidget* parent, const QRect& place, Names names, const QString& title,
                         const QString& saveCaption, const QString& closeCaption, art::Theme theme)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(names.panel));
    setGeometry(place);
    // The background picture is created first, so the later children stack above it.
    auto* picture = new QLabel(this);
    picture->setGeometry(rect());
    constexpr int kBanner = 34;
    picture->setPixmap(
        art::background({.size = size(),
                         .theme = theme,
                         .title = title,
                         .panels = {QRect(10, kBanner + 16, width() - 20, height() - kBanner - 72)},
                         .decorations = QStringLiteral("📋 ✏️"),
                         .bannerHeight = kBanner}));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::fromLatin1(names.text));
    // The text sits 6 px inside the panel drawn by the background on every side: the panel at (10,
    // 50) gives text at (16, 56), and so on.
    text_->setGeometry(16, kBanner + 22, width() - 32, height() - kBanner - 84);
    text_->setReadOnly(true);
    text_->setFont(art::uiFont(13));
    text_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; border: none; color: %1; }")
            .arg(art::palette(theme).ink.name()));
    const int buttonWidth = 150;
    const int buttonTop = height() - 50;
    // The two 150 px buttons are centred with 24 px between them, at a top below the drawn panel's
    // bottom edge.
    save_ = ui::artButton(this, QString::fromLatin1(names.save),
                          QRect(width() / 2 - buttonWidth - 12, buttonTop, buttonWidth, 40),
                          {.caption = saveCaption, .theme = art::Theme::Mint, .emoji = QStringLiteral("💾")});
    close_ = ui::artButton(
        this, QString::fromLatin1(names.close), QRect(width() / 2 + 12, buttonTop, buttonWidth, 40),
        {.caption = closeCaption, .theme = art::Theme::Peach, .emoji = QStringLiteral("↩️")});
}

void ReportPanel::setReport(const std::string& report)
{
    const QString shown = records::forTextBox(report);
    // Setting unchanged text would reset the scroll position, so identical text is skipped.
    if (text_->toPlainText() != shown)
        text_->setPlainText(shown);
}

} // namespace kalvora::sheet
