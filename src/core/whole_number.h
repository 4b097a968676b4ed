#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace kalvora {

// A word of decimal digits and nothing else (no sign, no blank) that fits the type; the command
// line reads its numbers with it.
template <typename Number> std::optional<Number> wholeNumber(std::string_view word)
{
    Number value{};
    if (word.empty() || word.front() < '0' || word.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

} // namespace kalvora
