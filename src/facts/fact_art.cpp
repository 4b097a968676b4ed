#include "fact_art.h"

#include "core/texts.h"

namespace kalvora::art {

namespace {

QColor colourOf(facts::Knowledge knowledge)
{
    const facts::Colour c = facts::knowledgeColour(knowledge);
    return {c.red, c.green, c.blue};
}

// What a cell shows: the whole problem where it fits (the 9×9 grid), else the number the row and
// column make (the sum, or the number taken from).
QString cellText(const facts::Fact& fact, bool roomy)
{
    if (roomy)
        return QString::fromStdString(facts::problemText(fact));
    return QString::number(fact.operation == facts::Operation::Add ? facts::answerOf(fact)
                                                                   : facts::leftOf(fact));
}

void roundedCell(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge, qreal edgeWidth)
{
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(fill);
    const qreal radius = r.width() / 6;
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

} // namespace

int boardCellSize(facts::Operation operation, int side)
{
    return side / (facts::boardSide(operation) + 1);
}

QPixmap factBoard(facts::Operation operation, const std::vector<facts::MapCell>& cells, int side,
                  std::optional<facts::Fact> selected)
{
    QString key = QStringLiteral("factBoard|%1|%2|").arg(static_cast<int>(operation)).arg(side);
    for (const facts::MapCell& cell : cells)
        key += QChar(u'0' + static_cast<int>(cell.knowledge));
    if (selected)
        key += QStringLiteral("|%1").arg(facts::index(*selected));
    const int cell = boardCellSize(operation, side);
    const bool roomy = facts::boardSide(operation) <= 9;
    const Palette colours = palette(Theme::Lilac);
    return cachedPicture(key, QSize(side, side), [&](QPainter& p, const QRectF&) {
        p.setFont(uiFont(std::max(8, cell * 2 / 5), true));
        for (int k = 1; k <= facts::boardSide(operation); ++k) {
            const QRectF top(k * cell, 0, cell, cell), left(0, k * cell, cell, cell);
            roundedCell(p, top, colours.accent.lighter(150), colours.accent, 1);
            roundedCell(p, left, colours.accent.lighter(150), colours.accent, 1);
            p.setPen(colours.ink);
            p.drawText(top, Qt::AlignCenter, QString::number(k));
            p.drawText(left, Qt::AlignCenter, QString::number(k));
        }
        p.setFont(uiFont(std::max(7, roomy ? cell / 4 : cell * 2 / 5)));
        for (const facts::MapCell& c : cells) {
            const QRectF r((c.column + 1) * cell, (c.row + 1) * cell, cell, cell);
            const bool chosen = selected && *selected == c.fact;
            const QColor fill = colourOf(c.knowledge);
            roundedCell(p, r, fill, chosen ? colours.ink : fill.darker(125), chosen ? 3 : 1);
            p.setPen(c.knowledge == facts::Knowledge::Never ? QColor(120, 124, 136) : QColor(40, 40, 48));
            p.drawText(r, Qt::AlignCenter, cellText(c.fact, roomy));
        }
    });
}

std::optional<facts::Fact> factUnder(facts::Operation operation, int side, QPoint point)
{
    const int cell = boardCellSize(operation, side);
    if (cell <= 0 || point.x() < cell || point.y() < cell)
        return std::nullopt;
    return facts::factAt(operation, point.y() / cell - 1, point.x() / cell - 1);
}

QPixmap knowledgeSwatch(facts::Knowledge knowledge, int size)
{
    return cachedPicture(QStringLiteral("knowledgeSwatch|%1|%2").arg(static_cast<int>(knowledge)).arg(size),
                         QSize(size, size), [&](QPainter& p, const QRectF& r) {
                             roundedCell(p, r, colourOf(knowledge), colourOf(knowledge).darker(125), 1);
                         });
}

} // namespace kalvora::art
