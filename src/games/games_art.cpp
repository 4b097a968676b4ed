/*
 * Paints the pictures the game windows use: the race game's computer-shaped body, its seven level
 * scenes and its title, rules and win screens, the snake game's digits, head and checker board,
 * menu tiles, empty grid cells and themed labels. Each public picture function builds a text key
 * from every input that changes the drawing. It passes that key and a painting lambda to
 * cachedPicture, so equal inputs share a key and different inputs never do. The helpers in the
 * anonymous namespace only paint into a given painter and rectangle. raceScreen picks one helper
 * per screen and then draws the glass rim over the result.
 */
#include "games_art.h"

#include "ui/controls.h"
#include "ui/twips.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace kalvora::art {

namespace {

QString key(const QString& kind, std::initializer_list<int> numbers)
{
    // Joins the kind and the numbers with '|'. For example, key("snake-digit", {3, 7, 16}) gives
    // "snake-digit|3|7|16", and the separator keeps {1, 23} apart from {12, 3}.
    QString text = kind;
    for (int n : numbers)
        text += QLatin1Char('|') + QString::number(n);
    return text;
}

void fillGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    // A vertical gradient from the top edge to the bottom edge of r, the same across its whole
    // width.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Text with an outline around it, readable on any picture.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& fill,
                  const QColor& outline, int flags = Qt::AlignCenter)
{
    QPainterPath path;
    // Winding fill keeps overlapping parts of glyphs filled, instead of cutting holes where
    // outlines cross.
    path.setFillRule(Qt::WindingFill);
    const QFontMetricsF metrics(font);
    // Places the text inside r as the flags align it. addText takes a baseline, hence the top plus
    // ascent.
    const QRectF bounds = metrics.boundingRect(r, flags, text);
    path.addText(bounds.left(), bounds.top() + metrics.ascent(), font, text);
    p.save();
    // Strokes first and fills over it, so only the outer half of the outline shows. The pen is at
    // least 3 wide, and a 30-pixel font gets 30 / 6 = 5.
    p.strokePath(path, QPen(outline, std::max(3.0, font.pixelSize() / 6.0), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
    p.fillPath(path, fill);
    p.restore();
}

// Colours for the sky gradient and the ground fill of one level.
struct Scene {
    QColor skyTop, skyBottom, ground;
    const char* pictures; // four emoji: two in the sky corners, two on the ground
    const char* name;
};

// One scene per level: meadow, forest, sea, desert, snow, space and the final castle.
const std::array<Scene, 7> kScenes = {{
    {QColor(150, 210, 255), QColor(225, 245, 255), QColor(120, 200, 90), "🦋 🌼 🐰 🌳", "草原"},
    {QColor(170, 225, 190), QColor(230, 250, 230), QColor(70, 150, 80), "🐦 🍄 🦊 🌲", "森林"},
    {QColor(90, 180, 250), QColor(200, 235, 255), QColor(40, 120, 210), "☁️ ⛵ 🐳 🐠", "大海"},
    {QColor(255, 200, 120), QColor(255, 240, 200), QColor(235, 190, 110), "☀️ 🦅 🐪 🌵", "沙漠"},
    {QColor(180, 200, 240), QColor(245, 250, 255), QColor(230, 240, 255), "❄️ 🏔️ 🐧 ⛄", "雪山"},
    {QColor(20, 20, 70), QColor(70, 50, 140), QColor(110, 90, 170), "🌙 🪐 🚀 👽", "太空"},
    {QColor(255, 120, 90), QColor(255, 210, 150), QColor(150, 80, 60), "🐉 👑 🏰 🔥", "城堡"},
}};

void paintScene(QPainter& p, const QRectF& r, const Scene& scene, int level)
{
    fillGradient(p, r, scene.skyTop, scene.skyBottom);
    // Rolling ground across the lower part, kept clear of the problem in the middle.
    QPainterPath hills;
    // The ground starts two thirds of the way down; the hill curve swings about 20 pixels above
    // and below that line.
    const qreal groundTop = r.height() * 0.66;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), groundTop + 10);
    hills.cubicTo(r.width() * 0.3, groundTop - 18, r.width() * 0.6, groundTop + 22, r.right(), groundTop - 4);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(scene.ground);
    p.drawPath(hills);
    p.setBrush(scene.ground.lighter(115));
    // A lighter ellipse centred on the bottom edge at the left fifth forms a nearer hill.
    p.drawEllipse(QPointF(r.width() * 0.2, r.bottom()), r.width() * 0.3, r.height() * 0.16);

    // Only the first four pictures are drawn; the loop below also stops early if fewer are given.
    const QStringList pictures = QString::fromUtf8(scene.pictures).split(QLatin1Char(' '));
    // Pictures are 16% of the height. The sky pair sits at 13% of the height, and the ground pair
    // is raised by part of its side so it rests on the ground line.
    const int side = static_cast<int>(r.height() * 0.16);
    const std::array<QPointF, 4> places = {QPointF(r.width() * 0.06, r.height() * 0.13),
                                           QPointF(r.width() * 0.94 - side, r.height() * 0.13),
                                           QPointF(r.width() * 0.05, groundTop - side * 0.2),
                                           QPointF(r.width() * 0.95 - side, groundTop - side * 0.4)};
    for (int i = 0; i < 4 && i < pictures.size(); ++i)
        p.drawPixmap(places[static_cast<std::size_t>(i)], emoji(pictures[i], side));

    // The level's name, faint, above the status strip.
    const QString name = (level == 7 ? QStringLiteral("决胜关 · ") : QStringLiteral("第%1关 · ").arg(level)) +
                         QString::fromUtf8(scene.name);
    // The name band starts 5% below the ground line and is 10% of the height. Level 7 gets its own
    // final-level wording; every other level reads as its number.
    const QRectF nameRect(r.left(), groundTop + r.height() * 0.05, r.width(), r.height() * 0.1);
    // Of the seven grounds, only snow's has HSL lightness above 200 in the test below: (255 + 230)
    // / 2 = 242, while desert's is (235 + 110) / 2 = 172.
    p.setFont(uiFont(static_cast<int>(r.height() * 0.065), true));
    // White on a dark ground, deep blue on snow.
    p.setPen(scene.ground.lightness() > 200 ? QColor(60, 90, 160, 200) : QColor(255, 255, 255, 200));
    p.drawText(nameRect, Qt::AlignCenter, name);
}

void paintTitle(QPainter& p, const QRectF& r)
{
    fillGradient(p, r, QColor(255, 236, 150), QColor(255, 170, 120));
    p.setPen(Qt::NoPen);
    // Twelve rays 30 degrees apart, each 0.2 radians wide, start from a point at 90% of the
    // height. They are a full width long, so they run past the edges, and half of them point
    // downward.
    for (int i = 0; i < 12; ++i) {
        const qreal angle = i * M_PI / 6;
        QPainterPath ray;
        const QPointF c(r.center().x(), r.height() * 0.9);
        ray.moveTo(c);
        ray.lineTo(c + QPointF(std::cos(angle) * r.width(), -std::sin(angle) * r.width()));
        ray.lineTo(c + QPointF(std::cos(angle + 0.2) * r.width(), -std::sin(angle + 0.2) * r.width()));
        ray.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawPath(ray);
    }
    // The title sits in the top band with an outline, so it reads over the rays.
    outlinedText(p, QRectF(r.left(), r.height() * 0.06, r.width(), r.height() * 0.22),
                 QStringLiteral("人机口算大赛"), uiFont(static_cast<int>(r.height() * 0.15), true),
                 QColor(255, 250, 230), QColor(200, 60, 30));
    p.setFont(uiFont(static_cast<int>(r.height() * 0.055), true));
    p.setPen(QColor(150, 60, 20));
    p.drawText(QRectF(r.left(), r.height() * 0.29, r.width(), r.height() * 0.09), Qt::AlignCenter,
               QStringLiteral("和电脑比一比，看谁算得又快又对！"));
    const int side = static_cast<int>(r.height() * 0.2);
    p.drawPixmap(QPointF(r.center().x() - side / 2.0, r.height() * 0.42), emoji(QStringLiteral("⚡"), side));
    p.setFont(uiFont(static_cast<int>(r.height() * 0.05), false));
    p.drawText(QRectF(r.left(), r.height() * 0.64, r.width(), r.height() * 0.08), Qt::AlignCenter,
               QStringLiteral("选好题型、速度和范围，按“开始”出发！"));
}

void paintRules(QPainter& p, const QRectF& r)
{
    fillGradient(p, r, QColor(210, 240, 255), QColor(170, 215, 250));
    // The board is inset by 20% of the width on each side, 6% at the top and 20% at the bottom.
    const QRectF board = r.adjusted(r.width() * 0.2, r.height() * 0.06, -r.width() * 0.2, -r.height() * 0.2);
    p.setPen(QPen(QColor(120, 80, 40), 4));
    p.setBrush(QColor(40, 90, 70));
    p.drawRoundedRect(board, 10, 10);
    const QStringList lines = {
        QStringLiteral("游戏规则"),
        QStringLiteral("① 你和电脑同做一道题。"),
        QStringLiteral("② 在方框里写得数，按回车。"),
        QStringLiteral("③ 谁先算对，谁从对方赢5分。"),
        QStringLiteral("④ 你越领先，电脑算得越快。"),
        QStringLiteral("⑤ 得分超过800，你就赢了！"),
    };
    // Six lines share 6.6 line heights. Line i starts 0.3 + i heights down, which leaves 0.3 as a
    // bottom margin.
    const qreal lineHeight = board.height() / (lines.size() + 0.6);
    for (int i = 0; i < lines.size(); ++i) {
        // The heading line is larger, bold, yellow and centred; the rules are left-aligned.
        p.setFont(uiFont(static_cast<int>(lineHeight * (i == 0 ? 0.62 : 0.48)), i == 0));
        p.setPen(i == 0 ? QColor(255, 230, 110) : QColor(245, 250, 245));
        p.drawText(
            QRectF(board.left() + 12, board.top() + lineHeight * (0.3 + i), board.width() - 24, lineHeight),
            i == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter), lines[i]);
    }
}

void paintWin(QPainter& p, const QRectF& r)
{
    // The glow runs from the centre out to 0.7 of the width, so the corners take the outer colour.
    QRadialGradient glow(r.center(), r.width() * 0.7);
    glow.setColorAt(0, QColor(255, 250, 200));
    glow.setColorAt(1, QColor(255, 180, 60));
    p.fillRect(r, glow);
    // Star positions are fractions of the width and height, scaled to r below.
    const std::array<QPointF, 6> starPlaces = {QPointF(0.3, 0.12), QPointF(0.62, 0.08), QPointF(0.7, 0.4),
                                               QPointF(0.2, 0.36), QPointF(0.5, 0.02),  QPointF(0.86, 0.2)};
    for (const QPointF& at : starPlaces)
        p.drawPixmap(QPointF(at.x() * r.width(), at.y() * r.height()),
                     star(static_cast<int>(r.height() * 0.08)));
    const int side = static_cast<int>(r.height() * 0.34);
    p.drawPixmap(QPointF(r.center().x() - side / 2.0, r.height() * 0.12), emoji(QStringLiteral("🏆"), side));
    outlinedText(p, QRectF(r.left(), r.height() * 0.5, r.width(), r.height() * 0.16),
                 QStringLiteral("恭喜你，赢啦！"), uiFont(static_cast<int>(r.height() * 0.11), true),
                 QColor(255, 80, 60), QColor(255, 255, 255));
    p.setFont(uiFont(static_cast<int>(r.height() * 0.05), true));
    p.setPen(QColor(140, 70, 10));
    p.drawText(QRectF(r.left(), r.height() * 0.67, r.width(), r.height() * 0.08), Qt::AlignCenter,
               QStringLiteral("你比电脑算得还快，真了不起！"));
}

} // namespace

QPolygon raceOutline()
{
    // The outline traces the monitor from x 51 to 580 and y 14 to 373, a trapezoid neck down to
    // 399, and a wider desk from 15 to 620 down to 470. raceBody draws in the same fixed pixel
    // coordinates.
    return QPolygon({QPoint(51, 14), QPoint(580, 14), QPoint(580, 373), QPoint(540, 373), QPoint(500, 399),
                     QPoint(620, 399), QPoint(620, 470), QPoint(15, 470), QPoint(15, 399), QPoint(125, 399),
                     QPoint(90, 373), QPoint(51, 373), QPoint(52, 15)});
}

QPixmap raceBody(QSize size, Theme theme)
{
    return cachedPicture(
        key(QStringLiteral("race-body"), {static_cast<int>(theme), size.width(), size.height()}), size,
        [&](QPainter& p, const QRectF& r) {
            const Palette colours = palette(theme);
            // Clipped to the outline with odd-even fill, so nothing is painted outside the
            // monitor, neck and desk.
            p.setClipRegion(QRegion(raceOutline(), Qt::OddEvenFill));
            fillGradient(p, r, colours.bottom, colours.top);
            // The monitor: a thick rounded frame around the screen.
            const QRectF monitor(52, 15, 528, 358);
            QLinearGradient frame(monitor.topLeft(), monitor.bottomLeft());
            frame.setColorAt(0, colours.accent.lighter(135));
            frame.setColorAt(1, colours.accent.darker(110));
            p.setPen(QPen(QColor(255, 255, 255, 200), 3));
            p.setBrush(frame);
            p.drawRoundedRect(monitor.adjusted(1, 1, -1, -1), 18, 18);
            // The neck and the desk in front of it.
            QPainterPath neck;
            // The neck uses the same four corners as the outline's neck.
            neck.addPolygon(
                QPolygonF({QPointF(90, 373), QPointF(540, 373), QPointF(500, 399), QPointF(125, 399)}));
            p.setPen(Qt::NoPen);
            p.setBrush(colours.accent.darker(125));
            p.drawPath(neck);
            const QRectF desk(15, 399, 605, 71);
            QLinearGradient deskFill(desk.topLeft(), desk.bottomLeft());
            deskFill.setColorAt(0, colours.top);
            deskFill.setColorAt(1, colours.bottom);
            p.setBrush(deskFill);
            p.setPen(QPen(colours.accent, 2));
            p.drawRoundedRect(desk.adjusted(1, 1, -1, -1), 10, 10);
            // A little lamp on the frame, lit.
            QRadialGradient lamp(QPointF(560, 355), 6);
            lamp.setColorAt(0, QColor(180, 255, 160));
            lamp.setColorAt(1, QColor(30, 170, 60));
            p.setBrush(lamp);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(560, 355), 5, 5);
        });
}

QPixmap raceScreen(games::RaceScreen screen, QSize size)
{
    const int which = static_cast<int>(screen);
    // Keyed by screen and size, so each screen at each size is painted once per key.
    return cachedPicture(key(QStringLiteral("race-screen"), {which, size.width(), size.height()}), size,
                         [&](QPainter& p, const QRectF& r) {
                             using games::RaceScreen;
                             switch (screen) {
                             case RaceScreen::Title:
                                 paintTitle(p, r);
                                 break;
                             case RaceScreen::Rules:
                                 paintRules(p, r);
                                 break;
                             case RaceScreen::Win:
                                 paintWin(p, r);
                                 break;
                             default: {
                                 // Screens after Level1 count from 0 as levels. kScenes has seven
                                 // entries, so only the seven level screens may reach this branch.
                                 const int level = which - static_cast<int>(RaceScreen::Level1);
                                 // The shown level is 1-based: Level1 shows as level 1, and index
                                 // 6 reaches 7 and gets the final-level wording.
                                 paintScene(p, r, kScenes[static_cast<std::size_t>(level)], level + 1);
                             }
                             }
                             // The glass of the screen: a thin dark rim and a soft shine.
                             p.setPen(QPen(QColor(20, 30, 50), 3));
                             p.setBrush(Qt::NoBrush);
                             // Inset by 1.5 so the 3-pixel pen, centred on the line, lands wholly
                             // inside r.
                             p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
                         });
}

QPixmap snakeDigit(int set, int digit, int size)
{
    // set is forced into 1..8; for example, 0 becomes 1 and 12 becomes 8.
    set = std::clamp(set, 1, 8);
    // Wraps any digit, negative ones included, into 0..9: -3 % 10 is -3, plus 10 gives 7; 15 gives
    // 5. The key uses these values, so equal pictures share one entry.
    digit = ((digit % 10) + 10) % 10;
    return cachedPicture(
        key(QStringLiteral("snake-digit"), {set, digit, size}), QSize(size, size),
        [&](QPainter& p, const QRectF& full) {
            // A half-pixel inset puts the 1-pixel outline on pixel centres inside the cell.
            const QRectF r = full.adjusted(0.5, 0.5, -0.5, -0.5);
            // Each digit and set gets its own hue. For example, digit 7 in set 3 gives (252 + 135)
            // % 360 = 27.
            const QColor hue = QColor::fromHsv((digit * 36 + set * 45) % 360, 200, 240);
            QColor ink = Qt::white;
            p.setPen(QPen(hue.darker(150), 1));
            p.setBrush(hue);
            QPainterPath shape;
            switch (set) {
            case 1: // round sweets
                shape.addEllipse(r);
                break;
            case 2: // tiles
                shape.addRoundedRect(r, r.width() * 0.25, r.width() * 0.25);
                break;
            case 3: // diamonds
                shape.addPolygon(
                    QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                               QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
                shape.closeSubpath();
                break;
            case 4: { // hexagons
                QPolygonF hex;
                for (int i = 0; i < 6; ++i)
                    hex << r.center() + QPointF(std::cos(i * M_PI / 3) * r.width() / 2,
                                                std::sin(i * M_PI / 3) * r.height() / 2);
                shape.addPolygon(hex);
                shape.closeSubpath();
                break;
            }
            case 5: // hearts
                shape.moveTo(r.center().x(), r.bottom());
                shape.cubicTo(r.left() - r.width() * 0.1, r.center().y(), r.left() + r.width() * 0.1,
                              r.top() - r.height() * 0.1, r.center().x(), r.top() + r.height() * 0.3);
                shape.cubicTo(r.right() - r.width() * 0.1, r.top() - r.height() * 0.1,
                              r.right() + r.width() * 0.1, r.center().y(), r.center().x(), r.bottom());
                break;
            // Set 6 overrides the pen and brush chosen above and switches to coloured ink on a
            // light bubble.
            case 6: // light bubbles with coloured digits
                shape.addEllipse(r);
                p.setBrush(QColor(255, 255, 255, 235));
                p.setPen(QPen(hue, 1.5));
                ink = hue.darker(130);
                break;
            case 7: // LCD
                // The LCD set returns here, so it draws neither a shape nor the outlined figure
                // below.
                p.drawPixmap(full.toRect(), art::digit(digit, DigitSize::Small));
                return;
            // The star picture goes under an empty shape, so the drawPath below adds nothing to
            // it.
            default: // stars
                p.drawPixmap(full.toRect(), star(size));
                ink = QColor(150, 60, 0);
                break;
            }
            p.drawPath(shape);
            // The digit as an outlined figure filling most of the cell's height, so that it can be
            // read on a cell of 16 pixels.
            QPainterPath figure;
            // The text is laid out at a large size only to measure and shape it; the transform
            // below sizes it to the cell.
            figure.addText(0, 0, uiFont(100, true), QString::number(digit));
            const QRectF bounds = figure.boundingRect();
            // The figure's height becomes 78% of the cell, or 62% for hearts. A 16-pixel cell
            // gives 12.48 pixels, or 9.92 for hearts, which are also raised by 6% of the size.
            const qreal scale = size * (set == 5 ? 0.62 : 0.78) / bounds.height();
            QTransform place;
            place.translate(full.center().x(), full.center().y() + (set == 5 ? -size * 0.06 : 0));
            place.scale(scale, scale);
            // Applied in reverse order to points: move the figure's centre to the origin, scale
            // it, then move it to the cell centre.
            place.translate(-bounds.center().x(), -bounds.center().y());
            figure = place.map(figure);
            // White ink gets a dark outline in the hue; coloured ink gets a near-white one.
            const QColor edge = ink == Qt::white ? hue.darker(220) : QColor(255, 255, 255, 220);
            // The outline is at least 1 pixel wide, and 16 / 12 ≈ 1.33 for a 16-pixel cell. It is
            // stroked before the fill, so the fill covers its inner half.
            p.setPen(QPen(edge, std::max(1.0, size / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(figure);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(figure);
        });
}

QPixmap snakeHead(int size)
{
    return cachedPicture(
        key(QStringLiteral("snake-head"), {size}), QSize(size, size), [&](QPainter& p, const QRectF& r) {
            // The gradient centre is shifted up and left, so the head looks lit from that side.
            QRadialGradient skin(r.center() - QPointF(r.width() * 0.15, r.height() * 0.15), r.width() * 0.7);
            skin.setColorAt(0, QColor(150, 235, 110));
            skin.setColorAt(1, QColor(40, 150, 50));
            p.setBrush(skin);
            p.setPen(QPen(QColor(20, 100, 30), 1));
            p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            const qreal eye = r.width() * 0.16;
            p.drawEllipse(QPointF(r.width() * 0.32, r.height() * 0.38), eye, eye);
            p.drawEllipse(QPointF(r.width() * 0.68, r.height() * 0.38), eye, eye);
            p.setBrush(Qt::black);
            // Pupils sit slightly right of and below each eye's centre.
            p.drawEllipse(QPointF(r.width() * 0.34, r.height() * 0.4), eye * 0.55, eye * 0.55);
            p.drawEllipse(QPointF(r.width() * 0.7, r.height() * 0.4), eye * 0.55, eye * 0.55);
            p.setPen(QPen(QColor(220, 40, 60), std::max(1.0, r.width() / 12)));
            // Qt arc angles are in sixteenths of a degree. The arc starts at 200 degrees and spans
            // 140, so it runs from just below left, through the bottom, to just below right.
            p.drawArc(QRectF(r.width() * 0.3, r.height() * 0.45, r.width() * 0.4, r.height() * 0.3), 200 * 16,
                      140 * 16);
        });
}

QPixmap snakeBoard(QSize size, int cell)
{
    return cachedPicture(key(QStringLiteral("snake-board"), {size.width(), size.height(), cell}), size,
                         [&](QPainter& p, const QRectF& r) {
                             p.setPen(Qt::NoPen);
                             // cell must be positive for these loops to end. Rows and columns
                             // continue while their start is inside r, so partial cells at the
                             // right and bottom edges are filled too.
                             for (int y = 0; y * cell < r.height(); ++y)
                                 for (int x = 0; x * cell < r.width(); ++x) {
                                     // (x + y) % 2 alternates the two greens in a checker pattern.
                                     p.setBrush((x + y) % 2 ? QColor(200, 238, 170) : QColor(186, 228, 156));
                                     p.drawRect(QRectF(x * cell, y * cell, cell, cell));
                                 }
                         });
}

QPixmap menuTile(const QString& glyph, QSize size, int pictureHeight, bool pressed)
{
    // The glyph is appended after the numbers, so tiles differing only in glyph get different
    // keys.
    const QString cacheKey =
        key(QStringLiteral("menu-tile"), {size.width(), size.height(), pictureHeight, pressed ? 1 : 0}) +
        glyph;
    return cachedPicture(cacheKey, size, [&](QPainter& p, const QRectF& r) {
        // Pressed tiles shrink to nine tenths and move 2 pixels down. For example, pictureHeight
        // 60 gives side 54 and top (60 - 54) / 2 + 2 = 5.
        const int side = pressed ? pictureHeight * 9 / 10 : pictureHeight;
        const QPixmap picture = emoji(glyph, side);
        const qreal top = (pictureHeight - side) / 2.0 + (pressed ? 2 : 0);
        p.drawPixmap(QPointF(r.center().x() - side / 2.0, top), picture);
    });
}

QPixmap emptyCell(int size)
{
    return cachedPicture(key(QStringLiteral("empty-cell"), {size}), QSize(size, size),
                         [&](QPainter& p, const QRectF& r) {
                             // A dashed warm outline on a pale fill marks a cell with nothing in
                             // it.
                             p.setPen(QPen(QColor(230, 170, 90), 1.2, Qt::DashLine));
                             p.setBrush(QColor(255, 250, 235));
                             p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
                         });
}

QLabel* gameLabel(QWidget* parent, const QString& name, const QRect& twips, int pixelSize, bool bold,
                  Theme theme)
{
    // The given rectangle is in twips and is converted through twipsRect; the text colour is the
    // theme palette's ink.
    return ui::textLabel(parent, name, ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()),
                         uiFont(pixelSize, bold), palette(theme).ink);
}

} // namespace kalvora::art
