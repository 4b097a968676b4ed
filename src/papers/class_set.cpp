#include "class_set.h"

#include "core/texts.h"

#include <functional>
#include <unordered_set>

namespace kalvora::papers {

namespace {
constexpr int kRedraws = 8;
}

std::vector<Paper> classSet(const PaperEntry& entry, const PaperSettings& settings, Random& random, int count)
{
    std::vector<Paper> papers;
    if (entry.generate == nullptr || count <= 0)
        return papers;
    papers.reserve(static_cast<std::size_t>(count));
    std::unordered_set<std::string> seen;
    seen.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Paper paper = entry.generate(settings, random);
        for (int redraw = 0; redraw < kRedraws && seen.contains(paper.text); ++redraw)
            paper = entry.generate(settings, random);
        seen.insert(paper.text);
        papers.push_back(std::move(paper));
    }
    return papers;
}

std::string joinWithFormFeeds(const std::vector<std::string>& texts)
{
    std::size_t size = 0;
    for (const std::string& text : texts)
        size += text.size() + 3;
    std::string joined;
    joined.reserve(size);
    for (const std::string& text : texts) {
        joined += text;
        joined += '\f';
        joined += kCrLf;
    }
    return joined;
}

std::string classSetTitle(int number)
{
    return "zez生成试卷　第" + decimal(number) + "份";
}

std::string classSetAnswerTitle(int number)
{
    return "答案　第" + decimal(number) + "份";
}

} // namespace kalvora::papers
