#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvora::exam::test {

// Works out a problem text of the exam (digits, + - × ÷, full-width brackets) independently of
// the generator. No value when the text is malformed or a division is not exact.
std::optional<long long> evaluateText(std::string_view text);

// Replaces every "x" in the text by the number.
std::string substitute(std::string_view text, long long x);

// The text with every run of digits replaced by "N", to compare a problem's shape.
std::string shape(std::string_view text);

} // namespace kalvora::exam::test
