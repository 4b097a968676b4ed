/*
 * Checks the progress figures behind the week and month reports. readRunScores dates the score
 * log's runs by their start lines and marks early ones, and readExamScores takes scores from saved
 * exam papers named by date. progressChart averages each window's scores per day with the exams
 * last, and chartOfEveryDay spreads that chart over every day of a period. practiceReport reads
 * one child's runs for the days ending today and counts runs, days, minutes, unfinished runs,
 * per-window figures, exams and often-missed problems. reportLines and reportTitle turn a report
 * into text, and reportPages lays that text and its pictures out on printed sheets.
 */
#include "papers/print/class_layout.h"
#include "records/practice_report.h"
#include "records/score_history.h"

#include "core/text_file.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace kalvora::records {
namespace {

namespace fs = std::filesystem;

// The days of the two start lines used in the log cases.
constexpr Day kDay9{2008, 3, 9};
constexpr Day kDay10{2008, 3, 10};

// A named score log and the dated runs expected from it, in order.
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
    // A run takes its day from the nearest valid start line above it. A start line that cannot be
    // read clears that day, so the runs after it are dropped, and so are runs with no start line
    // above them. A start line stuck after an exit line with no break still dates the next run to
    // the 10th. Run lines with extra text, no number, the 口算练习 kind, no score, or a score too big
    // to hold are skipped.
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
    // A run line without its number; "第1" or "第2" is put in front of it below.
    const std::string run = "次练习成绩：目前类型：计算练习，出题范围：20以内，得分：";
    // Five runs. The 0-point run and the run left 90 seconds after its start are early. The
    // six-minute visit over midnight and the run in a visit with no exit line yet are whole.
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

    // A score log not yet taken over into the practice record is read with it: its early runs
    // count as practice, not in the lines, bests and averages.
    const fs::path child = test::freshFolder("weekly-early");
    ASSERT_TRUE(replaceText(child / "cjb.txt", log));
    // The week ending 11 March holds all five runs on three days. Only the three whole runs give
    // time, 5 minutes each, and scores: (40 + 12... no, 40 + 30 + 20) / 3 = 30.
    const PracticeReport report = practiceReport(child, {2008, 3, 11}, kWeekDays);
    EXPECT_EQ(report.runs, 5);
    EXPECT_EQ(report.unfinishedRuns, 2);
    EXPECT_EQ(report.daysPractised, 3);
    EXPECT_EQ(report.seconds, 3 * 300) << "the runs of a whole five minutes";
    ASSERT_EQ(report.windows.size(), 1U);
    EXPECT_EQ(report.windows[0].window, "标准练习");
    EXPECT_EQ(report.windows[0].scored, 3);
    EXPECT_DOUBLE_EQ(report.windows[0].average, 30);
    EXPECT_EQ(report.chart.earlyRuns, 2);
    ASSERT_EQ(report.chart.series.size(), 1U);
    ASSERT_EQ(report.chart.series[0].points.size(), 3U);
    // On the 9th only the whole run's 40 is averaged; the early 0 and 12 are left out.
    EXPECT_DOUBLE_EQ(report.chart.series[0].points[0].value, 40)
        << "the day's average leaves the early runs out";
    // The note says how many runs stopped part way or had no score and were left out of the best
    // and average scores.
    EXPECT_EQ(earlyRunsNote(2), "另有2次练习中途停止或没有得分，不计入最高分和平均分。");
    const std::vector<std::string> lines = reportLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    " + unfinishedRunsNote(2)), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    标准练习：5次，共15分钟，最高40分，平均30分"),
              lines.end());
    // A report leaves a score log where it is and writes no lxjl folder.
    EXPECT_FALSE(fs::exists(child / "lxjl")) << "a report only reads";

    // A week of early runs only has no best or average, and says why; the run is still practice.
    const fs::path stoppedChild = test::freshFolder("weekly-stopped");
    // A week whose only run is early still has a practice day and one run, but its window line
    // shows no best or average.
    ASSERT_TRUE(
        replaceText(stoppedChild / "cjb.txt", "2008年03月09日14时00分00秒启动软件\r\n第1" + run + "0分\r\n"));
    const PracticeReport stopped = practiceReport(stoppedChild, {2008, 3, 9}, kWeekDays);
    EXPECT_EQ(stopped.runs, 1);
    EXPECT_EQ(stopped.daysPractised, 1);
    const std::vector<std::string> stoppedLines = reportLines(stopped);
    EXPECT_NE(std::find(stoppedLines.begin(), stoppedLines.end(), "    标准练习：1次，共0分钟"),
              stoppedLines.end());
    EXPECT_NE(std::find(stoppedLines.begin(), stoppedLines.end(), "    " + unfinishedRunsNote(1)),
              stoppedLines.end());
}

// A five-minute run of one window starting on the hour, with a given score (or none) and end.
PracticeRun scoredRun(const Day& day, int hour, const std::string& window, std::optional<long long> score,
                      RunEnd end = RunEnd::Finished)
{
    PracticeRun run;
    run.start = {day.year, day.month, day.day, hour, 0, 0};
    run.seconds = 300;
    run.window = window;
    run.score = score;
    run.end = end;
    return run;
}

TEST(RecordsProgress, ChartAveragesEachWindowPerDayWithExamsBeside)
{
    // Days come from runs that give a score. The 11th's only run has no score, so that day is
    // missing. 比较多少 has no score and draws no line. The stopped 99 is neither a point nor
    // averaged.
    const std::vector<PracticeRun> runs = {scoredRun({2008, 3, 12}, 9, "模拟考场", 95),
                                           scoredRun(kDay9, 8, "标准练习", 30),
                                           scoredRun(kDay9, 9, "标准练习", 41),
                                           scoredRun(kDay9, 10, "模拟考场", 60),
                                           scoredRun(kDay9, 11, "标准练习", 99, RunEnd::Stopped),
                                           scoredRun(kDay10, 8, "标准练习", -12),
                                           scoredRun(kDay10, 9, "智能练习", 8),
                                           scoredRun(kDay10, 10, "比较多少", std::nullopt),
                                           scoredRun({2008, 3, 11}, 10, "数字贪吃蛇", std::nullopt)};
    const ProgressChart chart = progressChart(runs);
    ASSERT_EQ(chart.days, (std::vector<Day>{kDay9, kDay10, {2008, 3, 12}})) << "no day of unscored runs only";
    ASSERT_EQ(chart.series.size(), 3U) << "windows without a score draw no line";
    EXPECT_EQ(chart.series[0].name, "标准练习");
    ASSERT_EQ(chart.series[0].points.size(), 2U);
    EXPECT_DOUBLE_EQ(chart.series[0].points[0].value, 35.5) << "the stopped 99 is left out";
    EXPECT_EQ(chart.series[0].points[1].dayIndex, 1);
    EXPECT_DOUBLE_EQ(chart.series[0].points[1].value, -12);
    EXPECT_EQ(chart.series[1].name, "智能练习");
    EXPECT_FALSE(chart.series[1].exam);
    EXPECT_TRUE(chart.series[2].exam) << "the exams come last, whenever they were";
    EXPECT_EQ(chart.series[2].name, kExamSeries);
    ASSERT_EQ(chart.series[2].points.size(), 2U);
    EXPECT_EQ(chart.series[2].points[0].dayIndex, 0);
    EXPECT_EQ(chart.series[2].points[1].dayIndex, 2);
    EXPECT_EQ(chart.earlyRuns, 1);
    // The value axis runs over round tens that hold every point, zero included.
    EXPECT_DOUBLE_EQ(chart.lowest, -20);
    EXPECT_DOUBLE_EQ(chart.highest, 100);

    // No runs give no days and no lines.
    const ProgressChart empty = progressChart({});
    EXPECT_TRUE(empty.days.empty());
    EXPECT_TRUE(empty.series.empty());
}

// A report's chart has a place for every day of its period: a week with scores on two days keeps
// seven places, the points on their own days; a chart without scores stays empty.
TEST(RecordsProgress, ReportChartHasAPlaceForEveryDay)
{
    // The week runs from 6 to 12 March. The 9th lands at index 3, the 12th at 6, and 1 March falls
    // outside.
    const std::vector<PracticeRun> runs = {scoredRun({2008, 3, 1}, 9, "标准练习", 10), // before the week
                                           scoredRun(kDay9, 9, "标准练习", 40),
                                           scoredRun({2008, 3, 12}, 9, "标准练习", 60),
                                           scoredRun({2008, 3, 12}, 10, "模拟考场", 90)};
    const Day first{2008, 3, 6};
    const ProgressChart week = chartOfEveryDay(progressChart(runs), first, 7);
    ASSERT_EQ(week.days.size(), 7U);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(week.days[static_cast<std::size_t>(i)], addDays(first, i));
    ASSERT_EQ(week.series.size(), 2U);
    ASSERT_EQ(week.series[0].points.size(), 2U) << "the score before the week is left out";
    EXPECT_EQ(week.series[0].points[0].dayIndex, daysBetween(first, kDay9));
    EXPECT_DOUBLE_EQ(week.series[0].points[0].value, 40);
    EXPECT_EQ(week.series[0].points[1].dayIndex, 6);
    ASSERT_EQ(week.series[1].points.size(), 1U);
    EXPECT_EQ(week.series[1].points[0].dayIndex, 6);

    // 29 days before 12 March 2008 is 12 February, because that February has 29 days. The 30-day
    // period takes in 1 March, so the line has three points.
    const ProgressChart month = chartOfEveryDay(progressChart(runs), addDays({2008, 3, 12}, -29), 30);
    ASSERT_EQ(month.days.size(), 30U);
    EXPECT_EQ(month.series[0].points.size(), 3U);
    EXPECT_EQ(month.series[0].points[0].dayIndex, daysBetween(month.days.front(), {2008, 3, 1}));

    // Without any score the chart gets no days at all, even though the period has seven.
    EXPECT_TRUE(chartOfEveryDay(progressChart({}), first, 7).days.empty()) << "no scores: the chart says so";
}

void writeGbk(const fs::path& path, const std::string& text)
{
    // Makes the parent folders first; appendText adds to a file that already exists instead of
    // replacing it.
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(appendText(path, text));
}

TEST(RecordsProgress, ExamScoresComeFromSavedPapersOnly)
{
    const fs::path mnki = test::freshFolder("exam-scores") / "mnki";
    // One paper holds two score lines, and both count.
    writeGbk(mnki / "2008年03月09日14时03分09秒模拟考场.txt",
             "模拟考场试卷，请认真分析。得分为：95\r\n12 + 7 = "
             "√19\r\n\r\n模拟考场试卷，请认真分析。得分为：90\r\n\r\n");
    writeGbk(mnki / "2008年03月08日09时00分00秒模拟考场.txt", "模拟考场试卷，请认真分析。得分为：60\r\n");
    // Left out: a score that is not a number, a file name with no date, and month 13.
    writeGbk(mnki / "2008年03月07日09时00分00秒模拟考场.txt", "模拟考场试卷，请认真分析。得分为：很好\r\n");
    writeGbk(mnki / "笔记.txt", "模拟考场试卷，请认真分析。得分为：100\r\n");
    writeGbk(mnki / "2008年13月01日09时00分00秒模拟考场.txt", "模拟考场试卷，请认真分析。得分为：100\r\n");
    const std::vector<ExamScore> exams = readExamScores(mnki);
    ASSERT_EQ(exams.size(), 3U);
    // Papers come in date order, so the 8 March paper is first.
    EXPECT_EQ(exams[0].day, (Day{2008, 3, 8}));
    EXPECT_EQ(exams[0].score, 60);
    EXPECT_EQ(exams[1].time, "14时03分09秒");
    EXPECT_EQ(exams[1].score, 95);
    EXPECT_EQ(exams[2].score, 90) << "a paper saved twice in one second counts twice";
    // A folder that does not exist gives no exams.
    EXPECT_TRUE(readExamScores(mnki / "missing").empty());
}

// One run of the fixture month: its day of December 2026, its hour, window, time, score, end and
// the problems missed in it.
struct FixtureRun {
    int day;
    int hour;
    int minute;
    const char* window;
    long long seconds;
    std::optional<long long> score;
    RunEnd end;
    std::vector<std::string> missed;
};

// A month of a child's practice in ten windows, up to the 31st: runs finished, stopped and left,
// windows with and without a score, exams, and problems missed again and again.
const std::vector<FixtureRun>& fixtureMonth()
{
    using enum RunEnd;
    // The 1st falls outside the month report, which starts on the 2nd, and the 24th outside the
    // week, which starts on the 25th.
    static const std::vector<FixtureRun> runs = {
        {1, 8, 0, "标准练习", 300, 90, Finished, {}}, // the day before the month's report
        {2, 18, 0, "标准练习", 300, 40, Finished, {"7+8="}},
        {2, 19, 0, "智能练习", 240, 80, Finished, {"7+8=", "6×7="}},
        {5, 18, 0, "填空题特训", 180, 60, Finished, {}},
        {10, 18, 0, "连续运算", 120, 50, Stopped, {"9+6="}},
        {10, 19, 0, "竖式计算黑板练习", 600, 70, Finished, {"36÷4="}},
        {15, 18, 0, "找规律填空", 300, 100, Finished, {}},
        {20, 18, 0, "模拟考场", 1200, 85, Finished, {"6×7="}},
        {24, 18, 0, "标准练习", 300, 60, Finished, {}}, // the day before the week
        {25, 18, 0, "标准练习", 300, 50, Finished, {"7+8="}},
        {25, 18, 30, "标准练习", 90, 10, Stopped, {}},
        {25, 19, 0, "比较多少", 150, std::nullopt, Finished, {"3○5"}},
        {27, 17, 0, "智能练习", 300, 90, Finished, {"6×7=", "8+5="}},
        {27, 18, 0, "智能练习", 200, 70, Left, {"6×7="}},
        {28, 18, 0, "人机口算大赛", 240, 30, Finished, {"12-5="}},
        {29, 18, 0, "数字贪吃蛇", 400, std::nullopt, Finished, {}},
        {30, 18, 0, "模拟考场", 1500, 95, Finished, {"7+8="}},
        {30, 19, 0, "模拟考场", 600, 20, Left, {}},
        {31, 8, 0, "标准练习", 300, 70, Finished, {"6×7="}},
        {31, 9, 0, "连续运算", 360, 80, Finished, {"9+6=", "7+8="}},
    };
    return runs;
}

// The fixture month written into a child's folder, as the windows add their runs.
fs::path writeFixtureMonth(const char* name)
{
    // Every run gets the same content, and each missed problem gets the answers "1" and "2".
    const fs::path child = test::freshFolder(name);
    for (const FixtureRun& f : fixtureMonth()) {
        PracticeRun run;
        run.start = {2026, 12, f.day, f.hour, f.minute, 0};
        run.seconds = f.seconds;
        run.window = f.window;
        run.content = "20以内";
        run.score = f.score;
        run.end = f.end;
        for (const std::string& problem : f.missed)
            run.missed.push_back({problem, "1", "2"});
        // answered and wrong both equal the number of missed problems, and right stays 0.
        run.answered = run.wrong = static_cast<int>(run.missed.size());
        EXPECT_TRUE(addRunIn(child, run));
    }
    return child;
}

using Missed = std::vector<std::pair<std::string, int>>;

// Per window: runs, unfinished, minutes, runs with a score, best and average.
struct Figures {
    const char* window;
    int runs;
    int unfinished;
    long long minutes;
    int scored;
    long long best;
    double average;
};

TEST(RecordsProgress, WeekAndMonthOfTenWindowsFromTheRecord)
{
    const fs::path child = writeFixtureMonth("report-month");
    const Day today{2026, 12, 31};
    struct Case {
        int days;
        Day first;
        int runs;
        int daysPractised;
        long long minutes;
        int unfinished;
        std::vector<std::pair<int, int>> perDay; // day of the month and its runs
        std::vector<Figures> windows;
        std::vector<long long> exams;
        Missed missed;
    };
    // The week from 25 to 31 December holds 11 runs, whose 4440 seconds make 74 minutes.
    // Unfinished: the stopped 10 and the two left runs. For 标准练习, 690 seconds give 12 minutes and
    // (50 + 70) / 2 = 60, with the stopped 10 out. Windows come in the order they first appear.
    // Often-missed problems go by count, ties by first appearance, and include problems missed in
    // left or stopped runs.
    const Case cases[] = {
        {kWeekDays,
         {2026, 12, 25},
         11,
         6,
         74,
         3,
         {{25, 3}, {27, 2}, {28, 1}, {29, 1}, {30, 2}, {31, 2}},
         {{"标准练习", 3, 1, 12, 2, 70, 60},
          {"比较多少", 1, 0, 3, 0, 0, 0},
          {"智能练习", 2, 1, 8, 1, 90, 90},
          {"人机口算大赛", 1, 0, 4, 1, 30, 30},
          {"数字贪吃蛇", 1, 0, 7, 0, 0, 0},
          {"模拟考场", 2, 1, 35, 1, 95, 95},
          {"连续运算", 1, 0, 6, 1, 80, 80}},
         {95},
         {{"7+8=", 3}, {"6×7=", 3}, {"3○5", 1}, {"8+5=", 1}, {"12-5=", 1}, {"9+6=", 1}}},
        {kMonthDays,
         {2026, 12, 2},
         19,
         12,
         128,
         4,
         {{2, 2},
          {5, 1},
          {10, 2},
          {15, 1},
          {20, 1},
          {24, 1},
          {25, 3},
          {27, 2},
          {28, 1},
          {29, 1},
          {30, 2},
          {31, 2}},
         {{"标准练习", 5, 1, 22, 4, 70, 55},
          {"智能练习", 3, 1, 12, 2, 90, 85},
          {"填空题特训", 1, 0, 3, 1, 60, 60},
          {"连续运算", 2, 1, 8, 1, 80, 80},
          {"竖式计算黑板练习", 1, 0, 10, 1, 70, 70},
          {"找规律填空", 1, 0, 5, 1, 100, 100},
          {"模拟考场", 3, 1, 55, 2, 95, 90},
          {"比较多少", 1, 0, 3, 0, 0, 0},
          {"人机口算大赛", 1, 0, 4, 1, 30, 30},
          {"数字贪吃蛇", 1, 0, 7, 0, 0, 0}},
         {85, 95},
         {{"7+8=", 5}, {"6×7=", 5}, {"9+6=", 2}, {"36÷4=", 1}, {"3○5", 1}, {"8+5=", 1}, {"12-5=", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const PracticeReport report = practiceReport(child, today, c.days);
        EXPECT_EQ(report.first, c.first);
        EXPECT_EQ(report.last, today);
        EXPECT_EQ(report.runs, c.runs);
        EXPECT_EQ(report.daysPractised, c.daysPractised);
        EXPECT_EQ(minutesOf(report.seconds), c.minutes);
        EXPECT_EQ(report.unfinishedRuns, c.unfinished);
        // Days missing from the list stay 0; daysBetween gives each listed day its index in the
        // period.
        std::vector<int> perDay(static_cast<std::size_t>(c.days), 0);
        for (const auto& [day, runs] : c.perDay)
            perDay[static_cast<std::size_t>(daysBetween(c.first, {2026, 12, day}))] = runs;
        EXPECT_EQ(report.runsPerDay, perDay);
        ASSERT_EQ(report.windows.size(), c.windows.size());
        for (std::size_t i = 0; i < c.windows.size(); ++i) {
            const WindowFigures& got = report.windows[i];
            const Figures& want = c.windows[i];
            SCOPED_TRACE(want.window);
            EXPECT_EQ(got.window, want.window);
            EXPECT_EQ(got.runs, want.runs);
            EXPECT_EQ(got.unfinished, want.unfinished);
            EXPECT_EQ(minutesOf(got.seconds), want.minutes);
            EXPECT_EQ(got.scored, want.scored);
            if (want.scored > 0) {
                EXPECT_EQ(got.best, want.best);
                EXPECT_DOUBLE_EQ(got.average, want.average);
            }
        }
        std::vector<long long> exams;
        for (const ExamScore& exam : report.exams)
            exams.push_back(exam.score);
        // Left exams, such as the 20 on the 30th, are not listed.
        EXPECT_EQ(exams, c.exams) << "only the exams that came to their end";
        EXPECT_EQ(report.oftenWrong, c.missed);
        EXPECT_EQ(report.chart.series.back().name, kExamSeries);
        // The chart's early runs are the same runs counted as unfinished.
        EXPECT_EQ(report.chart.earlyRuns, c.unfinished);
    }

    // The chart lists only days with a counted score. The 26th has no run, and the 29th has only
    // 数字贪吃蛇, which has no score.
    const PracticeReport week = practiceReport(child, today, kWeekDays);
    EXPECT_EQ(
        week.chart.days,
        (std::vector<Day>{{2026, 12, 25}, {2026, 12, 27}, {2026, 12, 28}, {2026, 12, 30}, {2026, 12, 31}}));
    const std::vector<std::string> lines = reportLines(week);
    const auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has("时间：2026年12月25日 至 2026年12月31日"));
    EXPECT_TRUE(has("练习天数：6天（共7天），练习11次，共74分钟"));
    // The per-day line shows five days, split by full-width spaces.
    EXPECT_TRUE(has("    12月25日：3次　12月26日：0次　12月27日：2次　12月28日：1次　12月29日：1次"));
    EXPECT_TRUE(has("    标准练习：3次，共12分钟，最高70分，平均60分"));
    EXPECT_TRUE(has("    比较多少：1次，共3分钟"));
    EXPECT_TRUE(has("    " + unfinishedRunsNote(3)));
    EXPECT_TRUE(has("    2026年12月30日18时00分00秒：95分"));
    EXPECT_TRUE(has("    7+8=    错3次"));
    // The fixture folder has no profile.txt, so the title has no name.
    EXPECT_EQ(reportTitle(week), "一周练习报告") << "a folder without a profile";
}

TEST(RecordsProgress, TheTitleNamesTheChildAndOnlyTheirRecordIsRead)
{
    const fs::path ming = writeFixtureMonth("report-ming");
    // The name comes from the 名字= line of profile.txt.
    ASSERT_TRUE(replaceText(ming / "profile.txt", "名字=小明\r\n图片=1\r\n"));
    // Another child's record beside it never enters 小明's report.
    const fs::path red = test::freshFolder("report-red");
    ASSERT_TRUE(replaceText(red / "profile.txt", "名字=小红\r\n图片=2\r\n"));
    // 小红's single run sits in her own folder only.
    ASSERT_TRUE(addRunIn(red, scoredRun({2026, 12, 31}, 7, "智能练习", 100)));

    const PracticeReport week = practiceReport(ming, {2026, 12, 31}, kWeekDays);
    const PracticeReport month = practiceReport(ming, {2026, 12, 31}, kMonthDays);
    EXPECT_EQ(reportTitle(week), "小明的一周练习报告");
    EXPECT_EQ(reportTitle(month), "小明的月练习报告");
    EXPECT_EQ(week.runs, 11);
    // An empty name gives the title with no name.
    EXPECT_EQ(reportTitle(kWeekDays, ""), "一周练习报告");

    const PracticeReport other = practiceReport(red, {2026, 12, 31}, kWeekDays);
    EXPECT_EQ(reportTitle(other), "小红的一周练习报告");
    EXPECT_EQ(other.runs, 1);
    ASSERT_EQ(other.windows.size(), 1U);
    EXPECT_EQ(other.windows[0].window, "智能练习");
    EXPECT_TRUE(other.oftenWrong.empty());
}

TEST(RecordsProgress, WeeklyReportOfAnEmptyWeekSaysSo)
{
    const PracticeReport report = practiceReport(test::freshFolder("weekly-empty"), {2024, 3, 1}, kWeekDays);
    // The seven days ending 1 March 2024 start on 24 February, since 29 February exists that year.
    EXPECT_EQ(report.first, (Day{2024, 2, 24})) << "a leap year's February";
    EXPECT_EQ(report.runs, 0);
    const std::vector<std::string> lines = reportLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "练习天数：0天（共7天），练习0次，共0分钟"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    这一周没有练习。"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    这一周没有做完的模拟考试。"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    这一周没有做错的题。"), lines.end());
}

TEST(RecordsProgress, AveragesWithTenthsInTheReport)
{
    PracticeReport report;
    report.first = {2008, 3, 6};
    report.last = {2008, 3, 12};
    // Averages are shown to one tenth (36.666666 as 36.7, -0.5 as it is). Minutes are rounded, so
    // 900 seconds give 15 and 89 seconds give 1.
    report.windows = {
        {.window = "标准练习", .runs = 3, .seconds = 900, .scored = 3, .best = 40, .average = 36.666666},
        {.window = "智能练习", .runs = 2, .seconds = 89, .scored = 2, .best = -2, .average = -0.5}};
    const std::vector<std::string> lines = reportLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    标准练习：3次，共15分钟，最高40分，平均36.7分"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    智能练习：2次，共1分钟，最高-2分，平均-0.5分"),
              lines.end());
}

} // namespace
} // namespace kalvora::records

namespace kalvora::records {
namespace {

// A week and a month over one record whose runs sit on both sides of each report's edges: the
// first day of the report counts, the day before and tomorrow do not; a run stopped early counts as
// practice on its day but makes no best.
TEST(RecordsProgress, WeekAndMonthCountTheDaysAtTheirEdges)
{
    // The month report runs from 2 to 31 March 2008. 29 February, 1 March and 1 April lie outside
    // it.
    const Day today{2008, 3, 31}; // the month's report runs over a leap day's neighbours
    const fs::path root = test::freshFolder("week-and-month");
    // ASSERT inside the lambda returns only from the lambda, so a failed add is reported and the
    // test goes on.
    const auto add = [&](const Day& day, int hour, long long score, RunEnd end = RunEnd::Finished) {
        ASSERT_TRUE(addRunIn(root, scoredRun(day, hour, "标准练习", score, end)));
    };
    add({2008, 2, 29}, 10, 99); // a month that is not read
    add({2008, 3, 1}, 10, 99);  // before the month
    add({2008, 3, 2}, 10, 10);  // the month's first day
    add({2008, 3, 24}, 10, 20); // the day before the week
    add({2008, 3, 24}, 11, 30);
    add({2008, 3, 25}, 10, 40); // the week's first day
    add({2008, 3, 25}, 11, 95, RunEnd::Stopped);
    add({2008, 3, 31}, 10, 50); // today
    add({2008, 3, 31}, 11, 70);
    add({2008, 4, 1}, 10, 100); // tomorrow
    facts::FactRecord record;
    // 8×7 is noted once, so the multiplication table's unpractised count drops by one, while the
    // line for addition within 20 still counts all 190 as not practised.
    record.note(*facts::factOf(facts::Operation::Multiply, 8, 7), false, std::nullopt, 100);

    struct Case {
        int days;
        Day first;
        int runs;
        int daysPractised;
        std::vector<std::pair<int, int>> counted; // day index and runs that day
        long long best;
    };
    // Week: 25 to 31 March, two runs on each of those days, at indices 0 and 6. Month: the 2nd,
    // 24th, 25th and 31st at indices 0, 22, 23 and 29. In both, the best is 70, because the
    // stopped 95 and the 100 from 1 April are left out.
    for (const Case& c : {Case{kWeekDays, {2008, 3, 25}, 4, 2, {{0, 2}, {6, 2}}, 70},
                          Case{kMonthDays, {2008, 3, 2}, 7, 4, {{0, 1}, {22, 2}, {23, 2}, {29, 2}}, 70}}) {
        const PracticeReport report = practiceReport(root, today, c.days, record);
        EXPECT_EQ(report.first, c.first) << c.days;
        EXPECT_EQ(report.last, today);
        EXPECT_EQ(report.runs, c.runs) << c.days;
        EXPECT_EQ(report.unfinishedRuns, 1) << c.days;
        EXPECT_EQ(report.daysPractised, c.daysPractised) << c.days;
        std::vector<int> expected(static_cast<std::size_t>(c.days), 0);
        for (const auto& [index, runs] : c.counted)
            expected[static_cast<std::size_t>(index)] = runs;
        EXPECT_EQ(report.runsPerDay, expected) << c.days;
        ASSERT_EQ(report.windows.size(), 1U);
        EXPECT_EQ(report.windows[0].best, c.best) << "the early 95 and tomorrow's 100 are not counted";
        // The chart holds the window's days only.
        ASSERT_FALSE(report.chart.days.empty());
        EXPECT_EQ(report.chart.days.front(), c.first);
        EXPECT_EQ(report.chart.days.back(), today);
        EXPECT_EQ(report.chart.earlyRuns, 1);
    }

    const PracticeReport month = practiceReport(root, today, kMonthDays, record);
    const std::vector<std::string> lines = reportLines(month);
    const auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_EQ(reportTitle(kMonthDays), "月练习报告");
    EXPECT_EQ(reportTitle(kWeekDays), "一周练习报告");
    EXPECT_TRUE(has("时间：2008年03月02日 至 2008年03月31日"));
    // Seven runs of 300 seconds make 35 minutes.
    EXPECT_TRUE(has("练习天数：4天（共30天），练习7次，共35分钟"));
    EXPECT_TRUE(has("    03月02日：1次　03月03日：0次　03月04日：0次　03月05日：0次　03月06日：0次"));
    EXPECT_TRUE(has("    03月27日：0次　03月28日：0次　03月29日：0次　03月30日：0次　03月31日：2次"));
    EXPECT_TRUE(has("    最近30天没有做完的模拟考试。"));
    // Addition within 20 was never noted, so all 190 facts are not yet practised.
    EXPECT_TRUE(has("    20以内加法：已熟练0道，在学习0道，常出错0道，没练过190道"));
    EXPECT_TRUE(has("    " + unfinishedRunsNote(1)));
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
    // Each section is lines, a picture and its height: a chart of height 7 with no lines, 40 lines
    // alone, and a map with two heading lines.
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
    // The map's bottom must stay within the printed area; 1e-9 allows for rounding in the sum.
    EXPECT_LE(pages[1].pictures[0].y + pages[1].pictures[0].height, kProblemsBottom + 1e-9);
}

// A heading never ends a sheet: when it would stand alone at the foot, it starts the next sheet
// with its first lines; where its first two lines fit, it stays. Blank lines do not open a sheet.
TEST(RecordsReportPages, AHeadingStaysWithItsFirstLines)
{
    const auto pageOf = [](const std::vector<LayoutPage>& pages, const std::string& wanted) {
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const PlacedText& text : pages[p].texts)
                if (text.text == wanted)
                    return static_cast<int>(p);
        return -1;
    };
    // How many lines of report text one sheet holds.
    std::vector<std::string> probe(200, "一行");
    const std::vector<LayoutPage> probed = reportPages("月练习报告", "", {{probe, {}, 0}});
    const auto perSheet =
        static_cast<std::size_t>(std::count_if(probed[0].texts.begin(), probed[0].texts.end(),
                                               [](const PlacedText& t) { return t.text == "一行"; }));
    ASSERT_GT(perSheet, 10U);

    struct Case {
        std::size_t before; // filler lines above the heading
        int headingPage;
        const char* why;
    };
    std::optional<double> sheetTop; // where a heading that starts a sheet stands
    // Each case puts a blank line, the heading and three problem lines after the filler. With
    // perSheet - 2 filler lines the heading would take the last line; with perSheet - 3 only one
    // line would fit under it; with perSheet - 4 the heading and two lines fit. With perSheet the
    // sheet is full, and the blank line is dropped at the top of the next sheet.
    for (const Case& c : {Case{perSheet - 2, 1, "the heading alone would take the last line"},
                          Case{perSheet - 3, 1, "one line under it would fit, not two"},
                          Case{perSheet - 4, 0, "the heading and its first two lines fit"},
                          Case{perSheet, 1, "the blank line before it is not carried over"}}) {
        std::vector<std::string> lines(c.before, "一行");
        lines.insert(lines.end(),
                     {"", "【最常做错的题】", "7+8=    错2次", "6×7=    错1次", "9+9=    错1次"});
        const std::vector<LayoutPage> pages = reportPages("月练习报告", "", {{lines, {}, 0}});
        EXPECT_EQ(pageOf(pages, "【最常做错的题】"), c.headingPage) << c.why;
        EXPECT_EQ(pageOf(pages, "7+8=    错2次"), c.headingPage) << c.why;
        EXPECT_EQ(pageOf(pages, "6×7=    错1次"), c.headingPage) << c.why;
        if (c.headingPage == 0)
            continue;
        // The heading is the sheet's first line, under the title, wherever the sheet broke.
        const auto heading = std::find_if(pages[1].texts.begin(), pages[1].texts.end(),
                                          [](const PlacedText& t) { return t.text == "【最常做错的题】"; });
        ASSERT_NE(heading, pages[1].texts.end());
        // Centred texts, such as the title, are not checked; every other line must stand under the
        // heading.
        for (const PlacedText& text : pages[1].texts)
            if (!text.centred && text.text != heading->text)
                EXPECT_GT(text.y, heading->y) << c.why << ": " << text.text;
        // The first heading that moves sets the sheet's top line. Later cases must put it at the
        // same place, which shows no blank line was carried over above it.
        if (!sheetTop)
            sheetTop = heading->y;
        EXPECT_DOUBLE_EQ(heading->y, *sheetTop) << c.why;
    }
}

} // namespace
} // namespace kalvora::print
