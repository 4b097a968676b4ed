#pragma once

#include "practice/marked_sheet.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <string>

namespace kalvora::practice {

// Ten rows turn hours and minutes into minutes (one box each), ten turn minutes into hours and
// minutes (an hours box and a minutes box each).
inline constexpr int kTimeRowsPerPanel = 10;
inline constexpr int kTimeRows = 2 * kTimeRowsPerPanel;
// The boxes in Enter order: the ten minutes boxes of the first panel, then hours and minutes of
// every row of the second panel.
inline constexpr int kTimeBoxes = kTimeRowsPerPanel + 2 * kTimeRowsPerPanel;

// A time as hours and minutes.
struct HoursMinutes {
    long long hours = 0;
    long long minutes = 0;
    long long inMinutes() const { return hours * 60 + minutes; }
};

// The boxes of a row: row 0..9 has box row; row 10..19 has its hours box and, one after, its
// minutes box.
int firstBoxOf(int row);
int rowOfBox(int box);

// True when the typed hours and minutes make exactly the given number of minutes (empty boxes
// count as 0; any split is right, 0 小时 205 分 as well as 3 小时 25 分).
bool splitIsRight(std::string_view hours, std::string_view minutes, long long totalMinutes);

// The time-conversion drill: twenty conversions between hours-and-minutes and minutes, five
// points each, a running total, elapsed seconds and a report that can be saved once per hand in.
class TimeConversionDrill {
  public:
    TimeConversionDrill(Random& random, const Clock& clock);

    void start();
    void tick(); // the one-second timer
    void setAnswer(int box, std::string text);
    void handIn();
    void openReport() { reportShown_ = true; }
    void closeReport() { reportShown_ = false; }
    SaveOutcome save();

    static int nextBox(int box) { return (box + 1) % kTimeBoxes; }

    // Row 0..9: the shown hours and minutes. Row 10..19: the shown minutes as a split time.
    const HoursMinutes& time(int row) const { return times_[static_cast<std::size_t>(row)]; }
    const std::string& answer(int box) const { return answers_[static_cast<std::size_t>(box)]; }
    bool rowIsRight(int row) const;
    Mark mark(int row) const { return marks_[static_cast<std::size_t>(row)]; }
    const std::string& tooltip(int row) const { return tooltips_[static_cast<std::size_t>(row)]; }
    bool running() const { return running_; }
    bool canStart() const { return canStart_; }
    bool canHandIn() const { return canHandIn_; }
    bool canOpenReport() const { return canOpenReport_; }
    // The report is saved only after a hand in and only once; a new run locks it again.
    bool canSave() const { return saveable_; }
    std::string saveableText() const { return saveable_ ? "是" : "否"; }
    int score() const { return score_; }
    long long total() const { return total_; }
    long long elapsed() const { return elapsed_; }
    const std::string& startTime() const { return startTime_; }
    const std::string& status() const { return status_; }
    bool reportShown() const { return reportShown_; }
    const std::string& report() const { return report_; }

  private:
    void drawRows();
    void buildReport();

    Random& random_;
    const Clock& clock_;
    std::array<HoursMinutes, kTimeRows> times_{};
    std::array<std::string, kTimeBoxes> answers_{};
    std::array<Mark, kTimeRows> marks_{};
    std::array<std::string, kTimeRows> tooltips_{};
    bool running_ = false;
    bool canStart_ = true;
    bool canHandIn_ = true;
    bool canOpenReport_ = true;
    bool saveable_ = false;
    int score_ = 0;
    long long total_ = 0;
    long long elapsed_ = 0;
    std::string startTime_ = "00时00分00秒";
    std::string status_;
    bool reportShown_ = false;
    std::string report_;
};

} // namespace kalvora::practice
