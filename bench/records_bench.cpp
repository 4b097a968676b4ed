// How long the record windows' models take to open on a 100 MB score log, a 100 MB exam file and
// a 100 MB mistake file: each reads only the end of a file, so each must stay well under a second.
// And how long a month's report takes on a practice record of 50,000 runs: under 100 ms.
#include "records/practice_record.h"
#include "records/practice_report.h"
#include "records/score_log.h"

#include "core/gbk.h"
#include "core/text_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace kalvora;
namespace fs = std::filesystem;

constexpr std::size_t kHuge = 100u * 1024 * 1024;

// Writes a file of about kHuge bytes of the GBK line, repeated.
void fillFile(const fs::path& path, const std::string& utf8Line)
{
    const std::string line = toGbk(utf8Line);
    std::string block;
    while (block.size() < 1024 * 1024)
        block += line;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (std::size_t written = 0; file && written < kHuge; written += block.size())
        std::fwrite(block.data(), 1, block.size(), file);
    if (file)
        std::fclose(file);
}

// A program folder with the three huge files, made once.
const fs::path& hugeFolder()
{
    static const fs::path root = [] {
        const fs::path made = fs::temp_directory_path() / "kalvora-records-bench";
        fs::create_directories(made / "ttlss");
        fs::create_directories(made / "mnki");
        fillFile(made / "cjb.txt",
                 "2026年03月01日08时00分00秒启动软件\r\n第1次练习成绩：目前类型：计算练习，出题范围："
                 "20以内，得分：36分\r\n2026年03月01日08时20分00秒退出本软件\r\n");
        fillFile(made / "mnki" / "2026年03月01日08时30分00秒模拟考场.txt",
                 "模拟考场试卷，请认真分析。得分为：90\r\n1. 12+5=17√\r\n");
        fillFile(made / "ttlss" / "错题2026年03月01日08时40分00秒.txt", "12+5=16×\r\n");
        return made;
    }();
    return root;
}

// The standard practice opening: the log is read and the start line added.
void practiceOpensTheLog(benchmark::State& state)
{
    const fs::path file = hugeFolder() / "cjb.txt";
    for (auto _ : state) {
        records::ScoreLog log(file);
        log.addStartLine({2026, 3, 2, 8, 0, 0});
        benchmark::DoNotOptimize(log.text().size());
    }
}

// The past-records viewer: the log and the part of it that is shown.
void viewerShowsTheLog(benchmark::State& state)
{
    const fs::path file = hugeFolder() / "cjb.txt";
    for (auto _ : state) {
        const records::ScoreLog log(file);
        benchmark::DoNotOptimize(log.shownFrom(kShownTextLimit));
    }
}

// The weekly report of a child whose huge score log is not yet taken over into the practice
// record: the record's reader reads the log beside the record.
void weeklyReportBesideAHugeScoreLog(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(records::practiceReport(hugeFolder(), {2026, 3, 2}, records::kWeekDays));
}

constexpr int kMonthRuns = 50'000;

// A child's folder whose record holds a month of 50,000 runs in ten windows, made once: some runs
// stopped or left, some windows without a score, every fifth run with problems missed.
const fs::path& busyMonthFolder()
{
    static const fs::path child = [] {
        const fs::path made = fs::temp_directory_path() / "kalvora-records-bench-month";
        fs::remove_all(made);
        fs::create_directories(records::recordFolderIn(made));
        const char* const windows[] = {"标准练习",         "智能练习",   "填空题特训", "连续运算",
                                       "竖式计算黑板练习", "找规律填空", "比较多少",   "人机口算大赛",
                                       "数字贪吃蛇",       "模拟考场"};
        std::string text = std::string(records::kRecordHeading) + "\r\n";
        for (int i = 0; i < kMonthRuns; ++i) {
            records::PracticeRun run;
            const int second = i * 53; // spread over the month's 31 days
            run.start = {2026, 3, 1 + second / 86400, second / 3600 % 24, second / 60 % 60, second % 60};
            run.seconds = 60 + i % 300;
            run.window = windows[i % 10];
            run.content = "加减练习 100以内";
            run.answered = 20;
            run.right = 18;
            run.wrong = 2;
            if (i % 10 != 6 && i % 10 != 8)
                run.score = i % 101;
            run.end = i % 17 == 0   ? records::RunEnd::Stopped
                      : i % 23 == 0 ? records::RunEnd::Left
                                    : records::RunEnd::Finished;
            if (i % 5 == 0) {
                run.missed.push_back(
                    {std::to_string(i % 9 + 1) + "+" + std::to_string(i % 7 + 5) + "=", "1", "2"});
                run.missed.push_back({"36÷（　）=4", "", "9"});
            }
            text += records::runLines(run);
        }
        writeBytes(records::recordFileIn(made, 2026, 3), toGbk(text));
        return made;
    }();
    return child;
}

// A month's report (and its chart) of a practice record of 50,000 runs: read, parsed and counted.
void monthlyReportOf50000Runs(benchmark::State& state)
{
    const fs::path& child = busyMonthFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(records::practiceReport(child, {2026, 3, 31}, records::kMonthDays));
    const records::PracticeReport report = records::practiceReport(child, {2026, 3, 31}, records::kMonthDays);
    state.counters["runs"] = report.runs;
    state.counters["bytes"] = static_cast<double>(fs::file_size(records::recordFileIn(child, 2026, 3)));
}

// Leaving the practice: the session's lines are added to the huge log.
void practiceLeavesTheLog(benchmark::State& state)
{
    const fs::path file = hugeFolder() / "cjb-leave.txt";
    fs::copy_file(hugeFolder() / "cjb.txt", file, fs::copy_options::overwrite_existing);
    for (auto _ : state) {
        records::ScoreLog log(file);
        log.addStartLine({2026, 3, 2, 8, 0, 0});
        log.addEndLine({2026, 3, 2, 8, 10, 0});
        benchmark::DoNotOptimize(log.write());
    }
    fs::remove(file);
}

// Reading a megabyte of bytes that are not GBK, and writing it back.
void junkConversion(benchmark::State& state)
{
    std::string junk(1024 * 1024, '\0');
    std::uint64_t seed = 1;
    for (char& c : junk) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        c = static_cast<char>(seed >> 56);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(toGbk(fromGbk(junk)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * junk.size()));
}

BENCHMARK(practiceOpensTheLog)->Unit(benchmark::kMillisecond);
BENCHMARK(viewerShowsTheLog)->Unit(benchmark::kMillisecond);
BENCHMARK(weeklyReportBesideAHugeScoreLog)->Unit(benchmark::kMillisecond);
BENCHMARK(monthlyReportOf50000Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(practiceLeavesTheLog)->Unit(benchmark::kMillisecond);
BENCHMARK(junkConversion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
