#pragma once

// What the pattern, maximum-fill and time-conversion drills share: a sheet of answer boxes marked
// at hand in, a choice of six ranges and a report appended to a saved-work folder.

#include "practice/standard_practice.h" // SaveOutcome

#include "core/texts.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::practice {

// The picture beside an answer: none yet, a pencil (to be answered), a tick or a cross.
enum class Mark { Hidden, Pencil, Tick, Cross };

// The six range choices of a sheet (designer name and range), smallest first.
inline constexpr std::array<RangeSpot, 6> kSheetRanges = {{{"Label37", 100},
                                                           {"Label36", 500},
                                                           {"Label35", 1000},
                                                           {"Label34", 2000},
                                                           {"Label33", 5000},
                                                           {"Label32", 10000}}};

// The points each right answer of a sheet is worth.
inline constexpr int kPointsPerAnswer = 5;

// The file a sheet's report goes to: the saved-work folder, then the date and time of the sheet
// and the drill's name, as in "2026年03月07日14时03分09秒最大填数.txt". The date keeps the sheets
// of different days apart.
std::filesystem::path reportFile(std::string_view folder, const ClockTime& at, std::string_view name);

// Appends the report and one more line end to the file, creating its folder when it is missing.
SaveOutcome saveReport(const std::filesystem::path& file, const std::string& report);

// What every timed sheet keeps beside its rows: when the run began, the seconds it has run, the
// score of this sheet and the running total, whether the report may be saved, and the report.
// A drill adds its rows, its marking and the text of its report.
class TimedSheet {
  public:
    virtual ~TimedSheet() = default;

    void tick(); // the one-second timer
    void closeReport() { reportShown_ = false; }
    // Appends the report to the sheet's file when it may be saved now; the report panel closes
    // once it is written.
    SaveOutcome save();
    std::filesystem::path reportFile() const;

    virtual bool canHandIn() const = 0;
    virtual bool canSave() const { return saveable_; }
    bool running() const { return running_; }
    int score() const { return score_; }
    long long total() const { return total_; }
    long long elapsed() const { return elapsed_; }
    // The elapsed seconds as the sheet shows them beside 练习进行时间.
    virtual std::string elapsedShown() const { return decimal(elapsed_); }
    // "hh时mm分ss秒"; "00时00分00秒" until the first start.
    std::string startTime() const { return timeText(startedAt_); }
    bool saveable() const { return saveable_; }
    std::string saveableText() const { return saveable_ ? "是" : "否"; }
    bool reportShown() const { return reportShown_; }
    const std::string& report() const { return report_; }
    // The report as the sheet's panel shows it; a drill may add to what the saved report says.
    virtual const std::string& shownReport() const { return report_; }

  protected:
    // `folder` is the saved-work folder, `name` ends the report's file name ("最大填数.txt").
    TimedSheet(const Clock& clock, std::string_view folder, std::string_view name);

    // Start: the run begins now with its clock at 0, no score and nothing to save.
    void beginRun();
    // Hand in: the run stops; the score counts toward the total and the report may be saved.
    void endRun(int score);
    // What the drill changes once its report is written.
    virtual void reportSaved() {}
    // The report may not be saved again until the next hand in.
    void withdrawSave() { saveable_ = false; }

    const Clock& clock_;
    bool reportShown_ = false;
    std::string report_;

  private:
    std::string_view folder_;
    std::string_view name_;
    ClockTime startedAt_;
    bool running_ = false;
    bool saveable_ = false;
    int score_ = 0;
    long long total_ = 0;
    long long elapsed_ = 0;
};

} // namespace kalvora::practice
