#pragma once

#include "patterns/pattern_kinds.h"
#include "practice/marked_sheet.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <string>

namespace kalvora::practice {

// The drill's name: its window's title and its runs in the practice record.
inline constexpr std::string_view kPatternTitle = "找规律填空";

inline constexpr int kPatternRows = patterns::kPatternKinds;
inline constexpr int kPatternGaps = 2 * kPatternRows;
// The placement timer builds row k on its k-th tick and finishes on the one after the last row.
inline constexpr int kPatternPlacementTicks = kPatternRows + 1;

// One row as the window lays it out: the text before the first gap, between the gaps and after
// the second gap (any of them may be empty).
struct PatternRowTexts {
    std::string before;
    std::string between;
    std::string after;
};
PatternRowTexts rowTextsOf(const patterns::PatternSequence& sequence);

// The pattern drill: ten sequences, one of each pattern kind, with two gaps each; five points a
// right gap, a running total over the visit and a report that can be saved.
class PatternDrill {
  public:
    PatternDrill(Random& random, const Clock& clock);

    void chooseRange(int choice); // index into kSheetRanges
    void start();
    // One tick of the placement timer; the timer stops when placing() turns false.
    void placementTick();
    void setAnswer(int gap, std::string text);
    void handIn();
    SaveOutcome save();
    void closeReport() { reportShown_ = false; }
    // The window is left: a sheet not yet handed in goes to the practice record with what was typed.
    void leave() { record_.leave(sheetAnswers()); }

    // The gap that Enter moves to from the given one (reading order, the last back to the first).
    static int nextGap(int gap) { return (gap + 1) % kPatternGaps; }

    int range() const { return kSheetRanges[static_cast<std::size_t>(rangeChoice_)].range; }
    int rangeChoice() const { return rangeChoice_; }
    bool placing() const { return placement_ < kPatternPlacementTicks; }
    bool rowPlaced(int row) const { return placed_[static_cast<std::size_t>(row)]; }
    const patterns::PatternSequence& sequence(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    PatternRowTexts rowTexts(int row) const { return rowTextsOf(sequence(row)); }
    long long answerOf(int gap) const;
    const std::string& answer(int gap) const { return answers_[static_cast<std::size_t>(gap)]; }
    Mark mark(int gap) const { return marks_[static_cast<std::size_t>(gap)]; }
    bool canStart() const { return canStart_; }
    // Hand in waits until the last row is placed, so that every mark belongs to a row on screen.
    bool canHandIn() const { return handInAllowed_ && !placing(); }
    int score() const { return score_; }
    long long total() const { return total_; }
    std::string handInTime() const { return timeText(handedInAt_); }
    // The file the report goes to, named by the date and time of the hand in.
    std::filesystem::path reportFile() const;
    bool reportShown() const { return reportShown_; }
    const std::string& report() const { return report_; }

  private:
    std::string buildReport() const;
    std::vector<SheetAnswer> sheetAnswers() const;

    Random& random_;
    const Clock& clock_;
    int rangeChoice_ = 0;
    int placement_ = 0;
    std::array<patterns::PatternSequence, kPatternRows> rows_{};
    std::array<bool, kPatternRows> placed_{};
    std::array<std::string, kPatternGaps> answers_{};
    std::array<Mark, kPatternGaps> marks_{};
    bool canStart_ = true;
    bool handInAllowed_ = false;
    int score_ = 0;
    long long total_ = 0;
    ClockTime handedInAt_;
    bool reportShown_ = false;
    std::string report_;
    SheetRecord record_;
};

} // namespace kalvora::practice
