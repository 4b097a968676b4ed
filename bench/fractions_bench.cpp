// How long one fraction problem takes to draw: each comparison content and each sum content.
#include "fractions/fraction_problems.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvora;

// One problem of content range(0), drawn by Draw and labelled with its content's name.
template <auto Draw, auto Name> void problem(benchmark::State& state)
{
    const int content = static_cast<int>(state.range(0));
    Random random(static_cast<std::uint64_t>(content));
    for (auto _ : state)
        benchmark::DoNotOptimize(Draw(random, content));
    state.SetLabel(std::string(Name(content)));
}

BENCHMARK_TEMPLATE(problem, &fractions::drawComparison, &fractions::comparisonContentName)
    ->Name("comparison")
    ->DenseRange(1, fractions::kComparisonContents);
BENCHMARK_TEMPLATE(problem, &fractions::drawSum, &fractions::sumContentName)
    ->Name("sum")
    ->DenseRange(1, fractions::kSumContents);

} // namespace

BENCHMARK_MAIN();
