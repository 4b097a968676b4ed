#pragma once

// Papers that do not follow the one-expression-per-line scheme: the question-form paper, the
// simplification paper and the polygon-area paper, plus the range check that some of them share.

#include "papers/paper.h"

#include <string_view>

namespace kalvora::papers {

// Papers that need numbers of at least 100 raise a lower range to 100: the message box (its first
// sentence names the paper), the new range and the status go into the paper. Returns the range
// the paper is built with.
int checkLowRange(const PaperSettings& settings, std::string_view firstSentence, Paper& paper);

Paper questionFormPaper(const PaperSettings& settings, Random& random);
Paper simplificationPaper(const PaperSettings& settings, Random& random);
Paper polygonAreaPaper(const PaperSettings& settings, Random& random);

} // namespace kalvora::papers
