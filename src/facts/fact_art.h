#pragma once

#include "facts/fact_map.h"

#include "ui/art/art.h"

#include <QPixmap>
#include <QPoint>

// The fact map's board: headings along the top and the left, one coloured cell per fact.
namespace kalvora::art {

// The cell size that fits a board of the operation into a square of `side` pixels.
int boardCellSize(facts::Operation operation, int side);
// The board picture, with the selected fact's cell outlined.
QPixmap factBoard(facts::Operation operation, const std::vector<facts::MapCell>& cells, int side,
                  std::optional<facts::Fact> selected);
// The fact under a point of the board picture, if any.
std::optional<facts::Fact> factUnder(facts::Operation operation, int side, QPoint point);
// A small square of a knowledge kind's colour, for the legend.
QPixmap knowledgeSwatch(facts::Knowledge knowledge, int size);

// The map as a report shows it: the addition triangle and the multiplication grid side by side,
// each with its name above and its counts of each kind below, painted in logical pixels (the
// boards at the painter's device resolution).
void paintFactMap(QPainter& painter, const QRectF& area, const facts::FactRecord& record);

} // namespace kalvora::art
