/*
 * Generates the papers of a class set in turn from one random source, redrawing a paper whose text
 * matches an earlier one up to kRedraws times. Only a pair of hashes per paper is kept to spot
 * repeats. classSet collects the same stream into a vector, and furtherPapers wraps the generator
 * so that each call gives one more paper as a ClassPaper.
 */
#include "class_set.h"

#include "core/texts.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace kalvora::papers {

namespace {

// A paper that still equals an earlier one after this many redraws is kept, so kinds that come out
// only one way still fill the set.
constexpr int kRedraws = 8;

// Two unrelated 64-bit hashes of a text: two texts with the same pair are taken as the same.
struct Fingerprint {
    std::size_t first;
    std::uint64_t second;
    bool operator==(const Fingerprint&) const = default;
};

// Buckets by the first hash alone, while operator== still compares both hashes.
struct FingerprintHash {
    std::size_t operator()(const Fingerprint& f) const { return f.first; }
};

Fingerprint fingerprintOf(const std::string& text)
{
    // The second hash is 64-bit FNV-1a over the text's bytes, independent of std::hash.
    std::uint64_t fnv = 0xCBF29CE484222325ULL;
    for (const char c : text)
        fnv = (fnv ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return {std::hash<std::string>()(text), fnv};
}

} // namespace

void generateClassSet(const PaperEntry& entry, const PaperSettings& settings, Random& random, int count,
                      const std::function<bool(Paper&)>& take)
{
    if (entry.generate == nullptr || count <= 0)
        return;
    std::unordered_set<Fingerprint, FingerprintHash> seen;
    seen.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Paper paper = entry.generate(settings, random);
        Fingerprint print = fingerprintOf(paper.text);
        for (int redraw = 0; redraw < kRedraws && seen.contains(print); ++redraw) {
            paper = entry.generate(settings, random);
            print = fingerprintOf(paper.text);
        }
        // Inserted even when the redraws ran out, so a repeat is handed over rather than dropped.
        seen.insert(print);
        if (!take(paper))
            return;
    }
}

FurtherPaper furtherPapers(const PaperEntry& entry, const PaperSettings& settings, Random& random)
{
    if (entry.generate == nullptr)
        return {};
    // entry and random are captured by reference and settings by copy, so each call advances the
    // caller's random source.
    return [&entry, settings, &random] {
        const Paper paper = entry.generate(settings, random);
        return classPaperFromText({}, paper.text, paper.answers);
    };
}

std::vector<Paper> classSet(const PaperEntry& entry, const PaperSettings& settings, Random& random, int count)
{
    std::vector<Paper> papers;
    papers.reserve(static_cast<std::size_t>(std::max(count, 0)));
    generateClassSet(entry, settings, random, count, [&](Paper& paper) {
        papers.push_back(std::move(paper));
        return true;
    });
    return papers;
}

std::string joinWithFormFeeds(const std::vector<std::string>& texts)
{
    std::size_t size = 0;
    // 3 is the size of kFormFeedLine.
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
