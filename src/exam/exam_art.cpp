/*
 * Paints the exam screens' pictures: the result card with a face for the score band and a comment
 * ribbon, the invigilator in two poses, the selection arrow, the selector chips, the rules card
 * and the blank answer sheet. Each passes cachedPicture a key built from every input that changes
 * the drawing, and a lambda that draws into the given rectangle. Colours come from palette, fonts
 * from uiFont and small pictures from emoji; comments, captions and rule lines are shrunk or
 * wrapped to fit.
 */
#include "exam_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <array>

namespace kalvora::art {

namespace {

// Gives "WxH", e.g. "320x200" for a 320 by 200 picture; every key taking a QSize ends with it.
QString sizeKey(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

struct BandLook {
    Theme theme;
    const char* face;
    const char* sides; // two small pictures beside the face
};

// Indexed by the clamped score band from 0 to 4: each row gives the card's theme, the face in its
// middle and a small picture drawn on both sides of it.
constexpr std::array<BandLook, 5> kBands = {{
    {Theme::Sunny, "🏆", "🎉"},
    {Theme::Mint, "😄", "👍"},
    {Theme::Sky, "🙂", "💪"},
    {Theme::Lilac, "😐", "📚"},
    {Theme::Peach, "😟", "🔍"},
}};

// A white card with a coloured rim, the shared look of the exam's cards.
void drawCard(QPainter& p, const QRectF& r, const Palette& colours)
{
    // The shadow is drawn first, offset 4 px right and 6 px down; the card is inset 6 px on the
    // right and bottom so the shadow shows there, and 2 px elsewhere so the 4 px rim stays inside
    // r.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(r.adjusted(4, 6, -2, 0), 22, 22);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colours.top.lighter(104));
    fill.setColorAt(1, colours.bottom);
    p.setBrush(fill);
    p.setPen(QPen(colours.accent, 4));
    p.drawRoundedRect(r.adjusted(2, 2, -6, -6), 22, 22);
}

} // namespace

QPixmap examEvaluation(int band, const QString& comment, QSize size)
{
    // Out-of-range bands show the nearest end, and the key uses the clamped index, so bands 4 and
    // 7 share one picture.
    const auto index = static_cast<std::size_t>(std::clamp(band, 0, 4));
    // The two-argument arg fills %2 and %3 in one pass, so a comment holding "%3" is not filled
    // again with the size.
    return cachedPicture(
        QStringLiteral("exam-eval|%1|%2|%3").arg(index).arg(comment, sizeKey(size)), size,
        [&](QPainter& p, const QRectF& r) {
            const BandLook& look = kBands[index];
            const Palette colours = palette(look.theme);
            drawCard(p, r, colours);
            // Face 42 % of the height, centred 36 % down; side pictures half as large, 1.1 faces
            // either side. For a height of 300: a 126 px face centred 108 px down, 63 px sides.
            const int face = static_cast<int>(r.height() * 0.42);
            const QPointF centre(r.center().x(), r.top() + r.height() * 0.36);
            p.drawPixmap(QPointF(centre.x() - face / 2.0, centre.y() - face / 2.0),
                         emoji(QString::fromUtf8(look.face), face));
            const int side = face / 2;
            const QPixmap small = emoji(QString::fromUtf8(look.sides), side);
            p.drawPixmap(QPointF(centre.x() - face * 1.1 - side / 2.0, centre.y() - side / 2.0), small);
            p.drawPixmap(QPointF(centre.x() + face * 1.1 - side / 2.0, centre.y() - side / 2.0), small);

            // The comment on a ribbon across the lower part of the card.
            const QRectF ribbon(r.left() + r.width() * 0.06, r.top() + r.height() * 0.62, r.width() * 0.88,
                                r.height() * 0.17);
            // The ribbon spans 88 % of the width and 62 % to 79 % of the height, its ends rounded
            // by half its height into a pill.
            p.setPen(QPen(QColor(255, 255, 255, 230), 3));
            p.setBrush(colours.accent);
            p.drawRoundedRect(ribbon, ribbon.height() / 2, ribbon.height() / 2);
            QFont font = uiFont(static_cast<int>(ribbon.height() * 0.5), true);
            // Starts at half the ribbon's height and shrinks one pixel at a time until the comment
            // fits with 12 px free at each end, stopping at 10 px whatever the width.
            while (font.pixelSize() > 10 &&
                   QFontMetricsF(font).horizontalAdvance(comment) > ribbon.width() - 24)
                font.setPixelSize(font.pixelSize() - 1);
            p.setFont(font);
            p.setPen(colours.accent.darker(170));
            p.drawText(ribbon.translated(1.5, 1.5), Qt::AlignCenter, comment);
            p.setPen(Qt::white);
            p.drawText(ribbon, Qt::AlignCenter, comment);
        });
}

QPixmap invigilator(int figure, bool poseA, int size)
{
    return cachedPicture(QStringLiteral("exam-invigilator|%1|%2|%3").arg(figure).arg(poseA).arg(size),
                         QSize(size, size), [&](QPainter& p, const QRectF& r) {
                             // Pose A looks one way with the clipboard up, pose B the other way.
                             const QString person =
                                 figure == 0 ? QStringLiteral("🧑‍🏫") : QStringLiteral("👩‍🏫");
                             const QPixmap body = emoji(person, static_cast<int>(r.width() * 0.86));
                             p.save();
                             // Figure 0 is mirrored in pose B and other figures in pose A, so in
                             // one pose the two figures face opposite ways.
                             if (poseA != (figure == 0)) {
                                 // Translating by the width before scale(-1, 1) flips about the
                                 // picture's middle so it stays inside it; save and restore keep
                                 // the flip to the body.
                                 p.translate(r.width(), 0);
                                 p.scale(-1, 1);
                             }
                             p.drawPixmap(QPointF(0, r.height() * 0.1), body);
                             p.restore();
                             const int item = static_cast<int>(r.width() * 0.42);
                             p.drawPixmap(QPointF(poseA ? r.width() - item : 0, 0),
                                          emoji(poseA ? QStringLiteral("📋") : QStringLiteral("👀"), item));
                         });
}

QPixmap selectionMarker(bool leftOfLabel, bool running, QSize size)
{
    return cachedPicture(
        QStringLiteral("exam-marker|%1|%2|%3").arg(leftOfLabel).arg(running).arg(sizeKey(size)), size,
        [&](QPainter& p, const QRectF& r) {
            QPainterPath arrow;
            // A triangle inset 18 % at top and bottom: beside a label on its right it points
            // right, otherwise left.
            const QRectF a = r.adjusted(1, r.height() * 0.18, -1, -r.height() * 0.18);
            if (leftOfLabel) {
                arrow.moveTo(a.left(), a.top());
                arrow.lineTo(a.right(), a.center().y());
                arrow.lineTo(a.left(), a.bottom());
            } else {
                arrow.moveTo(a.right(), a.top());
                arrow.lineTo(a.left(), a.center().y());
                arrow.lineTo(a.right(), a.bottom());
            }
            arrow.closeSubpath();
            const QColor fill = running ? QColor(236, 60, 60) : QColor(255, 196, 0);
            p.setPen(QPen(fill.darker(150), 1.5));
            p.setBrush(fill);
            p.drawPath(arrow);
        });
}

QPixmap selectorChip(const QString& caption, QSize size, Theme theme, bool pressed)
{
    return cachedPicture(QStringLiteral("exam-chip|%1|%2|%3|%4")
                             .arg(caption)
                             .arg(static_cast<int>(theme))
                             .arg(pressed)
                             .arg(sizeKey(size)),
                         size, [&](QPainter& p, const QRectF& r) {
                             const Palette colours = palette(theme);
                             // Pressed: a darker colour, the body moved 1 px down and no shadow,
                             // so the chip looks pushed in.
                             const QColor base = pressed ? colours.accent.darker(120) : colours.accent;
                             const QRectF body =
                                 r.adjusted(1, 1 + (pressed ? 1 : 0), -1, -2 + (pressed ? 1 : 0));
                             const qreal radius = body.height() / 2;
                             if (!pressed) {
                                 p.setPen(Qt::NoPen);
                                 p.setBrush(QColor(0, 0, 0, 50));
                                 p.drawRoundedRect(body.translated(0, 1.5), radius, radius);
                             }
                             QLinearGradient fill(body.topLeft(), body.bottomLeft());
                             fill.setColorAt(0, base.lighter(135));
                             fill.setColorAt(1, base);
                             p.setBrush(fill);
                             p.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
                             p.drawRoundedRect(body, radius, radius);
                             QFont font = uiFont(static_cast<int>(body.height() * 0.66), true);
                             // Shrinks from two thirds of the body's height until the caption fits
                             // within the body less its radius, down to 8 px.
                             while (font.pixelSize() > 8 &&
                                    QFontMetricsF(font).horizontalAdvance(caption) > body.width() - radius)
                                 font.setPixelSize(font.pixelSize() - 1);
                             p.setFont(font);
                             p.setPen(base.darker(170));
                             p.drawText(body.translated(1, 1), Qt::AlignCenter, caption);
                             p.setPen(Qt::white);
                             p.drawText(body, Qt::AlignCenter, caption);
                         });
}

QPixmap examRules(QSize size, const QString& title, const QStringList& lines)
{
    return cachedPicture(
        QStringLiteral("exam-rules|%1|%2|%3").arg(title, lines.join(QLatin1Char('|')), sizeKey(size)), size,
        [&](QPainter& p, const QRectF& r) {
            const Palette colours = palette(Theme::Sky);
            drawCard(p, r, colours);
            // A 44 px header 20 px in from the sides, with the 40 px icon at its left and the
            // title centred across the whole header.
            const QRectF head(r.left() + 20, r.top() + 14, r.width() - 40, 44);
            p.drawPixmap(QPointF(head.left(), head.top()), emoji(QStringLiteral("📜"), 40));
            p.setFont(uiFont(26, true));
            p.setPen(colours.accent.darker(130));
            p.drawText(head, Qt::AlignCenter, title);
            p.setFont(uiFont(15));
            p.setPen(colours.ink);
            qreal y = head.bottom() + 14;
            for (int i = 0; i < lines.size(); ++i) {
                const QRectF line(r.left() + 36, y, r.width() - 72, 40);
                const QString text = QStringLiteral("%1. %2").arg(i + 1).arg(lines[i]);
                // Each line is numbered from 1 and laid in a 40 px box; y moves on by the wrapped
                // height measured here plus 8 px, so a line that wraps pushes the next one down.
                const QRectF used =
                    p.boundingRect(line, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
                p.drawText(line, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
                y += used.height() + 8;
            }
        });
}

QPixmap examSheet(QSize size, int rows, int columns)
{
    return cachedPicture(QStringLiteral("exam-sheet|%1|%2|%3").arg(rows).arg(columns).arg(sizeKey(size)),
                         size, [&](QPainter& p, const QRectF& r) {
                             p.setPen(Qt::NoPen);
                             p.setBrush(QColor(0, 0, 0, 30));
                             p.drawRoundedRect(r.adjusted(3, 4, 0, 0), 12, 12);
                             p.setBrush(QColor(255, 253, 244));
                             p.setPen(QPen(QColor(214, 196, 150), 1.5));
                             const QRectF sheet = r.adjusted(1, 1, -4, -4);
                             p.drawRoundedRect(sheet, 12, 12);
                             // Faint rules under every row and a margin line between columns.
                             const qreal rowHeight = (sheet.height() - 12) / std::max(rows, 1);
                             p.setPen(QPen(QColor(170, 200, 235, 150), 1));
                             for (int i = 1; i <= rows; ++i) {
                                 const qreal y = sheet.top() + 6 + i * rowHeight - 2;
                                 p.drawLine(QPointF(sheet.left() + 10, y), QPointF(sheet.right() - 10, y));
                             }
                             p.setPen(QPen(QColor(240, 150, 150, 160), 1.5));
                             // columns - 1 lines at equal fractions of the width; one column or
                             // fewer draws none.
                             for (int c = 1; c < columns; ++c) {
                                 const qreal x = sheet.left() + sheet.width() * c / columns;
                                 p.drawLine(QPointF(x, sheet.top() + 8), QPointF(x, sheet.bottom() - 8));
                             }
                         });
}

} // namespace kalvora::art
