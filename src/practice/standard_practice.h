#pragma once

#include "practice/marking.h"
#include "practice/practice_problems.h"
#include "practice/save_outcome.h"
#include "records/score_log.h"

#include "core/random.h"
#include "core/school_term.h"
#include "core/texts.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::records {
class RunRecorder;
} // namespace kalvora::records

namespace kalvora::practice {

// The hot spots that choose a range (designer name and range); two of them carry 1000.
struct RangeSpot {
    std::string_view control;
    int range;
};
inline constexpr std::array<RangeSpot, 8> kRangeSpots = {{{"Label13", 20},
                                                          {"Label14", 50},
                                                          {"Label15", 100},
                                                          {"Label39", 500},
                                                          {"Label25", 1000},
                                                          {"Label38", 1000},
                                                          {"Label23", 5000},
                                                          {"Label40", 10000}}};
// The arrows' place when a custom range is in force (the picker's opener).
inline constexpr int kCustomSpot = static_cast<int>(kRangeSpots.size());

inline constexpr int kRunSlots = 11;
inline constexpr int kRunningLights = 10;
inline constexpr int kMinuteLights = 5;
inline constexpr int kRunSeconds = 300;

// The advice shown after the eleventh and the twenty-second run of one visit.
inline constexpr std::string_view kRestAdvice =
    "您已经连续练习了10次以上，为了儿童的健康，建议立即关闭软件并休息！---Orvanti";

// Where bar k (0-10) of the score chart stands, in twips inside the chart panel. A score too low
// for a bar gives a bar of no height on the base line, still with its label; a bar too tall for
// the panel is cut at the panel's top margin.
struct BarPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int labelTop = 0;
};
inline constexpr int kChartBaseLine = 3720;
inline constexpr int kChartTopMargin = 700;
BarPlace chartBar(int k, long long score);

// The three digits of the custom-range picker: thousands, hundreds and tens.
class RangePicker {
  public:
    enum Digit { Thousands = 0, Hundreds = 1, Tens = 2 };

    void up(Digit digit);
    void down(Digit digit);
    int digit(Digit digit) const { return digits_[digit]; }
    int value() const { return digits_[Thousands] * 1000 + digits_[Hundreds] * 100 + digits_[Tens] * 10; }

  private:
    std::array<int, 3> digits_ = {0, 0, 2};
};

// How a run ended: its results line and whether the child is told to rest.
struct RunEnd {
    std::string line;
    bool restAdvice = false;
};

// The standard practice: operation set, mode and range, five-minute runs of generated problems
// marked at once, the run history, the practice paper, the wrong problems and the score log lines.
class StandardDrill {
  public:
    // The window's name, in its title and in the practice record.
    static constexpr std::string_view kTitle = "标准练习";

    StandardDrill(Random& random, const Clock& clock, records::ScoreLog& log);
    ~StandardDrill();

    // Choices, allowed at any time.
    void chooseSet(OperationSet set);
    void chooseMode(Mode mode);
    void chooseRange(int spot); // index into kRangeSpots
    // The set and range a school term starts with; false (nothing changed) when the start names a
    // set or range this drill does not have.
    bool startFrom(const TermStart& start);
    void openPicker();
    RangePicker& picker() { return picker_; }
    void confirmPicker();
    void cancelPicker();
    void setSound(bool on) { soundOn_ = on; }

    // A run.
    void start();
    std::optional<RunEnd> stop();
    std::optional<RunEnd> tick(); // one second of the run timer

    // The answer.
    void setTyped(std::string typed) { typed_ = std::move(typed); }
    void typeDigit(char digit);
    void deleteFirst();
    void clearAnswer() { typed_.clear(); }
    Cheer submit();

    // Saving and leaving.
    SaveOutcome savePaper();
    SaveOutcome saveWrongProblems();
    void showResult(int row); // a click on the results list
    // Adds the end line and writes the log (and leaves an open run); false when the log was not
    // written.
    bool leave();
    // The window goes without its leave button: an open run is recorded as left, the log untouched.
    void leaveRun();

    // What the window shows.
    OperationSet set() const { return set_; }
    Mode mode() const { return mode_; }
    int range() const { return range_; }
    std::string setText() const;
    std::string modeName() const; // "计算练习"
    std::string modeText() const;
    std::string rangeText() const;
    const std::string& status() const { return status_; }
    std::string clockText() const { return clockStamp(clock_.now()); }
    int rangeSpot() const { return rangeSpot_; }
    bool pickerOpen() const { return pickerOpen_; }
    bool soundOn() const { return soundOn_; }
    bool running() const { return running_; }
    const Problem& problem() const { return problem_; }
    const std::string& typed() const { return typed_; }
    std::array<std::string, 5> row() const { return rowTexts(problem_, typed_); }
    // The answer marked last in the run, shown beside the row until the next one is marked.
    struct MarkedAnswer {
        Problem problem;
        bool right = false;
    };
    const std::optional<MarkedAnswer>& lastAnswer() const { return lastAnswer_; }
    // The run's score as the score log and the chart keep it: a wrong answer takes points away,
    // so it can fall below zero.
    long long score() const { return score_; }
    // The score beside the star: never below zero, so a child never sees a negative count of stars.
    long long shownScore() const { return std::max(score_, 0LL); }
    int wrongCount() const { return wrong_; }
    int runCounter() const { return runs_; }
    int seconds() const { return seconds_; }
    int redLight() const { return redLight_; } // -1: all green
    int redMinuteLights() const { return redMinutes_; }
    bool starShown(int k) const { return stars_[static_cast<std::size_t>(k)]; }
    int starsShown() const;
    const std::array<long long, kRunSlots>& runScores() const { return runScores_; }
    const std::vector<std::string>& results() const { return results_; }
    const std::string& paper() const { return paper_; }
    const std::string& wrongProblems() const { return wrongProblems_; }
    records::ScoreLog& log() { return log_; }
    const records::RunRecorder& recorder() const { return *recorder_; }

  private:
    RunEnd closeRun(); // HVVI
    void nextProblem();
    SaveOutcome save(std::string_view prefix, const std::string& text, std::string_view savedStatus);

    Random& random_;
    const Clock& clock_;
    records::ScoreLog& log_;
    // Held apart so that the windows' headers, which the meta-object compiler reads, stay free of
    // the record's C++20 headers.
    std::unique_ptr<records::RunRecorder> recorder_;

    OperationSet set_ = OperationSet::AddSub;
    Mode mode_ = Mode::Calculation;
    int range_ = 20;
    int rangeSpot_ = 0;
    int spotBeforePicker_ = 0; // where the arrows go back to when the picker is cancelled
    bool customRange_ = false;
    RangePicker picker_;
    bool pickerOpen_ = false;
    bool soundOn_ = false;
    std::string status_ = "成绩表内容显示";

    bool running_ = false;
    Problem problem_;
    std::string typed_;
    std::optional<MarkedAnswer> lastAnswer_;
    long long score_ = 0;
    int wrong_ = 0;
    int runs_ = 0;
    int seconds_ = 0;
    int lightIndex_ = 0;
    int redLight_ = -1;
    int redMinutes_ = 0;
    std::array<bool, kStars> stars_{};
    std::array<long long, kRunSlots> runScores_{};
    std::vector<std::string> results_;
    std::string paper_;
    std::string wrongProblems_;
};

} // namespace kalvora::practice
