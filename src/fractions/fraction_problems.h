#pragma once

#include "core/random.h"

#include <string>
#include <string_view>

namespace kalvora::fractions {

// A fraction as a child writes it: an optional whole part (0 = none), a numerator and a denominator.
struct Fraction {
    int whole = 0;
    int numerator = 0;
    int denominator = 1;
    friend bool operator==(const Fraction&, const Fraction&) = default;
};

// A fraction in one line as it is read aloud: "3/4", or "3又1/4" with a whole part.
std::string writtenFraction(const Fraction& fraction);

// ---- Comparing two fractions -------------------------------------------------------------

// The comparison signs, as the sign buttons show them.
enum class Sign { Greater, Equal, Less };
std::string_view signText(Sign sign); // ">", "=", "<"

// The four pairings a comparison practice offers (1 proper, 2 improper, 3 mixed, 4 a random pairing).
inline constexpr int kComparisonContents = 4;
std::string_view comparisonContentName(int content);

// Drawn from the comparison table of 1 and primes up to 19; always in lowest terms, the largest
// denominator being 17 × 19.
Fraction drawProperFraction(Random& random);
Fraction drawImproperFraction(Random& random);
Fraction drawMixedNumber(Random& random); // whole part 1-10 and a proper fraction

struct FractionPair {
    Fraction left;
    Fraction right;
};
FractionPair drawComparison(Random& random, int content);

// The sign between two fractions, decided by whole-number cross products (no rounding).
Sign compare(const Fraction& left, const Fraction& right);

// ---- Adding and subtracting --------------------------------------------------------------

// The three contents of the addition and subtraction practice (0 = none chosen yet).
inline constexpr int kSumContents = 3;
std::string_view sumContentName(int content); // "无" for 0

// One problem: first operand, sign ("+", "-" or the full-width "－"), second operand, and the
// result in the lowest terms the answer must be written in.
struct SumProblem {
    Fraction first;
    std::string sign;
    Fraction second;
    Fraction expected;
};
SumProblem drawSameDenominator(Random& random);       // content 1
SumProblem drawMixedSameDenominator(Random& random);  // content 2
SumProblem drawDifferentDenominators(Random& random); // content 3
SumProblem drawSum(Random& random, int content);

} // namespace kalvora::fractions
