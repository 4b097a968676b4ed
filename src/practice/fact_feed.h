#pragma once

#include "practice/elementary_practice.h"
#include "practice/practice_problems.h"

namespace kalvora::practice {

// Adds a marked answer of a problem row to the child's fact record when the row asks a basic
// fact (a fill-in row asks the fact its blank completes).
void feedFact(const Problem& problem, bool right);

// The elementary practice's rows carry and borrow nowhere, so each column is a basic fact of its
// own (2 + 4 and 3 + 5 in 23 + 45), marked by the digit typed under it.
void feedColumns(const DigitProblem& problem, const std::array<std::optional<int>, 2>& typed);

} // namespace kalvora::practice
