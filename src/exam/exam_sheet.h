#pragma once

#include "marked_paper.h"

#include <QLabel>
#include <QRect>
#include <span>
#include <vector>

// Pieces both exam windows use to lay out paper rows on a sheet.
namespace kalvora::exam {

// One cell of a paper row: its left edge and width inside the row, and how its text sits.
struct Cell {
    int left;
    int width;
    Qt::Alignment align = Qt::AlignCenter;
};

// Where row `row` of a sheet with `rows` rows per column and `columns` columns lies; the same
// division the sheet picture rules its lines by.
QRect rowRect(QSize sheet, int rows, int columns, int row);

// Creates one label per cell along a row, named "<prefix>_<row>_<cell>", in the paper font.
std::vector<QLabel*> rowLabels(QWidget* parent, const QRect& row, std::span<const Cell> cells,
                               const QString& prefix, int rowIndex);

// The row colours come in two inks: bright, as the exam room paints its rows, and readable,
// darkened to a contrast of at least 4.5 to 1 on white paper, for the child who reads the marked
// paper through in the review.
enum class Ink { Bright, Readable };

// The colour of a row's texts: black, green ((0, 255, 0) bright) or red ((255, 0, 0) bright).
QColor rowColour(RowColour colour, Ink ink = Ink::Bright);
// Sets a widget's text colour, touching it only when it changes.
void paintText(QWidget* widget, RowColour colour, Ink ink = Ink::Bright);

// The font of the paper rows.
QFont paperFont(int pixelSize);

} // namespace kalvora::exam
