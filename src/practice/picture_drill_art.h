#pragma once

#include "ui/art/art.h"

#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures of the picture drills for the youngest children: big number cards and empty places.
namespace kalvora::art {

// A bright card with one big digit or sign on it, easy to read from across the room.
QPixmap numberCard(const QString& text, QSize size, Theme theme);

// An empty answer place: a dashed outline that waits for a digit.
QPixmap emptyCard(QSize size, Theme theme);

} // namespace kalvora::art
