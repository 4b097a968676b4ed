#pragma once

// The 20 common calculation papers: 25 rows of 4 padded cells, one problem per cell.

#include "papers/paper.h"

namespace kalvora::papers {

inline constexpr int kCommonKinds = 20;

// The paper of common kind `kind` (0..19, the entry's index in the common list).
Paper commonPaper(int kind, const PaperSettings& settings, Random& random);

template <int Kind> Paper commonPaperOf(const PaperSettings& settings, Random& random)
{
    return commonPaper(Kind, settings, random);
}

} // namespace kalvora::papers
