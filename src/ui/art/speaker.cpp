// The loudspeaker of the read-aloud button.
#include "art.h"

#include <QPainterPath>

namespace kalvora::art {

QPixmap speaker(int size)
{
    return cachedPicture(
        QStringLiteral("speaker|%1").arg(size), QSize(size, size), [&](QPainter& p, const QRectF& r) {
            const qreal s = r.width();
            const qreal line = std::max(1.0, s / 18.0);
            const QColor outline(40, 44, 70, 200);
            // The box and the cone, white on the coloured button.
            QPainterPath body;
            body.moveTo(s * 0.10, s * 0.38);
            body.lineTo(s * 0.28, s * 0.38);
            body.lineTo(s * 0.52, s * 0.16);
            body.lineTo(s * 0.52, s * 0.84);
            body.lineTo(s * 0.28, s * 0.62);
            body.lineTo(s * 0.10, s * 0.62);
            body.closeSubpath();
            QLinearGradient shine(QPointF(0, s * 0.16), QPointF(0, s * 0.84));
            shine.setColorAt(0, Qt::white);
            shine.setColorAt(1, QColor(225, 232, 245));
            p.setPen(QPen(outline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(shine);
            p.drawPath(body);
            // Two sound waves, each a white arc over a darker one so it shows on any colour.
            for (const qreal radius : {0.18, 0.32}) {
                const QRectF arc(s * 0.50 - s * radius, s * 0.5 - s * radius, 2 * s * radius, 2 * s * radius);
                constexpr int kStart = -50 * 16;
                constexpr int kSpan = 100 * 16;
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(outline, line * 2.6, Qt::SolidLine, Qt::RoundCap));
                p.drawArc(arc, kStart, kSpan);
                p.setPen(QPen(Qt::white, line * 1.4, Qt::SolidLine, Qt::RoundCap));
                p.drawArc(arc, kStart, kSpan);
            }
        });
}

} // namespace kalvora::art
