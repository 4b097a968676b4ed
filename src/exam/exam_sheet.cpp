/*
 * Lays out exam paper rows on a sheet. rowRect splits the sheet into columns of equal-height rows.
 * rowLabels places one label per cell inside such a rect. rowColour and paintText colour the row
 * texts in bright or readable ink, and all row text uses the font from paperFont.
 */
#include "exam_sheet.h"

#include "ui/art/art.h"

namespace kalvora::exam {

QRect rowRect(QSize sheet, int rows, int columns, int row)
{
    // The sheet keeps 6 pixels free above and below its rows (as its picture does).
    const double height = (sheet.height() - 12) / static_cast<double>(rows);
    // Rows fill each column top to bottom before the next begins: with 10 rows per column, row 13
    // lands in column 1 as its fourth row.
    const int column = row / rows;
    const int width = sheet.width() / columns;
    // Each top is truncated from the fractional row height, so rounding does not build up down a
    // column.
    const int top = 6 + static_cast<int>((row % rows) * height);
    return {column * width, top, width, static_cast<int>(height)};
}

std::vector<QLabel*> rowLabels(QWidget* parent, const QRect& row, std::span<const Cell> cells,
                               const QString& prefix, int rowIndex)
{
    std::vector<QLabel*> labels;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("%1_%2_%3").arg(prefix).arg(rowIndex).arg(i));
        label->setGeometry(row.left() + cells[i].left, row.top(), cells[i].width, row.height());
        label->setAlignment(cells[i].align | Qt::AlignVCenter);
        label->setFont(paperFont(18));
        // Mouse clicks pass through the labels to whatever lies beneath them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels.push_back(label);
    }
    return labels;
}

QColor rowColour(RowColour colour, Ink ink)
{
    const bool readable = ink == Ink::Readable;
    switch (colour) {
    case RowColour::Green:
        return readable ? QColor(21, 128, 61) : QColor(0, 255, 0);
    case RowColour::Red:
        return readable ? QColor(198, 40, 40) : QColor(255, 0, 0);
    case RowColour::Black:
        break;
    }
    // Black ends here in both inks, as does any value outside the switch.
    return {0, 0, 0};
}

void paintText(QWidget* widget, RowColour colour, Ink ink)
{
    const QColor wanted = rowColour(colour, ink);
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == wanted && palette.color(QPalette::Text) == wanted)
        return;
    palette.setColor(QPalette::WindowText, wanted);
    palette.setColor(QPalette::Text, wanted);
    widget->setPalette(palette);
}

QFont paperFont(int pixelSize)
{
    return art::uiFont(pixelSize, true);
}

} // namespace kalvora::exam
