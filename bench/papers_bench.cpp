// Time to generate one paper of every list entry at every range.

#include "papers/class_set.h"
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

// A class set of 10,000 multiplication papers as one text, as "--count 10000" writes it; the
// papers-per-second counter says how many papers the command turns out in a second.
void classSetText(benchmark::State& state)
{
    const PaperEntry* entry = findPaper(PaperList::Common, 6);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Random random(2024);
        std::vector<std::string> texts;
        for (Paper& paper : classSet(*entry, {100, false, true}, random, count))
            texts.push_back(std::move(paper.text));
        const std::string joined = joinWithFormFeeds(texts);
        benchmark::DoNotOptimize(joined.data());
    }
    state.counters["papers_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(classSetText)->Arg(10000)->Unit(benchmark::kMillisecond);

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
