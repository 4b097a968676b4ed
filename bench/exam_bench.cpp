// How long one exam paper takes to generate, for every kind at every range, and every template
// of the two special kinds on its own at the smallest range, where some fit only rarely.
#include "exam/exam_paper.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvora;

void paper(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int range = static_cast<int>(state.range(1));
    Random random(static_cast<std::uint64_t>(kind * 100003 + range));
    for (auto _ : state)
        benchmark::DoNotOptimize(exam::generatePaper(random, kind, range));
    state.SetLabel(std::string(exam::examKind(kind).caption));
}

// One problem of one template (range(0), 1-25) of kind range(1) (16 or 17) at the smallest range.
void templateAtTwenty(benchmark::State& state)
{
    const int number = static_cast<int>(state.range(0));
    const bool unknown = state.range(1) == 16;
    Random random(static_cast<std::uint64_t>(number));
    for (auto _ : state) {
        if (unknown)
            benchmark::DoNotOptimize(exam::unknownFromTemplate(random, 20, number));
        else
            benchmark::DoNotOptimize(exam::compoundFromTemplate(random, 20, number));
    }
}

void everyKindAndRange(benchmark::internal::Benchmark* b)
{
    for (int kind = 1; kind <= exam::kKindCount; ++kind)
        for (int range : exam::kExamRanges)
            b->Args({kind, range});
}

} // namespace

BENCHMARK(paper)->Apply(everyKindAndRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(templateAtTwenty)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 25, 1), {16, 17}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
