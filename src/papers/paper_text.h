#pragma once

// Small helpers that the paper generators share.

#include "core/random.h"
#include "core/texts.h"

#include <string>
#include <string_view>

namespace kalvora::papers {

// A uniform whole number from lo to hi (lo when hi < lo).
//
// Generators redraw until their conditions hold; drawing each number only from the span its
// conditions allow (rather than from 1..R) accepts the same problems with the same chances and
// wastes far fewer draws.
inline long long draw(Random& random, long long lo, long long hi)
{
    return lo - 1 + random.U(static_cast<int>(hi - lo + 1));
}

// A pair (a, b) drawn uniformly from all pairs with aLo <= a <= aHi, bLo <= b <= bHi and a × b < limit,
// with one draw instead of redrawing both until the product fits (which can take thousands of
// draws at the large ranges). There must be at least one such pair.
struct Factors {
    long long a;
    long long b;
    long long k = 0; // see drawWeightedFactors
};
Factors drawFactors(Random& random, long long limit, long long aLo, long long aHi, long long bLo,
                    long long bHi);

// A product a × b below the range with both factors at least 2, a from 2..R/2 and b from 2..bMax.
Factors drawProduct(Random& random, long long range, long long bMax);

// The two numbers of a one-operation problem: for adding or subtracting, each from 1..R/2; for
// multiplying or dividing, a product below R with both factors from 2..R/2.
Factors drawOperands(Random& random, long long range, bool product);

// The general form: pairs with above < a × b < below, each pair standing for weight(a) choices of a
// third number; k (0 <= k < weight(a)) says which. `prefix(n)` is weight(1) + ... + weight(n).
// Every (a, b, k) is equally likely.
using WeightPrefix = long long (*)(long long n);
Factors drawWeightedFactors(Random& random, long long above, long long below, long long aLo, long long aHi,
                            long long bLo, long long bHi, WeightPrefix prefix);

// The number of characters (code points) of a UTF-8 text.
std::size_t charCount(std::string_view utf8);

// Appends blanks to the text until it holds `width` characters.
void padTo(std::string& text, std::size_t width);

} // namespace kalvora::papers
