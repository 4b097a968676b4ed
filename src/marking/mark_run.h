#pragma once

#include "class_set_file.h"
#include "page_finder.h"
#include "verdict.h"

#include <opencv2/core.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Marking a pile of scanned or photographed class pages: each page found and named, the pages
// gathered into their papers, every answer box read, and each paper's score.
namespace kalvora::marking {

// Reads one answer box (grey, upright, with the finder's margin around it, kBoxPixelsPerCm) against
// its right answer.
inline constexpr double kBoxPixelsPerCm = 60;
using ReadBox = std::function<AnswerReading(const cv::Mat& grey, std::string_view right)>;

// Tells an empty box from a written one by the share of ink inside it and never decides more: a
// written box is left for the teacher (Check), whatever it holds.
AnswerReading inkOnlyReader(const cv::Mat& grey, std::string_view right);

// A page image and where it came from, "scan.pdf 第3页" or "photo.jpg".
struct PageImage {
    cv::Mat image;
    std::string source;
};

struct UnreadPage {
    std::string source;
    std::string reason; // one line
};

struct MarkedAnswer {
    int problem = 1; // 1-based
    std::string read;
    std::string right;
    Verdict verdict = Verdict::Check;
};

// A page of a paper as it was found, for drawing the marks onto it.
struct MarkedPage {
    int page = 1; // 1-based within the paper
    std::string source;
    FoundPage found;
};

struct MarkedPaper {
    std::string setId;
    int number = 1; // within its set
    std::string name;
    int pages = 1;
    std::vector<MarkedPage> found;     // in page order
    std::vector<int> missingPages;     // 1-based, the pages no image showed
    std::vector<MarkedAnswer> answers; // in problem order
    int count(Verdict verdict) const;
    int right() const { return count(Verdict::Right); }
    int total() const { return static_cast<int>(answers.size()); }
};

struct MarkRun {
    std::vector<ClassSetFile> sets;  // those whose pages were given, in the order first seen
    std::vector<MarkedPaper> papers; // by set, then by paper number
    std::vector<UnreadPage> unread;  // in the order given
};

// Reasons beyond the finder's for leaving a page unmarked.
inline constexpr std::string_view kNoSetFile = "没有找到这套试卷的答案文件（.kalvora-set）";
inline constexpr std::string_view kKeyPage = "这是答案页，不批改";
inline constexpr std::string_view kNotInSet = "答案文件里没有这一份试卷";
inline constexpr std::string_view kSamePageAgain = "这一页前面已经有了，没有再批一次";

// Marks the pages against the set files. A paper is listed when at least one of its pages was
// found; the answers on its missing pages stay Check, never wrong.
MarkRun markPages(const std::vector<PageImage>& pages, const std::vector<ClassSetFile>& sets,
                  const ReadBox& read);

// One line per paper: "第2份 李红：对 8/12，待查 3" and what is missing.
std::string summaryLine(const MarkedPaper& paper);

} // namespace kalvora::marking
