#pragma once

#include "ui/art/art.h"

#include <QColor>
#include <QPixmap>
#include <QSize>

// Pictures of the standard practice: its signal lamps and the bars of its score chart.
namespace kalvora::art {

// A round glass lamp lit in the given colour.
QPixmap lamp(int size, const QColor& colour);

// One bar of a chart; a bar of no height is a thin base mark so that it can still be seen.
QPixmap bar(QSize size, Theme theme);

} // namespace kalvora::art
