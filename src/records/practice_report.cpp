/*
 * Builds the weekly or monthly practice report from a child's runs and turns it into text lines.
 * practiceReport trims the runs to the period ending today and sums them overall, per day and per
 * window in the order windows first appear, taking scores only from runs that came to their end.
 * It also lists the scored exam runs, the problems missed most often and the counts of two
 * fact-map boards. reportLines renders the result section by section, and a PDF writer handed over
 * through setReportPdfWriter can render it instead.
 */
#include "practice_report.h"

#include "facts/fact_map.h"

#include "core/handed_over.h"
#include "core/profiles.h"
#include "core/text_file.h"
#include "core/texts.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

namespace kalvora::records {

namespace fs = std::filesystem;

namespace {

bool inPeriod(const Day& day, const Day& first, const Day& last)
{
    return !(day < first) && !(last < day);
}

std::string oneDecimal(double value)
{
    // Rounds to tenths first: 87.25 gives 873 tenths and "87.3", 90.0 gives "90" with no decimal,
    // and -1.5 gives "-1.5", since the sign is written once and the digits come from absolute
    // values.
    const long long tenths = std::llround(value * 10);
    std::string text = tenths < 0 ? "-" : "";
    text += decimal(std::abs(tenths) / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + std::abs(tenths % 10));
    }
    return text;
}

// The span of a report in its sentences: "这一周" for a week, "最近30天" for a month.
std::string periodWords(int days)
{
    return days == kWeekDays ? std::string("这一周") : "最近" + decimal(days) + "天";
}

// The fact map's boards that a report shows: the addition triangle and the multiplication grid.
constexpr std::array<facts::Operation, 2> kReportBoards = {facts::Operation::Add, facts::Operation::Multiply};

// The runs of each day, five days to a line.
constexpr std::size_t kDaysPerLine = 5;

} // namespace

Day reportFirstDay(const Day& last, int days)
{
    // Days below one count as one, making first equal to last; seven days start six days before
    // the last, both ends included.
    return addDays(last, -(std::max(1, days) - 1));
}

long long minutesOf(long long seconds)
{
    // Rounds half up to whole minutes: 89 seconds give 1 minute, 90 give 2, and negative seconds
    // give 0.
    return (std::max(0LL, seconds) + 30) / 60;
}

PracticeReport practiceReport(std::vector<PracticeRun> runs, const Day& today, int days,
                              facts::FactRecord facts, std::string child)
{
    PracticeReport report;
    report.child = std::move(child);
    report.days = std::max(1, days);
    report.last = today;
    report.first = reportFirstDay(today, report.days);
    // One counter per day of the period, index 0 for the first day.
    report.runsPerDay.assign(static_cast<std::size_t>(report.days), 0);

    // Dropping runs outside the period first keeps every index into runsPerDay within the days
    // counted.
    std::erase_if(runs,
                  [&](const PracticeRun& run) { return !inPeriod(run.day(), report.first, report.last); });

    std::set<Day> practised;
    std::unordered_map<std::string, std::size_t> windowAt; // into report.windows
    std::unordered_map<std::string, int> wrong;
    std::vector<std::string> wrongOrder; // problems in the order first missed
    for (const PracticeRun& run : runs) {
        practised.insert(run.day());
        ++report.runs;
        report.seconds += std::max(0LL, run.seconds);
        ++report.runsPerDay[static_cast<std::size_t>(daysBetween(report.first, run.day()))];
        // Windows are listed in the order their first run appears; windowAt maps a name to its
        // place so every run of that window adds to the same figures.
        const auto [at, added] = windowAt.try_emplace(run.window, report.windows.size());
        if (added)
            report.windows.push_back({.window = run.window});
        WindowFigures& figures = report.windows[at->second];
        ++figures.runs;
        figures.seconds += std::max(0LL, run.seconds);
        // Stopped and left runs add time and counts but never touch best or average, even when
        // they carry a score.
        if (!run.whole()) {
            ++figures.unfinished;
            ++report.unfinishedRuns;
        } else if (run.score) {
            const long long score = *run.score;
            figures.best = figures.scored == 0 ? score : std::max(figures.best, score);
            // A running mean over the scored runs: scores 80 then 90 give averages 80 and then
            // (80×1+90)/2 = 85.
            figures.average =
                (figures.average * figures.scored + static_cast<double>(score)) / (figures.scored + 1);
            ++figures.scored;
            // Only scored whole runs of the exam window are listed as exams; their time text is
            // the clock stamp with its day part cut off.
            if (run.window == kExamWindow)
                report.exams.push_back(
                    {run.day(), clockStamp(run.start).substr(dayText(run.day()).size()), score});
        }
        for (const MissedProblem& missed : run.missed)
            if (wrong[missed.problem]++ == 0)
                wrongOrder.push_back(missed.problem);
    }
    report.daysPractised = static_cast<int>(practised.size());

    // Most often wrong first; problems wrong as often stay in the order they were first missed.
    for (std::string& problem : wrongOrder) {
        // The count is read before the string is moved out of wrongOrder.
        const int times = wrong[problem];
        report.oftenWrong.emplace_back(std::move(problem), times);
    }
    std::stable_sort(report.oftenWrong.begin(), report.oftenWrong.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Only the first kOftenWrongShown problems remain after sorting.
    if (report.oftenWrong.size() > kOftenWrongShown)
        report.oftenWrong.resize(kOftenWrongShown);

    // The chart is built from the runs of the period only.
    report.chart = progressChart(runs);
    for (const facts::Operation operation : kReportBoards)
        report.boards.push_back({facts::boardName(operation), facts::knowledgeCounts(facts, operation)});
    report.facts = std::move(facts);
    return report;
}

PracticeReport practiceReport(const fs::path& childFolder, const Day& today, int days,
                              facts::FactRecord facts)
{
    const Day first = reportFirstDay(today, days);
    // A missing profile leaves the child's name empty, and reportTitle then gives the title alone.
    const std::optional<Profile> profile = Profiles::read(childFolder);
    return practiceReport(readRunsIn(childFolder, first, today).runs, today, days, std::move(facts),
                          profile ? profile->name : std::string());
}

void setReportPdfWriter(ReportPdfWriter writer)
{
    // The writer is stored where writeReportPdfFile reads it; a later call replaces it.
    handedOver<ReportPdfWriter>() = writer;
}

bool writeReportPdfFile(const PracticeReport& report, const std::string& path)
{
    const ReportPdfWriter writer = handedOver<ReportPdfWriter>();
    // False when no writer has been set, otherwise the writer's own result.
    return writer && writer(report, path);
}

std::string reportTitle(int days, std::string_view child)
{
    const std::string_view title = days == kWeekDays ? kWeeklyReportTitle : kMonthlyReportTitle;
    // With a name, the title follows the name and a possessive sign; with an empty name it stands
    // alone.
    return child.empty() ? std::string(title) : std::string(child) + "的" + std::string(title);
}

std::string reportTitle(const PracticeReport& report)
{
    return reportTitle(report.days, report.child);
}

std::string periodText(const Day& first, const Day& last)
{
    return dayText(first) + " 至 " + dayText(last);
}

std::string unfinishedRunsNote(int runs)
{
    return "其中" + decimal(runs) + "次练习中途停止或离开，算作练习时间，不计入最高分和平均分。";
}

std::vector<std::string> reportLines(const PracticeReport& report)
{
    const std::string period = periodWords(report.days);
    std::vector<std::string> lines;
    lines.push_back("时间：" + periodText(report.first, report.last));
    lines.push_back("练习天数：" + decimal(report.daysPractised) + "天（共" + decimal(report.days) +
                    "天），练习" + decimal(report.runs) + "次，共" + decimal(minutesOf(report.seconds)) +
                    "分钟");
    lines.push_back("");
    lines.push_back("【每天的练习次数】");
    // Days go five to a line: a seven-day report gives a line of five days and a line of two, the
    // first entry of each line led by an ASCII space and the others by a full-width one.
    for (std::size_t at = 0; at < report.runsPerDay.size(); at += kDaysPerLine) {
        std::string line = "   ";
        for (std::size_t i = at; i < std::min(report.runsPerDay.size(), at + kDaysPerLine); ++i)
            line += (i == at ? " " : "　") + shortDayText(addDays(report.first, static_cast<int>(i))) + "：" +
                    decimal(report.runsPerDay[i]) + "次";
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back("【各项练习】");
    // Each section with nothing to list gets one line naming the period instead.
    if (report.windows.empty())
        lines.push_back("    " + period + "没有练习。");
    for (const WindowFigures& figures : report.windows) {
        std::string line = "    " + figures.window + "：" + decimal(figures.runs) + "次，共" +
                           decimal(minutesOf(figures.seconds)) + "分钟";
        // Best and average appear only when the window had a scored whole run.
        if (figures.scored > 0)
            line += "，最高" + decimal(figures.best) + "分，平均" + oneDecimal(figures.average) + "分";
        lines.push_back(line);
    }
    if (report.unfinishedRuns > 0)
        lines.push_back("    " + unfinishedRunsNote(report.unfinishedRuns));
    lines.push_back("");
    lines.push_back("【模拟考场】");
    if (report.exams.empty())
        lines.push_back("    " + period + "没有做完的模拟考试。");
    for (const ExamScore& exam : report.exams)
        lines.push_back("    " + dayText(exam.day) + exam.time + "：" + decimal(exam.score) + "分");
    lines.push_back("");
    lines.push_back("【最常做错的题】");
    if (report.oftenWrong.empty())
        lines.push_back("    " + period + "没有做错的题。");
    for (const auto& [problem, times] : report.oftenWrong)
        lines.push_back("    " + problem + "    错" + decimal(times) + "次");
    lines.push_back("");
    lines.push_back("【" + std::string(facts::kMapTitle) + "】");
    for (const BoardCounts& board : report.boards) {
        std::string line = "    " + board.name + "：";
        // One count per knowledge kind, in the order of kKnowledgeKinds, with a full-width comma
        // before every count but the first.
        for (std::size_t k = 0; k < facts::kKnowledgeKinds.size(); ++k)
            line += (k ? "，" : "") + facts::knowledgeName(facts::kKnowledgeKinds[k]) +
                    decimal(board.counts[k]) + "道";
        lines.push_back(line);
    }
    return lines;
}

} // namespace kalvora::records
