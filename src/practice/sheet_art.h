#pragma once

#include "ui/art/art.h"

#include <QPixmap>
#include <QSize>

// Pictures of the continuous-operations and blackboard drills.
namespace kalvora::art {

// A fat arrow pointing right, from one step of a chain to the next.
QPixmap chainArrow(QSize size, Theme theme);

// A green school blackboard in a wooden frame with a chalk tray, and a chalk line across it at
// the given height (the line under a vertical sum).
QPixmap blackboard(QSize size, int lineY, int lineLeft, int lineRight);

// A problem-number marker: its number on a chalk-white chip while unanswered, a tick or a cross
// once answered.
enum class MarkerLook { Unanswered, Right, Wrong };
QPixmap problemMarker(int number, MarkerLook look, int size);

} // namespace kalvora::art
