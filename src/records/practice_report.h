#pragma once

#include "records/practice_record.h"
#include "records/score_history.h"

#include "facts/fact_record.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvora::records {

// The figures of one window's runs over the report's days.
struct WindowFigures {
    std::string window; // "标准练习"
    int runs = 0;       // every run, whether it came to its end or not
    int unfinished = 0; // runs stopped early or left: practice time, but no best or average
    long long seconds = 0;
    int scored = 0; // runs that came to their end with a score: they make best and average
    long long best = 0;
    double average = 0;
};

// How many basic facts of a board of the fact map are of each kind (fluent, learning, often
// wrong, never asked).
struct BoardCounts {
    std::string name; // "20以内加法"
    std::array<int, 4> counts{};
};

// A parent's report of the last days (a week or a month), today included: every run the child's
// practice record holds, in every window, the exams among them, and what the fact map shows.
struct PracticeReport {
    std::string child; // the child's name; "" when the folder has no profile
    int days = 7;
    Day first;
    Day last;
    int daysPractised = 0;              // days with at least one run
    int runs = 0;                       // every run of the days
    long long seconds = 0;              // the time of all of them
    int unfinishedRuns = 0;             // runs stopped early or left, left out of bests and averages
    std::vector<int> runsPerDay;        // runs of each day, first to last
    std::vector<WindowFigures> windows; // in the order the windows were first practised
    std::vector<ExamScore> exams;       // the exam room's runs that came to their end
    std::vector<std::pair<std::string, int>> oftenWrong; // problem ("7+8=") and times wrong
    ProgressChart chart;                                 // the progress chart of these days
    std::vector<BoardCounts> boards;                     // the fact map's boards on the report
    facts::FactRecord facts;                             // the record the boards are drawn from
};

inline constexpr int kWeekDays = 7;
inline constexpr int kMonthDays = 30;
inline constexpr std::size_t kOftenWrongShown = 10;

// The first day of a report of `days` days up to `last`.
Day reportFirstDay(const Day& last, int days);

// Builds the report of `days` days up to today from the practice record of a child's folder (its
// name from the folder's profile) and the child's fact record. Only reads.
PracticeReport practiceReport(const std::filesystem::path& childFolder, const Day& today, int days,
                              facts::FactRecord facts = {});
// The same from runs already read (only those of the report's days count).
PracticeReport practiceReport(std::vector<PracticeRun> runs, const Day& today, int days,
                              facts::FactRecord facts = {}, std::string child = {});

// Whole minutes of a time in seconds, rounded to the nearest.
long long minutesOf(long long seconds);

// The report's title ("小明的一周练习报告", "月练习报告" without a name), its period
// ("2008年03月06日 至 2008年03月12日") and its printed lines.
std::string reportTitle(int days, std::string_view child = {});
std::string reportTitle(const PracticeReport& report);
std::string periodText(const Day& first, const Day& last);
std::vector<std::string> reportLines(const PracticeReport& report);
// The report's note on the runs that make no best or average.
std::string unfinishedRunsNote(int runs);
inline constexpr std::string_view kWeeklyReportTitle = "一周练习报告";
inline constexpr std::string_view kMonthlyReportTitle = "月练习报告";

// The report as a PDF through the writer the program hands over (the command line has no Qt and
// loads it with the PDF writer part); false when there is none or it could not write.
using ReportPdfWriter = bool (*)(const PracticeReport& report, const std::string& path);
void setReportPdfWriter(ReportPdfWriter writer);
bool writeReportPdfFile(const PracticeReport& report, const std::string& path);

} // namespace kalvora::records
