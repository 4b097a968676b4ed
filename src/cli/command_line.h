#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::cli {

// A command of the kalvora program that runs without a display: the words after its name in,
// the exit status out (0 done, 2 bad words).
using Command = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs the command named by the first word (or --help, -h, --version); no value means "start the
// windows" (no words, or --snapshot, which the window program handles). Any other word exits 2.
// Papers are written as PDF by the writer handed to papers::setClassDocumentPdfWriter.
std::optional<int> runCommandLine(const std::vector<std::string>& words, std::ostream& out,
                                  std::ostream& err);

} // namespace kalvora::cli
