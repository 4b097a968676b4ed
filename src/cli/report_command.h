#pragma once

// The "kalvora report" command: a child's practice report of the last week or month, as text on
// standard output or as a PDF with its chart, its bars of the days and the fact map.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::cli {

inline constexpr std::string_view kReportUsage =
    "kalvora report --week|--month [--pdf PATH] [--profile NAME]   (the practice report of the last 7 or "
    "30 days)";

// Returns 0 done, 1 the PDF could not be written, 2 bad words or an unknown profile (one line on
// err). Without --profile the report is of the only child, or of the data folder itself while no
// child has a profile; with several children one must be named.
int reportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::cli
