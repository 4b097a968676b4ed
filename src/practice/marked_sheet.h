#pragma once

// What the pattern, maximum-fill and time-conversion drills share: a sheet of answer boxes marked
// at hand in, a choice of six ranges and a report appended to a saved-work folder.

#include "practice/standard_practice.h" // SaveOutcome

#include <array>
#include <string>
#include <string_view>

namespace kalvora::practice {

// The picture beside an answer: none yet, a pencil (to be answered), a tick or a cross.
enum class Mark { Hidden, Pencil, Tick, Cross };

// The six range choices of a sheet (designer name and range), smallest first.
inline constexpr std::array<RangeSpot, 6> kSheetRanges = {{{"Label37", 100},
                                                           {"Label36", 500},
                                                           {"Label35", 1000},
                                                           {"Label34", 2000},
                                                           {"Label33", 5000},
                                                           {"Label32", 10000}}};

// The points each right answer of a sheet is worth.
inline constexpr int kPointsPerAnswer = 5;

// Appends the report and one more line end to the file of that name in the saved-work folder,
// creating the folder when it is missing.
SaveOutcome saveReport(std::string_view folder, const std::string& fileName, const std::string& report);

} // namespace kalvora::practice
