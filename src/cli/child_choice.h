#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora::cli {

// Chooses the child a command works on: the profile named, else the only child, else the data
// folder itself while no child has a profile. False (with one line on err, after `command`) for an
// unknown name or when several children leave the choice open.
bool chooseChild(const std::optional<std::string>& name, std::string_view command, std::ostream& err);

} // namespace kalvora::cli
