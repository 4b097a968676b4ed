/*
 * Turns texts holding the tick and cross marks into label content. markedHtml escapes the text one
 * character at a time and wraps each mark in a bold span of its colour; showMarked uses it only
 * when a mark is present.
 */
#include "mark_labels.h"

#include <QLabel>

namespace kalvora::ui {

QColor markColour(bool right)
{
    return right ? QColor(0, 128, 40) : QColor(200, 20, 20);
}

QString markedHtml(const QString& text)
{
    const QString tick = QString::fromUtf8(kTickMark.data(), static_cast<qsizetype>(kTickMark.size()));
    const QString cross = QString::fromUtf8(kCrossMark.data(), static_cast<qsizetype>(kCrossMark.size()));
    // Blanks stay as written, so a line keeps its ideographic spaces.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap;\">");
    // Each QChar is compared alone, so a mark is found only when it is a single UTF-16 unit.
    // Escaping the rest keeps '<' or '&' in the text literal.
    for (const QChar c : text) {
        const QString one(c);
        if (one == tick || one == cross)
            html += QStringLiteral("<span style=\"color:%1; font-weight:bold;\">%2</span>")
                        .arg(markColour(one == tick).name(), one);
        else
            html += one.toHtmlEscaped();
    }
    return html + QStringLiteral("</span>");
}

void showMarked(QLabel* label, const QString& text)
{
    const bool marked = text.contains(QString::fromUtf8(kTickMark.data())) ||
                        text.contains(QString::fromUtf8(kCrossMark.data()));
    // A text without a mark stays plain text, so anything in it that looks like markup is shown as
    // typed.
    label->setTextFormat(marked ? Qt::RichText : Qt::PlainText);
    label->setText(marked ? markedHtml(text) : text);
}

} // namespace kalvora::ui
