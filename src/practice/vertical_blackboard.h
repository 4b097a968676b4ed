#pragma once

#include "practice/save_outcome.h"
#include "records/practice_record.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::practice {

enum class BoardOperation { Addition = 1, Subtraction = 2, Multiplication = 3, Division = 4 };
enum class BoardDifficulty { Simple = 1, Hard = 2 };

// A problem written vertically: the top number, the sign and the second number; the answer goes
// under the line.
struct BoardProblem {
    long long top = 0;
    long long second = 0;
    BoardOperation operation = BoardOperation::Addition;
    long long expected = 0;
};

std::string_view boardSign(BoardOperation operation);
// What a sheet of the operation practises: "加法练习".
std::string_view boardOperationName(BoardOperation operation);
// The problem in horizontal form, "36÷4".
std::string horizontalForm(const BoardProblem& problem);

BoardProblem drawBoardProblem(Random& random, BoardOperation operation, BoardDifficulty difficulty,
                              int range);

// The rate per minute written as "###.0": one decimal, no leading zero below 1 (".5").
std::string ratePerMinute(long long done, long long elapsedSeconds);

inline constexpr int kBoardProblems = 50;
inline constexpr std::array<int, 6> kBoardRanges = {100, 500, 1000, 2000, 5000, 10000};
inline constexpr int kBoardPoints = 2;

inline constexpr const char* kBoardIdleStatus =
    "目前没有开始练习，请先选择练习内容与范围，然后点击“开始练习”键。";
inline constexpr const char* kBoardSavedStatus =
    "试卷已保存。为防止重复保存，此按钮暂时禁用，完成下次练习后生效。";
inline constexpr const char* kBoardHorizontalTip =
    "此功能只有在完成练习后方可使用，将练习内容保存在“竖式黑板”文件夹中，供家长查看。";
inline constexpr const char* kBoardUnanswered = "未答题";
inline constexpr const char* kBoardNothingToSave =
    "还没有完成的试卷，没有可以保存的内容。完成一整张试卷的五十道题后方可保存。";

// One of the fifty problem-number markers.
enum class MarkerState { Unanswered, Right, Wrong };
struct Marker {
    MarkerState state = MarkerState::Unanswered;
    std::string tip = kBoardUnanswered;
};

// The vertical-form blackboard: sheets of fifty problems answered one at a time, each marked at
// once (2 points), the statistics with start time, elapsed seconds and rate, and a report that
// can be saved once per full sheet.
class VerticalBlackboard {
  public:
    // The window's name, in its title and in the practice record.
    static constexpr std::string_view kTitle = "竖式计算黑板练习";

    VerticalBlackboard(Random& random, const Clock& clock);

    // Choices (the window allows operation and range only while no sheet runs).
    void chooseOperation(BoardOperation operation);
    void chooseDifficulty(BoardDifficulty difficulty);
    void chooseRange(int spot); // index into kBoardRanges

    void start();
    void clockTick();
    // Marks the typed answer to the current problem and moves on.
    void enter(const std::string& typed);
    // The child ends the sheet before its fiftieth answer.
    void handIn();
    // The window goes: a sheet under way is recorded as left.
    void leave();
    // Appends the report to the sheet's file; false (and nothing changes) when it was not written.
    // With no full sheet behind it there is no report: nothing is written (the outcome names no
    // file) and the status says so.
    SaveOutcome save();
    std::filesystem::path reportFile() const;
    void closeSavePanel() { savePanelShown_ = false; }
    void hover(int marker);

    BoardOperation operation() const { return operation_; }
    BoardDifficulty difficulty() const { return difficulty_; }
    int range() const { return kBoardRanges[static_cast<std::size_t>(rangeSpot_)]; }
    int rangeSpot() const { return rangeSpot_; }
    const BoardProblem& problem() const { return problem_; }
    int index() const { return index_; }
    bool running() const { return running_; }
    const Marker& marker(int i) const { return markers_[static_cast<std::size_t>(i)]; }
    const std::string& startTime() const { return startTime_; }
    std::string elapsedText() const;
    long long done() const { return done_; }
    long long right() const { return right_; }
    long long wrong() const { return wrong_; }
    const std::string& rate() const { return rate_; }
    bool saveable() const { return saveable_; }
    std::string saveableText() const { return saveable_ ? "是" : "否"; }
    long long sheetScore() const { return sheetScore_; }
    long long total() const { return total_; }
    const std::string& report() const { return report_; }
    const std::string& status() const { return status_; }
    bool savePanelShown() const { return savePanelShown_; }
    bool canSave() const { return canSave_; }
    bool horizontalEnabled() const { return horizontalEnabled_; }
    const records::RunRecorder& recorder() const { return recorder_; }

  private:
    void nextProblem();
    void closeSheet();
    void buildReport();

    Random& random_;
    const Clock& clock_;
    records::RunRecorder recorder_;
    BoardOperation operation_ = BoardOperation::Addition;
    BoardDifficulty difficulty_ = BoardDifficulty::Simple;
    int rangeSpot_ = 0;
    BoardProblem problem_;
    int index_ = 0;
    bool running_ = false;
    std::array<Marker, kBoardProblems> markers_{};
    std::string startTime_ = "00时00分00秒";
    ClockTime startedAt_;
    long long elapsed_ = 0;
    long long done_ = 0;
    long long right_ = 0;
    long long wrong_ = 0;
    std::string rate_ = "0";
    bool saveable_ = false;
    long long sheetScore_ = 0;
    long long total_ = 0;
    std::string report_;
    std::string status_ = kBoardIdleStatus;
    bool savePanelShown_ = false;
    bool canSave_ = true;
    bool horizontalEnabled_ = false;
};

} // namespace kalvora::practice
