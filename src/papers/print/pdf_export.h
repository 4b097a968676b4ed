#pragma once

#include "print_layout.h"

#include <QString>
#include <string>
#include <vector>

namespace kalvora::print {

// The paper text box's font when the generator window opens; papers printed without the window
// use it.
inline constexpr std::string_view kDefaultPaperFont = "宋体";
inline constexpr double kDefaultPaperSize = 9;

// Writes the page that the preview shows for a paper as a PDF file with real text.
bool writePaperPdf(const PaperPrint& paper, const QString& path);

// The same for a paper text in the default paper font, usable without a display: when the program
// has no application object yet, one is made on the offscreen platform for the duration.
bool writePaperTextPdf(const std::string& paperText, const std::string& path);

// A class set (papers and their answers, in order) as one PDF in the default paper font, usable
// without a display like the writer above.
bool writeClassSetPdf(const std::vector<std::string>& paperTexts, const std::vector<std::string>& answerTexts,
                      const std::string& path);

} // namespace kalvora::print
