/*
 * Turns page images into marked papers in two passes. The first pass finds each page's code and
 * files the page under its set and paper, sending any page it cannot place to unread with a
 * reason. The second pass walks the papers in (set, paper number) order, copies in the set's paper
 * details, lists missing pages and reads every answer box in problem order through the given
 * reader. inkOnlyReader tells only empty boxes from written ones, and summaryLine prints one
 * paper's result.
 */
#include "mark_run.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace kalvora::marking {

namespace {

// A box counts as written when this share of its inside is ink: a single stroke across it is
// several times more, a speck of dust or a scanner's noise far less.
constexpr double kWrittenInk = 0.015;
// The box's printed outline lies just inside the cut-out's margin; it is not the child's writing.
constexpr double kOutline = 0.12; // cm

// The share of the box's inside that is clearly darker than its paper; the paper's brightness is
// taken from the box itself, so that uneven light in a photo does not count as ink.
double inkShare(const cv::Mat& grey)
{
    // The edge trims the cut-out margin plus the printed outline, converted to pixels and
    // truncated; the inside is what remains after trimming all four sides.
    const int edge = static_cast<int>((kBoxMargin + kOutline) * kBoxPixelsPerCm);
    const cv::Rect inner(edge, edge, grey.cols - 2 * edge, grey.rows - 2 * edge);
    // A box too small to have an inside reads as no ink, so inkOnlyReader calls it empty.
    if (inner.width <= 0 || inner.height <= 0)
        return 0;
    const cv::Mat inside = grey(inner);
    int histogram[256] = {};
    for (int y = 0; y < inside.rows; ++y)
        for (int x = 0; x < inside.cols; ++x)
            ++histogram[inside.at<unsigned char>(y, x)];
    // The paper: the brightness that nine tenths of the box are no brighter than.
    int paper = 255;
    // Counting from the darkest level up, paper is the first level at which 90% of the pixels have
    // been seen; for example, 100 pixels with 85 below 200 and 5 at 200 give 200.
    for (int seen = 0, level = 0; level < 256; ++level) {
        seen += histogram[level];
        if (seen >= 0.9 * inner.area()) {
            paper = level;
            break;
        }
    }
    int dark = 0;
    // Ink is anything below 60% of the paper: paper 200 counts levels 0 to 119.
    for (int level = 0; level < 0.6 * paper; ++level)
        dark += histogram[level];
    return dark / static_cast<double>(inner.area());
}

using PaperKey = std::tuple<std::size_t, int>; // set's place in the run, paper number

} // namespace

AnswerReading inkOnlyReader(const cv::Mat& grey, std::string_view)
{
    const double ink = inkShare(grey);
    // Below the threshold the box is empty, and the third value falls from 1 for a blank box
    // towards 0 at the threshold: ink 0.006 gives 1 − 0.006/0.015 = 0.6.
    if (ink < kWrittenInk)
        return {"", Verdict::Empty, 1 - ink / kWrittenInk};
    // A written box is not read here, so it is always left to check.
    return {"", Verdict::Check, 0};
}

int MarkedPaper::count(Verdict verdict) const
{
    return static_cast<int>(std::count_if(answers.begin(), answers.end(),
                                          [&](const MarkedAnswer& a) { return a.verdict == verdict; }));
}

MarkRun markPages(const std::vector<PageImage>& pages, const std::vector<ClassSetFile>& sets,
                  const ReadBox& read)
{
    MarkRun run;
    std::map<PaperKey, MarkedPaper> papers;
    for (const PageImage& image : pages) {
        FoundPage found = findPage(image.image);
        const auto unread = [&](std::string_view reason) {
            run.unread.push_back({image.source, std::string(reason)});
        };
        // Pages are turned away in this order: no code, unknown set, key page, paper or page
        // outside the set, and a page already seen.
        if (!found.found()) {
            unread(found.reason);
            continue;
        }
        const auto set = std::find_if(sets.begin(), sets.end(),
                                      [&](const ClassSetFile& s) { return s.id == found.code.setId; });
        if (set == sets.end()) {
            unread(kNoSetFile);
            continue;
        }
        if (found.code.key) {
            unread(kKeyPage);
            continue;
        }
        const auto setPaper = std::find_if(set->papers.begin(), set->papers.end(),
                                           [&](const SetPaper& p) { return p.number == found.code.paper; });
        if (setPaper == set->papers.end() || found.code.page < 1 || found.code.page > setPaper->pages) {
            unread(kNotInSet);
            continue;
        }
        // A set joins run.sets when its first page is placed; appending keeps earlier indices, so
        // the index in each PaperKey stays valid.
        auto runSet = std::find_if(run.sets.begin(), run.sets.end(),
                                   [&](const ClassSetFile& s) { return s.id == set->id; });
        if (runSet == run.sets.end())
            runSet = run.sets.insert(run.sets.end(), *set);
        const PaperKey key{static_cast<std::size_t>(runSet - run.sets.begin()), setPaper->number};
        // operator[] makes an empty paper on its first page; the second pass fills in its details.
        MarkedPaper& paper = papers[key];
        if (std::any_of(paper.found.begin(), paper.found.end(),
                        [&](const MarkedPage& p) { return p.page == found.code.page; })) {
            unread(kSamePageAgain);
            continue;
        }
        paper.found.push_back({found.code.page, image.source, std::move(found)});
    }

    for (auto& [key, paper] : papers) {
        const ClassSetFile& set = run.sets[std::get<0>(key)];
        const int number = std::get<1>(key);
        const SetPaper& setPaper = *std::find_if(set.papers.begin(), set.papers.end(),
                                                 [number](const SetPaper& p) { return p.number == number; });
        paper.setId = set.id;
        paper.number = setPaper.number;
        paper.name = setPaper.name;
        paper.pages = setPaper.pages;
        std::sort(paper.found.begin(), paper.found.end(),
                  [](const MarkedPage& a, const MarkedPage& b) { return a.page < b.page; });
        // For example, a three-page paper with pages 1 and 3 scanned lists [2].
        for (int page = 1; page <= setPaper.pages; ++page)
            if (std::none_of(paper.found.begin(), paper.found.end(),
                             [&](const MarkedPage& p) { return p.page == page; }))
                paper.missingPages.push_back(page);
        std::vector<SetBox> boxes = setPaper.boxes;
        std::sort(boxes.begin(), boxes.end(),
                  [](const SetBox& a, const SetBox& b) { return a.problem < b.problem; });
        for (const SetBox& box : boxes) {
            // Problems are shown 1-based, and box pages are 0-based against the code's 1-based
            // pages; an answer whose page was not scanned stays 待查 with nothing read.
            MarkedAnswer answer{box.problem + 1, "", box.answer, Verdict::Check};
            const auto page = std::find_if(paper.found.begin(), paper.found.end(),
                                           [&](const MarkedPage& p) { return p.page == box.page + 1; });
            if (page != paper.found.end()) {
                const AnswerReading reading = read(
                    cutOut(page->found, box.x, box.y, box.width, box.height, kBoxMargin, kBoxPixelsPerCm),
                    box.answer);
                answer.read = reading.text;
                answer.verdict = reading.verdict;
            }
            paper.answers.push_back(std::move(answer));
        }
        run.papers.push_back(std::move(paper));
    }
    return run;
}

// For example, paper 2 named 甲 with right() 8, total() 10, one answer to check and pages 2 and 3
// missing gives "第2份 甲：对 8/10，待查 1，缺第2、3页"; the last two parts appear only when nonzero.
std::string summaryLine(const MarkedPaper& paper)
{
    std::string line = "第" + std::to_string(paper.number) + "份";
    if (!paper.name.empty())
        line += " " + paper.name;
    line += "：对 " + std::to_string(paper.right()) + "/" + std::to_string(paper.total());
    if (const int check = paper.count(Verdict::Check))
        line += "，待查 " + std::to_string(check);
    if (!paper.missingPages.empty()) {
        line += "，缺第";
        for (std::size_t i = 0; i < paper.missingPages.size(); ++i)
            line += (i ? "、" : "") + std::to_string(paper.missingPages[i]);
        line += "页";
    }
    return line;
}

} // namespace kalvora::marking
