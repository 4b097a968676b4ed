#pragma once

// Equation and fill-in papers: one number of each problem is to be found.

#include "papers/paper.h"

namespace kalvora::papers {

// The paper of extended list entry `index`: 27..30 (single operations), 33 (fill-in), 34..39
// (multi-step equations), 40 (random equations). Other indexes give an empty paper.
Paper equationPaper(int index, const PaperSettings& settings, Random& random);

template <int Index> Paper equationPaperOf(const PaperSettings& settings, Random& random)
{
    return equationPaper(Index, settings, random);
}

} // namespace kalvora::papers
