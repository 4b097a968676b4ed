#pragma once

#include "ui/art/art.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <utility>
#include <vector>

// Pictures of the branch practice: each panel's diagram card with its boxes, rings, triangles
// and the arrows that lead from the numbers of a calculation to its result.
namespace kalvora::art {

// What stands at a place of a diagram; the numbers and answer boxes themselves are widgets on top.
enum class BranchShape {
    Number, // a filled box behind a shown number
    Answer, // the shadow and halo behind an answer box
    Ring,   // a ring around the centre of a star
    Goal,   // a triangle's required number, a sun captioned 等数
    Sign,   // a small disc carrying an operator sign
    Plain,  // text on the card, nothing painted
};

struct BranchNode {
    QRect rect;
    BranchShape shape = BranchShape::Number;
};

struct BranchDiagram {
    QString name; // names the picture in the cache
    QSize size;
    Theme theme = Theme::Berry;
    QString title;
    QString rule; // a line on the title's row, to the right; may be empty
    std::vector<BranchNode> nodes;
    std::vector<std::pair<int, int>> arrows;   // node indices: from, to
    std::vector<std::array<int, 3>> triangles; // node indices of the three corners
};

QPixmap branchDiagram(const BranchDiagram& diagram);

// The square a ring or a sun takes around its widget's place.
QRectF branchCircle(const QRect& place);

} // namespace kalvora::art
