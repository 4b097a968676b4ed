/*
 * Builds a sheet's report file name and saves reports, and passes a sheet's answers to the
 * practice-run recorder. TimedSheet holds one run's state: beginRun puts aside any unmarked sheet
 * and restarts the clock, tick counts seconds only while running, endRun banks the score and
 * allows saving, and save appends the report and closes its panel.
 */
#include "marked_sheet.h"

#include "core/profiles.h"
#include "core/text_file.h"
#include "core/texts.h"

namespace kalvora::practice {

std::filesystem::path reportFile(std::string_view folder, const ClockTime& at, std::string_view name)
{
    // The stamp and the name are joined with nothing between, so `name` must carry its own
    // extension.
    return Profiles::savedWork(folder) / (clockStamp(at) + std::string(name));
}

SaveOutcome saveReport(const std::filesystem::path& file, const std::string& report)
{
    // The file is returned even when the append fails, so the caller can name it in a message.
    return {file, appendText(file, report + std::string(kCrLf))};
}

std::string sheetRangeText(int range)
{
    return decimal(range) + "以内";
}

void SheetRecord::mark(const std::vector<SheetAnswer>& answers, bool typedOnly)
{
    // At hand in every place is noted, an empty one included; otherwise only places with something
    // typed.
    for (const SheetAnswer& a : answers)
        if (!typedOnly || !a.given.empty())
            recorder_.mark(a.right, a.problem, a.given, a.answer);
}

void SheetRecord::handIn(const std::vector<SheetAnswer>& answers, long long score)
{
    // The answers are noted before `finish`, so the run closes with them.
    mark(answers, false);
    recorder_.finish(score);
}

void SheetRecord::stop(const std::vector<SheetAnswer>& answers)
{
    // The sheet was never marked, so it showed no score of its own.
    mark(answers, true);
    recorder_.stop();
}

void SheetRecord::leave(const std::vector<SheetAnswer>& answers)
{
    mark(answers, true);
    recorder_.leave();
}

TimedSheet::TimedSheet(const Clock& clock, std::string_view window, std::string_view folder,
                       std::string_view name)
    : clock_(clock), record_(window, clock), folder_(folder), name_(name), startedAt_(clock.now())
{
    // Before the first start the sheet's time is the day's 00时00分00秒.
    startedAt_.hour = 0;
    startedAt_.minute = 0;
    startedAt_.second = 0;
}

void TimedSheet::tick()
{
    // After hand in the ticks are ignored, so the elapsed time freezes at the marked sheet's
    // value.
    if (running_)
        ++elapsed_;
}

std::filesystem::path TimedSheet::reportFile() const
{
    return practice::reportFile(folder_, startedAt_, name_);
}

SaveOutcome TimedSheet::save()
{
    if (!canSave())
        return {};
    const SaveOutcome outcome = saveReport(reportFile(), report_);
    if (outcome.saved) {
        // saveable_ stays set here; a drill may clear it in reportSaved through withdrawSave.
        reportShown_ = false;
        reportSaved();
    }
    return outcome;
}

void TimedSheet::beginRun()
{
    // This runs before the drill draws new rows, so sheetAnswers still reads the old sheet's
    // answers.
    record_.stop(sheetAnswers());
    record_.begin(content());
    // The real start replaces the midnight placeholder set by the constructor.
    startedAt_ = clock_.now();
    elapsed_ = 0;
    running_ = true;
    saveable_ = false;
    score_ = 0;
}

void TimedSheet::endRun(int score)
{
    running_ = false;
    score_ = score;
    total_ += score;
    saveable_ = true;
    record_.handIn(sheetAnswers(), score);
}

} // namespace kalvora::practice
