#pragma once

#include "core/texts.h"

#include <functional>
#include <string>
#include <vector>

namespace kalvora::help {

// The expression evaluator behind the help viewer's calculator. Values are texts; "*" and "/"
// bind tighter than "+" and "-", everything else (also "&", which joins texts) goes left to right.
// Operands are numbers, "quoted strings", (bracketed expressions), `n` variables and the
// functions ASC CHR CSTR DATE FORMAT LEFT LEN MID RIGHT TRIM VAL. Any input is safe: nesting is
// capped, a calculation that overflows gives an empty value, nothing loops without reading text.
class CompStr {
  public:
    enum class ResultType { Number, String };

    // Answers a `n` variable reference: its number in, its value out.
    using VariableLookup = std::function<std::string(const std::string& name)>;

    // Deeper nesting of brackets and function arguments than this stops the evaluation.
    static constexpr int kMaxDepth = 200;

    explicit CompStr(const Clock& clock = SystemClock::instance()) : clock_(clock) {}

    // Evaluates an expression from the front of text and removes what it read from it.
    std::string GetExp(std::string& text);

    // Kept for owners that hand the evaluator a list of names; the evaluator needs none.
    void SetList(const std::vector<std::string>&) {}

    void setVariableLookup(VariableLookup lookup) { lookup_ = std::move(lookup); }

    // The text of the last syntax error; empty when none. The owner clears it before a run.
    std::string ErrorStr;
    ResultType resultType = ResultType::Number;
    // True when the last run calculated with a number too large to hold; GetExp then gives an
    // empty value rather than a wrong one.
    bool overflowed() const { return overflowed_; }

  private:
    char32_t next();
    void pushBack(char32_t c);
    void skipBlanks();
    bool atEnd() const { return pos_ >= text_.size(); }
    void fail(const char* message);

    std::u32string expression();
    std::u32string readOperator();
    std::u32string readOperand();
    std::u32string readNumber();
    std::u32string readFunction();
    std::u32string callFunction(const std::u32string& name);
    bool expectComma(const char* missingMessage);
    std::u32string apply(std::u32string a, const std::u32string& op, const std::u32string& b);
    std::u32string numberText(double value);

    const Clock& clock_;
    VariableLookup lookup_;
    std::u32string text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool abandoned_ = false;
    bool overflowed_ = false;
};

// UTF-8 to characters and back; invalid bytes become U+FFFD.
std::u32string toCharacters(const std::string& utf8);
std::string toUtf8(const std::u32string& characters);

// The leading number of a text ("12abc" -> 12, "abc" -> 0, " -3.5e2x" -> -350); may be infinite
// when the written number is too large.
double leadingNumber(const std::u32string& text);

// A number as the calculator writes it: up to 15 significant digits, no trailing zeros.
std::string calculatorNumber(double value);

// FORMAT's number patterns ("0", "0.00", "#,##0", "#.##" ...): the formatted text, or x unchanged
// when x is not a number or the pattern is not a number pattern.
std::u32string formatNumber(const std::u32string& x, const std::u32string& pattern);

} // namespace kalvora::help
