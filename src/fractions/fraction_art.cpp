/*
 * Paints the fraction practice pictures through cachedPicture, each under a text key built from
 * the inputs that change the picture. Both stackedFraction forms end in the look-based one, and
 * drawBar draws the fraction line there as well as the bar that stands alone between answer boxes.
 */
#include "fraction_art.h"

#include <QFontMetrics>
#include <QPainter>

namespace kalvora::art {

namespace {

// Fills the rectangle with a corner radius of half its height, so the bar has fully rounded ends;
// the pen is cleared, so it has no outline.
void drawBar(QPainter& p, const QRectF& r, const QColor& ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

} // namespace

QPixmap stackedFraction(const StackedFractionLook& look)
{
    // Every field of the look goes into the key, so a change of text, size, strip width, font size
    // or ink gives a different key and a new painting.
    const QString cacheKey = QStringLiteral("stackedFraction|%1|%2|%3|%4x%5|%6|%7|%8")
                                 .arg(look.whole, look.numerator, look.denominator)
                                 .arg(look.size.width())
                                 .arg(look.size.height())
                                 .arg(look.wholeWidth)
                                 .arg(look.pixelSize)
                                 .arg(look.ink.name());
    return cachedPicture(cacheKey, look.size, [&](QPainter& p, const QRectF& r) {
        const QFont font = uiFont(look.pixelSize, true);
        p.setFont(font);
        const QFontMetrics metrics(font);
        const qreal middle = r.height() / 2;
        // Thickness and spacing scale with the font: at pixelSize 30 the bar is 3 pixels thick and
        // the gap is 3.6; below pixelSize 20 the thickness stays at 2.
        const qreal thickness = std::max(2.0, look.pixelSize / 10.0);
        const qreal gap = look.pixelSize * 0.12;
        if (!look.whole.isEmpty()) {
            p.setPen(look.ink);
            p.drawText(QRectF(0, 0, look.wholeWidth - gap, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                       look.whole);
        }
        const qreal textWidth =
            std::max(metrics.horizontalAdvance(look.numerator), metrics.horizontalAdvance(look.denominator));
        // The bar spans the wider of the two numbers plus half a font size, but no further than
        // the picture's right edge. For example, a 40-wide numerator at pixelSize 30 gives 55,
        // unless less room remains right of the strip.
        const qreal barWidth = std::min(r.width() - look.wholeWidth, textWidth + look.pixelSize * 0.5);
        const QRectF column(look.wholeWidth, 0, barWidth, r.height());
        p.setPen(look.ink);
        p.drawText(QRectF(column.left(), 0, column.width(), middle - gap), Qt::AlignHCenter | Qt::AlignBottom,
                   look.numerator);
        p.drawText(QRectF(column.left(), middle + thickness + gap, column.width(), middle),
                   Qt::AlignHCenter | Qt::AlignTop, look.denominator);
        drawBar(p, QRectF(column.left(), middle - thickness / 2, column.width(), thickness), look.ink);
    });
}

QPixmap stackedFraction(const fractions::Fraction& fraction, QSize size, int wholeWidth, int pixelSize,
                        const QColor& ink)
{
    // A whole part of 0 or below becomes an empty string, which the look treats as no whole part.
    return stackedFraction({
        .whole = fraction.whole > 0 ? QString::number(fraction.whole) : QString(),
        .numerator = QString::number(fraction.numerator),
        .denominator = QString::number(fraction.denominator),
        .size = size,
        .wholeWidth = wholeWidth,
        .pixelSize = pixelSize,
        .ink = ink,
    });
}

QPixmap fractionBar(QSize size, const QColor& ink)
{
    return cachedPicture(
        QStringLiteral("fractionBar|%1x%2|%3").arg(size.width()).arg(size.height()).arg(ink.name()), size,
        [&](QPainter& p, const QRectF& r) { drawBar(p, r, ink); });
}

QPixmap progressCell(int size, fractions::CellMark mark)
{
    return cachedPicture(QStringLiteral("progressCell|%1|%2").arg(size).arg(static_cast<int>(mark)),
                         QSize(size, size), [&](QPainter& p, const QRectF& r) {
                             p.setPen(QPen(QColor(150, 150, 170), 1));
                             p.setBrush(QColor(255, 255, 255, 220));
                             p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), size / 5.0, size / 5.0);
                             if (mark == fractions::CellMark::Right)
                                 p.drawPixmap(r.toRect(), tick(size * 2));
                             else if (mark == fractions::CellMark::Wrong)
                                 p.drawPixmap(r.toRect(), cross(size * 2));
                         });
}

} // namespace kalvora::art
