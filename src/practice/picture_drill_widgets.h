#pragma once

#include "ui/art/art.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Small helpers the picture-drill windows share to place their picture and text labels.
namespace kalvora::practice {

// A transparent label that shows one picture, named by its designer name.
QLabel* pictureLabel(QWidget* parent, const QString& name, const QRect& place);

// A transparent text label in the interface font.
QLabel* textLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                  int pixelSize, const QColor& colour, Qt::Alignment alignment = Qt::AlignCenter);

} // namespace kalvora::practice
