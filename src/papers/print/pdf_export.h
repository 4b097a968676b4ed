#pragma once

#include "print_layout.h"

#include "papers/class_paper.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace kalvora::print {

// Runs a writer with an application object: the program's own, or one made on the offscreen
// platform for the duration when the command line has none.
bool withApplication(const std::function<bool()>& write);

// Writes the page that the preview shows for a paper as a PDF file with real text.
bool writePaperPdf(const PaperPrint& paper, const QString& path);

// The same for a paper text in the default paper font, usable without a display: when the program
// has no application object yet, one is made on the offscreen platform for the duration.
bool writePaperTextPdf(const std::string& paperText, const std::string& path);

// Papers for a class (with their key and, for a roster, the mark sheet) as one PDF, usable
// without a display like the writer above. Beside it, at path + ".kalvora-set", the set's answer
// boxes and answers, which marking the scanned papers reads.
bool writeClassDocumentPdf(const papers::ClassDocument& document, const std::string& path);

} // namespace kalvora::print
