#pragma once

#include "core/calendar.h"
#include "records/practice_record.h"

#include <compare>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::records {

// What the score log and the saved exam papers tell about a child's progress. Reading never fails:
// lines that are not what the practice writes (hand-edited, cut short, damaged) are passed over.

using kalvora::addDays;
using kalvora::Day;
using kalvora::daysBetween;
using kalvora::dayText;
using kalvora::readDay;
using kalvora::shortDayText;

// One finished run of the standard practice, dated by the start line before it.
struct RunScore {
    Day day;
    std::string kind; // "计算练习 20以内": the mode and range the run line names
    long long score = 0;
    // A run that, as far as the log tells, was stopped before its five minutes: it earned nothing
    // (most often started and stopped at once), or its visit ended within five minutes of opening.
    // Such runs are counted apart and left out of bests and averages.
    bool early = false;
};

// The runs of a log text. A run line counts only after a start line (which gives its date) and only
// when it has the exact form the practice writes.
std::vector<RunScore> readRunScores(std::string_view logText);

// One saved exam paper: the date of its file name and the score of its first line.
struct ExamScore {
    Day day;
    std::string time; // "14时03分09秒"
    long long score = 0;
};

// The exams saved in a folder, oldest first (a file saved twice in one second counts each copy).
std::vector<ExamScore> readExamScores(const std::filesystem::path& folder);

// The chart of progress: per day, each window's average score, and the exams beside them.
struct ChartPoint {
    int dayIndex = 0; // into ProgressChart::days
    double value = 0;
};
struct ChartSeries {
    std::string name;
    bool exam = false;
    std::vector<ChartPoint> points;
};
struct ProgressChart {
    std::vector<Day> days; // every day with a scored run that came to its end, in order
    std::vector<ChartSeries> series;
    int earlyRuns = 0; // runs stopped early or left: not in the lines, named in the legend
    double lowest = 0; // the value axis, from round tens below and above every point
    double highest = 100;
};
inline constexpr std::string_view kExamSeries = kExamWindow;
// The legend's note on the runs left out.
std::string earlyRunsNote(int earlyRuns);
// The chart of a child's runs: a line for each window that shows a score, from the runs that came
// to their end; the exam room's runs are the exams beside them.
ProgressChart progressChart(const std::vector<PracticeRun>& runs);
// The same chart with a place for each of `days` days from `first` on, days without a score
// included, so it lines up with a report's bar of each day. A chart without any score, and points
// outside those days, are left as they are and out.
ProgressChart chartOfEveryDay(const ProgressChart& chart, const Day& first, int days);

} // namespace kalvora::records
