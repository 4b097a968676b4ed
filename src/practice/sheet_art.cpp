/*
 * Draws three sheet pictures through cachedPicture: a right-pointing arrow, a framed blackboard
 * with a chalk line at a given place, and numbered problem chips marked right, wrong or
 * unanswered. Each key holds every argument that changes the drawing, so a new line position or
 * look gets its own cached picture.
 */
#include "sheet_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace kalvora::art {

QPixmap chainArrow(QSize size, Theme theme)
{
    const QString cacheKey = QStringLiteral("chainArrow|%1|%2|%3")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(static_cast<int>(theme));
    return cachedPicture(cacheKey, size, [&](QPainter& p, const QRectF& r) {
        const QColor accent = palette(theme).accent;
        // The height is capped at 1.3 times the width so that a narrow picture still gets a slim
        // arrow: a 40×30 picture gives h = min(30, 52) = 30.
        const qreal h = std::min(r.height(), r.width() * 1.3);
        const qreal mid = r.center().y();
        const qreal left = r.left() + 2, right = r.right() - 2;
        // The head takes 55% of h but at most half the span between the 2 px margins. In the 40×30
        // case this is min(16.5, 18) = 16.5 px.
        const qreal head = std::min(h * 0.55, (right - left) * 0.5);
        QPainterPath arrow;
        // The outline runs along the top of the shaft, out to the tip and back along the bottom.
        // At h = 30 the shaft is 9.6 px tall and the head 21.6 px.
        arrow.moveTo(left, mid - h * 0.16);
        arrow.lineTo(right - head, mid - h * 0.16);
        arrow.lineTo(right - head, mid - h * 0.36);
        arrow.lineTo(right, mid);
        arrow.lineTo(right - head, mid + h * 0.36);
        arrow.lineTo(right - head, mid + h * 0.16);
        arrow.lineTo(left, mid + h * 0.16);
        arrow.closeSubpath();
        // The vertical gradient spans only the head's height, so both of its ends fall on the
        // arrow.
        QLinearGradient fill(0, mid - h * 0.36, 0, mid + h * 0.36);
        fill.setColorAt(0, accent.lighter(140));
        fill.setColorAt(1, accent.darker(115));
        p.setBrush(fill);
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(arrow);
    });
}

QPixmap blackboard(QSize size, int lineY, int lineLeft, int lineRight)
{
    const QString cacheKey = QStringLiteral("blackboard|%1|%2|%3|%4|%5")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(lineY)
                                 .arg(lineLeft)
                                 .arg(lineRight);
    return cachedPicture(cacheKey, size, [&](QPainter& p, const QRectF& r) {
        // The frame is 3.5% of the width but never under 8 px, and the tray is 90% of the frame: a
        // 400 px board gets a 14 px frame and a 12.6 px tray.
        const qreal frame = std::max(8.0, r.width() * 0.035);
        const qreal tray = frame * 0.9;
        // Wooden frame.
        QLinearGradient wood(r.topLeft(), r.bottomLeft());
        wood.setColorAt(0, QColor(196, 140, 84));
        wood.setColorAt(1, QColor(150, 98, 52));
        p.setPen(QPen(QColor(112, 70, 36), 2));
        p.setBrush(wood);
        // Half the tray's height is left below the frame, so the ledge drawn last hangs out under
        // the board.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1 - tray * 0.5), frame, frame);
        // The green slate, a little lighter in the middle as if wiped.
        const QRectF slate = r.adjusted(frame, frame, -frame, -frame - tray * 0.5);
        QRadialGradient green(slate.center(), std::max(slate.width(), slate.height()) * 0.75);
        green.setColorAt(0, QColor(58, 112, 86));
        green.setColorAt(1, QColor(30, 74, 56));
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRoundedRect(slate, frame * 0.4, frame * 0.4);
        // Faint chalk smudges.
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawEllipse(QRectF(slate.left() + slate.width() * 0.1, slate.top() + slate.height() * 0.6,
                             slate.width() * 0.45, slate.height() * 0.18));
        p.drawEllipse(QRectF(slate.left() + slate.width() * 0.5, slate.top() + slate.height() * 0.12,
                             slate.width() * 0.4, slate.height() * 0.14));
        // The chalk line under the sum.
        p.setPen(QPen(QColor(250, 250, 240), 4, Qt::SolidLine, Qt::RoundCap));
        // The chalk line is drawn at the given picture-pixel coordinates with no scaling to the
        // board, which is why its three values are part of the key.
        p.drawLine(QPointF(lineLeft, lineY), QPointF(lineRight, lineY));
        // Chalk tray with two sticks of chalk.
        const QRectF ledge(r.left() + frame * 0.5, r.bottom() - tray - 1, r.width() - frame, tray);
        p.setPen(QPen(QColor(112, 70, 36), 1.5));
        p.setBrush(QColor(170, 116, 64));
        p.drawRoundedRect(ledge, tray * 0.3, tray * 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(252, 252, 246));
        p.drawRoundedRect(
            QRectF(ledge.left() + ledge.width() * 0.18, ledge.top() + tray * 0.2, tray * 2.6, tray * 0.5), 2,
            2);
        p.setBrush(QColor(255, 214, 120));
        p.drawRoundedRect(
            QRectF(ledge.left() + ledge.width() * 0.3, ledge.top() + tray * 0.25, tray * 2.2, tray * 0.5), 2,
            2);
    });
}

QPixmap problemMarker(int number, MarkerLook look, int size)
{
    const QString cacheKey =
        QStringLiteral("problemMarker|%1|%2|%3").arg(number).arg(static_cast<int>(look)).arg(size);
    return cachedPicture(cacheKey, QSize(size, size), [&](QPainter& p, const QRectF& r) {
        const QRectF chip = r.adjusted(1, 1, -1, -1);
        // Right and Wrong pick green and red. Any other look gets a cream face with the lilac
        // theme's accent rim.
        const QColor face = look == MarkerLook::Right   ? QColor(214, 247, 214)
                            : look == MarkerLook::Wrong ? QColor(255, 222, 222)
                                                        : QColor(255, 253, 240);
        const QColor rim = look == MarkerLook::Right   ? QColor(60, 170, 80)
                           : look == MarkerLook::Wrong ? QColor(220, 70, 70)
                                                       : palette(Theme::Lilac).accent;
        p.setPen(QPen(rim, 1.5));
        p.setBrush(face);
        p.drawRoundedRect(chip, size * 0.25, size * 0.25);
        p.setPen(look == MarkerLook::Unanswered ? palette(Theme::Lilac).ink : rim.darker(130));
        QFont font =
            uiFont(std::max(8, static_cast<int>(size * (look == MarkerLook::Unanswered ? 0.5 : 0.36))), true);
        p.setFont(font);
        if (look == MarkerLook::Unanswered) {
            p.drawText(chip, Qt::AlignCenter, QString::number(number));
            // An unanswered chip shows only its number, so drawing stops here.
            return;
        }
        // The number small in the corner, the mark big over the chip.
        p.drawText(chip.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(number));
        // The mark is 72% of the chip and sits in its bottom-right corner: at size 40 it is 28 px,
        // drawn from (r.right() − 28, r.bottom() − 28).
        const int mark = static_cast<int>(size * 0.72);
        p.drawPixmap(QPointF(r.right() - mark, r.bottom() - mark),
                     look == MarkerLook::Right ? tick(mark) : cross(mark));
    });
}

} // namespace kalvora::art
