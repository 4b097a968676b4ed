#pragma once

#include "fraction_problems.h"

#include "core/random.h"
#include "core/texts.h"
#include "records/practice_record.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora::fractions {

inline constexpr int kComparisonProblems = 100;

// What a cell of the progress grid shows.
enum class CellMark { Blank, Right, Wrong };

// A pair the child got wrong, held on screen with its right sign until the next click.
struct ComparisonMiss {
    FractionPair pair;
    Sign right = Sign::Equal;
    Sign chosen = Sign::Equal;
};

// A report the practice tried to save.
struct ComparisonSave {
    std::filesystem::path file;
    bool saved = false;
};

// The fraction comparison practice: 100 pairs of fractions, a sign chosen for each and marked at
// once, the progress grid, the running report and its save.
class FractionComparison {
  public:
    // The window's name, as its title and the practice record show it.
    static constexpr std::string_view kTitle = "分数比较加强练习";

    FractionComparison(Random& random, const Clock& clock);

    // Choices and buttons.
    void chooseContent(int content); // 1-4; not while a practice runs
    void start();
    void tick(); // one second of the practice clock
    // Marks the sign for the pair on screen; a wrong sign holds the pair as missed.
    void choose(Sign sign);
    // The window puts the missed pair away at the next click.
    void dismissMiss() { miss_.reset(); }
    void hoverSign(Sign sign); // the mouse over a sign button shows that sign in the sign place
    void stop();
    ComparisonSave save();
    // The window is left: a practice in progress goes into the practice record as left.
    void leave();

    // What the window shows.
    int content() const { return content_; }
    std::string contentName() const { return std::string(comparisonContentName(content_)); }
    bool running() const { return running_; }
    const FractionPair& pair() const { return pair_; }
    // The pair last answered wrong, while it is still held on screen.
    const std::optional<ComparisonMiss>& miss() const { return miss_; }
    Sign correctSign() const { return correct_; }
    std::string signPlace() const { return hovered_ ? std::string(signText(*hovered_)) : std::string("?"); }
    int problemNumber() const { return problemNumber_; }
    int answered() const { return answered_; }
    int score() const { return score_; }
    int total() const { return total_; }
    std::string elapsed() const { return elapsedText(seconds_); }
    const std::string& startTime() const { return startTime_; }
    const std::string& saveState() const { return saveState_; }
    bool saveOffered() const { return saveState_ == "可"; }
    CellMark cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    std::string cellTip(int index) const;
    const std::string& report() const { return report_; }

  private:
    void makeProblem();
    void line(std::string_view text);

    Random& random_;
    const Clock& clock_;
    int content_ = 1;
    bool running_ = false;
    FractionPair pair_;
    Sign correct_ = Sign::Equal;
    std::optional<ComparisonMiss> miss_;
    std::optional<Sign> hovered_; // the sign under the mouse since the problem was made
    int problemNumber_ = 0;
    int answered_ = 0;
    int score_ = 0;
    int total_ = 0;
    long long seconds_ = 0;
    std::string startTime_ = "00时00分00秒";
    std::string saveState_ = "否";
    bool started_ = false; // a practice has been started since the window opened
    std::array<CellMark, kComparisonProblems> cells_{};
    std::string report_;
    records::RunRecorder recorder_{std::string(kTitle), clock_};
};

} // namespace kalvora::fractions
