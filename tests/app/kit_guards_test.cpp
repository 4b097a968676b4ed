// The kit's rules, held over every window of the window table in every face the gallery shows: a
// disabled button looks disabled, no English shows, and every text is readable on what lies behind
// it. A window added to the table later is checked by itself.

#include "app/window_walk.h"
#include "ui/controls.h"
#include "ui/picture_button.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace kalvora;

namespace {

// The controls of the window that are on screen in this face.
template <typename T> std::vector<T*> shown(const test::WindowFace& face)
{
    std::vector<T*> found;
    for (T* control : face.window.findChildren<T*>())
        if (control->isVisibleTo(&face.window) && !control->size().isEmpty())
            found.push_back(control);
    return found;
}

std::string where(const test::WindowFace& face, const QObject* control)
{
    return (face.label() + QLatin1Char(' ') + control->objectName() + QLatin1Char('(') +
            QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(')'))
        .toStdString();
}

// ---------------------------------------------------------------------------------------------
// A disabled button looks disabled.

// The picture on a mid-grey ground, so see-through parts count as what a child sees.
QImage onGround(const QImage& picture)
{
    QImage ground(picture.size(), QImage::Format_RGB32);
    ground.setDevicePixelRatio(picture.devicePixelRatio());
    ground.fill(QColor(128, 128, 128));
    QPainter painter(&ground);
    painter.drawImage(0, 0, picture);
    return ground;
}

// The mean change of a pixel between two pictures of one size, 0 (none) to 255, over the pixels
// that either picture paints (the see-through rest of a button is the window behind it).
double meanChange(const QImage& a, const QImage& b)
{
    const QImage x = onGround(a);
    const QImage y = onGround(b);
    const QImage alphaA = a.convertToFormat(QImage::Format_ARGB32);
    const QImage alphaB = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int painted = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            if (qAlpha(alphaA.pixel(column, row)) < 16 && qAlpha(alphaB.pixel(column, row)) < 16)
                continue;
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q))) /
                   3.0;
            ++painted;
        }
    return painted == 0 ? 0 : sum / painted;
}

TEST(KitGuards, EveryDisabledButtonLooksDisabled)
{
    int buttons = 0;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        for (ui::PictureButton* button : shown<ui::PictureButton>(face)) {
            const bool wasEnabled = button->isEnabled();
            button->setEnabled(true);
            const QImage enabled = button->grab().toImage();
            const Qt::CursorShape enabledCursor = button->cursor().shape();
            button->setEnabled(false);
            const QImage disabled = button->grab().toImage();
            const Qt::CursorShape disabledCursor = button->cursor().shape();
            button->setEnabled(wasEnabled);
            ++buttons;
            // A fifth of the way to another colour on average: plainly seen, not a shade.
            EXPECT_GE(meanChange(enabled, disabled), 25.0) << where(face, button);
            EXPECT_EQ(enabledCursor, Qt::PointingHandCursor) << where(face, button);
            EXPECT_NE(disabledCursor, Qt::PointingHandCursor) << where(face, button);
        }
    });
    EXPECT_GT(buttons, 100); // the walk reached the windows' buttons at all
}

// ---------------------------------------------------------------------------------------------
// Chinese everywhere a child or parent looks.

// Every text a control shows or tells on hovering, with what it is.
std::vector<std::pair<QString, std::string>> visibleTexts(const test::WindowFace& face)
{
    std::vector<std::pair<QString, std::string>> texts;
    const auto add = [&](const QString& text, const QObject* control, const char* what) {
        if (!text.isEmpty())
            texts.emplace_back(text, where(face, control) + ' ' + what);
    };
    const auto plain = [](const QString& text) {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    };
    add(face.window.windowTitle(), &face.window, "window title");
    add(face.window.toolTip(), &face.window, "tooltip");
    for (QWidget* control : shown<QWidget>(face)) {
        add(plain(control->toolTip()), control, "tooltip");
        if (auto* label = qobject_cast<QLabel*>(control))
            add(plain(label->text()), control, "text");
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            add(button->text(), control, "text");
        else if (auto* line = qobject_cast<QLineEdit*>(control)) {
            add(line->text(), control, "text");
            add(line->placeholderText(), control, "placeholder");
        } else if (auto* edit = qobject_cast<QTextEdit*>(control))
            add(edit->toPlainText(), control, "text");
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
            add(edit->toPlainText(), control, "text");
        else if (auto* list = qobject_cast<QListWidget*>(control)) {
            for (int i = 0; i < list->count(); ++i) {
                add(list->item(i)->text(), control, "item");
                add(list->item(i)->toolTip(), control, "item tooltip");
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), control, "item");
        } else if (auto* group = qobject_cast<QGroupBox*>(control))
            add(group->title(), control, "title");
    }
    return texts;
}

// Controls that show a text the program does not word, with why.
struct Exception {
    const char* window;
    const char* control;
    const char* reason;
};
const Exception kForeignTextShown[] = {
    {"grliFRM", "Label3", "the saved-work folder's path on disk, as the system names it"},
    {"ProfilesFRM", "placeLabel", "the profiles' folder on disk (its tooltip), as the system names it"},
    {"ClassFRM", "summaryLabel", "the profiles' folder on disk (its tooltip), as the system names it"},
};

// An exception holds in every face of its window ("ProfilesFRM-3" as well as "ProfilesFRM").
template <std::size_t N> bool excepted(const std::string& what, const Exception (&exceptions)[N])
{
    return std::any_of(std::begin(exceptions), std::end(exceptions), [&](const Exception& e) {
        const std::string control = std::string(" ") + e.control + '(';
        if (!what.starts_with(e.window))
            return false;
        std::size_t at = std::strlen(e.window);
        if (what.compare(at, 1, "-") == 0)
            while (++at < what.size() && std::isdigit(static_cast<unsigned char>(what[at])))
                ;
        return what.compare(at, control.size(), control) == 0;
    });
}

TEST(KitGuards, NoLatinWordInAnyVisibleText)
{
    int texts = 0;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        for (const auto& [shownText, what] : visibleTexts(face)) {
            if (excepted(what, kForeignTextShown))
                continue;
            ++texts;
            // The files the program saves are named "….txt": a file name shows its extension.
            QString text = shownText;
            text.replace(QStringLiteral(".txt"), QString());
            const QStringList foreign = test::foreignWords(text);
            EXPECT_TRUE(foreign.isEmpty()) << what << ": " << foreign.join(QLatin1Char(' ')).toStdString()
                                           << " in \"" << text.left(160).toStdString() << '"';
        }
    });
    EXPECT_GT(texts, 200);
}

// ---------------------------------------------------------------------------------------------
// Readable colours.

// One text of a control: where it lies in the window, the colours it is written in, and how to
// take it away and put it back, so the background behind it can be grabbed.
struct ShownText {
    QWidget* control;
    QRect place; // in the window
    std::vector<QColor> inks;
    std::function<void()> blank;
    std::function<void()> restore;
    std::string what;
};

bool hasLettersOrDigits(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A control faded because it cannot be used now is exempt, as WCAG exempts inactive controls.
bool usable(const QWidget* control, const QWidget& window)
{
    for (const QWidget* w = control; w && w != &window; w = w->parentWidget())
        if (!w->isEnabled() || w->graphicsEffect())
            return false;
    return true;
}

// The colours a label's text is written in: its palette's, or those its rich text names.
std::vector<QColor> labelInks(const QLabel& label)
{
    const QColor ink = label.palette().color(QPalette::Active, label.foregroundRole());
    if (!Qt::mightBeRichText(label.text()))
        return {ink};
    QTextDocument document;
    document.setHtml(label.text());
    std::vector<QColor> inks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!hasLettersOrDigits(fragment.text()))
                continue;
            const QTextCharFormat format = fragment.charFormat();
            inks.push_back(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                            : ink);
        }
    return inks;
}

std::vector<ShownText> shownTexts(const test::WindowFace& face)
{
    std::vector<ShownText> texts;
    QWidget& window = face.window;
    const auto placeOf = [&](QWidget* control, QRect rect) {
        return QRect(control->mapTo(&window, rect.topLeft()), rect.size()).intersected(window.rect());
    };
    for (QWidget* control : shown<QWidget>(face)) {
        if (!usable(control, window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const QString text = label->text();
            if (!hasLettersOrDigits(text))
                continue;
            texts.push_back({control, placeOf(control, control->rect()), labelInks(*label),
                             [label] { label->setText(QString()); }, [label, text] { label->setText(text); },
                             where(face, control)});
        } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
            const QString text = line->text();
            if (!hasLettersOrDigits(text))
                continue;
            texts.push_back({control,
                             placeOf(control, control->rect()),
                             {line->palette().color(QPalette::Active, QPalette::Text)},
                             [line] { line->setText(QString()); },
                             [line, text] { line->setText(text); },
                             where(face, control)});
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            QWidget* viewport = list->viewport();
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                const QRect rect = list->visualItemRect(item).intersected(viewport->rect());
                const QString text = item->text();
                if (rect.isEmpty() || !hasLettersOrDigits(text) || item->isSelected())
                    continue;
                const QVariant foreground = item->data(Qt::ForegroundRole);
                const QColor ink = foreground.isValid()
                                       ? item->foreground().color()
                                       : list->palette().color(QPalette::Active, QPalette::Text);
                texts.push_back({viewport,
                                 placeOf(viewport, rect),
                                 {ink},
                                 [item] { item->setText(QString()); },
                                 [item, text] { item->setText(text); },
                                 where(face, control) + " item " + text.left(20).toStdString()});
            }
        }
    }
    return texts;
}

// The contrast that nine in ten of the text's pixels reach between the text's ink and what lies
// behind them: the pixels that change towards the ink when the text is put back are the text's.
std::optional<double> measuredContrast(QWidget& window, const ShownText& text)
{
    const QImage with = window.grab(text.place).toImage().convertToFormat(QImage::Format_RGB32);
    text.blank();
    const QImage without = window.grab(text.place).toImage().convertToFormat(QImage::Format_RGB32);
    text.restore();
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    std::vector<double> worst; // per text pixel, the lowest contrast over the text's inks
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QRgb shownPixel = with.pixel(x, y);
            const QRgb behind = without.pixel(x, y);
            if (shownPixel == behind)
                continue;
            double lowest = 1e9;
            bool towardsInk = false;
            for (const QColor& ink : text.inks) {
                towardsInk = towardsInk || distance(shownPixel, ink.rgb()) < distance(behind, ink.rgb());
                lowest = std::min(lowest, ui::contrastRatio(ink.rgb(), behind));
            }
            if (towardsInk)
                worst.push_back(lowest);
        }
    if (worst.size() < 4)
        return std::nullopt; // nothing drawn here (the text lies outside its box)
    std::nth_element(worst.begin(), worst.begin() + static_cast<long>(worst.size() / 10), worst.end());
    return worst[worst.size() / 10];
}

// Texts whose colours are the point of what they show, with why.
const Exception kColoursShown[] = {
    {"start", "Label5", "the demonstration board changes to a random colour at each rebuild"},
    {"start", "Label7", "the board's title shows the board's speed by its colour"},
    {"xjw", "Color1", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Color2", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Color3", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Color4", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Color5", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Color6", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Color7", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Color8", "a colour swatch shows the very colours it gives the paper box"},
    {"xjw", "Text2", "the manual problem box keeps the paper generator's own yellow on grey"},
};

TEST(KitGuards, EveryTextIsReadableOnWhatLiesBehindIt)
{
    int measured = 0;
    test::forEachWindowFace([&](const test::WindowFace& face) {
        if (QWidget* focused = face.window.focusWidget())
            focused->clearFocus(); // no blinking text cursor in the pictures
        for (const ShownText& text : shownTexts(face)) {
            if (excepted(text.what, kColoursShown))
                continue;
            const std::optional<double> ratio = measuredContrast(face.window, text);
            if (!ratio)
                continue;
            ++measured;
            EXPECT_GE(*ratio, 4.5) << text.what << ": ink " << text.inks.front().name().toStdString();
        }
    });
    EXPECT_GT(measured, 200);
}

} // namespace
