/*
 * Turns a class set's paper and answer texts into printed pages. Each paper's text is split by
 * paperPrintLines and written under its numbered title. Then each paper's answers are packed by
 * answerKeyLines and written under the numbered answer title. writeClassSetPages drives any
 * PrintTarget through writePaperPages, and classSetPageCommands runs the same steps on a
 * TextTarget to return the command text.
 */
#include "class_set_pages.h"

#include "papers/class_set.h"

#include <algorithm>

namespace kalvora::print {

namespace {
constexpr std::size_t kAnswersPerLine = 5;
constexpr std::size_t kShortAnswer = 10; // bytes
constexpr std::size_t kCellWidth = 18;   // characters, numbers and blanks only
} // namespace

// If every answer is at most 10 bytes, five go on a line, otherwise one. For example, 12 short
// answers give lines holding (1)–(5), (6)–(10) and (11)–(12). No answers give no lines at all.
std::vector<std::string> answerKeyLines(std::string_view answerText)
{
    const std::vector<std::string> answers = paperPrintLines(answerText);
    const bool allShort = std::all_of(answers.begin(), answers.end(), [](const std::string& answer) {
        return answer.size() <= kShortAnswer;
    });
    const std::size_t perLine = allShort ? kAnswersPerLine : 1;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < answers.size(); i += perLine) {
        std::string line;
        for (std::size_t k = i; k < std::min(answers.size(), i + perLine); ++k) {
            std::string cell = "(";
            cell += std::to_string(k + 1);
            cell += ") ";
            cell += answers[k];
            // Every cell except a line's last is padded with blanks to 18 bytes so the columns
            // line up; a longer cell is left as it is. The width counts bytes, so it matches
            // characters only for ASCII text.
            if (k + 1 < std::min(answers.size(), i + perLine) && cell.size() < kCellWidth)
                cell.append(kCellWidth - cell.size(), ' ');
            line += cell;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void writeClassSetPages(PrintTarget& target, const std::vector<std::string>& paperTexts,
                        const std::vector<std::string>& answerTexts, std::string_view fontName,
                        double fontSize)
{
    const auto write = [&](std::vector<std::string> lines, std::string title) {
        PaperPrint paper{std::move(lines), std::string(fontName), fontSize, std::move(title)};
        writePaperPages(target, paper);
    };
    for (std::size_t i = 0; i < paperTexts.size(); ++i)
        write(paperPrintLines(paperTexts[i]), papers::classSetTitle(static_cast<int>(i) + 1));
    for (std::size_t i = 0; i < answerTexts.size(); ++i) {
        std::vector<std::string> lines = answerKeyLines(answerTexts[i]);
        // A paper with no answer lines still gets its own key page, carrying kAnswersInPaper.
        if (lines.empty())
            lines.emplace_back(kAnswersInPaper);
        write(std::move(lines), papers::classSetAnswerTitle(static_cast<int>(i) + 1));
    }
}

std::string classSetPageCommands(const std::vector<std::string>& paperTexts,
                                 const std::vector<std::string>& answerTexts, std::string_view fontName,
                                 double fontSize, const MeasureText& measure)
{
    TextTarget target(measure);
    writeClassSetPages(target, paperTexts, answerTexts, fontName, fontSize);
    return target.text();
}

} // namespace kalvora::print
