#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::exam {

// How the command is called, naming every option.
inline constexpr std::string_view kExamPaperUsage = "kalvora exam-paper KIND [--range R] [--seed N]";

// `kalvora exam-paper KIND [--range R] [--seed N]`: prints one exam paper, one line per problem
// as NUMBER<TAB>PROBLEM<TAB>ANSWER. Returns 0, or 2 with a one-line message for bad words.
int examPaperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::exam
