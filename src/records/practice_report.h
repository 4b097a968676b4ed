#pragma once

#include "records/score_history.h"

#include "facts/fact_record.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvora::records {

// The figures of one kind of run (mode and range) over the report's days.
struct KindFigures {
    std::string kind;
    int runs = 0;
    long long best = 0;
    double average = 0;
};

// How many basic facts of a board of the fact map are of each kind (fluent, learning, often
// wrong, never asked).
struct BoardCounts {
    std::string name; // "20以内加法"
    std::array<int, 4> counts{};
};

// A parent's report of the last days (a week or a month), today included: practice runs from the
// score log, exams and wrong problems from the saved files, and what the fact map shows.
struct PracticeReport {
    int days = 7;
    Day first;
    Day last;
    int daysPractised = 0;       // days with at least one counted run
    int runs = 0;                // counted runs
    int earlyRuns = 0;           // runs stopped early, left out of the figures
    std::vector<int> runsPerDay; // counted runs of each day, first to last
    std::vector<KindFigures> kinds;
    std::vector<ExamScore> exams;
    std::vector<std::pair<std::string, int>> oftenWrong; // problem ("7+（　）=15") and times wrong
    ProgressChart chart;                                 // the progress chart of these days
    std::vector<BoardCounts> boards;                     // the fact map's boards on the report
    facts::FactRecord facts;                             // the record the boards are drawn from
};

inline constexpr int kWeekDays = 7;
inline constexpr int kMonthDays = 30;
inline constexpr std::size_t kOftenWrongShown = 10;

// Builds the report of `days` days up to today from the log text, the child's folder (its "ttlss"
// and "mnki" folders) and the child's fact record.
PracticeReport practiceReport(std::string_view logText, const std::filesystem::path& root, const Day& today,
                              int days, facts::FactRecord facts = {});

// The report's title ("一周练习报告", "月练习报告") and its printed lines.
std::string_view reportTitle(int days);
std::vector<std::string> reportLines(const PracticeReport& report);
inline constexpr std::string_view kWeeklyReportTitle = "一周练习报告";
inline constexpr std::string_view kMonthlyReportTitle = "月练习报告";

// The report as a PDF through the writer the program hands over (the command line has no Qt and
// loads it with the PDF writer part); false when there is none or it could not write.
using ReportPdfWriter = bool (*)(const PracticeReport& report, const std::string& path);
void setReportPdfWriter(ReportPdfWriter writer);
bool writeReportPdfFile(const PracticeReport& report, const std::string& path);

} // namespace kalvora::records
