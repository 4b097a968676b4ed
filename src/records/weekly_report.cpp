#include "weekly_report.h"

#include "practice/mistake_drill.h"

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

bool inWeek(const Day& day, const Day& first, const Day& last)
{
    return !(day < first) && !(last < day);
}

// The problem as a child sees it, the answer box shown as an empty bracket.
std::string problemText(const practice::Problem& problem)
{
    std::string text;
    for (const std::string& slot : practice::rowTexts(problem, "（　）"))
        text += slot;
    return text;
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

} // namespace

WeeklyReport weeklyReport(std::string_view logText, const fs::path& root, const Day& today)
{
    WeeklyReport report;
    report.last = today;
    report.first = addDays(today, -(kReportDays - 1));

    std::set<Day> practised;
    std::map<std::string, KindFigures> kinds;
    std::vector<std::string> kindOrder;
    for (const RunScore& run : readRunScores(logText)) {
        if (!inWeek(run.day, report.first, report.last))
            continue;
        practised.insert(run.day);
        ++report.runs;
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
        if (inWeek(exam.day, report.first, report.last))
            report.exams.push_back(exam);

    // Wrong problems of the week's saved wrong-problem files, most often wrong first.
    std::map<std::string, int> wrong;
    std::vector<std::string> firstSeen;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(root / "ttlss", ec), end; !ec && it != end; it.increment(ec))
        files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        std::string_view rest = name;
        if (!rest.starts_with("错题"))
            continue;
        rest.remove_prefix(std::string_view("错题").size());
        const std::optional<Day> day = readDay(rest);
        std::error_code typeError;
        if (!day || !inWeek(*day, report.first, report.last) || !fs::is_regular_file(file, typeError))
            continue;
        for (const practice::Problem& problem :
             practice::readWrongProblems(readTextEnd(file, kShownTextLimit).text)) {
            const std::string text = problemText(problem);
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
    if (report.kinds.empty())
        lines.push_back("    这一周没有完成的标准练习。");
    for (const KindFigures& figures : report.kinds)
        lines.push_back("    " + figures.kind + "：" + decimal(figures.runs) + "次，最高" +
                        decimal(figures.best) + "分，平均" + oneDecimal(figures.average) + "分");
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
