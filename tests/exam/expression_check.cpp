/*
 * Helpers for checking generated expressions as UTF-8 text: evaluateText computes an integer
 * result, substitute writes a number for each 'x', and shape reduces digit runs to N so expression
 * forms can be compared. Every parser level returns nullopt on failure and each caller passes it
 * upward, so one malformed piece empties the whole result.
 */
#include "expression_check.h"

#include <cctype>

namespace kalvora::exam::test {

namespace {

// Recursive descent over the UTF-8 text: sum := product (('+'|'-') product)*,
// product := factor (('×'|'÷') factor)*, factor := number | '（' sum '）'.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<long long> whole()
    {
        auto value = sum();
        // Unconsumed input fails, so "12+5x" gives nullopt even though "12+5" parses.
        if (!value || pos_ != text_.size())
            return std::nullopt;
        return value;
    }

  private:
    bool take(std::string_view token)
    {
        // Compares raw bytes, so × and the full-width brackets match as their UTF-8 sequences;
        // spaces are never skipped, so "3 + 4" fails.
        if (text_.substr(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }

    std::optional<long long> sum()
    {
        auto value = product();
        // Folds left to right: 10-3-2 gives 7, then 5.
        while (value) {
            if (take("+")) {
                auto right = product();
                value = right ? std::optional(*value + *right) : std::nullopt;
            } else if (take("-")) {
                auto right = product();
                value = right ? std::optional(*value - *right) : std::nullopt;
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
            if (take("×")) {
                auto right = factor();
                value = right ? std::optional(*value * *right) : std::nullopt;
            } else if (take("÷")) {
                auto right = factor();
                // Only exact division passes: 12÷4 gives 3, while 7÷2 and any division by zero
                // give nullopt.
                if (!right || *right == 0 || *value % *right != 0)
                    return std::nullopt;
                value = *value / *right;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<long long> factor()
    {
        // Only full-width brackets group; an ASCII '(' finds no digits and fails.
        if (take("（")) {
            auto value = sum();
            if (!value || !take("）"))
                return std::nullopt;
            return value;
        }
        const std::size_t start = pos_;
        long long value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            value = value * 10 + (text_[pos_++] - '0');
        // No digits here means failure, so a leading minus such as "-3" is rejected.
        if (pos_ == start)
            return std::nullopt;
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<long long> evaluateText(std::string_view text)
{
    return Parser(text).whole();
}

std::string substitute(std::string_view text, long long x)
{
    std::string out;
    // Replaces every 'x' byte: "x×2" with x = 3 becomes "3×2".
    for (char c : text)
        out += c == 'x' ? std::to_string(x) : std::string(1, c);
    return out;
}

std::string shape(std::string_view text)
{
    std::string out;
    // "12+5×3=" becomes "N+N×N=", with multi-byte operators copied byte for byte.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
                ++i;
            out += 'N';
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace kalvora::exam::test
