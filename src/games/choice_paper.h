#pragma once

#include "choice_problems.h"
#include "core/random.h"
#include "core/texts.h"

#include <filesystem>
#include <string>

namespace kalvora::games {

inline constexpr int kChoicePaperProblems = 100;

// The paper's first line for the content: "四则运算选择试题：" …
const char* choicePaperHeader(ChoiceContent content);

// A paper of 100 problems of the content below the range R: the header, then for each problem
// "第N题：", the problem, its four options (plain numbers) and "答案：" with the answer, lines
// joined by CR LF, with no line end after the last one.
std::string writeChoicePaper(Random& random, ChoiceContent content, int range);

// The small tool that writes such papers and appends them to a file in the data folder.
class ChoicePaperTool {
  public:
    static constexpr int kRanges[] = {100, 1000, 10000};

    ChoicePaperTool(Random& random, const Clock& clock) : random_(random), clock_(clock) {}

    void chooseContent(ChoiceContent content) { content_ = content; }
    void chooseRange(int range) { range_ = range; }
    void start() { paper_ = writeChoicePaper(random_, content_, range_); }
    // Appends the paper as the box holds it (perhaps edited) and a CR LF to
    // "<date><time>选择题小型试卷.txt" in the data folder; false when nothing could be written.
    bool save(const std::string& paperText) const;

    ChoiceContent content() const { return content_; }
    int range() const { return range_; }
    const std::string& paper() const { return paper_; }
    std::string dateTimeText() const { return clockStamp(clock_.now()); }
    std::filesystem::path savePath() const;

  private:
    Random& random_;
    const Clock& clock_;
    ChoiceContent content_ = ChoiceContent::FourOperations;
    int range_ = 100;
    std::string paper_;
};

} // namespace kalvora::games
