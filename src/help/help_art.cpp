/*
 * Builds a copy of a themed background whose inner field is a vertical gradient of the given
 * colour, lighter at the top. The gradient first fills the whole picture. The themed picture is
 * then painted back only inside a clip path made of the 5-unit rim, the banner and each panel with
 * its offset shadow. The result keeps the themed picture's size and device pixel ratio.
 */
#include "help_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kalvora::art {

QPixmap tintedBackground(const Background& scene, const QColor& field)
{
    const QPixmap themed = background(scene);
    QPixmap picture(themed.size());
    // With the ratio copied, whole is in logical units and lines up with the themed pixmap when it
    // is drawn at (0, 0).
    picture.setDevicePixelRatio(themed.devicePixelRatio());
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(QPointF(0, 0), themed.deviceIndependentSize());
    QLinearGradient gradient(whole.topLeft(), whole.bottomLeft());
    gradient.setColorAt(0, field.lighter(135));
    gradient.setColorAt(1, field);
    p.fillRect(whole, gradient);

    // Everything of the themed picture except its gradient field: rim, banner, panels and their shadows.
    QPainterPath inner;
    inner.addRoundedRect(whole.adjusted(5, 5, -5, -5), 12, 12);
    QPainterPath keep;
    keep.addRect(whole);
    keep = keep.subtracted(inner);
    if (scene.bannerHeight > 0)
        keep.addRoundedRect(QRectF(10, 8, whole.width() - 20, scene.bannerHeight + 4),
                            scene.bannerHeight / 3.0, scene.bannerHeight / 3.0);
    for (const QRect& panel : scene.panels) {
        // Each panel is kept slightly enlarged, together with a copy shifted by (3, 4) that covers
        // its shadow.
        keep.addRoundedRect(QRectF(panel).adjusted(-1.5, -1.5, 1.5, 1.5), 15, 15);
        keep.addRoundedRect(QRectF(panel).translated(3, 4), 14, 14);
    }
    // simplified() merges the overlapping shapes into one outline, so their union is the clip.
    p.setClipPath(keep.simplified());
    p.drawPixmap(0, 0, themed);
    return picture;
}

} // namespace kalvora::art
