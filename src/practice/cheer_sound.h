#pragma once

#include "practice/marking.h"

namespace kalvora::practice {

// Plays the sound of a marked answer ("win.wav" or "lose.wav"; nothing for Cheer::None).
void playCheer(Cheer cheer);

} // namespace kalvora::practice
