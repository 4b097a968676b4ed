#pragma once

// Reading arithmetic back out of generated texts, independently of the generators.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::test {

// What an expression may contain besides digits, + - × ÷ and （ ）.
struct ExpressionRules {
    bool blanks = true;          // blanks between numbers, signs and brackets
    bool squareBrackets = true;  // ［ ］ around a bracketed part
    bool stepsBelowZero = false; // a subtraction whose result is below zero
};

// The rules of the papers, which write blanks, use both kinds of brackets and never go below zero.
inline constexpr ExpressionRules kPaperExpression{};
// The rules of the exam's problem texts: written without blanks, round brackets only.
inline constexpr ExpressionRules kExamExpression{false, false, true};

// The value of the expression (usual precedence), or nothing when the text is malformed, breaks a
// rule, or a division is not exact.
std::optional<long long> evaluateExpression(std::string_view text,
                                            const ExpressionRules& rules = kPaperExpression);

// The numbers written in a text, left to right.
std::vector<long long> numbersOf(std::string_view text);

// The text with every run of digits replaced by `mark`, to compare a problem's shape.
std::string shapeOf(std::string_view text, char mark = '#');

} // namespace kalvora::test
