#pragma once

// Helpers for reading generated papers back in tests.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::papers::test {

// The raw bytes of a file ("" when it cannot be read).
std::string fileBytes(const std::string& path);

// The lines of a text that must end in CR LF (every line, the last one included).
std::vector<std::string> crLfLines(const std::string& text);

// Characters (code points) of a UTF-8 text.
std::size_t chars(std::string_view text);

// The value of an arithmetic expression written with + - × ÷ and （ ） ［ ］ brackets, or nothing when a
// division is not exact or a step goes below zero.
std::optional<long long> evaluate(std::string_view expression);

// The numbers of a text, left to right.
std::vector<long long> numbersOf(std::string_view text);

// The text with every run of digits replaced by "#".
std::string shapeOf(std::string_view text);

} // namespace kalvora::papers::test
