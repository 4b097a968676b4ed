#pragma once

#include "core/random.h"
#include "papers/class_paper.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::exam {

// How the command is called, naming every option.
inline constexpr std::string_view kExamPaperUsage =
    "kalvora exam-paper KIND [--range R] [--seed N] [--pdf PATH [--count N] [--names FILE [--marksheet-csv "
    "PATH]] [--large] [--problems N] [--class NAME]]";

// An exam paper of the kind for a class, each problem ending in "=" with its answer for the key;
// at least `problems` problems, taken from as many papers of the kind as that needs.
papers::ClassPaper examClassPaper(Random& random, int kind, int range, int problems);

// `kalvora exam-paper KIND [--range R] [--seed N]`: prints one exam paper, one line per problem
// as NUMBER<TAB>PROBLEM<TAB>ANSWER. With --pdf PATH the paper (or --count N papers, or one per
// name of a roster) goes to a PDF for a class instead, with its key. Returns 0, 1 when the PDF
// could not be written, or 2 with a one-line message for bad words or a bad roster.
int examPaperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::exam
