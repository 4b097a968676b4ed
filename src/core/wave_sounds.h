#pragma once

#include <string>

namespace kalvora {

// The program's built-in sounds, synthesised as 16-bit mono PCM WAV files (22050 Hz).
enum class BuiltInSound { Click, Win, Lose };

// The complete bytes of the WAV file of a built-in sound; the same bytes every time.
const std::string& builtInWave(BuiltInSound sound);

} // namespace kalvora
