#pragma once

#include "ui/marks.h"

#include <QColor>
#include <QString>

class QLabel;

// The marks of ui/marks.h as a window shows them: the tick green, the cross red, the rest of the
// text in the label's own ink.
namespace kalvora::ui {

QColor markColour(bool right);

// The text as rich text with every tick and cross in its colour ("5.2秒✗ 2.6秒✓").
QString markedHtml(const QString& text);

// Shows a marked text in a label: rich text when it holds a mark, plain otherwise.
void showMarked(QLabel* label, const QString& text);

} // namespace kalvora::ui
