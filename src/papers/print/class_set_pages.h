#pragma once

#include "print_layout.h"

#include <string>
#include <vector>

namespace kalvora::print {

// The pages of a class set: every paper from a new page with its number in the title line, then
// the answer key, each paper's answers from a new page in the same order.
void writeClassSetPages(PrintTarget& target, const std::vector<std::string>& paperTexts,
                        const std::vector<std::string>& answerTexts, std::string_view fontName,
                        double fontSize);

// The same as a command text.
std::string classSetPageCommands(const std::vector<std::string>& paperTexts,
                                 const std::vector<std::string>& answerTexts, std::string_view fontName,
                                 double fontSize, const MeasureText& measure);

// The key's lines for one paper's answers: numbered, five to a line when they are short, so that a
// hundred answers fit one page; long answers keep a line each.
std::vector<std::string> answerKeyLines(std::string_view answerText);

// The key's line for a paper whose answers are written into the paper itself.
inline constexpr std::string_view kAnswersInPaper = "答案已写在试卷中。";

} // namespace kalvora::print
