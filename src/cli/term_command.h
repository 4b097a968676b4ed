#pragma once

// The "kalvora term" command: shows or sets a child's school year and term, and what every window
// starts with for it.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::cli {

inline constexpr std::string_view kTermUsage =
    "kalvora term [--profile NAME] [--set TERM]   (a child's school year and term, 一上 … 六下 or "
    "一年级上册 …; --set none clears it)";

// Returns 0 done, 1 the setting could not be written, 2 bad words, a bad term or an unknown
// profile (one line on err). The child is chosen as the report command chooses it.
int termCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::cli
