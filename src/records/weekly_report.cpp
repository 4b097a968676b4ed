/*
 * Builds a parent's report of the kReportDays days ending today and turns it into printed lines.
 * weeklyReport reads the runs from the log text, the exams from root/"mnki" and the wrong-problem
 * files from root/"ttlss", keeping only what falls inside those days. Kinds and wrong problems
 * keep the order they were first met, so the report reads the same on each build.
 * weeklyReportLines only formats a finished report and reads no files.
 */
#include "weekly_report.h"

#include "records/saved_practice.h"

#include "core/text_file.h"
#include "core/texts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

namespace kalvora::records {

namespace fs = std::filesystem;

namespace {

// Both ends count, using only Day's operator<: a day equal to first or last is inside.
bool inWeek(const Day& day, const Day& first, const Day& last)
{
    return !(day < first) && !(last < day);
}

// Rounds to tenths and drops a ".0": 87.25 gives llround(872.5) = 873, so "87.3"; 90.0 gives 900,
// so "90".
std::string oneDecimal(double value)
{
    const long long tenths = std::llround(value * 10);
    std::string text = tenths < 0 ? "-" : "";
    text += decimal(std::abs(tenths) / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + std::abs(tenths % 10));
    }
    return text;
}

} // namespace

WeeklyReport weeklyReport(std::string_view logText, const fs::path& root, const Day& today)
{
    WeeklyReport report;
    report.last = today;
    // Six days back from today, so first..last holds seven days with today included.
    report.first = addDays(today, -(kReportDays - 1));

    std::set<Day> practised;
    std::map<std::string, KindFigures> kinds;
    std::vector<std::string> kindOrder;
    for (const RunScore& run : readRunScores(logText)) {
        if (!inWeek(run.day, report.first, report.last))
            continue;
        // Early runs are only counted; a day with nothing but early runs is not a practised day.
        if (run.early) {
            ++report.earlyRuns;
            continue;
        }
        practised.insert(run.day);
        ++report.runs;
        KindFigures& figures = kinds[run.kind];
        // A kind's first run sets its best and its place in kindOrder, since the map alone would
        // order kinds by text.
        if (figures.runs == 0) {
            figures.kind = run.kind;
            figures.best = run.score;
            kindOrder.push_back(run.kind);
        }
        figures.best = std::max(figures.best, run.score);
        // A running mean: scores 80 then 90 give (0·0+80)/1 = 80, then (80·1+90)/2 = 85.
        figures.average =
            (figures.average * figures.runs + static_cast<double>(run.score)) / (figures.runs + 1);
        ++figures.runs;
    }
    report.daysPractised = static_cast<int>(practised.size());
    for (const std::string& kind : kindOrder)
        report.kinds.push_back(kinds[kind]);

    for (const ExamScore& exam : readExamScores(root / "mnki"))
        if (inWeek(exam.day, report.first, report.last))
            report.exams.push_back(exam);

    // Wrong problems of the week's saved wrong-problem files, most often wrong first.
    std::map<std::string, int> wrong;
    std::vector<std::string> firstSeen;
    for (const SavedFile& file : wrongProblemFiles(root / "ttlss")) {
        if (!inWeek(file.day, report.first, report.last))
            continue;
        for (const SavedProblem& problem : readWrongProblemFile(file.path)) {
            // Each problem becomes text with a blank answer, so the same problem saved in
            // different files counts under one key.
            const std::string text = savedProblemText(problem, "（　）");
            // The post-increment is zero only the first time a text is met, which records
            // first-seen order.
            if (wrong[text]++ == 0)
                firstSeen.push_back(text);
        }
    }
    for (const std::string& text : firstSeen)
        report.oftenWrong.emplace_back(text, wrong[text]);
    // Most often wrong first; stable_sort keeps equal counts in first-seen order.
    std::stable_sort(report.oftenWrong.begin(), report.oftenWrong.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (report.oftenWrong.size() > kOftenWrongShown)
        report.oftenWrong.resize(kOftenWrongShown);
    return report;
}

std::vector<std::string> weeklyReportLines(const WeeklyReport& report)
{
    std::vector<std::string> lines;
    lines.push_back("时间：" + dayText(report.first) + " 至 " + dayText(report.last));
    lines.push_back("练习天数：" + decimal(report.daysPractised) + "天（共" + decimal(kReportDays) +
                    "天），标准练习：" + decimal(report.runs) + "次");
    lines.push_back("");
    lines.push_back("【标准练习成绩】");
    // Each empty section still gets a line that says so, rather than a bare heading.
    if (report.kinds.empty())
        lines.push_back("    这一周没有完成的标准练习。");
    for (const KindFigures& figures : report.kinds)
        lines.push_back("    " + figures.kind + "：" + decimal(figures.runs) + "次，最高" +
                        decimal(figures.best) + "分，平均" + oneDecimal(figures.average) + "分");
    if (report.earlyRuns > 0)
        lines.push_back("    " + earlyRunsNote(report.earlyRuns));
    lines.push_back("");
    lines.push_back("【模拟考场】");
    if (report.exams.empty())
        lines.push_back("    这一周没有保存的考试。");
    for (const ExamScore& exam : report.exams)
        lines.push_back("    " + dayText(exam.day) + exam.time + "：" + decimal(exam.score) + "分");
    lines.push_back("");
    lines.push_back("【最常做错的题】");
    if (report.oftenWrong.empty())
        lines.push_back("    这一周没有保存的错题。");
    for (const auto& [problem, times] : report.oftenWrong)
        lines.push_back("    " + problem + "    错" + decimal(times) + "次");
    return lines;
}

} // namespace kalvora::records
