// How long one fraction problem takes to draw: each comparison content and each sum content.
#include "fractions/fraction_problems.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvora;

void comparison(benchmark::State& state)
{
    const int content = static_cast<int>(state.range(0));
    Random random(static_cast<std::uint64_t>(content));
    for (auto _ : state)
        benchmark::DoNotOptimize(fractions::drawComparison(random, content));
    state.SetLabel(std::string(fractions::comparisonContentName(content)));
}

void sum(benchmark::State& state)
{
    const int content = static_cast<int>(state.range(0));
    Random random(static_cast<std::uint64_t>(content));
    for (auto _ : state)
        benchmark::DoNotOptimize(fractions::drawSum(random, content));
    state.SetLabel(std::string(fractions::sumContentName(content)));
}

BENCHMARK(comparison)->DenseRange(1, fractions::kComparisonContents);
BENCHMARK(sum)->DenseRange(1, fractions::kSumContents);

} // namespace

BENCHMARK_MAIN();
