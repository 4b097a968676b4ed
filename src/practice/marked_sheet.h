#pragma once

// What the pattern, maximum-fill and time-conversion drills share: a sheet of answer boxes marked
// at hand in, a choice of six ranges and a report appended to a saved-work folder.

#include "practice/standard_practice.h" // SaveOutcome

#include "core/texts.h"
#include "records/practice_record.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// A range as its choice reads: "100以内".
std::string sheetRangeText(int range);

// One answer place of a sheet as the practice record keeps it: the problem as the sheet shows it
// with its box empty, what was typed ("" for nothing) and the right answer.
struct SheetAnswer {
    std::string problem;
    std::string given;
    std::string answer;
    bool right = false;
};

// The practice record of a sheet drill: a run is one sheet, from when it is shown until it is
// marked. A sheet put aside or left part-way keeps the answers typed on it so far.
class SheetRecord {
  public:
    SheetRecord(std::string_view window, const Clock& clock) : recorder_(std::string(window), clock) {}

    // A new sheet is shown with this content.
    void begin(std::string content) { recorder_.begin(std::move(content)); }
    // The sheet is marked: every answer place counts, an empty one as wrong.
    void handIn(const std::vector<SheetAnswer>& answers, long long score);
    // A new sheet replaces this one before it was marked.
    void stop(const std::vector<SheetAnswer>& answers);
    // The window is left before the sheet was marked.
    void leave(const std::vector<SheetAnswer>& answers);

  private:
    // Notes the answers; only those typed when `typedOnly`.
    void mark(const std::vector<SheetAnswer>& answers, bool typedOnly);

    records::RunRecorder recorder_;
};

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
    // The window is left: a sheet not yet marked goes to the practice record with what was typed.
    void leave() { record_.leave(sheetAnswers()); }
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
    // `window` names the drill in the practice record, `folder` is the saved-work folder, `name`
    // ends the report's file name ("最大填数.txt").
    TimedSheet(const Clock& clock, std::string_view window, std::string_view folder, std::string_view name);

    // Every answer place of the sheet on screen, and what the child chose for it.
    virtual std::vector<SheetAnswer> sheetAnswers() const = 0;
    virtual std::string content() const { return {}; }
    // The sheet shown at load: it may be handed in before any start.
    void sheetShown() { record_.begin(content()); }
    // Start: a sheet not yet marked is put aside; the run begins now with its clock at 0, no
    // score and nothing to save.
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
    SheetRecord record_;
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
