#pragma once

#include "games/race.h"
#include "ui/art/art.h"

#include <QLabel>
#include <QPixmap>
#include <QPolygon>
#include <QSize>

// Pictures of the games: the race's machine body and screens, the snake's digit sets and head,
// the treasure box's empty cell.
namespace kalvora::art {

// The race window's outline: a screen on a stand, in pixels of the window.
QPolygon raceOutline();

// The race window's body inside its outline, in the colour family of one background button.
QPixmap raceBody(QSize size, Theme theme);

// One of the race screen's pictures: title, rules, the seven levels and the win.
QPixmap raceScreen(games::RaceScreen screen, QSize size);

// Digit d (0-9) of the snake's picture set 1-8, and the snake's head.
QPixmap snakeDigit(int set, int digit, int size);
QPixmap snakeHead(int size);
// The snake's board: a soft chequered lawn of 45 × 25 cells.
QPixmap snakeBoard(QSize size, int cell);

// A picture tile of the games menu: a big emoji centred in the tile's upper part (above its caption),
// drawn a little smaller and lower while pressed.
QPixmap menuTile(const QString& glyph, QSize size, int pictureHeight, bool pressed);

// A treasure-box cell that holds no prize yet.
QPixmap emptyCell(int size);

// A transparent label of a game window: its designer name, its place in twips, the interface font
// and the theme's ink.
QLabel* gameLabel(QWidget* parent, const QString& name, const QRect& twips, int pixelSize, bool bold,
                  Theme theme);

} // namespace kalvora::art
