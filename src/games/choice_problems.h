#pragma once

#include "core/random.h"

#include <array>
#include <string>

namespace kalvora::games {

// What a multiple-choice problem asks about.
enum class ChoiceContent {
    FourOperations = 1, // one step of + - × ÷
    Mixed = 2,          // a multi-step problem of the treasure box's kinds 1-24
    FindX = 3,          // a treasure-box problem with one of its numbers hidden as "x"
    Cuboid = 4,         // the surface area of a cuboid, or one of its edges (paper tool only)
};

inline constexpr int kChoiceOptions = 4;

// One problem with its four options, exactly one of which is placed as the right one.
struct ChoiceProblem {
    std::string text;
    long long answer = 0;
    int rightPlace = 1; // 1-4: the option that holds the answer (A-D)
    std::array<long long, kChoiceOptions> options{};
};

// Single-step problems: "a + b=", "s - b=", "a × b=", "p ÷ b=" below the range R.
ChoiceProblem XRZEiutiA(Random& random, int range);
// A treasure-box problem of kinds 1-24.
ChoiceProblem IUTi(Random& random, int range);
// A treasure-box problem of kinds 1-25 with one displayed number replaced by "x" and the result
// written after the "="; the answer is the hidden number.
ChoiceProblem IUTiX(Random& random, int range);
// A cuboid with a surface area below R: asks for the area, the length, the width or the height.
ChoiceProblem LIFHTIBCMMJIXRze(Random& random, int range);

// Places the answer among three wrong options of 1 … Int(R/2) at a uniformly drawn place. With
// `distinctFromAnswer` the wrong options are drawn again until none equals the answer; without it
// a wrong option may happen to equal the answer.
void placeOptions(ChoiceProblem& problem, Random& random, int range, bool distinctFromAnswer);

// A problem of the content, options included.
ChoiceProblem drawChoiceProblem(Random& random, ChoiceContent content, int range);

// The find-x form of a treasure-box problem text of the kind: which number (1-based, counted from
// the left) is hidden. Kinds outside 1-25 hide the fourth.
int hiddenNumberOf(int kind);

} // namespace kalvora::games
