#pragma once

#include "ui/art/art.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QLabel;
class QLineEdit;
class QWidget;

// Pictures of the standard practice: its signal lamps and the bars of its score chart; the look of
// its labels and answer box, shared with the mistake book.
namespace kalvora::art {

// A round glass lamp lit in the given colour.
QPixmap lamp(int size, const QColor& colour);

// One bar of a chart; a bar of no height is a thin base mark so that it can still be seen.
QPixmap bar(QSize size, Theme theme);

// A text label of a practice window in the theme's ink, placed in pixels.
QLabel* practiceLabel(QWidget* parent, const char* name, QRect where, int pixelSize, bool bold, Theme theme);

// The colour of a right or a wrong answer's mark and note, dark enough to read on light panels.
QColor answerInk(bool right);

// The big answer box of a practice row in the theme's colours; after a marked answer its frame
// takes that answer's colour.
enum class AnswerFrame { Plain, Right, Wrong };
void styleAnswerBox(QLineEdit* box, Theme theme, AnswerFrame frame = AnswerFrame::Plain);

} // namespace kalvora::art
