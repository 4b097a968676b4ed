#include "command_line.h"

#include "exam/exam_paper_command.h"
#include "papers/paper_command.h"
#include "papers/print/pdf_export.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>
#include <utility>

namespace kalvora::cli {

namespace {

struct Entry {
    std::string_view name;
    Command run;
};

// Every command of the command line, by name.
constexpr std::array<Entry, 2> kCommands = {{
    {"exam-paper", exam::examPaperCommand},
    {"paper", papers::paperCommand},
}};

} // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& words, std::ostream& out, std::ostream& err)
{
    if (words.empty() || words.front().starts_with("-"))
        return std::nullopt;
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [&](const Entry& e) { return e.name == words.front(); });
    // Papers are written as PDF files by the print engine.
    papers::setPaperPdfWriter(&print::writePaperTextPdf);
    papers::setClassSetPdfWriter(&print::writeClassSetPdf);
    if (it == kCommands.end()) {
        err << "kalvora: unknown command \"" << words.front() << "\"\n";
        return 2;
    }
    return it->run(std::vector<std::string>(words.begin() + 1, words.end()), out, err);
}

} // namespace kalvora::cli
