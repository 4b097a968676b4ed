#pragma once

#include "core/random.h"

#include <string>

namespace kalvora::games {

// The 25 kinds of multi-step problems of the treasure box, also drawn by the multiple-choice
// windows. Kinds 23 and 25 write the same pattern, so that pattern comes twice as often.
inline constexpr int kTreasureKinds = 25;
// The smallest range every kind can be drawn in; smaller ranges are raised to it.
inline constexpr int kSmallestTreasureRange = 20;

// One drawn problem: its text as shown (plain decimal numbers, no blanks, full-width brackets,
// ending in "=") and its whole-number answer.
struct TreasureProblem {
    int kind = 1;
    std::string text;
    long long answer = 0;
};

// A problem of the given kind (1-25) with its numbers below the range R (100, 1000 or 10000):
// every number of the kind is drawn again, together, until all of the kind's conditions hold.
// A kind outside 1-25 is taken as kind 1.
TreasureProblem drawTreasureKind(Random& random, int kind, int range);

// A problem of a uniformly drawn kind 1-25.
TreasureProblem drawTreasureProblem(Random& random, int range);

} // namespace kalvora::games
