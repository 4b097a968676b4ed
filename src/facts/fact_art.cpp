/*
 * Paints the fact-map boards as Qt pictures and turns clicks on them back into facts. paintBoard
 * draws the numbers 1 to boardSide along the top and left edges, then one rounded cell per
 * MapCell, shifted by one cell so the headings take row and column zero. factBoard caches that
 * painting as a pixmap keyed by the operation, the size, every cell's knowledge and the selection,
 * and factUnder undoes the same geometry through boardCellSize. paintFactMap paints the addition
 * and multiplication boards straight onto a painter for print, each with its name above and its
 * counts of each kind below.
 */
#include "fact_art.h"

#include "core/texts.h"

#include <QPaintDevice>
#include <array>
#include <cmath>

namespace kalvora::art {

namespace {

// Converts the facts layer's plain RGB triple to a QColor, so knowledge cells, swatches and legend
// squares all get the same fill for a kind.
QColor colourOf(facts::Knowledge knowledge)
{
    const facts::Colour c = facts::knowledgeColour(knowledge);
    return {c.red, c.green, c.blue};
}

// What a cell shows: the whole problem where it fits (the 9×9 grid), else the number the row and
// column make (the sum, or the number taken from).
QString cellText(const facts::Fact& fact, bool roomy)
{
    // Only boards of side 9 or less (the grids) are roomy. A triangle cell shows one short number:
    // the sum for addition (3+5 shows 8), and otherwise leftOf.
    if (roomy)
        return QString::fromStdString(facts::problemText(fact));
    return QString::number(fact.operation == facts::Operation::Add ? facts::answerOf(fact)
                                                                   : facts::leftOf(fact));
}

// Insets the rectangle by one pixel on each side so neighbouring cells' edges do not touch; the
// corner radius is a sixth of the width, e.g. 6 pixels for a 36-pixel cell. The pen set here stays
// on the painter, so callers set it again before drawing text.
void roundedCell(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge, qreal edgeWidth)
{
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(fill);
    const qreal radius = r.width() / 6;
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

// A board of the fact map with its row and column numbers, `cell` pixels to a cell, at the
// painter's origin; the chosen fact, if any, outlined.
void paintBoard(QPainter& p, facts::Operation operation, const std::vector<facts::MapCell>& cells, int cell,
                std::optional<facts::Fact> selected)
{
    const bool roomy = facts::boardSide(operation) <= 9;
    const Palette colours = palette(Theme::Lilac);
    // The heading font is two fifths of a cell, at least 8 pixels: a 40-pixel cell gets 16.
    p.setFont(uiFont(std::max(8, cell * 2 / 5), true));
    for (int k = 1; k <= facts::boardSide(operation); ++k) {
        // Headings sit at k*cell along the top and the left, so the corner square at the origin
        // stays empty.
        const QRectF top(k * cell, 0, cell, cell), left(0, k * cell, cell, cell);
        roundedCell(p, top, colours.accent.lighter(150), colours.accent, 1);
        roundedCell(p, left, colours.accent.lighter(150), colours.accent, 1);
        p.setPen(colours.ink);
        p.drawText(top, Qt::AlignCenter, QString::number(k));
        p.drawText(left, Qt::AlignCenter, QString::number(k));
    }
    // Roomy cells hold the whole problem, so their font is a quarter of a cell (a 60-pixel cell
    // gets 15); triangle cells use two fifths. Neither goes below 7.
    p.setFont(uiFont(std::max(7, roomy ? cell / 4 : cell * 2 / 5)));
    for (const facts::MapCell& c : cells) {
        // The +1 steps past the heading row and column that sit at index zero.
        const QRectF r((c.column + 1) * cell, (c.row + 1) * cell, cell, cell);
        const bool chosen = selected && *selected == c.fact;
        const QColor fill = colourOf(c.knowledge);
        roundedCell(p, r, fill, chosen ? colours.ink : fill.darker(125), chosen ? 3 : 1);
        // Never cells get their text in a lighter grey than the other kinds.
        p.setPen(c.knowledge == facts::Knowledge::Never ? QColor(120, 124, 136) : QColor(40, 40, 48));
        p.drawText(r, Qt::AlignCenter, cellText(c.fact, roomy));
    }
}

} // namespace

// Splits the side into boardSide+1 cells, one extra for the headings: 400 pixels give 20-pixel
// cells on the triangle (19+1) and 40-pixel cells on the grid (9+1). The integer remainder is left
// blank at the right and bottom.
int boardCellSize(facts::Operation operation, int side)
{
    return side / (facts::boardSide(operation) + 1);
}

QPixmap factBoard(facts::Operation operation, const std::vector<facts::MapCell>& cells, int side,
                  std::optional<facts::Fact> selected)
{
    // Every cell's knowledge adds one digit, in the order mapCells gives, so a change in any
    // single cell gives a new key and a freshly painted picture. The selected fact's index is
    // added only when there is one.
    QString key = QStringLiteral("factBoard|%1|%2|").arg(static_cast<int>(operation)).arg(side);
    for (const facts::MapCell& cell : cells)
        key += QChar(u'0' + static_cast<int>(cell.knowledge));
    if (selected)
        key += QStringLiteral("|%1").arg(facts::index(*selected));
    return cachedPicture(key, QSize(side, side), [&](QPainter& p, const QRectF&) {
        paintBoard(p, operation, cells, boardCellSize(operation, side), selected);
    });
}

std::optional<facts::Fact> factUnder(facts::Operation operation, int side, QPoint point)
{
    const int cell = boardCellSize(operation, side);
    // Points in the heading row or column give no fact. So does a side too small to give a cell at
    // least one pixel wide, which also keeps the division below from dividing by zero.
    if (cell <= 0 || point.x() < cell || point.y() < cell)
        return std::nullopt;
    // Example: side 400 on the grid gives 40-pixel cells, so the point (125, 90) gives row 90/40-1
    // = 1 and column 125/40-1 = 2. factAt decides whether that cell holds a fact.
    return facts::factAt(operation, point.y() / cell - 1, point.x() / cell - 1);
}

QPixmap knowledgeSwatch(facts::Knowledge knowledge, int size)
{
    // Cached by both the kind and the size, so swatches of different sizes do not replace each
    // other.
    return cachedPicture(QStringLiteral("knowledgeSwatch|%1|%2").arg(static_cast<int>(knowledge)).arg(size),
                         QSize(size, size), [&](QPainter& p, const QRectF& r) {
                             roundedCell(p, r, colourOf(knowledge), colourOf(knowledge).darker(125), 1);
                         });
}

void paintFactMap(QPainter& painter, const QRectF& area, const facts::FactRecord& record)
{
    // Only the addition and multiplication boards are printed.
    constexpr std::array<facts::Operation, 2> kBoards = {facts::Operation::Add, facts::Operation::Multiply};
    constexpr double kNameHeight = 30;
    constexpr double kCountsHeight = 34;
    const Palette colours = palette(Theme::Lilac);
    const double half = area.width() / static_cast<double>(kBoards.size());
    // Each board gets half the width. Its side is the smaller of that half less a 20-pixel margin
    // and the height left after the name band, the counts band and an 8-pixel gap. Example: an
    // 800×400 area gives half 400 and side min(380, 328) = 328.
    const double side = std::min(half - 20, area.height() - kNameHeight - kCountsHeight - 8);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t b = 0; b < kBoards.size(); ++b) {
        const facts::Operation operation = kBoards[b];
        const double left = area.left() + half * static_cast<double>(b);
        painter.setPen(colours.ink);
        painter.setFont(uiFont(18, true));
        painter.drawText(QRectF(left, area.top(), half, kNameHeight), Qt::AlignCenter,
                         QString::fromStdString(facts::boardName(operation)));
        // Painted as shapes and text, not as the window's cached picture, so it is sharp on paper.
        const QRectF boardRect(left + (half - side) / 2, area.top() + kNameHeight, side, side);
        // The translate lets paintBoard draw from its own origin; restoring before the counts
        // keeps their coordinates in area space.
        painter.save();
        painter.translate(boardRect.topLeft());
        paintBoard(painter, operation, facts::mapCells(record, operation),
                   boardCellSize(operation, static_cast<int>(side)), std::nullopt);
        painter.restore();

        // The counts under the board: a swatch of each kind's colour, its name and how many.
        const std::array<int, 4> counts = facts::knowledgeCounts(record, operation);
        // The four kinds share the board's half of the width equally, in the order of
        // kKnowledgeKinds, which is also the order of counts.
        const double slot = half / static_cast<double>(facts::kKnowledgeKinds.size());
        const double y = boardRect.bottom() + 8;
        painter.setFont(uiFont(14));
        for (std::size_t k = 0; k < facts::kKnowledgeKinds.size(); ++k) {
            const double x = left + slot * static_cast<double>(k) + 4;
            const QColor colour = colourOf(facts::kKnowledgeKinds[k]);
            // A 16-pixel swatch placed 5 pixels down sits centred on the 26-pixel text row; the
            // text starts 20 pixels to its right.
            roundedCell(painter, QRectF(x, y + 5, 16, 16), colour, colour.darker(125), 1);
            painter.setPen(colours.ink);
            painter.drawText(QRectF(x + 20, y, slot - 24, 26), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(facts::knowledgeName(facts::kKnowledgeKinds[k]) + " " +
                                                    decimal(counts[k])));
        }
    }
    // Pairs with the save before the loop, so the caller gets back its pen, font and render hints.
    painter.restore();
}

} // namespace kalvora::art
