// How long one sheet of the pattern, maximum-fill and time-conversion drills takes to draw, at
// every range the drill offers.
#include "practice/max_fill_drill.h"
#include "practice/pattern_drill.h"
#include "practice/time_conversion_drill.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvora;
using namespace kalvora::practice;

const FixedClock kClock({2020, 1, 1, 8, 0, 0});

// A new pattern sheet: Start and every placement tick, all ten rows drawn.
void patternSheet(benchmark::State& state)
{
    Random random(static_cast<std::uint64_t>(state.range(0)));
    PatternDrill drill(random, kClock);
    drill.chooseRange(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        drill.start();
        while (drill.placing())
            drill.placementTick();
        benchmark::DoNotOptimize(drill.sequence(9).items.data());
    }
    state.SetLabel(std::to_string(drill.range()));
}

// A new maximum-fill sheet: twenty inequalities.
void maxFillSheet(benchmark::State& state)
{
    Random random(static_cast<std::uint64_t>(state.range(0)));
    MaxFillDrill drill(random, kClock);
    drill.chooseRange(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        drill.start();
        benchmark::DoNotOptimize(drill.row(19).expected);
    }
    state.SetLabel(std::to_string(drill.range()));
}

// A new time-conversion sheet: twenty conversions.
void timeSheet(benchmark::State& state)
{
    Random random(1);
    TimeConversionDrill drill(random, kClock);
    for (auto _ : state) {
        drill.start();
        drill.handIn(); // unlocks Start for the next round
        benchmark::DoNotOptimize(drill.time(19).minutes);
    }
}

BENCHMARK(patternSheet)
    ->DenseRange(0, static_cast<int>(kSheetRanges.size()) - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(maxFillSheet)
    ->DenseRange(0, static_cast<int>(kSheetRanges.size()) - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(timeSheet)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
