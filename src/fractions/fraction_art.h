#pragma once

#include "fractions/fraction_comparison.h"
#include "ui/art/art.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures of the fraction practices: fractions written the way a child writes them in an
// exercise book (numerator over a bar over denominator) and the marks of the progress grid.
namespace kalvora::art {

struct StackedFractionLook {
    QString whole; // empty when there is no whole part
    QString numerator;
    QString denominator;
    QSize size;
    int wholeWidth = 0; // the strip on the left that holds the whole part; the fraction stands right of it
    int pixelSize = 24;
    QColor ink;
};

// A stacked fraction: the whole part (if any) in its strip, then numerator, bar and denominator
// centred on each other; the bar stands across the middle of the picture.
QPixmap stackedFraction(const StackedFractionLook& look);

// The same for a fraction of the practices, the whole part shown only when above 0.
QPixmap stackedFraction(const fractions::Fraction& fraction, QSize size, int wholeWidth, int pixelSize,
                        const QColor& ink);

// The bar between two answer boxes.
QPixmap fractionBar(QSize size, const QColor& ink);

// One cell of the progress grid: an empty box, or the box with a tick or a cross.
QPixmap progressCell(int size, fractions::CellMark mark);

} // namespace kalvora::art
