#pragma once

// Children's profile folders as the practice writes them, for the class view's tests and benchmark.
#include "core/text_file.h"
#include "records/score_history.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::test {

inline std::string twoDigits(int n)
{
    std::string text = std::to_string(n);
    return n < 10 ? "0" + text : text;
}

// "2026年12月13日" and "2026年12月13日18时30分00秒".
inline std::string dayOf(const records::Day& day)
{
    return std::to_string(day.year) + "年" + twoDigits(day.month) + "月" + twoDigits(day.day) + "日";
}

// A profile folder with its profile file.
inline bool writeProfileFolder(const std::filesystem::path& folder, const std::string& name, int picture)
{
    // A child's folder is made as adding a profile makes it: a save never makes a missing one.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return replaceText(folder / "profile.txt",
                       "名字=" + name + "\r\n图片=" + std::to_string(picture) + "\r\n");
}

// One visit of the standard practice on a day: the start line, the runs, the end line 15 minutes on.
inline std::string visit(const records::Day& day, const std::string& kind, std::initializer_list<int> scores)
{
    std::string text = dayOf(day) + "18时30分00秒启动软件\r\n";
    int n = 0;
    for (int score : scores)
        text += "第" + std::to_string(++n) + "次练习成绩：目前类型：" + kind + "，得分：" +
                std::to_string(score) + "分\r\n";
    return text + dayOf(day) + "18时45分00秒退出本软件\r\n";
}

// A run added to a child's practice record, as a practising window adds it when the run ends.
inline bool addRecordRun(const std::filesystem::path& folder, const records::Day& day, int hour,
                         const std::string& window, std::optional<long long> score, long long seconds,
                         records::RunEnd end = records::RunEnd::Finished,
                         std::vector<std::string> missed = {})
{
    records::PracticeRun run;
    run.start = {day.year, day.month, day.day, hour, 0, 0};
    run.seconds = seconds;
    run.window = window;
    run.score = score;
    run.end = end;
    for (std::string& problem : missed)
        run.missed.push_back({std::move(problem), "", "?"});
    run.wrong = static_cast<int>(run.missed.size());
    run.answered = run.wrong;
    return records::addRunIn(folder, run);
}

// A saved exam paper of a day with its score.
inline bool writeExam(const std::filesystem::path& folder, const records::Day& day, int hour, int score)
{
    return appendText(folder / "mnki" / (dayOf(day) + twoDigits(hour) + "时00分00秒模拟考场.txt"),
                      "模拟考场试卷，请认真分析。得分为：" + std::to_string(score) + "\r\n");
}

// A saved wrong-problem file of a day with its rows ("7+=15×").
inline bool writeWrong(const std::filesystem::path& folder, const records::Day& day, int hour,
                       const std::string& rows)
{
    return replaceText(folder / "ttlss" / ("错题" + dayOf(day) + twoDigits(hour) + "时10分00秒.txt"), rows);
}

// A child who practised every day of a month up to `today`, as the practice record holds it: two
// runs of the standard practice a day, an exam every third day, problems missed every other day.
// The month files are written whole at once (a benchmark's class of forty is made in a moment).
inline void writeChildMonth(const std::filesystem::path& folder, const std::string& name, int seed,
                            const records::Day& today)
{
    writeProfileFolder(folder, name, seed % 40);
    std::map<std::pair<int, int>, std::string> months;
    const auto add = [&](const records::Day& day, int hour, const char* window, long long score,
                         std::vector<records::MissedProblem> missed) {
        records::PracticeRun run;
        run.start = {day.year, day.month, day.day, hour, 30, 0};
        run.seconds = 300;
        run.window = window;
        run.score = score;
        run.missed = std::move(missed);
        std::string& text = months[{day.year, day.month}];
        if (text.empty())
            text = std::string(records::kRecordHeading) + "\r\n";
        text += records::runLines(run);
    };
    for (int back = 29; back >= 0; --back) {
        const records::Day day = records::addDays(today, -back);
        const int base = 40 + (seed * 7 + back * 3) % 50;
        std::vector<records::MissedProblem> missed;
        if (back % 2 == 0) {
            const int factor = seed % 9 + 2;
            missed = {
                {"7+（　）=15", "", "8"},
                {std::to_string(factor) + "×6=", std::to_string(factor * 6 + 1), std::to_string(factor * 6)}};
        }
        add(day, 18, "标准练习", base, std::move(missed));
        add(day, 18, "标准练习", base + 6, {});
        if (back % 3 == 0)
            add(day, 19, "模拟考场", 60 + (seed + back) % 40, {});
    }
    for (const auto& [month, text] : months)
        replaceText(records::recordFileIn(folder, month.first, month.second), text);
}

} // namespace kalvora::test
