#pragma once

#include "choice_problems.h"
#include "core/random.h"
#include "core/texts.h"
#include "records/practice_record.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::games {

// The multiple-choice training: 100 problems with four options each; every choice is marked at
// once, shown in a grid of 100 cells and written into a running report that a finished practice
// can save.
class ChoiceTraining {
  public:
    static constexpr int kProblems = 100;
    static constexpr int kColumns = 20;
    static constexpr std::array<int, 5> kRanges = {100, 500, 1000, 5000, 10000};
    // The window's name, as its title and the practice record show it.
    static constexpr std::string_view kTitle = "选择题大练习";

    enum class Mark { Blank, Right, Wrong };
    // Whether the report may be saved: "否", "可" or "已".
    enum class SaveState { No, Can, Saved };

    ChoiceTraining(Random& random, const Clock& clock);

    void chooseRange(int range);               // only between practices
    void chooseContent(ChoiceContent content); // four operations, mixed or find x; only between practices
    void start();
    // The option 0-3 (A-D) is chosen: marked, reported, and the next problem made.
    void choose(int option);
    void stop();
    void clockTick(); // every second while a practice runs
    // Appends the report and a CR LF to "<start time>选择大练习.txt" in "xzt"; false when nothing
    // could be written (then the report can still be saved).
    bool save();
    // The window is left: a practice in progress goes into the practice record as left.
    void leave();

    std::filesystem::path savePath() const;

    // --- what the window shows ---------------------------------------------------------------
    bool running() const { return running_; }
    int range() const { return range_; }
    ChoiceContent content() const { return content_; }
    const char* contentName() const;
    int problemNumber() const { return problemNumber_; }
    int answeredCount() const { return answered_; }
    int score() const { return score_; }
    int totalScore() const { return totalScore_; }
    const std::string& problemText() const { return problemText_; }
    const ChoiceProblem& problem() const { return problem_; }
    std::string optionText(int option) const;
    std::string elapsedTime() const { return elapsedText(seconds_); }
    const std::string& startTime() const { return startTime_; }
    SaveState saveState() const { return saveState_; }
    const char* saveStateText() const;
    Mark cellMark(int cell) const { return cells_[static_cast<std::size_t>(cell)].mark; }
    const std::string& cellTip(int cell) const { return cells_[static_cast<std::size_t>(cell)].tip; }
    const std::string& report() const { return report_; }

  private:
    struct Cell {
        Mark mark = Mark::Blank;
        std::string tip;
    };

    void makeProblem();
    void finish(const char* howItEnded);

    Random& random_;
    const Clock& clock_;
    int range_ = 100;
    ChoiceContent content_ = ChoiceContent::FourOperations;
    bool running_ = false;
    bool drawn_ = false; // a problem has been drawn since the window opened
    int problemNumber_ = 0;
    int answered_ = 0;
    int score_ = 0;
    int totalScore_ = 0;
    std::string problemText_ = "请点击“开始练习”按钮";
    ChoiceProblem problem_;
    long long seconds_ = 0;
    std::string startTime_ = "00时00分00秒";
    SaveState saveState_ = SaveState::No;
    std::array<Cell, kProblems> cells_;
    std::string report_;
    records::RunRecorder recorder_{std::string(kTitle), clock_};
};

} // namespace kalvora::games
