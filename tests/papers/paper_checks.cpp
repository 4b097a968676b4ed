#include "paper_checks.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace kalvora::papers::test {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> crLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::size_t chars(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

namespace {

// A small recursive-descent reader over UTF-8 text.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<long long> expression()
    {
        auto value = term();
        while (value) {
            skipBlanks();
            if (take("+")) {
                const auto right = term();
                if (!right)
                    return std::nullopt;
                *value += *right;
            } else if (take("-")) {
                const auto right = term();
                if (!right || *right > *value)
                    return std::nullopt;
                *value -= *right;
            } else {
                break;
            }
        }
        return value;
    }

    bool atEnd()
    {
        skipBlanks();
        return at_ == text_.size();
    }

  private:
    std::optional<long long> term()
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
        for (const auto& [open, close] : {std::pair{"（", "）"}, std::pair{"［", "］"}}) {
            if (take(open)) {
                const auto inner = expression();
                skipBlanks();
                if (!inner || !take(close))
                    return std::nullopt;
                return inner;
            }
        }
        if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_])))
            return std::nullopt;
        long long value = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
            value = value * 10 + (text_[at_++] - '0');
        return value;
    }

    void skipBlanks()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }

    bool take(std::string_view token)
    {
        if (text_.substr(at_).starts_with(token)) {
            at_ += token.size();
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<long long> evaluate(std::string_view expression)
{
    Reader reader(expression);
    const auto value = reader.expression();
    if (!value || !reader.atEnd())
        return std::nullopt;
    return value;
}

std::vector<long long> numbersOf(std::string_view text)
{
    std::vector<long long> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            long long value = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                value = value * 10 + (text[i++] - '0');
            numbers.push_back(value);
        } else {
            ++i;
        }
    }
    return numbers;
}

std::string shapeOf(std::string_view text)
{
    std::string shape;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            shape += '#';
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                ++i;
        } else {
            shape += text[i++];
        }
    }
    return shape;
}

} // namespace kalvora::papers::test
