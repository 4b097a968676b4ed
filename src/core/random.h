#pragma once

#include <cstdint>
#include <random>

namespace kalvora {

// The program's one source of random numbers. Seeded from the system for real use; tests and the
// command line pass a seed so that the same seed gives the same problems.
class Random {
public:
    Random();
    explicit Random(std::uint64_t seed);

    // A uniform whole number from 1 to n: floor(n * r) + 1 with r uniform in [0, 1).
    // n < 1 yields 1, so a degenerate range never divides by zero or loops.
    int U(int n);

    // Uniform in [0, 1).
    double unit();

    void reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

} // namespace kalvora
