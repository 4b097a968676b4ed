#include "class_set_pages.h"

#include "papers/class_set.h"

namespace kalvora::print {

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
        std::vector<std::string> lines = paperPrintLines(answerTexts[i]);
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
