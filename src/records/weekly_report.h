#pragma once

#include "records/score_history.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvora::records {

// The week's figures of one kind of run (mode and range).
struct KindFigures {
    std::string kind;
    int runs = 0;
    long long best = 0;
    double average = 0;
};

// A parent's report of the last seven days, today included: practice runs from the score log,
// exams and wrong problems from the saved files.
struct WeeklyReport {
    Day first;
    Day last;
    int daysPractised = 0; // days with at least one counted run
    int runs = 0;          // counted runs
    int earlyRuns = 0;     // runs stopped early, left out of the figures
    std::vector<KindFigures> kinds;
    std::vector<ExamScore> exams;
    std::vector<std::pair<std::string, int>> oftenWrong; // problem ("7+（　）=15") and times wrong
};

inline constexpr int kReportDays = 7;
inline constexpr std::size_t kOftenWrongShown = 10;

// Builds the report from the log text and the program folder (its "ttlss" and "mnki" folders).
WeeklyReport weeklyReport(std::string_view logText, const std::filesystem::path& root, const Day& today);

// The report as printed lines, and its title.
std::vector<std::string> weeklyReportLines(const WeeklyReport& report);
inline constexpr std::string_view kWeeklyReportTitle = "一周练习报告";

} // namespace kalvora::records
