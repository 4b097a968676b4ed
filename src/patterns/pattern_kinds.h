#pragma once

// The ten number-pattern kinds: a short sequence with two gaps to fill. One generator serves the
// pattern paper and the pattern drill.

#include "core/random.h"

#include <string>
#include <vector>

namespace kalvora::patterns {

inline constexpr int kPatternKinds = 10;

struct PatternSequence {
    std::vector<long long> items; // every item in order, the gaps holding their answers
    int firstGap = 0;             // index of the first gap in items
    int secondGap = 0;            // index of the second gap
    long long firstAnswer() const { return items[static_cast<std::size_t>(firstGap)]; }
    long long secondAnswer() const { return items[static_cast<std::size_t>(secondGap)]; }
};

// Where the falling sequence (kind 9) may start: the paper lets its first number reach the range
// itself, the drill keeps it below the range. The draws are the same either way.
enum class FallingStart { UpToRange, BelowRange };

// Draws a sequence of kind 1..10 within the range R; the numbers are drawn again, all together,
// until the kind's condition holds.
PatternSequence drawPattern(int kind, int range, Random& random,
                            FallingStart fallingStart = FallingStart::UpToRange);

// The sequence of kind 1..10 for given numbers, without any check (a, b, c, d as the kind uses
// them; kind 1 reads its x from a, kind 9 its step from c).
PatternSequence patternOf(int kind, long long a, long long b, long long c, long long d);

// The items joined by "、", each gap written as `gap` or, when `answers`, as "( " answer " )".
std::string patternText(const PatternSequence& sequence, bool answers, const std::string& gap = "(    )");

} // namespace kalvora::patterns
