/*
 * Evaluates arithmetic in generated texts with a small recursive-descent reader, and pulls digit
 * runs out of a text either as numbers or as a shape. evaluateExpression builds a Reader and asks
 * for the whole input. sum, product and factor call one another in order of precedence, and all of
 * them move one shared position forward through take and skipBlanks. A failure at any level
 * becomes an empty optional that every level above passes straight up, so one bad token rejects
 * the whole text. numbersOf and shapeOf scan byte by byte and treat each run of ASCII digits as
 * one unit.
 */
#include "expression_check.h"

#include <cctype>
#include <utility>

namespace kalvora::test {

namespace {

bool isDigit(char c)
{
    // The cast keeps the high bytes of UTF-8 signs such as × from reaching isdigit as negative
    // values, which it does not accept.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Recursive descent over the UTF-8 text: sum := product (('+'|'-') product)*,
// product := factor (('×'|'÷') factor)*, factor := number | open sum close.
class Reader {
  public:
    Reader(std::string_view text, const ExpressionRules& rules) : text_(text), rules_(rules) {}

    std::optional<long long> whole()
    {
        const auto value = sum();
        skipBlanks();
        // Parsing a prefix is not enough: for "3 4" the sum reads 3, then stops at the 4, so at_
        // falls short of the end and the whole text is refused.
        if (!value || at_ != text_.size())
            return std::nullopt;
        return value;
    }

  private:
    std::optional<long long> sum()
    {
        auto value = product();
        while (value) {
            skipBlanks();
            if (take("+")) {
                const auto right = product();
                if (!right)
                    return std::nullopt;
                *value += *right;
            } else if (take("-")) {
                const auto right = product();
                // With stepsBelowZero off, 3-5 is refused because 5 > 3, while 5-5 gives 0. The
                // check compares against the running left value, so 10-4-7 fails at its second
                // step, where 6 < 7.
                if (!right || (!rules_.stepsBelowZero && *right > *value))
                    return std::nullopt;
                *value -= *right;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<long long> product()
    {
        auto value = factor();
        while (value) {
            skipBlanks();
            if (take("×")) {
                const auto right = factor();
                if (!right)
                    return std::nullopt;
                *value *= *right;
            } else if (take("÷")) {
                const auto right = factor();
                // Only an exact division passes: 12÷4 gives 3, but 7÷2 fails because 7 % 2 is 1. A
                // zero divisor fails before the modulo is taken.
                if (!right || *right == 0 || *value % *right != 0)
                    return std::nullopt;
                *value /= *right;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<long long> factor()
    {
        skipBlanks();
        // Each full-width bracket is several bytes, matched whole by take. The inside is parsed as
        // a full sum, which is how brackets lift precedence.
        for (const auto& [open, close] : {std::pair{"（", "）"}, std::pair{"［", "］"}}) {
            // When square brackets are not allowed, ［ is never matched, so it falls through to the
            // digit check and fails.
            if (std::string_view(open) == "［" && !rules_.squareBrackets)
                continue;
            if (take(open)) {
                const auto inner = sum();
                skipBlanks();
                if (!inner || !take(close))
                    return std::nullopt;
                return inner;
            }
        }
        // No sign is accepted in front of a number, so a negative literal never parses.
        if (at_ >= text_.size() || !isDigit(text_[at_]))
            return std::nullopt;
        long long value = 0;
        while (at_ < text_.size() && isDigit(text_[at_]))
            value = value * 10 + (text_[at_++] - '0');
        return value;
    }

    void skipBlanks()
    {
        // With blanks off, nothing else consumes a space, so the next token check fails on it.
        while (rules_.blanks && at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }

    bool take(std::string_view token)
    {
        if (!text_.substr(at_).starts_with(token))
            return false;
        at_ += token.size();
        return true;
    }

    std::string_view text_;
    ExpressionRules rules_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<long long> evaluateExpression(std::string_view text, const ExpressionRules& rules)
{
    return Reader(text, rules).whole();
}

std::vector<long long> numbersOf(std::string_view text)
{
    std::vector<long long> numbers;
    // Digits are single ASCII bytes, so the bytes of a UTF-8 sign are skipped one at a time
    // without cutting a digit run: "12×3" gives 12 and 3.
    for (std::size_t i = 0; i < text.size();) {
        if (isDigit(text[i])) {
            long long value = 0;
            while (i < text.size() && isDigit(text[i]))
                value = value * 10 + (text[i++] - '0');
            numbers.push_back(value);
        } else {
            ++i;
        }
    }
    return numbers;
}

std::string shapeOf(std::string_view text, char mark)
{
    std::string shape;
    for (std::size_t i = 0; i < text.size();) {
        if (isDigit(text[i])) {
            // A digit run of any length becomes one mark: "43+26=" with '#' gives "#+#=".
            shape += mark;
            while (i < text.size() && isDigit(text[i]))
                ++i;
        } else {
            shape += text[i++];
        }
    }
    return shape;
}

} // namespace kalvora::test
