#pragma once

// The pattern paper (ten sequences, one per kind, built on the window's timer) and the Fibonacci
// fill-in paper.

#include "papers/paper.h"

namespace kalvora::papers {

// Ticks of the pattern paper's 500 ms timer: one per sequence and a last one that writes the paper.
inline constexpr int kPatternPaperTicks = 11;

Paper patternPaper(const PaperSettings& settings, Random& random);
Paper fibonacciPaper(const PaperSettings& settings, Random& random);

// The gaps of a Fibonacci problem (term numbers 1..8) for pattern m = 1..10.
std::pair<int, int> fibonacciGaps(int pattern);

} // namespace kalvora::papers
