// Time to generate one paper of every list entry at every range.

#include "papers/paper.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kalvora;
using namespace kalvora::papers;

void generatePaper(benchmark::State& state, const PaperEntry* entry, int range)
{
    Random random(2024);
    const PaperSettings settings{range, false, true};
    for (auto _ : state) {
        Paper paper = entry->generate(settings, random);
        benchmark::DoNotOptimize(paper.text.data());
    }
}

// One benchmark per built entry and range, named list/index/range.
const int registered = [] {
    for (const PaperEntry& entry : paperTable()) {
        if (entry.generate == nullptr)
            continue;
        for (int range : kRanges) {
            const std::string name = "paper/" + std::string(listName(entry.list)) + "/" +
                                     std::to_string(entry.index) + "/" + std::to_string(range);
            benchmark::RegisterBenchmark(name.c_str(), generatePaper, &entry, range)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
