#pragma once

#include <array>
#include <string_view>

namespace kalvora {

// How large the windows are drawn: chosen on the main menu, kept in the data folder for every
// child alike (it belongs to the screen, not to a child).
enum class WindowSize { Automatic, Standard, Large, ExtraLarge };

// The choices in the order the main menu shows them.
inline constexpr std::array<WindowSize, 4> kWindowSizes = {WindowSize::Automatic, WindowSize::Standard,
                                                           WindowSize::Large, WindowSize::ExtraLarge};

// The word for a size as the menu shows it and the settings file keeps it ("自动", "标准", "大", "特大").
std::string_view windowSizeWord(WindowSize size);
// The size a word names; anything else (an empty, damaged or unknown setting) is Automatic.
WindowSize windowSizeFromWord(std::string_view word);

// A width and height in logical pixels.
struct Extent {
    int width = 0;
    int height = 0;
};

// The steps the automatic size picks from.
inline constexpr std::array<double, 5> kAutomaticScales = {1.0, 1.25, 1.5, 1.75, 2.0};

// The largest step at which the largest window takes at most 90 % of the screen's free width and
// height; 1 when even that does not fit or the screen is unknown (an empty extent).
double automaticScale(Extent available, Extent largestWindow);

// The scale for a size: Automatic as above; the fixed sizes at 100 %, 150 % and 200 %, made
// smaller (in quarter steps, never below 100 %) where the largest window would not fit the screen.
double windowScale(WindowSize size, Extent available, Extent largestWindow);

// The setting as kept in the data folder; Automatic when it was never chosen or cannot be read.
WindowSize readWindowSize();
// Keeps the setting; false when it could not be written.
bool writeWindowSize(WindowSize size);

} // namespace kalvora
