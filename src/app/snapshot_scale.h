#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace kalvora {

// The sizes the gallery can be drawn at, as a multiple of the standard size.
inline constexpr std::pair<double, double> kSnapshotScales = {1.0, 3.0};

// The scale that the word after --scale names ("1.5", "2"); nullopt for anything else.
inline std::optional<double> snapshotScale(std::string_view word)
{
    double scale = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), scale);
    if (error != std::errc() || end != word.data() + word.size() || !(scale >= kSnapshotScales.first) ||
        !(scale <= kSnapshotScales.second))
        return std::nullopt;
    return scale;
}

} // namespace kalvora
