/*
 * Turns the program's score records into figures for reports. readRunScores walks a log's lines
 * visit by visit: a start line's clock text gives the day for the run lines after it. A leave line
 * less than five minutes after the start marks that visit's runs early. readExamScores gathers
 * scores from a folder's dated exam files in the order of their names. progressChart averages
 * whole, scored runs per series and day over the days that have scores, and chartOfEveryDay
 * re-spreads that chart over consecutive days.
 */
#include "score_history.h"

#include "core/calendar.h"
#include "core/text_file.h"
#include "core/texts.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <system_error>

namespace kalvora::records {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStarted = "启动软件";
constexpr std::string_view kLeft = "退出本软件";
// Five minutes, in seconds.
constexpr long long kWholeRunSeconds = 300;
// "yyyy年mm月dd日hh时mm分ss秒": fourteen digits and six three-byte signs.
constexpr std::size_t kStampBytes = 14 + 6 * 3;

// "hh时mm分ss秒" at the front of text: the seconds since midnight.
std::optional<long long> takeTime(std::string_view& text)
{
    // Each unit multiplies what was read so far by 60: "08时05分30秒" gives (8 × 60 + 5) × 60 + 30 =
    // 29130.
    long long seconds = 0;
    for (std::string_view unit : {"时", "分", "秒"}) {
        // Fewer than two bytes left cannot hold a number and its unit, so the read fails.
        const auto number = text.size() < 2 ? std::nullopt : takeNumber(text);
        if (!number || !take(text, unit))
            return std::nullopt;
        seconds = seconds * 60 + *number;
    }
    return seconds;
}

// A clock text "yyyy年mm月dd日hh时mm分ss秒" that ends `line`: its day and its moment in seconds.
struct Moment {
    Day day;
    long long seconds = 0;
};
std::optional<Moment> stampAtEnd(std::string_view line)
{
    // The stamp is the line's last kStampBytes bytes: fourteen ASCII digits and six three-byte
    // UTF-8 signs, 32 bytes in all; any text before it is ignored.
    if (line.size() < kStampBytes)
        return std::nullopt;
    std::string_view stamp = line.substr(line.size() - kStampBytes);
    const std::optional<Day> day = readDay(stamp);
    // The time starts three bytes after "日", the length of one UTF-8 sign.
    std::string_view time = stamp.substr(std::min(stamp.size(), stamp.find("日") + 3));
    const std::optional<long long> seconds = takeTime(time);
    // Bytes left after "秒" mean the last 32 bytes were not a single clock text.
    if (!day || !seconds || !time.empty())
        return std::nullopt;
    // Counting from the epoch's day keeps moments on different days comparable: a start at
    // 23:58:00 and a leave at 00:02:00 the next day are 240 seconds apart.
    return Moment{*day, asDays(*day).time_since_epoch().count() * 86400LL + *seconds};
}

// The run line "第n次练习成绩：目前类型：计算练习，出题范围：20以内，得分：36分".
std::optional<RunScore> readRunLine(std::string_view line, const Day& day)
{
    // The day comes from the visit's start line, because run lines carry no date.
    RunScore run{day, {}, 0};
    if (!take(line, "第") || !takeNumber(line) || !take(line, "次练习成绩：目前类型："))
        return std::nullopt;
    std::string mode;
    // Only these two modes are read; a line with any other mode gives nothing.
    for (std::string_view m : {"计算练习", "填空练习"})
        if (take(line, m))
            mode = std::string(m);
    if (mode.empty() || !take(line, "，出题范围："))
        return std::nullopt;
    const auto range = takeNumber(line);
    if (!range || !take(line, "以内，得分："))
        return std::nullopt;
    const auto score = takeNumber(line, true);
    if (!score || !take(line, "分") || !line.empty())
        return std::nullopt;
    // The sample line gives kind "计算练习 20以内" and score 36.
    run.kind = mode + " " + std::to_string(*range) + "以内";
    run.score = *score;
    // A zero score counts as a stopped run.
    run.early = *score == 0;
    return run;
}

} // namespace

std::vector<RunScore> readRunScores(std::string_view logText)
{
    std::vector<RunScore> runs;
    // Stays set until the next start line replaces it, and the replacement is empty when that
    // line's clock text cannot be read.
    std::optional<Moment> started; // the start line of the visit being read
    std::size_t visitFirstRun = 0; // its first run in `runs`
    for (const std::string& text : splitLines(logText)) {
        std::string_view line = text;
        if (line.ends_with(kStarted)) {
            // A start line ends in a full clock text and "启动软件"; the clock text may follow other
            // text on its line (an end line written without its break). Anything else before
            // "启动软件" leaves the date unknown until the next good start line.
            line.remove_suffix(kStarted.size());
            started = stampAtEnd(line);
            visitFirstRun = runs.size();
            continue;
        }
        if (line.ends_with(kLeft)) {
            // A visit left less than five minutes after it began had no room for a whole run.
            line.remove_suffix(kLeft.size());
            const std::optional<Moment> left = stampAtEnd(line);
            // A start at 10:00:00 and a leave at 10:03:20 are 200 seconds apart, so every run of
            // that visit is marked early; a leave line without a readable stamp marks nothing.
            if (started && left && left->seconds - started->seconds < kWholeRunSeconds)
                for (std::size_t i = visitFirstRun; i < runs.size(); ++i)
                    runs[i].early = true;
            // Later runs begin a new span, so this leave line never marks them.
            visitFirstRun = runs.size();
            continue;
        }
        // Run lines that come before any readable start line are dropped.
        if (started)
            if (auto run = readRunLine(line, started->day))
                runs.push_back(std::move(*run));
    }
    return runs;
}

std::vector<ExamScore> readExamScores(const fs::path& folder)
{
    // Each score carries its file name so the sort can order the scores by name.
    std::vector<std::pair<std::string, ExamScore>> found; // by file name, so by time
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = it->path().filename().string();
        std::string_view rest = name;
        const std::optional<Day> day = readDay(rest);
        if (!day)
            continue;
        rest.remove_prefix(rest.find("日") + 3);
        const std::string_view timeStart = rest;
        // Only names of the exact form day, time, "模拟考场.txt" count; the time must read fully, as
        // in "08时05分30秒".
        if (!takeTime(rest) || rest != "模拟考场.txt")
            continue;
        // The time keeps its own text, the part takeTime consumed.
        const std::string time(timeStart.substr(0, timeStart.size() - rest.size()));
        // An exam file holds its papers one after another; the newest are at its end.
        const std::string text = readTextEnd(it->path(), kShownTextLimit).text;
        for (const std::string& line : splitLines(text)) {
            std::string_view head = line;
            if (!take(head, "模拟考场试卷，请认真分析。得分为："))
                continue;
            const auto score = takeNumber(head, true);
            // Each matching line gives one exam with the file's day and time; a line with anything
            // after the number is skipped.
            if (score && head.empty())
                found.push_back({name, ExamScore{*day, time, *score}});
        }
    }
    // Directory order is unspecified, so the scores are sorted by name; the stable sort keeps one
    // file's papers in their line order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ExamScore> exams;
    for (auto& [name, exam] : found)
        exams.push_back(std::move(exam));
    return exams;
}

std::string earlyRunsNote(int earlyRuns)
{
    return "另有" + decimal(earlyRuns) + "次练习中途停止或没有得分，不计入最高分和平均分。";
}

ProgressChart progressChart(const std::vector<PracticeRun>& allRuns)
{
    ProgressChart chart;
    std::vector<const PracticeRun*> runs; // the runs that make the lines
    for (const PracticeRun& run : allRuns) {
        // Runs that are not whole only add to the count; whole runs without a score appear nowhere
        // in the chart.
        if (!run.whole())
            ++chart.earlyRuns;
        else if (run.score)
            runs.push_back(&run);
    }
    for (const PracticeRun* run : runs)
        chart.days.push_back(run->day());
    std::sort(chart.days.begin(), chart.days.end());
    // Each scored day is listed once, in ascending order, so indexOf can find a day's place by
    // binary search.
    chart.days.erase(std::unique(chart.days.begin(), chart.days.end()), chart.days.end());
    const auto indexOf = [&](const Day& day) {
        return static_cast<int>(std::lower_bound(chart.days.begin(), chart.days.end(), day) -
                                chart.days.begin());
    };

    // Sums and counts per series and day; series in the order they first appear, exams last.
    struct Sum {
        double total = 0;
        int count = 0;
    };
    std::vector<std::string> names;
    std::map<std::string, std::map<int, Sum>> sums;
    // Series are named by the run's window; names records each series at its first run.
    const auto add = [&](const std::string& name, const Day& day, long long score) {
        if (!sums.contains(name))
            names.push_back(name);
        Sum& sum = sums[name][indexOf(day)];
        sum.total += static_cast<double>(score);
        ++sum.count;
    };
    for (const PracticeRun* run : runs)
        add(run->window, run->day(), *run->score);
    const std::string examName(kExamSeries);
    // The exam series moves to the end, and the others keep their order.
    std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return n != examName; });

    // Both bounds start at 0, so 0 always lies inside the chart's range.
    double low = 0;
    double high = 0;
    for (const std::string& name : names) {
        ChartSeries series{name, name == examName, {}};
        for (const auto& [index, sum] : sums[name]) {
            // Each point is the mean of that series' scores on that day; add makes every entry, so
            // count is at least 1.
            const double value = sum.total / sum.count;
            series.points.push_back({index, value});
            low = std::min(low, value);
            high = std::max(high, value);
        }
        chart.series.push_back(std::move(series));
    }
    // Bounds are rounded out to tens with at least ten between them: averages 36 and 87.5 give 0
    // to 90, and all values at 4 give 0 to 10.
    chart.lowest = std::floor(low / 10) * 10;
    chart.highest = std::max(chart.lowest + 10, std::ceil(high / 10) * 10);
    // When every point is 0, or there are no points, the range is 0 to 100.
    if (high <= 0 && low >= 0)
        chart.highest = 100;
    return chart;
}

ProgressChart chartOfEveryDay(const ProgressChart& chart, const Day& first, int days)
{
    // A chart with no days has no points to move, so it is returned unchanged.
    if (chart.days.empty())
        return chart;
    ProgressChart every = chart;
    every.days.clear();
    for (int i = 0; i < days; ++i)
        every.days.push_back(addDays(first, i));
    for (ChartSeries& series : every.series) {
        for (ChartPoint& point : series.points)
            point.dayIndex = daysBetween(first, chart.days[static_cast<std::size_t>(point.dayIndex)]);
        // Points before first, or at or past `days`, lie outside the spread and are dropped.
        std::erase_if(series.points,
                      [&](const ChartPoint& point) { return point.dayIndex < 0 || point.dayIndex >= days; });
    }
    // A series left with no points is removed.
    std::erase_if(every.series, [](const ChartSeries& series) { return series.points.empty(); });
    return every;
}

} // namespace kalvora::records
