#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvora {

// A typed text as every window reads it: the full-width digits a Chinese input method types
// ("３７") become the digits 0-9, and blanks around the text (also the full-width blank) are
// dropped. Blanks inside the text and every other character stay, so "3 7" is still not a number.
std::string typedText(std::string_view typed);

// The one reading of a typed answer, after typedText. Empty means 0; leading zeros do not count;
// any length is accepted. Returns no value when the text is not all digits or is too large to be
// any answer, so that such a text never equals a correct answer and never overflows.
std::optional<long long> parseAnswer(std::string_view typed);

// True when the typed text is the given number.
bool answerEquals(std::string_view typed, long long expected);

// True when the typed text, read by typedText, is exactly the expected text: for the answers that
// are compared as text, where "07" is not 7.
bool typedTextIs(std::string_view typed, std::string_view expected);

} // namespace kalvora
