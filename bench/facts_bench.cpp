// Smart practice against random drawing: a simulated child whose chance of a right (and a quick)
// answer rises with practice and fades a little each day does 30 problems a day, either as smart
// sessions chosen from her fact record or drawn at random from all the basic facts. The figure is
// how many problems she needs until she knows every fact by heart (a right and quick answer nine
// times in ten). The program prints both numbers, then times one smart session.
#include "facts/smart_session.h"

#include "core/random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace kalvora;
using namespace kalvora::facts;

constexpr int kProblemsPerDay = 30;
constexpr int kLastDay = 5000;
constexpr int kChildren = 5;

// The simulated child. Each fact has a difficulty (larger facts are harder) and a strength that
// grows with every asking (more when she finds the answer herself) and fades by 0.2 % a day.
class Child {
  public:
    explicit Child(std::uint64_t seed) : random_(seed), strength_(kFactCount, 0.0), difficulty_(kFactCount)
    {
        for (const Fact& fact : allFacts()) {
            const double size = static_cast<double>(answerOf(fact) + leftOf(fact)) / 100.0;
            difficulty_[static_cast<std::size_t>(index(fact))] = 0.3 + 0.8 * size + 0.3 * random_.unit();
        }
    }

    double rightChance(int i) const { return 1.0 - 0.95 * std::exp(-strength_[i] / (1.0 + difficulty_[i])); }
    double quickChance(int i) const { return 1.0 - std::exp(-strength_[i] / (1.5 + difficulty_[i])); }
    bool knows(int i) const { return rightChance(i) * quickChance(i) >= 0.9; }
    bool knowsAll() const
    {
        for (int i = 0; i < kFactCount; ++i)
            if (!knows(i))
                return false;
        return true;
    }

    // Answers a fact: right or not, and the time in tenths of a second.
    std::pair<bool, int> answer(const Fact& fact)
    {
        const int i = index(fact);
        const bool right = random_.unit() < rightChance(i);
        const bool quick = right && random_.unit() < quickChance(i);
        strength_[static_cast<std::size_t>(i)] += right ? 1.0 : 0.6;
        return {right, quick ? 20 : 55};
    }

    void nextDay()
    {
        for (double& s : strength_)
            s *= 0.998;
    }

    Random& random() { return random_; }

  private:
    Random random_;
    std::vector<double> strength_;
    std::vector<double> difficulty_;
};

// Problems until the child knows every fact, practising with smart sessions.
long long smartProblems(std::uint64_t seed)
{
    Child child(seed);
    FactRecord record;
    long long problems = 0;
    for (Day day = 0; day < kLastDay && !child.knowsAll(); ++day) {
        SmartSession session(record, day);
        while (const std::optional<Fact> fact = session.next()) {
            const auto [right, tenths] = child.answer(*fact);
            record.note(*fact, right, tenths, day);
            session.answered(*fact, right);
            ++problems;
        }
        child.nextDay();
    }
    return problems;
}

// Problems until the child knows every fact, with problems drawn at random from all the facts.
long long randomProblems(std::uint64_t seed)
{
    Child child(seed);
    long long problems = 0;
    for (Day day = 0; day < kLastDay && !child.knowsAll(); ++day) {
        for (int k = 0; k < kProblemsPerDay; ++k) {
            child.answer(allFacts()[static_cast<std::size_t>(child.random().U(kFactCount) - 1)]);
            ++problems;
        }
        child.nextDay();
    }
    return problems;
}

void oneSmartSession(benchmark::State& state)
{
    FactRecord record;
    Random random(7);
    for (int i = 0; i < 3000; ++i) {
        const Fact fact = allFacts()[static_cast<std::size_t>(random.U(kFactCount) - 1)];
        record.note(fact, random.unit() < 0.8, random.U(60), random.U(40));
    }
    for (auto _ : state) {
        SmartSession session(record, 40);
        while (const std::optional<Fact> fact = session.next())
            session.answered(*fact, index(*fact) % 3 != 0);
        benchmark::DoNotOptimize(session.asked());
    }
}
BENCHMARK(oneSmartSession);

} // namespace

int main(int argc, char** argv)
{
    long long smart = 0, drawn = 0;
    for (int child = 1; child <= kChildren; ++child) {
        smart += smartProblems(static_cast<std::uint64_t>(child));
        drawn += randomProblems(static_cast<std::uint64_t>(child));
    }
    std::printf("Problems until every basic fact is known by heart (mean of %d simulated children):\n"
                "  smart practice   %lld\n  random drawing   %lld\n",
                kChildren, smart / kChildren, drawn / kChildren);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
