#pragma once

#include "practice/practice_problems.h"

#include <array>
#include <string>

namespace kalvora::practice {

// How the standard practice marks an answer; every drill of its problems marks the same way.

inline constexpr int kStars = 41;
inline constexpr long long kDrillPointsPerAnswer = 2;

// What a marked answer sounds like (only addition and subtraction in calculation mode cheer).
enum class Cheer { None, Win, Lose };

// The sound for a marked answer of that set and mode, with the window's sound switch.
Cheer cheerFor(bool right, OperationSet set, Mode mode, bool soundOn);

// The record line of an answer: the row's five slots as shown, the mark and CR LF (12+5=17√).
std::string recordLine(const Problem& problem, std::string_view typed, bool right);

// The star board: star k shows once the score reaches 20(k + 1) up to 20(k + 1) + 19; stars once
// shown stay until the board is cleared.
void lightStars(std::array<bool, kStars>& stars, long long score);
// Lights every star whose band the score has reached: the board of a run that ends at that score.
void lightEarnedStars(std::array<bool, kStars>& stars, long long score);

// The set a sign belongs to when only the problem is known (a saved line does not name the set).
OperationSet setOfSign(Sign sign);

} // namespace kalvora::practice
