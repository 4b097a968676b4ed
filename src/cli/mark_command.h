#pragma once

// The "kalvora mark" command: scanned or photographed class pages marked against their set, the
// marks written to a folder and each paper's score on standard output.

#include "marking/mark_request.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::cli {

inline constexpr std::string_view kMarkUsage =
    "kalvora mark FILE... [--out DIR] [--set FILE]   (mark scanned class papers: PDF, PNG or JPEG)";

// Where the marks go when --out is not given: this folder beside the first file.
inline constexpr std::string_view kMarkFolder = "批改结果";

// The marking itself, which the program loads only for this command.
void setMarkRunner(marking::MarkRunner runner);

// Checks the words (2 with one line on err for no files, a missing file or an unknown word, and
// nothing written), then runs the marking.
int markCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::cli
