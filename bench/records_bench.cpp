// How long the record windows' models take to open on a 100 MB score log, a 100 MB exam file and
// a 100 MB mistake file: each reads only the end of a file, so each must stay well under a second.
#include "records/score_log.h"
#include "records/practice_report.h"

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

// The progress chart: the runs of the log and the exams of the exam folder.
void chartReadsLogAndExams(benchmark::State& state)
{
    for (auto _ : state) {
        const records::ScoreLog log(hugeFolder() / "cjb.txt");
        benchmark::DoNotOptimize(records::progressChart(records::readRunScores(log.text()),
                                                        records::readExamScores(hugeFolder() / "mnki")));
    }
}

// The weekly report: the log, the exams and the mistake files of the week.
void weeklyReportReadsEverything(benchmark::State& state)
{
    for (auto _ : state) {
        const records::ScoreLog log(hugeFolder() / "cjb.txt");
        benchmark::DoNotOptimize(records::practiceReport(log.text(), hugeFolder(), {2026, 3, 2}, records::kWeekDays));
    }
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
BENCHMARK(chartReadsLogAndExams)->Unit(benchmark::kMillisecond);
BENCHMARK(weeklyReportReadsEverything)->Unit(benchmark::kMillisecond);
BENCHMARK(practiceLeavesTheLog)->Unit(benchmark::kMillisecond);
BENCHMARK(junkConversion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
