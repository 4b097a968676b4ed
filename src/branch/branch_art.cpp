/*
 * Paints a branch-practice diagram card into one picture, in layers: the card with its title and
 * optional rule, then the triangles, then the arrows, then a shape under each node chosen by its
 * BranchShape. Arrows and triangles name nodes by index into the nodes vector. Arrow ends are
 * clipped with outlineExit, which measures round shapes through branchCircle, the same square the
 * ring, goal and sign painters draw in. As a result, an arrow stops just short of the circle
 * actually on the card.
 */
#include "branch_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace kalvora::art {

namespace {

constexpr qreal kArrowGap = 3;
constexpr qreal kHeadLength = 10;
// Half the head's base: its corners lie this far either side of the shaft, so a head is 14 px
// across.
constexpr qreal kHeadWidth = 7;

// The shapes measured as circles by outlineExit; Number, Answer and Plain are measured as
// rectangles.
bool isRound(BranchShape shape)
{
    return shape == BranchShape::Ring || shape == BranchShape::Goal || shape == BranchShape::Sign;
}

// Where a line from the node's centre in the direction leaves the node's outline.
QPointF outlineExit(const BranchNode& node, QPointF direction)
{
    const QRectF outline =
        isRound(node.shape) ? branchCircle(node.rect) : QRectF(node.rect).adjusted(-2, -2, 2, 2);
    const QPointF centre = outline.center();
    qreal reach = 0;
    if (isRound(node.shape)) {
        // A circle's exit lies one radius out in any direction; direction must be a unit vector
        // for both cases to give pixel distances.
        reach = outline.width() / 2;
    } else {
        // The ray leaves through whichever edge pair it meets first: for a 64×35 outline and
        // direction (0.6, 0.8), across is 32/0.6 ≈ 53.3 and down is 17.5/0.8 ≈ 21.9, so it exits
        // through the bottom edge 21.9 px out. A near-zero component gives 1e9, so that axis never
        // wins.
        const qreal across =
            std::abs(direction.x()) > 1e-9 ? outline.width() / 2 / std::abs(direction.x()) : 1e9;
        const qreal down =
            std::abs(direction.y()) > 1e-9 ? outline.height() / 2 / std::abs(direction.y()) : 1e9;
        reach = std::min(across, down);
    }
    return centre + direction * (reach + kArrowGap);
}

void paintArrow(QPainter& p, const BranchNode& from, const BranchNode& to, const QColor& colour)
{
    const QPointF a = QRectF(from.rect).center();
    const QPointF b = QRectF(to.rect).center();
    const qreal length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Centres under 1 px apart give no usable direction, so no arrow is drawn; this also keeps the
    // division below away from zero.
    if (length < 1)
        return;
    const QPointF direction = (b - a) / length;
    const QPointF start = outlineExit(from, direction);
    // The reversed direction finds where the line enters the target node.
    const QPointF tip = outlineExit(to, -direction);
    const QPointF base = tip - direction * kHeadLength;
    const QPointF across(-direction.y(), direction.x());

    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    // The shaft stops at the head's base, and the filled head then covers its round cap.
    p.drawLine(start, base);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + across * kHeadWidth);
    head.lineTo(base - across * kHeadWidth);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

// The shadow is offset 4 right and 5 down; the paper is inset so that the shadow shows along the
// right and bottom edges.
void paintCard(QPainter& p, const QRectF& r, const Palette& colours)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 26));
    p.drawRoundedRect(r.adjusted(4, 5, -1, -1), 16, 16);
    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0, QColor(255, 255, 255, 245));
    paper.setColorAt(1, colours.top.lighter(104));
    p.setBrush(paper);
    p.setPen(QPen(colours.accent.lighter(140), 2.5));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -4, -4), 16, 16);
}

void paintBox(QPainter& p, const QRectF& r, const Palette& colours, bool answer)
{
    // A third of the height, capped at 10: a 31 px box gets 10, a 24 px box gets 8.
    const qreal radius = std::min(10.0, r.height() / 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(r.translated(2, 3), radius, radius);
    if (answer) {
        // A soft glow marks the boxes the child fills in.
        p.setBrush(QColor(255, 236, 120, 150));
        p.drawRoundedRect(r.adjusted(-4, -4, 4, 4), radius + 4, radius + 4);
        return;
    }
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(255, 250, 222));
    fill.setColorAt(1, QColor(255, 226, 160));
    p.setBrush(fill);
    p.setPen(QPen(colours.accent, 2));
    p.drawRoundedRect(r, radius, radius);
}

void paintRing(QPainter& p, const QRectF& circle, const Palette& colours)
{
    QRadialGradient glow(circle.center(), circle.width() / 2);
    glow.setColorAt(0, QColor(255, 255, 255));
    glow.setColorAt(0.7, colours.top);
    glow.setColorAt(1, colours.bottom);
    p.setBrush(glow);
    p.setPen(QPen(colours.accent, 4));
    p.drawEllipse(circle);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle.adjusted(5, 5, -5, -5));
}

void paintGoal(QPainter& p, const QRectF& circle, const Palette& colours)
{
    // Sun rays around the required number.
    p.setPen(QPen(QColor(255, 170, 40), 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = circle.center();
    const qreal inner = circle.width() / 2 + 3;
    const qreal outer = circle.width() / 2 + 9;
    // Twelve rays 30° apart, turned by 15°, each running from 3 to 9 px outside the circle.
    for (int ray = 0; ray < 12; ++ray) {
        const qreal angle = ray * M_PI / 6 + M_PI / 12;
        const QPointF unit(std::cos(angle), std::sin(angle));
        p.drawLine(centre + unit * inner, centre + unit * outer);
    }
    // The gradient's centre is shifted up and left by 15 % of the width, so the sun looks lit from
    // the top left.
    QRadialGradient sun(centre - QPointF(circle.width() * 0.15, circle.width() * 0.15), circle.width() * 0.7);
    sun.setColorAt(0, QColor(255, 252, 200));
    sun.setColorAt(1, QColor(255, 200, 60));
    p.setBrush(sun);
    p.setPen(QPen(QColor(230, 140, 20), 2.5));
    p.drawEllipse(circle);
    const QRectF caption(circle.left() - 20, circle.top() - 28, circle.width() + 40, 20);
    p.setFont(uiFont(14, true));
    p.setPen(colours.ink);
    p.drawText(caption, Qt::AlignCenter, QStringLiteral("等数"));
}

void paintSign(QPainter& p, const QRectF& r, const Palette& colours)
{
    p.setBrush(Qt::white);
    p.setPen(QPen(colours.accent, 2));
    // Drawn through branchCircle, like the outline outlineExit measures, so arrows stop at this
    // disc and not at the place's rectangle.
    p.drawEllipse(branchCircle(r.toRect()));
}

void paintTriangle(QPainter& p, const std::array<QPointF, 3>& corners, const Palette& colours)
{
    QPainterPath outline;
    outline.moveTo(corners[0]);
    outline.lineTo(corners[1]);
    outline.lineTo(corners[2]);
    outline.closeSubpath();
    QColor inside = colours.top;
    inside.setAlpha(140);
    p.setBrush(inside);
    p.setPen(QPen(colours.accent.lighter(115), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);
}

} // namespace

QRectF branchCircle(const QRect& place)
{
    const QRectF r(place);
    // A place at most 2 px wider than tall becomes a square on its longer side; a wider place gets
    // a square 8 px wider than itself, centred on it. A 22×22 sign stays 22 px; a 56×31 box gives
    // a 64 px square.
    const qreal side = r.width() <= r.height() + 2 ? std::max(r.width(), r.height()) : r.width() + 8;
    return QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QPixmap branchDiagram(const BranchDiagram& d)
{
    // Built only from the name and the size; title, rule, theme and nodes do not enter the key.
    const QString cacheKey =
        QStringLiteral("branch|%1|%2x%3").arg(d.name).arg(d.size.width()).arg(d.size.height());
    return cachedPicture(cacheKey, d.size, [&](QPainter& p, const QRectF& r) {
        const Palette colours = palette(d.theme);
        paintCard(p, r, colours);

        p.setFont(uiFont(17, true));
        p.setPen(colours.accent.darker(130));
        p.drawText(QRectF(18, 8, r.width() - 36, 26), Qt::AlignLeft | Qt::AlignVCenter, d.title);
        if (!d.rule.isEmpty()) {
            p.setFont(uiFont(13));
            p.setPen(colours.ink);
            p.drawText(QRectF(18, 8, r.width() - 36, 26), Qt::AlignRight | Qt::AlignVCenter, d.rule);
        }

        // Indices from triangles and arrows are used unchecked, so each must lie within nodes;
        // later layers paint over earlier ones.
        for (const auto& corners : d.triangles)
            paintTriangle(p,
                          {QRectF(d.nodes[static_cast<std::size_t>(corners[0])].rect).center(),
                           QRectF(d.nodes[static_cast<std::size_t>(corners[1])].rect).center(),
                           QRectF(d.nodes[static_cast<std::size_t>(corners[2])].rect).center()},
                          colours);
        const QColor arrowColour = colours.accent.darker(105);
        for (const auto& [from, to] : d.arrows)
            paintArrow(p, d.nodes[static_cast<std::size_t>(from)], d.nodes[static_cast<std::size_t>(to)],
                       arrowColour);

        for (const BranchNode& node : d.nodes) {
            switch (node.shape) {
            case BranchShape::Number:
            case BranchShape::Answer:
                paintBox(p, QRectF(node.rect), colours, node.shape == BranchShape::Answer);
                break;
            case BranchShape::Ring:
                paintRing(p, branchCircle(node.rect), colours);
                break;
            case BranchShape::Goal:
                paintGoal(p, branchCircle(node.rect), colours);
                break;
            case BranchShape::Sign:
                paintSign(p, QRectF(node.rect), colours);
                break;
            case BranchShape::Plain:
                break;
            }
        }
    });
}

} // namespace kalvora::art
