#pragma once

#include "practice/marked_sheet.h"
#include "records/practice_record.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <string>
#include <vector>

namespace kalvora::practice {

// One chain of operations: the first expression, the steps applied one after the other, and the
// result expected in each box (one box after the first expression and one after each step).
struct Chain {
    std::string first;
    std::vector<std::string> steps;
    std::vector<long long> expected;
};

// The four chains, each drawn until every step stays below the range and divides exactly.
Chain drawSubtractDivide(Random& random, int range);    // a-z ÷y
Chain drawMultiplyAddDivide(Random& random, int range); // p×q +d ÷y
Chain drawMultiplyAdd(Random& random, int range);       // x×y +z
Chain drawDivideMultiplyAdd(Random& random, int range); // m÷p ×y +z

inline constexpr int kChains = 4;
inline constexpr int kChainBoxes = 10;
inline constexpr std::array<int, kChains> kBoxesPerChain = {2, 3, 2, 3};
inline constexpr std::array<int, 6> kChainRanges = {100, 500, 1000, 2000, 5000, 10000};

// The box that Enter moves to from the given one (reading order, the last back to the first).
constexpr int nextChainBox(int box)
{
    return (box + 1) % kChainBoxes;
}

inline constexpr const char* kChainIdleStatus =
    "目前没有开始练习，所以输入框处于锁定状态，请点击“开始练习”进入练习状态。";
inline constexpr const char* kChainRunningStatus =
    "可用回车键调整光标到下一个输入框中，答完后请点击“答完交卷”按钮。";
inline constexpr const char* kChainMarkedStatus = "可点击“开始练习”按钮继续练习，可增加累计积分。";

// The continuous-operations drill: a sheet of four chains built one per timer tick, ten boxes
// marked at hand-in (10 points a box), the sheet score and a running total.
class ContinuousOperations {
  public:
    // The window's name, in its title and in the practice record.
    static constexpr std::string_view kTitle = "连续运算";

    explicit ContinuousOperations(Random& random, const Clock& clock = SystemClock::instance());

    void chooseRange(int spot); // index into kChainRanges
    void start();
    // The build timer: ticks 1-4 build chains 1-4; true on tick 5, when the timer stops.
    bool buildTick();
    void setAnswer(int box, std::string typed);
    // Marks the ten boxes; false when the sheet cannot be handed in now.
    bool handIn();
    // The window goes: a sheet not handed in is recorded as left with its filled-in boxes.
    void leave();

    int range() const { return kChainRanges[static_cast<std::size_t>(rangeSpot_)]; }
    int rangeSpot() const { return rangeSpot_; }
    const Chain& chain(int row) const { return chains_[static_cast<std::size_t>(row)]; }
    const std::string& answer(int box) const { return answers_[static_cast<std::size_t>(box)]; }
    long long expected(int box) const;
    // The step a box answers, from the value before it: "58-10=", "48÷6=".
    std::string boxProblem(int box) const;
    // After a hand in: a tick or a cross for each box; hidden otherwise.
    Mark mark(int box) const { return marks_[static_cast<std::size_t>(box)]; }
    // Whether any box of the sheet handed in last was wrong.
    bool anyWrong() const;
    bool boxesEnabled() const { return boxesEnabled_; }
    bool canStart() const { return canStart_; }
    bool canHandIn() const { return canHandIn_; }
    long long sheetScore() const { return sheetScore_; }
    long long total() const { return total_; }
    const std::string& status() const { return status_; }
    const records::RunRecorder& recorder() const { return recorder_; }

  private:
    Random& random_;
    records::RunRecorder recorder_;
    int rangeSpot_ = 0;
    int ticks_ = 0;
    std::array<Chain, kChains> chains_;
    std::array<std::string, kChainBoxes> answers_{};
    std::array<Mark, kChainBoxes> marks_{};
    int sheetRange_ = kChainRanges[0]; // the range the sheet on screen is built with
    bool boxesEnabled_ = false;
    bool canStart_ = true;
    bool canHandIn_ = false;
    long long sheetScore_ = 0;
    long long total_ = 0;
    std::string status_ = kChainIdleStatus;
};

} // namespace kalvora::practice
