#include "practice_report.h"

#include "facts/fact_map.h"

#include "records/saved_practice.h"

#include "core/handed_over.h"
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

bool inPeriod(const Day& day, const Day& first, const Day& last)
{
    return !(day < first) && !(last < day);
}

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

PracticeReport practiceReport(std::string_view logText, const fs::path& root, const Day& today, int days,
                              facts::FactRecord facts)
{
    PracticeReport report;
    report.days = std::max(1, days);
    report.last = today;
    report.first = addDays(today, -(report.days - 1));
    report.runsPerDay.assign(static_cast<std::size_t>(report.days), 0);

    std::set<Day> practised;
    std::map<std::string, KindFigures> kinds;
    std::vector<std::string> kindOrder;
    std::vector<RunScore> periodRuns;
    for (RunScore& run : readRunScores(logText)) {
        if (!inPeriod(run.day, report.first, report.last))
            continue;
        periodRuns.push_back(run);
        if (run.early) {
            ++report.earlyRuns;
            continue;
        }
        practised.insert(run.day);
        ++report.runs;
        ++report.runsPerDay[static_cast<std::size_t>(daysBetween(report.first, run.day))];
        KindFigures& figures = kinds[run.kind];
        if (figures.runs == 0) {
            figures.kind = run.kind;
            figures.best = run.score;
            kindOrder.push_back(run.kind);
        }
        figures.best = std::max(figures.best, run.score);
        figures.average =
            (figures.average * figures.runs + static_cast<double>(run.score)) / (figures.runs + 1);
        ++figures.runs;
    }
    report.daysPractised = static_cast<int>(practised.size());
    for (const std::string& kind : kindOrder)
        report.kinds.push_back(kinds[kind]);

    for (const ExamScore& exam : readExamScores(root / "mnki"))
        if (inPeriod(exam.day, report.first, report.last))
            report.exams.push_back(exam);
    report.chart = progressChart(periodRuns, report.exams);

    // Wrong problems of the period's saved wrong-problem files, most often wrong first.
    std::map<std::string, int> wrong;
    std::vector<std::string> firstSeen;
    for (const SavedFile& file : wrongProblemFiles(root / "ttlss")) {
        if (!inPeriod(file.day, report.first, report.last))
            continue;
        for (const SavedProblem& problem : readWrongProblemFile(file.path)) {
            const std::string text = savedProblemText(problem, "（　）");
            if (wrong[text]++ == 0)
                firstSeen.push_back(text);
        }
    }
    for (const std::string& text : firstSeen)
        report.oftenWrong.emplace_back(text, wrong[text]);
    std::stable_sort(report.oftenWrong.begin(), report.oftenWrong.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (report.oftenWrong.size() > kOftenWrongShown)
        report.oftenWrong.resize(kOftenWrongShown);

    for (const facts::Operation operation : kReportBoards)
        report.boards.push_back({facts::boardName(operation), facts::knowledgeCounts(facts, operation)});
    report.facts = std::move(facts);
    return report;
}

void setReportPdfWriter(ReportPdfWriter writer)
{
    handedOver<ReportPdfWriter>() = writer;
}

bool writeReportPdfFile(const PracticeReport& report, const std::string& path)
{
    const ReportPdfWriter writer = handedOver<ReportPdfWriter>();
    return writer && writer(report, path);
}

std::string_view reportTitle(int days)
{
    return days == kWeekDays ? kWeeklyReportTitle : kMonthlyReportTitle;
}

std::vector<std::string> reportLines(const PracticeReport& report)
{
    const std::string period = periodWords(report.days);
    std::vector<std::string> lines;
    lines.push_back("时间：" + dayText(report.first) + " 至 " + dayText(report.last));
    lines.push_back("练习天数：" + decimal(report.daysPractised) + "天（共" + decimal(report.days) +
                    "天），标准练习：" + decimal(report.runs) + "次");
    lines.push_back("");
    lines.push_back("【每天的练习次数】");
    for (std::size_t at = 0; at < report.runsPerDay.size(); at += kDaysPerLine) {
        std::string line = "   ";
        for (std::size_t i = at; i < std::min(report.runsPerDay.size(), at + kDaysPerLine); ++i)
            line += (i == at ? " " : "　") + shortDayText(addDays(report.first, static_cast<int>(i))) + "：" +
                    decimal(report.runsPerDay[i]) + "次";
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back("【标准练习成绩】");
    if (report.kinds.empty())
        lines.push_back("    " + period + "没有完成的标准练习。");
    for (const KindFigures& figures : report.kinds)
        lines.push_back("    " + figures.kind + "：" + decimal(figures.runs) + "次，最高" +
                        decimal(figures.best) + "分，平均" + oneDecimal(figures.average) + "分");
    if (report.earlyRuns > 0)
        lines.push_back("    " + earlyRunsNote(report.earlyRuns));
    lines.push_back("");
    lines.push_back("【模拟考场】");
    if (report.exams.empty())
        lines.push_back("    " + period + "没有保存的考试。");
    for (const ExamScore& exam : report.exams)
        lines.push_back("    " + dayText(exam.day) + exam.time + "：" + decimal(exam.score) + "分");
    lines.push_back("");
    lines.push_back("【最常做错的题】");
    if (report.oftenWrong.empty())
        lines.push_back("    " + period + "没有保存的错题。");
    for (const auto& [problem, times] : report.oftenWrong)
        lines.push_back("    " + problem + "    错" + decimal(times) + "次");
    lines.push_back("");
    lines.push_back("【" + std::string(facts::kMapTitle) + "】");
    for (const BoardCounts& board : report.boards) {
        std::string line = "    " + board.name + "：";
        for (std::size_t k = 0; k < facts::kKnowledgeKinds.size(); ++k)
            line += (k ? "，" : "") + facts::knowledgeName(facts::kKnowledgeKinds[k]) +
                    decimal(board.counts[k]) + "道";
        lines.push_back(line);
    }
    return lines;
}

} // namespace kalvora::records
