#pragma once

#include <optional>
#include <string_view>

namespace kalvora {

// The one reading of a typed answer. Empty means 0; leading zeros do not count; any length is
// accepted. Returns no value when the text is not all digits or is too large to be any answer,
// so that such a text never equals a correct answer and never overflows.
std::optional<long long> parseAnswer(std::string_view typed);

// True when the typed text is the given number.
bool answerEquals(std::string_view typed, long long expected);

} // namespace kalvora
