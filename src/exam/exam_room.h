#pragma once

#include "core/random.h"
#include "core/texts.h"
#include "marked_paper.h"
#include "records/practice_record.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::exam {

// Which kind panel the exam room shows; each panel goes with its grid.
enum class Panel { Common, Extended, Special };

// The exam room's Chinese name: its window title and the name its runs carry in the practice record.
inline constexpr std::string_view kExamRoomTitle = "模拟考场";

// The invigilators' two poses, alternating while the clock runs.
enum class Pose { A, B };

// Everything the exam room does, without a window: choosing the kind, range and time, the
// stepwise placement of a paper, the exam clock, marking, checking, clearing and stopping.
// Every paper taken is one run of the practice record: it starts with Start and ends when it is
// handed in and marked, stopped, or left behind with the room.
class ExamRoom {
  public:
    ExamRoom(Random& random, const Clock& clock);

    // --- choices -------------------------------------------------------------------------
    // A kind selector (1-17). Kinds 16 and 17 switch to the special panel and fill their ten
    // problems at once; the others start a preview paper (kinds 2 and 3 at once).
    void chooseKind(int kind);
    void showCommonPanel();   // kind 1 with its preview
    void showExtendedPanel(); // kind 10 with its preview
    void chooseRange(int range);
    void chooseTime(int setting); // 1 = 10 minutes, 2 = 30 minutes

    // --- the exam ------------------------------------------------------------------------
    void start();
    // The 1000 ms clock. Returns true when it handed the paper in at the time limit.
    bool tick();
    // The 5 ms placement timer: places the next problem of a stepwise paper.
    void placementTick();
    void handIn();
    void stop();
    void check(); // colours rows by their answers; texts and score stay
    void leave(); // the room is closed: a paper under way with an answer is recorded as left
    void clear(); // every grid black and empty

    // The text typed into an answer box of a grid (row 0-based within the grid).
    void setAnswer(Grid grid, int row, std::string text);

    // --- what the window shows -------------------------------------------------------------
    int kind() const { return kind_; }
    int range() const { return range_; }
    int timeSetting() const { return timeSetting_; }
    int score() const { return score_; }
    Panel panel() const { return panel_; }
    Grid grid() const { return gridOf(kind_); }
    const std::vector<PaperRow>& rows(Grid grid) const { return grids_[index(grid)]; }
    bool boxesEnabled(Grid grid) const { return boxesEnabled_[index(grid)]; }
    // The prompt beside a grid-3 answer box: "x =" for the unknown, blank for expressions.
    const std::string& prompt() const { return prompt_; }

    bool clockRunning() const { return clockRunning_; }
    // Minutes tens, minutes units, seconds tens, seconds units.
    const std::array<int, 4>& clockDigits() const { return digits_; }
    Pose pose() const { return pose_; }
    int limitMinutes() const { return timeSetting_ == 1 ? 10 : 30; }

    bool placing() const { return placed_ < placementTarget_; }
    bool startEnabled() const { return startEnabled_; }
    bool handInEnabled() const { return handInEnabled_; }
    bool stopEnabled() const { return stopEnabled_; }
    bool kindSelectorsEnabled() const { return kindSelectorsEnabled_; } // kinds 1-15
    bool panelButtonsEnabled() const { return panelButtonsEnabled_; }   // common and extended
    bool specialPanelButtonEnabled() const { return specialButtonEnabled_; }
    bool selectorsVisible() const { return selectorsVisible_; } // ranges and times
    bool markersRunning() const { return markersRunning_; }

    // The paper as marked by the last hand-in, for the review window.
    const MarkedPaper& markedPaper() const { return marked_; }
    // How many times a paper has been handed in; the window opens the review after each.
    int handIns() const { return handIns_; }

  private:
    static std::size_t index(Grid grid) { return static_cast<std::size_t>(grid) - 1; }
    std::vector<PaperRow>& rowsOf(Grid grid) { return grids_[index(grid)]; }
    void newPaper();        // a fresh paper of the current kind, stepwise or at once
    void finishPlacement(); // places whatever a stepwise fill still has to place
    void fillSpecial();
    void paintBlack(Grid grid, bool emptyAnswers);
    void toIdle();
    bool isRight(const PaperRow& row) const;
    // What the child chose, as the record names the paper: "加法 50以内".
    std::string content() const;
    // Notes the typed answers of the paper under way in the record, as far as it is answered.
    void noteTypedAnswers();
    // Ends the paper under way without marking it (stopped, replaced or left).
    void closeUnmarked(records::RunEnd end);
    void notePaperRow(const PaperRow& row, bool right);

    Random& random_;
    records::RunRecorder recorder_;
    int kind_ = 1;
    int range_ = kDefaultExamRange;
    int timeSetting_ = 1;
    int score_ = 100;
    Panel panel_ = Panel::Common;
    std::array<std::vector<PaperRow>, 3> grids_;
    std::array<bool, 3> boxesEnabled_{false, false, false};
    std::string prompt_ = "x =";

    int placed_ = 0;
    int placementTarget_ = 0;
    int placementKind_ = 1;
    int placementRange_ = kDefaultExamRange;

    bool clockRunning_ = false;
    std::array<int, 4> digits_{0, 0, 0, 0};
    int phase_ = 0;
    Pose pose_ = Pose::B;

    bool startEnabled_ = true;
    bool handInEnabled_ = false;
    bool stopEnabled_ = false;
    bool kindSelectorsEnabled_ = true;
    bool panelButtonsEnabled_ = true;
    bool specialButtonEnabled_ = true;
    bool selectorsVisible_ = true;
    bool markersRunning_ = false;

    MarkedPaper marked_;
    int handIns_ = 0;
};

// The number an answer box holds for marking: its leading digits, with a mark left from an
// earlier marking skipped; an empty box is 0. No value when the digits are too many.
std::optional<long long> typedValue(std::string_view text);

} // namespace kalvora::exam
