/*
 * Draws the practice's glass lamps and chart bars through cachedPicture, each keyed by every
 * parameter that changes the drawing.
 */
#include "practice_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace kalvora::art {

QPixmap lamp(int size, const QColor& colour)
{
    return cachedPicture(
        QStringLiteral("lamp|%1|%2").arg(size).arg(colour.name()), QSize(size, size),
        [&](QPainter& p, const QRectF&) {
            const QRectF r(1, 1, size - 2, size - 2);
            // The gradient's centre sits 15% of the size up and to the left of the middle, and the
            // white spot is drawn there as well, so the lamp looks lit from the upper left.
            QRadialGradient glass(r.center() - QPointF(size * 0.15, size * 0.15), size * 0.6);
            glass.setColorAt(0, colour.lighter(170));
            glass.setColorAt(0.45, colour);
            glass.setColorAt(1, colour.darker(150));
            p.setBrush(glass);
            p.setPen(QPen(QColor(255, 255, 255, 230), std::max(1.0, size / 12.0)));
            p.drawEllipse(r);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 150));
            p.drawEllipse(QRectF(r.left() + size * 0.22, r.top() + size * 0.14, size * 0.3, size * 0.2));
        });
}

QPixmap bar(QSize size, Theme theme)
{
    // Heights below 3 are drawn at 3 so that a zero bar still shows. The key uses the drawn size,
    // so heights 0 to 2 share one picture.
    const QSize drawn(size.width(), std::max(size.height(), 3));
    const QString cacheKey =
        QStringLiteral("bar|%1|%2|%3").arg(drawn.width()).arg(drawn.height()).arg(static_cast<int>(theme));
    return cachedPicture(cacheKey, drawn, [&](QPainter& p, const QRectF&) {
        const QColor accent = palette(theme).accent;
        // The half-pixel inset puts the 1 px outline on whole pixels.
        const QRectF r(0.5, 0.5, drawn.width() - 1.0, drawn.height() - 1.0);
        QLinearGradient fill(r.topLeft(), r.topRight());
        fill.setColorAt(0, accent.lighter(150));
        fill.setColorAt(0.5, accent);
        fill.setColorAt(1, accent.darker(130));
        p.setBrush(fill);
        p.setPen(QPen(accent.darker(160), 1));
        // The radius never exceeds half the height: a 30×3 bar gives min(9.67, 1) = 1.
        const qreal radius = std::min(r.width() / 3, r.height() / 2);
        p.drawRoundedRect(r, radius, radius);
    });
}

} // namespace kalvora::art
