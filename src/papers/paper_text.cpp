#include "paper_text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kalvora::papers {

namespace {

long long unitWeights(long long n)
{
    return n;
}

// One run of a values that allow the same b values: first..last, b from bFirst, perA of them.
struct Run {
    long long first;
    long long last;
    long long bFirst;
    long long perA;
};

// Walks the runs of a (above / a and (below - 1) / a are constant over a run) until visit
// returns true.
template <typename Visit>
void forEachRun(long long above, long long below, long long aLo, long long aHi, long long bLo, long long bHi,
                Visit visit)
{
    const long long most = below - 1;
    for (long long a = std::max(aLo, 1LL); a <= aHi && a <= most;) {
        const long long high = most / a;
        const long long low = above / a;
        long long last = std::min(aHi, most / high);
        if (low > 0)
            last = std::min(last, above / low);
        const long long bFirst = std::max(bLo, low + 1);
        const long long perA = std::min(bHi, high) - bFirst + 1;
        if (perA > 0 && visit(Run{a, last, bFirst, perA}))
            return;
        a = last + 1;
    }
}

} // namespace

namespace {

// The runs of one set of pairs with their running weights. Papers draw many problems from the same
// set, so the last set is kept.
struct RunTable {
    std::array<long long, 6> key{};
    WeightPrefix prefix = nullptr;
    std::vector<Run> runs;
    std::vector<long long> ends; // running total weight at the end of each run
};

const RunTable& runTable(long long above, long long below, long long aLo, long long aHi, long long bLo,
                         long long bHi, WeightPrefix prefix)
{
    thread_local RunTable table;
    const std::array<long long, 6> key = {above, below, aLo, aHi, bLo, bHi};
    if (table.key == key && table.prefix == prefix && !table.runs.empty())
        return table;
    table.key = key;
    table.prefix = prefix;
    table.runs.clear();
    table.ends.clear();
    long long total = 0;
    forEachRun(above, below, aLo, aHi, bLo, bHi, [&](const Run& run) {
        total += run.perA * (prefix(run.last) - prefix(run.first - 1));
        table.runs.push_back(run);
        table.ends.push_back(total);
        return false;
    });
    return table;
}

} // namespace

Factors drawWeightedFactors(Random& random, long long above, long long below, long long aLo, long long aHi,
                            long long bLo, long long bHi, WeightPrefix prefix)
{
    const RunTable& table = runTable(above, below, aLo, aHi, bLo, bHi, prefix);
    if (table.ends.empty() || table.ends.back() <= 0)
        return {aLo, bLo};
    const long long total = table.ends.back();
    long long pick = std::min(total - 1, static_cast<long long>(random.unit() * static_cast<double>(total)));
    const auto at = std::upper_bound(table.ends.begin(), table.ends.end(), pick) - table.ends.begin();
    const Run& run = table.runs[static_cast<std::size_t>(at)];
    if (at > 0)
        pick -= table.ends[static_cast<std::size_t>(at - 1)];
    const auto runWeight = [&](long long upTo) { return run.perA * (prefix(upTo) - prefix(run.first - 1)); };
    // The first a of the run whose running weight passes the pick.
    long long lo = run.first;
    long long hi = run.last;
    while (lo < hi) {
        const long long mid = lo + (hi - lo) / 2;
        if (runWeight(mid) > pick)
            hi = mid;
        else
            lo = mid + 1;
    }
    const long long inA = pick - runWeight(lo - 1);
    const long long weight = prefix(lo) - prefix(lo - 1);
    return {lo, run.bFirst + inA / weight, inA % weight};
}

Factors drawFactors(Random& random, long long limit, long long aLo, long long aHi, long long bLo,
                    long long bHi)
{
    return drawWeightedFactors(random, 0, limit, aLo, aHi, bLo, bHi, unitWeights);
}

Factors drawProduct(Random& random, long long range, long long bMax)
{
    return drawFactors(random, range, 2, range / 2, 2, bMax);
}

Factors drawOperands(Random& random, long long range, bool product)
{
    const long long h = range / 2;
    if (product)
        return drawProduct(random, range, h);
    const long long a = draw(random, 1, h);
    return {a, draw(random, 1, h)};
}

std::size_t charCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

void padTo(std::string& text, std::size_t width)
{
    const std::size_t have = charCount(text);
    if (have < width)
        text.append(width - have, ' ');
}

} // namespace kalvora::papers
