// How long the class overview takes to open on a class of forty children who each practised every
// day of a month (two runs a day, exams and wrong-problem files): it must stay well under 200 ms.
#include "profiles/class_fixture.h"
#include "profiles/class_overview.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace kalvora;
namespace fs = std::filesystem;

constexpr records::Day kToday{2026, 12, 13};
constexpr int kChildren = 40;

// The class's folder, made once.
const fs::path& classFolder()
{
    static const fs::path place = [] {
        const fs::path made =
            fs::temp_directory_path() / ("kalvora-class-bench-" + std::to_string(::getpid()));
        fs::remove_all(made);
        for (int i = 1; i <= kChildren; ++i)
            test::writeChildMonth(made / ("p" + std::to_string(i)), "孩子" + std::to_string(i), i, kToday);
        return made;
    }();
    return place;
}

void BM_OpenClassOverview(benchmark::State& state)
{
    const fs::path& place = classFolder();
    for (auto _ : state) {
        profiles::ClassOverview overview(place, kToday);
        overview.sortBy(profiles::ClassColumn::Average);
        benchmark::DoNotOptimize(overview.rows().data());
    }
    const profiles::ClassOverview overview(place, kToday);
    state.counters["children"] = static_cast<double>(overview.rows().size());
    state.counters["runs_each"] = overview.rows().empty() ? 0 : overview.rows().front().week.runs;
}
BENCHMARK(BM_OpenClassOverview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(classFolder());
    return 0;
}
