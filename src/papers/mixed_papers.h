#pragma once

// Mixed expression papers: 100 numbered multi-step problems of one of 25 expression kinds, or a
// random mix of them. The equation papers reuse these expression generators.

#include "papers/paper.h"

#include <array>
#include <string>
#include <string_view>

namespace kalvora::papers {

inline constexpr int kExpressionKinds = 25;  // generators k = 1..25
inline constexpr int kMixedListEntries = 25; // extended list indexes 0..24 (24 = random mix)

// One drawn expression: the shown numbers A..D (left to right; unused ones are 0) and its result.
struct Expression {
    int k = 0;
    std::array<long long, 4> n{};
    long long result = 0;
};

// Draws an expression of generator k (1..25) whose numbers fit the range.
Expression drawExpression(int k, long long range, Random& random);

// The written form of generator k with its placeholders "{A}".."{D}", ending in " =".
std::string_view expressionPattern(int k);

// A pattern with "{A}".."{D}" replaced by the expression's numbers.
std::string fillPattern(std::string_view pattern, const Expression& e);

// The generator k that list entry `index` (0..23) uses alone.
int expressionKindOfEntry(int index);

// The paper of extended list entry `index` (0..24).
Paper mixedPaper(int index, const PaperSettings& settings, Random& random);

template <int Index> Paper mixedPaperOf(const PaperSettings& settings, Random& random)
{
    return mixedPaper(Index, settings, random);
}

} // namespace kalvora::papers
