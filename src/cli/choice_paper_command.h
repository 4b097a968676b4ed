#pragma once

// The "kalvora choice-paper" command: writes a paper of 100 multiple-choice problems to standard
// output, as the paper tool's text box holds it.

#include "core/random.h"
#include "games/choice_problems.h"
#include "papers/class_paper.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::cli {

inline constexpr std::string_view kChoicePaperUsage =
    "kalvora choice-paper CONTENT [--range R] [--seed N] [--gbk] [--pdf PATH [--count N] [--names FILE "
    "[--marksheet-csv PATH]] [--large] [--problems N] [--class NAME]]   (CONTENT 1-4: four operations, mixed, "
    "find x, cuboid; R: 100, 1000 or 10000)";

// A choice paper for a class: each problem with its four options on a second line, and the key's
// answer as its letter and value.
papers::ClassPaper choiceClassPaper(Random& random, games::ChoiceContent content, int range, int problems);

// "kalvora choice-paper CONTENT [--range R] [--seed N] [--gbk]": CONTENT 1-4 (four operations,
// mixed, find x, cuboid), R 100, 1000 or 10000. With --pdf PATH the paper (or --count N papers, or
// one per roster name) goes to a PDF for a class with its key instead. Returns 0 done, 1 the PDF
// could not be written, 2 bad words or a bad roster (one line on err).
int choicePaperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::cli
