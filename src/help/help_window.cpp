/*
 * Builds and drives the help window: a read-only pane for the chosen topic's text, topic and close
 * buttons, a sixteen-key keypad with clear and "=", and labels for the expression and the result.
 * Each topic, keypad, clear and "=" button changes the HelpViewer member and then calls refresh,
 * which reads the title, help text, display and result back out of it and redraws what changed.
 * The background is rebuilt only when the title changes or none exists yet. Closing hides the
 * window, so the viewer's topic and calculator outlive each showing.
 */
#include "help_window.h"

#include "help/help_art.h"
#include "ui/art_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

namespace kalvora::help {

namespace {

using ui::px;
using ui::twipsRect;

// Tint for the background scene; kDarkGreen colours the help text and matches the result box's
// text colour.
const QColor kField(55, 179, 145);
const QColor kDarkGreen(0, 100, 40);
constexpr int kBannerHeight = 48;
constexpr int kExpressionWidth = 262;
// The narrowest the expression box may become when a long result widens leftward, which caps the
// result box at 262 + 84 - 110 = 236 pixels.
constexpr int kExpressionMinWidth = 110;
constexpr int kResultWidth = 84;
// Pixel size at which placeDisplays measures how wide the result box should be; fitFont then picks
// the size actually drawn, from 20 down to 10.
constexpr int kResultMinPixel = 15;
// The "=" between the expression and the result.
constexpr int kEqualsWidth = ui::px(9360) - ui::px(4800) - kExpressionWidth;

// Places in pixels of the parts the window adds around its described controls.
const QRect kMenuPanel(10, 62, 152, 430);
const QRect kTextPanel(165, 60, 544, 331);
const QRect kCalculatorPanel(165, 396, 544, 96);

// name becomes the button's object name, character is what pressKey receives, and caption is what
// is drawn, so '/' and '*' show as ÷ and ×.
struct Key {
    const char* name;
    char character;
    const char* caption;
    art::Theme theme;
};

// The keypad, row by row, four keys to a row.
constexpr Key kKeys[] = {
    {"Picture18", '7', "7", art::Theme::Sky},   {"Picture19", '8', "8", art::Theme::Sky},
    {"Picture20", '9', "9", art::Theme::Sky},   {"Picture24", '/', "÷", art::Theme::Sunny},
    {"Picture15", '4', "4", art::Theme::Sky},   {"Picture16", '5', "5", art::Theme::Sky},
    {"Picture17", '6', "6", art::Theme::Sky},   {"Picture23", '*', "×", art::Theme::Sunny},
    {"Picture12", '1', "1", art::Theme::Sky},   {"Picture13", '2', "2", art::Theme::Sky},
    {"Picture14", '3', "3", art::Theme::Sky},   {"Picture22", '-', "-", art::Theme::Sunny},
    {"Picture11", '0', "0", art::Theme::Sky},   {"Picture25", '(', "(", art::Theme::Lilac},
    {"Picture26", ')', ")", art::Theme::Lilac}, {"Picture21", '+', "+", art::Theme::Sunny},
};

// Uses the view's explicit size, so the text need not be null-terminated.
QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The largest pixel size, from maxPixel down, at which text fits into width.
void fitFont(QLabel* label, const QString& text, int maxPixel, bool bold)
{
    // Stops at 10 even if the text is still too wide; the 12 pixels leave room for the label's
    // border and padding.
    int pixel = maxPixel;
    while (pixel > 10 && QFontMetrics(art::uiFont(pixel, bold)).horizontalAdvance(text) > label->width() - 12)
        --pixel;
    label->setFont(art::uiFont(pixel, bold));
}

art::ButtonLook look(const QString& caption, art::Theme theme, const QString& emoji = {})
{
    art::ButtonLook look;
    look.caption = caption;
    look.theme = theme;
    look.emoji = emoji;
    return look;
}

} // namespace

// Sizes are in twips. Controls must exist before refresh, which fills them and draws the first
// background.
Form4::Form4() : FormWindow(QStringLiteral("Form4"), 10800, 7470, {.draggable = false, .alwaysOnTop = true})
{
    buildControls();
    refresh();
}

void Form4::buildControls()
{
    helpText_ = new QPlainTextEdit(this);
    helpText_->setObjectName(QStringLiteral("Text3"));
    helpText_->setGeometry(twipsRect(2560, 990, 7950, 4785));
    helpText_->setReadOnly(true);
    helpText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Family and weight come from uiFont; the size is then replaced by 10.5 points.
    QFont textFont = art::uiFont(14);
    textFont.setPointSizeF(10.5);
    helpText_->setFont(textFont);
    helpText_->setFrameShape(QFrame::NoFrame);
    helpText_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { color: rgb(%1, %2, %3); background: transparent; }")
            .arg(kDarkGreen.red())
            .arg(kDarkGreen.green())
            .arg(kDarkGreen.blue()));

    // This local Topic shadows help::Topic, which is why its field names help::Topic explicitly.
    struct Topic {
        const char* name;
        help::Topic topic;
        const char* emoji;
        int top;
    };
    // Tops step by 46 (40-pixel buttons, 6-pixel gaps); the close button continues the column at
    // 208.
    const Topic topics[] = {{"Picture2", help::Topic::Introduction, "📖", 70},
                            {"Picture3", help::Topic::Operation, "🧭", 116},
                            {"Picture5", help::Topic::Modules, "🧩", 162}};
    for (const Topic& t : topics) {
        auto* button =
            ui::artButton(this, QString::fromLatin1(t.name), QRect(16, t.top, 140, 40),
                          look(qt(topicName(t.topic)), art::Theme::Mint, QString::fromUtf8(t.emoji)));
        // Goes through Form4::showTopic, not the viewer directly, so the pane also scrolls back to
        // the top.
        connect(button, &ui::PictureButton::clicked, this, [this, topic = t.topic] {
            ui::PlaySoundEffect(ui::Sound::Click);
            showTopic(topic);
        });
    }
    auto* close = ui::artButton(this, QStringLiteral("Picture7"), QRect(16, 208, 140, 40),
                                look(QStringLiteral("关闭帮助"), art::Theme::Peach, QStringLiteral("👋")));
    connect(close, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        hide();
    });
    setLeaveButton(close);

    // The keypad: four rows of four keys, then clear and "=" side by side. Keys make no sound.
    constexpr int keyWidth = 32, keyHeight = 38, gap = 4, keypadTop = 262;
    // Key i sits at column i % 4, row i / 4; e.g. i = 7 ('*') is at x = 16 + 3 * 36 = 124, y = 262
    // + 42 = 304.
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const Key& key = kKeys[i];
        const int column = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
        auto* button = ui::artButton(
            this, QString::fromLatin1(key.name),
            QRect(16 + column * (keyWidth + gap), keypadTop + row * (keyHeight + gap), keyWidth, keyHeight),
            look(QString::fromUtf8(key.caption), key.theme));
        connect(button, &ui::PictureButton::clicked, this, [this, character = key.character] {
            viewer_.pressKey(character);
            refresh();
        });
    }
    // 262 + 4 * 42 = 430; clear and "=" are each 68 pixels wide, spanning two key columns, with
    // "=" starting at x = 88.
    const int lastRow = keypadTop + 4 * (keyHeight + gap);
    auto* clear =
        ui::artButton(this, QStringLiteral("Picture28"), QRect(16, lastRow, 2 * keyWidth + gap, keyHeight),
                      look(QStringLiteral("清除"), art::Theme::Berry));
    connect(clear, &ui::PictureButton::clicked, this, [this] {
        viewer_.clear();
        refresh();
    });
    auto* equals = ui::artButton(this, QStringLiteral("Picture27"),
                                 QRect(16 + 2 * (keyWidth + gap), lastRow, 2 * keyWidth + gap, keyHeight),
                                 look(QStringLiteral("="), art::Theme::Peach));
    connect(equals, &ui::PictureButton::clicked, this, [this] {
        viewer_.evaluate();
        refresh();
    });

    auto* hint =
        new QLabel(QStringLiteral("🧮 点左边的按键写算式，再按“=”看得数。"), this);
    hint->setGeometry(176, 402, px(4800) - 184, 80);
    hint->setWordWrap(true);
    hint->setFont(art::uiFont(13, true));
    hint->setStyleSheet(QStringLiteral("color: rgb(0, 50, 20);"));

    expressionLabel_ = new QLabel(this);
    expressionLabel_->setObjectName(QStringLiteral("Label2"));
    // Starting geometry only; placeDisplays recomputes this label, the "=" sign and the result box
    // on every refresh.
    expressionLabel_->setGeometry(px(4800), px(6480), kExpressionWidth, 44);
    expressionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    expressionLabel_->setFont(art::uiFont(20, true));
    expressionLabel_->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: rgb(20, 96, 70); border-radius: 8px; padding: 0 6px; }"));

    resultLabel_ = new QLabel(this);
    resultLabel_->setObjectName(QStringLiteral("Label11"));
    resultLabel_->setGeometry(px(9360), px(6480), kResultWidth, 44);
    resultLabel_->setAlignment(Qt::AlignCenter);
    resultLabel_->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 100, 40); background: rgb(255, 250, "
                                               "220); border: 2px solid rgb(55, 179, 145);"
                                               " border-radius: 8px; }"));

    equalsSign_ = new QLabel(QStringLiteral("="), this);
    equalsSign_->setGeometry(px(4800) + kExpressionWidth, px(6480), kEqualsWidth, 44);
    equalsSign_->setAlignment(Qt::AlignCenter);
    equalsSign_->setFont(art::uiFont(24, true));
    equalsSign_->setStyleSheet(QStringLiteral("color: rgb(0, 100, 40);"));
}

void Form4::placeDisplays(const QString& result)
{
    // A long result (15 significant digits and an exponent) widens its box to the left, in one line
    // at a readable size; the expression box gives way and shows the end of the expression.
    const int right = px(9360) + kResultWidth;
    // Width of the result at 15 pixels bold plus 16 pixels of padding.
    const int wanted = QFontMetrics(art::uiFont(kResultMinPixel, true)).horizontalAdvance(result) + 16;
    // E.g. wanted = 150 gives a 150-wide result box; since the right edge stays fixed, the "="
    // moves 66 pixels left and the expression box shrinks from 262 to 196.
    const int width = std::clamp(wanted, kResultWidth, kExpressionWidth + kResultWidth - kExpressionMinWidth);
    const int y = px(6480);
    resultLabel_->setGeometry(right - width, y, width, 44);
    equalsSign_->move(right - width - kEqualsWidth, y);
    expressionLabel_->setGeometry(px(4800), y, right - width - kEqualsWidth - px(4800), 44);
}

void Form4::showTopic(Topic topic)
{
    // refresh must run before the scroll reset so the new text is already in the pane.
    viewer_.showTopic(topic);
    refresh();
    helpText_->verticalScrollBar()->setValue(0);
}

void Form4::refresh()
{
    const QString title = qt(viewer_.title());
    // Rebuilding the tinted scene is skipped unless the title changed or there is no background
    // yet.
    if (title != windowTitle() || background().isNull()) {
        setWindowTitle(title);
        art::Background scene;
        scene.size = size();
        scene.theme = art::Theme::Mint;
        scene.title = title;
        scene.panels = {kMenuPanel, kTextPanel, kCalculatorPanel};
        scene.decorations = QStringLiteral("💡 🧮");
        scene.bannerHeight = kBannerHeight;
        setBackground(art::tintedBackground(scene, kField));
    }
    QString text = qt(viewer_.helpText());
    // Normalised so it can equal toPlainText's output; the comparison then skips setPlainText when
    // nothing changed, keeping the reader's scroll position while keys are pressed.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (helpText_->toPlainText() != text)
        helpText_->setPlainText(text);

    const QString result = qt(viewer_.result());
    // Runs before the text is set, because both the elision and fitFont below depend on the
    // labels' new widths.
    placeDisplays(result);
    // A long expression shows its end, where the child is typing.
    const QString expression = qt(viewer_.display());
    // The 14 pixels leave room for the stylesheet's 6-pixel side padding.
    expressionLabel_->setText(expressionLabel_->fontMetrics().elidedText(expression, Qt::ElideLeft,
                                                                         expressionLabel_->width() - 14));
    expressionLabel_->setToolTip(expression);
    // Sized from the result box's width after placeDisplays widened it.
    fitFont(resultLabel_, result, 20, true);
    resultLabel_->setText(result);
    resultLabel_->setToolTip(result);
}

void Form4::prepareForSnapshot()
{
    // Replaces whatever the expression was; (12+8)*5/4 evaluates to 25, a sample showing brackets
    // and all four operators except subtraction.
    viewer_.clear();
    for (char key : std::string_view("(12+8)*5/4"))
        viewer_.pressKey(key);
    viewer_.evaluate();
    refresh();
}

void Form4::closeEvent(QCloseEvent* event)
{
    // Closing only hides: the viewer keeps its topic and calculator for the next opening.
    event->ignore();
    hide();
}

} // namespace kalvora::help
