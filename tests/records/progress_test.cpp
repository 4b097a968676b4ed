#include "papers/print/class_layout.h"
#include "records/practice_report.h"
#include "records/score_history.h"

#include "core/text_file.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kalvora::records {
namespace {

namespace fs = std::filesystem;

constexpr Day kDay9{2008, 3, 9};
constexpr Day kDay10{2008, 3, 10};

struct LogCase {
    const char* what;
    std::string log;
    std::vector<RunScore> runs;
};

TEST(RecordsProgress, ReadsRunsFromALogWithOddLines)
{
    const std::string start9 = "2008年03月09日14时05分07秒启动软件\r\n";
    const std::string start10 = "2008年03月10日08时00分00秒启动软件\r\n";
    const std::string run1 = "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：36分\r\n";
    const std::string run2 = "第2次练习成绩：目前类型：填空练习，出题范围：100以内，得分：-4分\r\n";
    const RunScore r1{kDay9, "计算练习 20以内", 36};
    const RunScore r2{kDay9, "填空练习 100以内", -4};
    const LogCase cases[] = {
        {"a typical stretch", start9 + run1 + run2 + "2008年03月09日14时18分40秒退出本软件\r\n", {r1, r2}},
        {"runs take the date of the start line before them",
         start9 + run1 + "2008年03月09日14时18分40秒退出本软件" + start10 + run1,
         {r1, {kDay10, r1.kind, 36}}},
        {"runs before any start line have no date", run1 + start9 + run2, {r2}},
        {"the cleared heading, joined to an end line",
         "看看孩子今天的成绩2008年03月09日14时18分40秒退出本软件\r\n" + run1,
         {}},
        {"a start line with a date that does not exist leaves runs undated",
         "2008年02月30日14时05分07秒启动软件\r\n" + run1,
         {}},
        {"a hand-edited start line leaves runs undated", "2008年03月09日下午启动软件\r\n" + run1, {}},
        {"a bad start line ends the date of the one before",
         start9 + run1 + "3月10日启动软件\r\n" + run2,
         {r1}},
        {"hand-edited run lines are skipped",
         start9 + "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：36分 很好\r\n" +
             "第次练习成绩：目前类型：计算练习，出题范围：20以内，得分：36分\r\n" +
             "第1次练习成绩：目前类型：口算练习，出题范围：20以内，得分：36分\r\n" +
             "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：分\r\n" +
             "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：99999999999999999999分\r\n" + run2,
         {r2}},
        {"line feeds alone and a last line without a break",
         "2008年03月09日14时05分07秒启动软件\n" + run2.substr(0, run2.size() - 2),
         {r2}},
        {"invalid bytes read as replacement characters",
         start9 + "\xEF\xBF\xBD\xEF\xBF\xBD\r\n" + run1,
         {r1}},
        {"an empty log", "", {}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RunScore> runs = readRunScores(c.log);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].day, c.runs[i].day);
            EXPECT_EQ(runs[i].kind, c.runs[i].kind);
            EXPECT_EQ(runs[i].score, c.runs[i].score);
        }
    }
}

TEST(RecordsProgress, RunsStoppedEarlyAreCountedApartFromTheAverages)
{
    const std::string run = "次练习成绩：目前类型：计算练习，出题范围：20以内，得分：";
    const std::string log =
        "2008年03月09日14时00分00秒启动软件\r\n第1" + run + "40分\r\n" + "第2" + run +
        "0分\r\n" + // started and stopped: nothing earned
        "2008年03月09日14时20分00秒退出本软件\r\n" + "2008年03月09日15时00分00秒启动软件\r\n第1" + run +
        "12分\r\n" + "2008年03月09日15时01分30秒退出本软件\r\n" + // left after 90 s
        "2008年03月10日23时58分00秒启动软件\r\n第1" + run + "30分\r\n" +
        "2008年03月11日00时04分00秒退出本软件\r\n" + // six minutes over midnight: a whole run
        "2008年03月11日09时00分00秒启动软件\r\n第1" + run + "20分\r\n"; // the visit still open
    const std::vector<RunScore> runs = readRunScores(log);
    ASSERT_EQ(runs.size(), 5U);
    std::vector<bool> early;
    for (const RunScore& r : runs)
        early.push_back(r.early);
    EXPECT_EQ(early, (std::vector<bool>{false, true, true, false, false}));

    const ProgressChart chart = progressChart(runs, {});
    EXPECT_EQ(chart.earlyRuns, 2);
    ASSERT_EQ(chart.series.size(), 1U);
    ASSERT_EQ(chart.series[0].points.size(), 3U);
    EXPECT_DOUBLE_EQ(chart.series[0].points[0].value, 40) << "the day's average leaves the early runs out";
    EXPECT_EQ(earlyRunsNote(2), "另有2次练习中途停止或没有得分，不计入最高分和平均分。");

    const PracticeReport report =
        practiceReport(log, test::freshFolder("weekly-early"), {2008, 3, 11}, kWeekDays);
    EXPECT_EQ(report.runs, 3);
    EXPECT_EQ(report.earlyRuns, 2);
    EXPECT_EQ(report.daysPractised, 3);
    ASSERT_EQ(report.kinds.size(), 1U);
    EXPECT_DOUBLE_EQ(report.kinds[0].average, 30);
    const std::vector<std::string> lines = reportLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    " + earlyRunsNote(2)), lines.end());

    // A week of early runs only has no figures, and says why.
    const PracticeReport stopped =
        practiceReport("2008年03月09日14时00分00秒启动软件\r\n第1" + run + "0分\r\n",
                       test::freshFolder("weekly-stopped"), {2008, 3, 9}, kWeekDays);
    EXPECT_EQ(stopped.runs, 0);
    const std::vector<std::string> stoppedLines = reportLines(stopped);
    EXPECT_NE(std::find(stoppedLines.begin(), stoppedLines.end(), "    这一周没有完成的标准练习。"),
              stoppedLines.end());
    EXPECT_NE(std::find(stoppedLines.begin(), stoppedLines.end(), "    " + earlyRunsNote(1)),
              stoppedLines.end());
}

TEST(RecordsProgress, ChartAveragesEachKindPerDayWithExamsBeside)
{
    const std::vector<RunScore> runs = {{kDay9, "计算练习 20以内", 30},
                                        {kDay9, "计算练习 20以内", 41},
                                        {kDay10, "计算练习 20以内", -12},
                                        {kDay10, "填空练习 50以内", 8}};
    const std::vector<ExamScore> exams = {{{2008, 3, 12}, "09时00分00秒", 95}, {kDay9, "10时00分00秒", 60}};
    const ProgressChart chart = progressChart(runs, exams);
    ASSERT_EQ(chart.days, (std::vector<Day>{kDay9, kDay10, {2008, 3, 12}}));
    ASSERT_EQ(chart.series.size(), 3U);
    EXPECT_EQ(chart.series[0].name, "计算练习 20以内");
    ASSERT_EQ(chart.series[0].points.size(), 2U);
    EXPECT_DOUBLE_EQ(chart.series[0].points[0].value, 35.5);
    EXPECT_EQ(chart.series[0].points[1].dayIndex, 1);
    EXPECT_DOUBLE_EQ(chart.series[0].points[1].value, -12);
    EXPECT_EQ(chart.series[1].name, "填空练习 50以内");
    EXPECT_TRUE(chart.series[2].exam);
    EXPECT_EQ(chart.series[2].name, kExamSeries);
    ASSERT_EQ(chart.series[2].points.size(), 2U);
    EXPECT_EQ(chart.series[2].points[0].dayIndex, 0);
    EXPECT_EQ(chart.series[2].points[1].dayIndex, 2);
    // The value axis runs over round tens that hold every point, zero included.
    EXPECT_DOUBLE_EQ(chart.lowest, -20);
    EXPECT_DOUBLE_EQ(chart.highest, 100);

    const ProgressChart empty = progressChart({}, {});
    EXPECT_TRUE(empty.days.empty());
    EXPECT_TRUE(empty.series.empty());
}

void writeGbk(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(appendText(path, text));
}

TEST(RecordsProgress, ExamScoresComeFromSavedPapersOnly)
{
    const fs::path mnki = test::freshFolder("exam-scores") / "mnki";
    writeGbk(mnki / "2008年03月09日14时03分09秒模拟考场.txt",
             "模拟考场试卷，请认真分析。得分为：95\r\n12 + 7 = "
             "√19\r\n\r\n模拟考场试卷，请认真分析。得分为：90\r\n\r\n");
    writeGbk(mnki / "2008年03月08日09时00分00秒模拟考场.txt", "模拟考场试卷，请认真分析。得分为：60\r\n");
    writeGbk(mnki / "2008年03月07日09时00分00秒模拟考场.txt", "模拟考场试卷，请认真分析。得分为：很好\r\n");
    writeGbk(mnki / "笔记.txt", "模拟考场试卷，请认真分析。得分为：100\r\n");
    writeGbk(mnki / "2008年13月01日09时00分00秒模拟考场.txt", "模拟考场试卷，请认真分析。得分为：100\r\n");
    const std::vector<ExamScore> exams = readExamScores(mnki);
    ASSERT_EQ(exams.size(), 3U);
    EXPECT_EQ(exams[0].day, (Day{2008, 3, 8}));
    EXPECT_EQ(exams[0].score, 60);
    EXPECT_EQ(exams[1].time, "14时03分09秒");
    EXPECT_EQ(exams[1].score, 95);
    EXPECT_EQ(exams[2].score, 90) << "a paper saved twice in one second counts twice";
    EXPECT_TRUE(readExamScores(mnki / "missing").empty());
}

TEST(RecordsProgress, WeeklyReportFromAFixtureFolder)
{
    const fs::path root = test::freshFolder("weekly");
    const Day today{2008, 3, 12};
    const std::string log = "2008年03月05日10时00分00秒启动软件\r\n" // one day too early
                            "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：90分\r\n"
                            "2008年03月06日10时00分00秒启动软件\r\n"
                            "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：30分\r\n"
                            "第2次练习成绩：目前类型：计算练习，出题范围：20以内，得分：41分\r\n"
                            "2008年03月06日10时20分00秒退出本软件\r\n"
                            "2008年03月12日18时00分00秒启动软件\r\n"
                            "第1次练习成绩：目前类型：填空练习，出题范围：100以内，得分：-4分\r\n"
                            "第2次练习成绩：目前类型：计算练习，出题范围：20以内，得分：52分\r\n"
                            "2008年03月13日18时00分00秒启动软件\r\n" // tomorrow: not in this week
                            "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：100分\r\n";
    writeGbk(root / "mnki" / "2008年03月10日14时03分09秒模拟考场.txt",
             "模拟考场试卷，请认真分析。得分为：85\r\n\r\n");
    writeGbk(root / "mnki" / "2008年03月01日14时03分09秒模拟考场.txt",
             "模拟考场试卷，请认真分析。得分为：40\r\n\r\n");
    writeGbk(root / "ttlss" / "错题2008年03月06日10时05分00秒.txt", "错题内容\r\n7+8=16×\r\n30÷6=4×\r\n\r\n");
    writeGbk(root / "ttlss" / "错题2008年03月12日18时05分00秒.txt", "错题内容\r\n7+8=14×\r\n7+=15×\r\n\r\n");
    writeGbk(root / "ttlss" / "错题2008年03月01日18时05分00秒.txt", "错题内容\r\n30÷6=4×\r\n30÷6=4×\r\n\r\n");
    writeGbk(root / "ttlss" / "练习2008年03月12日18时05分00秒.txt", "练习试卷\r\n9+9=17×\r\n\r\n");

    const PracticeReport report = practiceReport(log, root, today, kWeekDays);
    EXPECT_EQ(report.first, (Day{2008, 3, 6}));
    EXPECT_EQ(report.daysPractised, 2);
    EXPECT_EQ(report.runs, 4);
    ASSERT_EQ(report.kinds.size(), 2U);
    EXPECT_EQ(report.kinds[0].kind, "计算练习 20以内");
    EXPECT_EQ(report.kinds[0].runs, 3);
    EXPECT_EQ(report.kinds[0].best, 52);
    EXPECT_DOUBLE_EQ(report.kinds[0].average, 41);
    EXPECT_EQ(report.kinds[1].best, -4);
    ASSERT_EQ(report.exams.size(), 1U);
    EXPECT_EQ(report.exams[0].score, 85);
    // 7+8 wrong twice this week, whatever was typed; the others once; older files do not count.
    ASSERT_EQ(report.oftenWrong.size(), 3U);
    EXPECT_EQ(report.oftenWrong[0], (std::pair<std::string, int>{"7+8=（　）", 2}));
    EXPECT_EQ(report.oftenWrong[1], (std::pair<std::string, int>{"30÷6=（　）", 1}));
    EXPECT_EQ(report.oftenWrong[2], (std::pair<std::string, int>{"7+（　）=15", 1}));

    const std::vector<std::string> lines = reportLines(report);
    const auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has("时间：2008年03月06日 至 2008年03月12日"));
    EXPECT_TRUE(has("练习天数：2天（共7天），标准练习：4次"));
    EXPECT_TRUE(has("    计算练习 20以内：3次，最高52分，平均41分"));
    EXPECT_TRUE(has("    填空练习 100以内：1次，最高-4分，平均-4分"));
    EXPECT_TRUE(has("    2008年03月10日14时03分09秒：85分"));
    EXPECT_TRUE(has("    7+8=（　）    错2次"));
}

TEST(RecordsProgress, WeeklyReportOfAnEmptyWeekSaysSo)
{
    const PracticeReport report =
        practiceReport("", test::freshFolder("weekly-empty"), {2024, 3, 1}, kWeekDays);
    EXPECT_EQ(report.first, (Day{2024, 2, 24})) << "a leap year's February";
    EXPECT_EQ(report.runs, 0);
    const std::vector<std::string> lines = reportLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    这一周没有完成的标准练习。"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    这一周没有保存的错题。"), lines.end());
}

TEST(RecordsProgress, AveragesWithTenthsInTheReport)
{
    PracticeReport report;
    report.first = {2008, 3, 6};
    report.last = {2008, 3, 12};
    report.kinds = {{"计算练习 20以内", 3, 40, 36.666666}, {"填空练习 20以内", 2, -2, -0.5}};
    const std::vector<std::string> lines = reportLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    计算练习 20以内：3次，最高40分，平均36.7分"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    填空练习 20以内：2次，最高-2分，平均-0.5分"),
              lines.end());
}

} // namespace
} // namespace kalvora::records

namespace kalvora::records {
namespace {

std::string runLine(int number, int score)
{
    return "第" + std::to_string(number) + "次练习成绩：目前类型：计算练习，出题范围：20以内，得分：" +
           std::to_string(score) + "分\r\n";
}

// A week and a month over one log whose runs sit on both sides of each window's edges: the first
// day of the window counts, the day before and tomorrow do not; runs stopped early are left out of
// the counts of their day as of every figure.
TEST(RecordsProgress, WeekAndMonthCountTheDaysAtTheirEdges)
{
    const Day today{2008, 3, 31}; // the month's window runs over a leap day's neighbours
    const auto visit = [](const std::string& day, const std::string& runs, bool shortVisit = false) {
        return day + "10时00分00秒启动软件\r\n" + runs + day +
               (shortVisit ? "10时01分00秒" : "10时20分00秒") + "退出本软件\r\n";
    };
    const std::string log =
        visit("2008年03月01日", runLine(1, 99)) +                  // before the month
        visit("2008年03月02日", runLine(1, 10)) +                  // the month's first day
        visit("2008年03月24日", runLine(1, 20) + runLine(2, 30)) + // the day before the week
        visit("2008年03月25日", runLine(1, 40)) +                  // the week's first day
        visit("2008年03月25日", runLine(1, 95), true) +            // stopped early
        visit("2008年03月31日", runLine(1, 50) + runLine(2, 70)) + // today
        visit("2008年04月01日", runLine(1, 100));                  // tomorrow
    facts::FactRecord record;
    record.note(*facts::factOf(facts::Operation::Multiply, 8, 7), false, std::nullopt, 100);
    const fs::path root = test::freshFolder("week-and-month");

    struct Case {
        int days;
        Day first;
        int runs;
        int daysPractised;
        std::vector<std::pair<int, int>> counted; // day index and runs that day
        long long best;
    };
    for (const Case& c : {Case{kWeekDays, {2008, 3, 25}, 3, 2, {{0, 1}, {6, 2}}, 70},
                          Case{kMonthDays, {2008, 3, 2}, 6, 4, {{0, 1}, {22, 2}, {23, 1}, {29, 2}}, 70}}) {
        const PracticeReport report = practiceReport(log, root, today, c.days, record);
        EXPECT_EQ(report.first, c.first) << c.days;
        EXPECT_EQ(report.last, today);
        EXPECT_EQ(report.runs, c.runs) << c.days;
        EXPECT_EQ(report.earlyRuns, 1) << c.days;
        EXPECT_EQ(report.daysPractised, c.daysPractised) << c.days;
        std::vector<int> expected(static_cast<std::size_t>(c.days), 0);
        for (const auto& [index, runs] : c.counted)
            expected[static_cast<std::size_t>(index)] = runs;
        EXPECT_EQ(report.runsPerDay, expected) << c.days;
        ASSERT_EQ(report.kinds.size(), 1U);
        EXPECT_EQ(report.kinds[0].best, c.best) << "the early 95 and tomorrow's 100 are not counted";
        // The chart holds the window's days only.
        ASSERT_FALSE(report.chart.days.empty());
        EXPECT_EQ(report.chart.days.front(), c.first);
        EXPECT_EQ(report.chart.days.back(), today);
        EXPECT_EQ(report.chart.earlyRuns, 1);
    }

    const PracticeReport month = practiceReport(log, root, today, kMonthDays, record);
    const std::vector<std::string> lines = reportLines(month);
    const auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_EQ(reportTitle(kMonthDays), "月练习报告");
    EXPECT_EQ(reportTitle(kWeekDays), "一周练习报告");
    EXPECT_TRUE(has("时间：2008年03月02日 至 2008年03月31日"));
    EXPECT_TRUE(has("练习天数：4天（共30天），标准练习：6次"));
    EXPECT_TRUE(has("    03月02日：1次　03月03日：0次　03月04日：0次　03月05日：0次　03月06日：0次"));
    EXPECT_TRUE(has("    03月27日：0次　03月28日：0次　03月29日：0次　03月30日：0次　03月31日：2次"));
    EXPECT_TRUE(has("    最近30天没有保存的考试。"));
    EXPECT_TRUE(has("    20以内加法：已熟练0道，在学习0道，常出错0道，没练过190道"));
    EXPECT_TRUE(has("    " + earlyRunsNote(1)));
    const auto mapLine = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("    乘法口诀表：");
    });
    ASSERT_NE(mapLine, lines.end());
    EXPECT_TRUE(mapLine->ends_with("没练过80道")) << *mapLine << ": 8×7 was asked once";
}

} // namespace
} // namespace kalvora::records

namespace kalvora::print {
namespace {

// A report's drawings keep their heading lines on their sheet; lines alone run on to the next
// sheet; every sheet carries the title, the date and "第 n 页 共 m 页".
TEST(RecordsReportPages, DrawingsKeepTheirLinesAndLinesRunOn)
{
    const std::vector<std::string> many(40, "一行");
    const std::vector<LayoutPage> pages =
        reportPages("一周练习报告", "2008年03月12日",
                    {{{}, "chart.png", 7.0}, {many, {}, 0}, {{"【知识地图】", "加法"}, "map.png", 10.0}});
    ASSERT_EQ(pages.size(), 2U);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].headerLeft, "一周练习报告");
        EXPECT_EQ(pages[i].headerRight, "2008年03月12日");
        EXPECT_EQ(pages[i].footerRight, pageOfPages(static_cast<int>(i) + 1, 2));
        for (const PlacedText& text : pages[i].texts)
            EXPECT_LE(text.y, kProblemsBottom) << text.text;
    }
    ASSERT_EQ(pages[0].pictures.size(), 1U);
    EXPECT_EQ(pages[0].pictures[0].path, "chart.png");
    EXPECT_DOUBLE_EQ(pages[0].pictures[0].height, 7.0);
    const auto countOf = [](const LayoutPage& page, const std::string& wanted) {
        return std::count_if(page.texts.begin(), page.texts.end(),
                             [&](const PlacedText& text) { return text.text == wanted; });
    };
    // 40 lines do not all fit under the chart: the rest start the second sheet.
    EXPECT_GT(countOf(pages[0], "一行"), 20);
    EXPECT_GT(countOf(pages[1], "一行"), 0);
    EXPECT_EQ(countOf(pages[0], "一行") + countOf(pages[1], "一行"), 40);
    // The map's heading stays with the map on the second sheet, above it.
    ASSERT_EQ(pages[1].pictures.size(), 1U);
    EXPECT_EQ(pages[1].pictures[0].path, "map.png");
    EXPECT_EQ(countOf(pages[0], "【知识地图】"), 0);
    const auto heading = std::find_if(pages[1].texts.begin(), pages[1].texts.end(),
                                      [](const PlacedText& text) { return text.text == "【知识地图】"; });
    ASSERT_NE(heading, pages[1].texts.end());
    EXPECT_TRUE(heading->bold);
    EXPECT_LT(heading->y, pages[1].pictures[0].y);
    EXPECT_LE(pages[1].pictures[0].y + pages[1].pictures[0].height, kProblemsBottom + 1e-9);
}

} // namespace
} // namespace kalvora::print
