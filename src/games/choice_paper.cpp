/*
 * Builds the text of a multiple-choice paper from drawn problems and appends a finished paper to a
 * file named by the clock's date and time in the profile's child folder. Problems are drawn one
 * after another from the one Random, so a Random in the same state gives the same paper.
 */
#include "choice_paper.h"

#include "core/profiles.h"
#include "core/text_file.h"

namespace kalvora::games {

const char* choicePaperHeader(ChoiceContent content)
{
    switch (content) {
    case ChoiceContent::Mixed:
        return "混合运算选择试题：";
    case ChoiceContent::FindX:
        return "求未知数选择试题：";
    case ChoiceContent::Cuboid:
        return "长方体表面积选择试题：";
    default:
        return "四则运算选择试题：";
    }
}

std::string writeChoicePaper(Random& random, ChoiceContent content, int range)
{
    std::string paper = choicePaperHeader(content);
    const std::string crLf(kCrLf);
    for (int n = 1; n <= kChoicePaperProblems; ++n) {
        const ChoiceProblem problem = drawChoiceProblem(random, content, range);
        // Each problem begins with a line end, so the header keeps the first line to itself and
        // the paper ends without a CR LF; save adds that one when it appends.
        paper += crLf + "第" + decimal(n) + "题：" + crLf + problem.text;
        for (long long option : problem.options)
            paper += crLf + decimal(option);
        paper += crLf + "答案：" + decimal(problem.answer);
    }
    return paper;
}

std::filesystem::path ChoicePaperTool::savePath() const
{
    return Profiles::childFolder() / std::filesystem::path(dateTimeText() + "选择题小型试卷.txt");
}

bool ChoicePaperTool::save(const std::string& paperText) const
{
    return appendText(savePath(), paperText + std::string(kCrLf));
}

} // namespace kalvora::games
