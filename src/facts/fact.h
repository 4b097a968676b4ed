#pragma once

#include "core/school_term.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kalvora::facts {

// The four kinds of basic fact.
enum class Operation { Add, Subtract, Multiply, Divide };

// One basic fact, named by two small numbers:
//   Add       a + b          (a, b >= 1, a + b <= 20)
//   Subtract  (a + b) - a    (the same pairs: a is taken away, b is left)
//   Multiply  a × b          (a, b from 1 to 9)
//   Divide    (a × b) ÷ a    (the same pairs: a is the divisor, b the quotient)
// So the addition and subtraction facts fill one triangle, the multiplication and division facts
// one 9×9 grid.
struct Fact {
    Operation operation = Operation::Add;
    int a = 1;
    int b = 1;
    friend bool operator==(const Fact&, const Fact&) = default;
};

inline constexpr int kAdditionFacts = 190; // pairs with a + b <= 20
inline constexpr int kTableFacts = 81;     // 9 × 9
inline constexpr int kFactCount = 2 * kAdditionFacts + 2 * kTableFacts;

// Every fact in the order a child meets them: addition and subtraction within 10, then within 20
// (smaller sums first), then each multiplication table from 1 to 9 followed by its divisions.
// index() is the place of a fact in this list.
std::span<const Fact> allFacts();
int index(const Fact& fact);
bool isFact(const Fact& fact);

// The problem as the child sees it ("8×7", "15-8") and the number that answers it.
std::string problemText(const Fact& fact);
long long answerOf(const Fact& fact);
// The two numbers of the problem row, left and right of the sign.
long long leftOf(const Fact& fact);
long long rightOf(const Fact& fact);
std::string_view signText(Operation operation);

// Whether a school term has met the fact (see FactsInPlay).
bool inPlay(const Fact& fact, const FactsInPlay& facts);

// The fact a shown problem "left sign right" asks, when it is one; anything else (large numbers,
// a remainder, a zero) is not a basic fact.
std::optional<Fact> factOf(Operation operation, long long left, long long right);
// The same from the texts of a problem row ("8", "×", "7").
std::optional<Fact> factOf(std::string_view left, std::string_view sign, std::string_view right);
// Reads a problem text back ("8×7").
std::optional<Fact> readProblemText(std::string_view text);

} // namespace kalvora::facts
