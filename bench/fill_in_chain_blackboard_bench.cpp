// How long one sheet of the fill-in training, the continuous operations and the vertical-form
// blackboard takes to generate, for every family or operation at every range.
#include "practice/continuous_operations.h"
#include "practice/fill_in_training.h"
#include "practice/vertical_blackboard.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvora;
using namespace kalvora::practice;

// A paper of ten sentences of family range(0) at range spot range(1), built tick by tick.
void fillInPaper(benchmark::State& state)
{
    const auto family = static_cast<FillInFamily>(state.range(0));
    Random random(static_cast<std::uint64_t>(state.range(0) * 31 + state.range(1)));
    FixedClock clock(ClockTime{});
    FillInTraining training(random, clock);
    training.chooseRange(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        training.chooseFamily(family);
        while (!training.buildTick()) {
        }
        benchmark::DoNotOptimize(training.sentence(9));
    }
    state.SetLabel(std::string(familyName(family)) + " " + std::to_string(training.range()));
}

// The four chains of one sheet at range range(0).
void chainSheet(benchmark::State& state)
{
    const int range = static_cast<int>(state.range(0));
    Random random(static_cast<std::uint64_t>(range));
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawSubtractDivide(random, range));
        benchmark::DoNotOptimize(drawMultiplyAddDivide(random, range));
        benchmark::DoNotOptimize(drawMultiplyAdd(random, range));
        benchmark::DoNotOptimize(drawDivideMultiplyAdd(random, range));
    }
}

// The fifty problems of one blackboard sheet: operation range(0), difficulty range(1), range range(2).
void blackboardSheet(benchmark::State& state)
{
    const auto operation = static_cast<BoardOperation>(state.range(0));
    const auto difficulty = static_cast<BoardDifficulty>(state.range(1));
    const int range = static_cast<int>(state.range(2));
    Random random(static_cast<std::uint64_t>(state.range(0) * 7 + state.range(1) + range));
    for (auto _ : state)
        for (int i = 0; i < kBoardProblems; ++i)
            benchmark::DoNotOptimize(drawBoardProblem(random, operation, difficulty, range));
}

void everyFamilyAndRange(benchmark::internal::Benchmark* b)
{
    for (int family = 1; family <= 4; ++family)
        for (int spot = 0; spot < static_cast<int>(kFillInRanges.size()); ++spot)
            b->Args({family, spot});
}

void everyChainRange(benchmark::internal::Benchmark* b)
{
    for (const int range : kChainRanges)
        b->Args({range});
}

void everyBoardChoice(benchmark::internal::Benchmark* b)
{
    for (int operation = 1; operation <= 4; ++operation)
        for (int difficulty = 1; difficulty <= 2; ++difficulty)
            for (const int range : kBoardRanges)
                b->Args({operation, difficulty, range});
}

BENCHMARK(fillInPaper)->Apply(everyFamilyAndRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(chainSheet)->Apply(everyChainRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(blackboardSheet)->Apply(everyBoardChoice)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
