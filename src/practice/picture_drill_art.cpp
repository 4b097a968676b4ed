/*
 * Draws the big number cards and the dashed empty answer places through cachedPicture, keyed by
 * kind, size, theme and text. Both use cardBody and cardRadius, so an empty place has the same
 * outline and corners as a number card of the same size.
 */
#include "picture_drill_art.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace kalvora::art {

namespace {

QRectF cardBody(const QRectF& r)
{
    // The bottom inset is 5 px rather than 2 so that the shadow, drawn 3 px lower, still fits: a
    // 100×100 picture gets a 96×93 body at (2,2), and its shadow ends at y 98.
    return r.adjusted(2, 2, -2, -5);
}

qreal cardRadius(const QRectF& body)
{
    // With the 96×93 body, the corners are about 16.7 px.
    return std::min(body.width(), body.height()) * 0.18;
}

// The cache key of a card picture: its kind, size, theme and text.
QString cardKey(const char* kind, QSize size, Theme theme, const QString& text = {})
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(QLatin1String(kind))
        .arg(size.width())
        .arg(size.height())
        .arg(static_cast<int>(theme))
        .arg(text);
}

} // namespace

QPixmap numberCard(const QString& text, QSize size, Theme theme)
{
    return cachedPicture(cardKey("numberCard", size, theme, text), size, [&](QPainter& p, const QRectF& r) {
        const Palette colours = palette(theme);
        const QRectF body = cardBody(r);
        const qreal radius = cardRadius(body);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRoundedRect(body.translated(0, 3), radius, radius);
        QLinearGradient paper(body.topLeft(), body.bottomLeft());
        paper.setColorAt(0, Qt::white);
        paper.setColorAt(1, colours.top);
        p.setBrush(paper);
        p.setPen(QPen(colours.accent, std::max(2.0, body.width() / 22)));
        p.drawRoundedRect(body, radius, radius);

        // As large as the card allows: the height sets the size, a wide sign is shrunk to fit.
        QFont font = uiFont(static_cast<int>(body.height() * 0.8), true);
        const qreal advance = QFontMetrics(font).horizontalAdvance(text);
        // A 96 px wide body allows 82.56 px. A sign measured at 120 px in a 74 px font is redrawn
        // at 74 × 82.56 / 120, about 50 px, and never below 8 px.
        if (advance > body.width() * 0.86)
            font.setPixelSize(
                std::max(8, static_cast<int>(font.pixelSize() * body.width() * 0.86 / advance)));
        p.setFont(font);
        p.setPen(colours.accent.darker(150));
        // The darker copy is painted first, offset by (1.5, 2), so the accent text drawn over it
        // looks raised.
        p.drawText(body.translated(1.5, 2), Qt::AlignCenter, text);
        p.setPen(colours.accent);
        p.drawText(body, Qt::AlignCenter, text);
    });
}

QPixmap emptyCard(QSize size, Theme theme)
{
    return cachedPicture(cardKey("emptyCard", size, theme), size, [&](QPainter& p, const QRectF& r) {
        const QRectF body = cardBody(r);
        const qreal radius = cardRadius(body);
        p.setBrush(QColor(255, 255, 255, 150));
        QPen dashes(palette(theme).accent.lighter(130), std::max(2.0, body.width() / 26), Qt::DashLine);
        dashes.setCapStyle(Qt::RoundCap);
        p.setPen(dashes);
        p.drawRoundedRect(body, radius, radius);
    });
}

} // namespace kalvora::art
