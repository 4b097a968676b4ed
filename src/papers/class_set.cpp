#include "class_set.h"

#include "core/texts.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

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
    // Texts are remembered by their hash; only a paper whose hash was seen is compared in full.
    std::unordered_multimap<std::size_t, std::size_t> seen;
    seen.reserve(static_cast<std::size_t>(count));
    const std::hash<std::string> hashOf;
    const auto repeats = [&](const std::string& text, std::size_t hash) {
        const auto [first, last] = seen.equal_range(hash);
        return std::any_of(first, last, [&](const auto& entry) { return papers[entry.second].text == text; });
    };
    for (int i = 0; i < count; ++i) {
        Paper paper = entry.generate(settings, random);
        std::size_t hash = hashOf(paper.text);
        for (int redraw = 0; redraw < kRedraws && repeats(paper.text, hash); ++redraw) {
            paper = entry.generate(settings, random);
            hash = hashOf(paper.text);
        }
        seen.emplace(hash, papers.size());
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
        joined += kFormFeedLine;
    }
    return joined;
}

std::string classSetTitle(int number)
{
    std::string title = "Kalvora生成试卷　第";
    title += decimal(number);
    title += "份";
    return title;
}

std::string classSetAnswerTitle(int number)
{
    std::string title = "答案　第";
    title += decimal(number);
    title += "份";
    return title;
}

} // namespace kalvora::papers
