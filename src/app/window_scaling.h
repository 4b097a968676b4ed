#pragma once

#include "core/window_size.h"

#include <functional>

namespace kalvora {

// The size of the largest window of the window table in logical pixels at 100 % (the widest is
// 800 wide, the daily-practice menu 611 high); the automatic size makes this one fit the screen (a
// test holds it to the table). The print preview is left out: it takes a share of the screen.
inline constexpr Extent kLargestWindow{800, 611};

// Before the application is made: sets Qt's scale factor (QT_SCALE_FACTOR) for the size kept in
// the data folder, so every window, text and picture is drawn at that size. The automatic size
// and the fixed sizes that may not fit need the screen's free area: a short-lived application
// object reads it first. A scale factor that the user set in the environment wins.
void applyWindowSize(int argc, char** argv);

// The scale this run draws at (1 when none was set).
double appliedWindowScale();

// Starts the program again into the main menu, so that a newly chosen size takes effect: the
// other windows close first (through their own closing steps; when one stays open, nothing
// restarts and the size takes effect at the next start), then the program replaces itself with a
// fresh start for the same child. Tests put their own restart in its place.
void restartAtNewSize();
void setRestarter(std::function<void()> restart);

} // namespace kalvora
