/*
 * Converts UTF-8 input to code points, and then a recursive-descent evaluator walks them with one
 * cursor, pos_, reading operands, operators and function calls. Values stay text throughout:
 * arithmetic parses each side's leading number, computes in double and writes the result back with
 * calculatorNumber. GetExp resets the per-run state (text_, pos_, depth_, abandoned_, overflowed_)
 * before each run, so one CompStr can evaluate many expressions in turn. Syntax errors only record
 * a message through fail() and parsing goes on. A non-finite number sets overflowed_ and empties
 * the result.
 */
#include "expression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kalvora::help {

namespace {

// This lies above every code point, and toCharacters only produces valid code points, so it can
// never collide with a character of text_.
constexpr char32_t kEnd = 0xFFFFFFFF; // what next() returns when the text is used up
constexpr char32_t kReplacement = 0xFFFD;

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}
bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Widens each byte on its own, so it is only correct for ASCII text such as digits written by
// to_chars.
std::u32string ascii(std::string_view text)
{
    return {text.begin(), text.end()};
}

// How many of limit characters a count n asks for: none for n <= 0, all for n >= limit.
std::size_t countOf(double n, std::size_t limit)
{
    // Written as !(n > 0) so that a NaN count also takes nothing.
    if (!(n > 0))
        return 0;
    if (n >= static_cast<double>(limit))
        return limit;
    // Truncates toward zero: a count of 2.9 out of 5 takes 2 characters.
    return static_cast<std::size_t>(n);
}

// Reads the number at the front of text; false when it does not start with one.
bool parseLeading(const std::u32string& text, double& value)
{
    // Copies the number into an ASCII buffer for from_chars, because from_chars rejects leading
    // blanks and a '+' sign; the sign is dropped from the copy here.
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == U'-' || text[i] == U'+')) {
        if (text[i] == U'-')
            number += '-';
        ++i;
    }
    // For example, "00123" gives 3.
    int significant = 0; // integer digits after leading zeros, for judging an out-of-range value
    bool seenNonZero = false;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        seenNonZero = seenNonZero || text[i] != U'0';
        significant += seenNonZero ? 1 : 0;
        anyDigit = true;
        number += static_cast<char>(text[i++]);
    }
    if (i < text.size() && text[i] == U'.') {
        number += '.';
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            anyDigit = true;
            number += static_cast<char>(text[i++]);
        }
    }
    if (!anyDigit)
        return false;
    long long exponent = 0;
    // The exponent is copied only when a digit follows the 'e' and its sign, so "3e" and "2e+x"
    // read as 3 and 2.
    if (i < text.size() && (text[i] == U'e' || text[i] == U'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == U'-' || text[j] == U'+'))
            negative = text[j++] == U'-';
        if (j < text.size() && isDigit(text[j])) {
            number += negative ? "e-" : "e";
            while (j < text.size() && isDigit(text[j])) {
                // Accumulation stops once the exponent reaches 100000. That is enough to decide
                // the sign of significant + exponent, and it keeps long long from overflowing on a
                // long run of digits.
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j] - U'0');
                number += static_cast<char>(text[j++]);
            }
            exponent = negative ? -exponent : exponent;
        }
    }
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // "1e400" has 1 + 400 > 0, so it becomes infinity; "0.5e-400" has 0 - 400 <= 0, so it becomes
    // 0.
    if (error == std::errc::result_out_of_range) {
        // Too large becomes infinite (the caller reports it); too small is simply zero.
        const bool large = significant + exponent > 0;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
        if (number.front() == '-')
            value = -value;
    } else if (error != std::errc()) {
        // Any other failure reads as zero, but the text still counts as starting with a number.
        value = 0;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Valid Unicode scalar values: at most U+10FFFF and outside the surrogate range.
bool isCharacterCode(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Strips spaces only; tabs at either end stay.
std::u32string trimmed(const std::u32string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == U' ')
        ++first;
    while (last > first && text[last - 1] == U' ')
        --last;
    return text.substr(first, last - first);
}

// Only ASCII letters change, so function names match case-insensitively.
std::u32string upperAscii(std::u32string text)
{
    for (char32_t& c : text)
        if (c >= U'a' && c <= U'z')
            c = c - U'a' + U'A';
    return text;
}

} // namespace

// The lead byte decides how many continuation bytes follow and the smallest code that length may
// encode, so overlong forms are rejected. For example, C0 80 decodes to 0, which is below 0x80, so
// it becomes U+FFFD.
std::u32string toCharacters(const std::string& utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte, or a lead byte of F8 or above, yields one replacement and
            // moves on by a single byte.
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= utf8.size() || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80)
                break;
            c = (c << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        const bool complete = j - i == static_cast<std::size_t>(extra) + 1;
        if (!complete || c < minimum || !isCharacterCode(c)) {
            // A broken or invalid sequence becomes one replacement character.
            out += kReplacement;
            // Resuming at j means that a byte which broke the sequence is read again as a new
            // lead. E4 41 gives U+FFFD followed by 'A'.
            i = j;
            continue;
        }
        out += c;
        i = j;
    }
    return out;
}

std::string toUtf8(const std::u32string& characters)
{
    std::string out;
    out.reserve(characters.size());
    for (char32_t c : characters)
        appendUtf8(out, isCharacterCode(c) ? c : kReplacement);
    return out;
}

double leadingNumber(const std::u32string& text)
{
    double value = 0;
    return parseLeading(text, value) ? value : 0.0;
}

std::string calculatorNumber(double value)
{
    // Zero (including -0), infinity and NaN are all written as "0".
    if (value == 0 || !std::isfinite(value))
        return "0";
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::u32string formatNumber(const std::u32string& x, const std::u32string& pattern)
{
    double value = 0;
    if (pattern.empty() || !parseLeading(x, value) || !std::isfinite(value))
        return x;
    const std::size_t point = pattern.find(U'.');
    // Looks for a second '.' after the first; with no point at all, the search from npos finds
    // nothing.
    if (pattern.find(U'.', point == std::u32string::npos ? point : point + 1) != std::u32string::npos &&
        point != std::u32string::npos)
        return x; // two points
    int placeholders = 0;
    for (char32_t c : pattern) {
        if (c != U'0' && c != U'#' && c != U',' && c != U'.')
            return x;
        placeholders += (c == U'0' || c == U'#') ? 1 : 0;
    }
    if (placeholders == 0)
        return x;

    const std::u32string integerPattern = pattern.substr(0, point);
    const std::u32string fractionPattern = point == std::u32string::npos ? U"" : pattern.substr(point + 1);
    // A comma anywhere in the integer part turns on grouping in threes, whatever its position in
    // the pattern.
    const bool grouped = integerPattern.find(U',') != std::u32string::npos;
    const auto count = [](const std::u32string& s, char32_t c) { return std::count(s.begin(), s.end(), c); };
    const auto minimumInteger = static_cast<std::size_t>(count(integerPattern, U'0'));
    const auto maximumDecimals =
        static_cast<int>(count(fractionPattern, U'0') + count(fractionPattern, U'#'));
    const auto minimumDecimals = static_cast<std::size_t>(count(fractionPattern, U'0'));

    // When the fixed digits do not fit this buffer, to_chars fails and x comes back unchanged.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::fixed, maximumDecimals);
    if (error != std::errc())
        return x;
    const std::string digits(buffer, end);
    const std::size_t dot = digits.find('.');
    std::string integer = digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
    // Trailing zeros are trimmed only down to the count of '0' placeholders: "0.0#" writes 1.5 as
    // "1.5" and 1 as "1.0".
    while (fraction.size() > minimumDecimals && fraction.back() == '0')
        fraction.pop_back();
    // A lone "0" integer part is dropped and then padded back to the required zeros. So "0.00"
    // writes 0.5 as "0.50" and "#.##" writes it as ".5".
    if (integer == "0")
        integer.clear();
    if (integer.size() < minimumInteger)
        integer.insert(0, minimumInteger - integer.size(), '0');
    // For example, "#" with 0.4 rounds to "0", which was cleared above; this puts a single "0"
    // back.
    if (integer.empty() && fraction.empty())
        integer.assign(1, '0');
    // For 1234567, at = 7 inserts at 4 ("1234,567"), then at = 4 inserts at 1 ("1,234,567"), and
    // then at = 1 stops.
    if (grouped)
        for (std::size_t at = integer.size(); at > 3; at -= 3)
            integer.insert(at - 3, 1, ',');

    std::string out = integer;
    if (!fraction.empty())
        out += "." + fraction;
    // Keeps a minus sign off a result that rounds to all zeros: -0.004 with "0.00" gives "0.00".
    const bool allZero = out.find_first_not_of("0.,") == std::string::npos;
    if (value < 0 && !allZero)
        out.insert(0, 1, '-');
    return ascii(out);
}

// ---- the evaluator ----

std::string CompStr::GetExp(std::string& text)
{
    // ErrorStr is not cleared here; the owner clears it before a run.
    text_ = toCharacters(text);
    pos_ = 0;
    depth_ = 0;
    abandoned_ = false;
    overflowed_ = false;
    const std::u32string value = expression();
    // The caller's text keeps only what was not read.
    text = toUtf8(text_.substr(pos_));
    // A number too large to hold spoils every result built from it.
    return overflowed_ ? std::string() : toUtf8(value);
}

// At the end, next() returns kEnd without moving, and pushBack does not step back for kEnd. A
// next/pushBack pair therefore always leaves pos_ where it was.
char32_t CompStr::next()
{
    return atEnd() ? kEnd : text_[pos_++];
}

void CompStr::pushBack(char32_t c)
{
    if (c != kEnd)
        --pos_;
}

void CompStr::skipBlanks()
{
    while (!atEnd() && isBlank(text_[pos_]))
        ++pos_;
}

// Otherwise the latest message replaces any earlier one.
void CompStr::fail(const char* message)
{
    // After nesting ran too deep, the unwinding levels must not hide that reason.
    if (!abandoned_)
        ErrorStr = message;
}

// A '+' or '-' waits while '*' or '/' operands fold into its right side. For "2+3*4-1": acc = 2
// and op1 is "+"; right = 3, and "*" folds it to 12; "-" ends the fold, so acc = 14; then right =
// 1 and acc = 13. Every other pair, including "&", is applied left to right.
std::u32string CompStr::expression()
{
    if (abandoned_)
        return {};
    // Moving pos_ to the end makes every enclosing reader see kEnd. abandoned_ then makes each
    // further call return empty, which ends the unwinding quickly.
    if (depth_ >= kMaxDepth) {
        fail("括号嵌套太深");
        abandoned_ = true;
        pos_ = text_.size();
        return {};
    }
    ++depth_;
    std::u32string acc = readOperand();
    std::u32string op1 = readOperator();
    // Each pass consumes at least one operator character, so the loop cannot spin without reading
    // text.
    while (!op1.empty()) {
        std::u32string right = readOperand();
        std::u32string op2;
        while (true) {
            op2 = readOperator();
            if (op2.empty())
                break;
            const bool lowFirst = op1 == U"+" || op1 == U"-";
            const bool highSecond = op2 == U"*" || op2 == U"/";
            if (!(lowFirst && highSecond))
                break;
            right = apply(std::move(right), op2, readOperand());
        }
        acc = apply(std::move(acc), op1, right);
        op1 = op2;
    }
    --depth_;
    return acc;
}

std::u32string CompStr::readOperator()
{
    skipBlanks();
    const char32_t c = next();
    if (c == U'*' || c == U'-' || c == U'+' || c == U'/' || c == U'&')
        return std::u32string(1, c);
    pushBack(c);
    return {};
}

// Digits and points in any number are taken, so "1.2.3" is one operand that leadingNumber later
// reads as 1.2.
std::u32string CompStr::readNumber()
{
    std::u32string number;
    while (!atEnd() && (isDigit(text_[pos_]) || text_[pos_] == U'.'))
        number += text_[pos_++];
    return number;
}

// resultType records the kind of the value most recently read, so each branch and function sets
// it.
std::u32string CompStr::readOperand()
{
    skipBlanks();
    const char32_t c = next();
    if (c == U'"') {
        std::u32string text;
        // An unclosed quote takes the rest of the text.
        for (char32_t d = next(); d != kEnd && d != U'"'; d = next())
            text += d;
        resultType = ResultType::String;
        return text;
    }
    if (isDigit(c)) {
        resultType = ResultType::Number;
        return c + readNumber();
    }
    if (c == U'(') {
        std::u32string value = expression();
        skipBlanks();
        if (next() != U')')
            fail("需要 )");
        return value;
    }
    if (c == U'`') {
        // A variable name is the run of digits after the backtick; without a lookup, or with no
        // digits, the value is empty.
        const std::u32string name = readNumber();
        std::u32string value;
        if (!name.empty() && lookup_)
            value = toCharacters(lookup_(toUtf8(name)));
        resultType = ResultType::String;
        skipBlanks();
        if (next() != U'`')
            fail("需要 `");
        return value;
    }
    // Anything else, including a leading sign, is read as a function name.
    pushBack(c);
    return readFunction();
}

std::u32string CompStr::readFunction()
{
    std::u32string name;
    // The name runs up to '('. Without one it takes the rest of the text, matches no function and
    // so gives an empty value.
    for (char32_t c = next(); c != kEnd && c != U'('; c = next())
        name += c;
    // callFunction reads the arguments with its own expression() calls and stops before ')', which
    // is then checked here.
    std::u32string value = callFunction(upperAscii(trimmed(name)));
    skipBlanks();
    if (next() != U')')
        fail("需要 )");
    return value;
}

bool CompStr::expectComma(const char* missingMessage)
{
    skipBlanks();
    const char32_t c = next();
    if (c == U',')
        return true;
    // Putting the character back leaves the ')' for readFunction to consume.
    pushBack(c); // most likely the closing bracket, which the call still needs
    fail(missingMessage);
    return false;
}

std::u32string CompStr::callFunction(const std::u32string& name)
{
    // A missing required argument leaves the text as it is (after setting ErrorStr).
    if (name == U"ASC") {
        const std::u32string x = expression();
        resultType = ResultType::Number;
        // The code of the first character: ASC("A") gives "65".
        return x.empty() ? std::u32string() : ascii(std::to_string(static_cast<std::uint32_t>(x.front())));
    }
    if (name == U"CHR") {
        // CHR(65.9) gives "A". Zero, negative numbers, surrogate codes and codes above U+10FFFF
        // all give an empty text.
        const double code = std::trunc(leadingNumber(expression()));
        resultType = ResultType::String;
        if (code >= 1 && code <= 0x10FFFF && isCharacterCode(static_cast<char32_t>(code)))
            return std::u32string(1, static_cast<char32_t>(code));
        return {};
    }
    if (name == U"CSTR") {
        std::u32string x = expression();
        resultType = ResultType::String;
        return x;
    }
    if (name == U"DATE") {
        resultType = ResultType::String;
        // DATE reads no argument; readFunction still expects the ')' of "DATE()".
        return toCharacters(dateText(clock_.now()));
    }
    if (name == U"FORMAT") {
        const std::u32string x = expression();
        resultType = ResultType::String;
        if (!expectComma("Format 参数不足需要 ，"))
            return x;
        const std::u32string pattern = expression();
        skipBlanks();
        const char32_t c = next();
        if (c == U',')
            expression(); // the first day of the week: no number pattern uses it
        else
            pushBack(c);
        // Set again because the argument expressions just read overwrite resultType.
        resultType = ResultType::String;
        return formatNumber(x, pattern);
    }
    if (name == U"LEFT" || name == U"RIGHT") {
        const bool left = name == U"LEFT";
        const std::u32string x = expression();
        resultType = ResultType::String;
        if (!expectComma(left ? "Left 参数不足需要 ，" : "Right 参数不足需要 ，"))
            return x;
        // The count is clamped to the text: RIGHT("abc",5) gives "abc" and LEFT("abc",-1) gives
        // "".
        const std::size_t n = countOf(leadingNumber(expression()), x.size());
        resultType = ResultType::String;
        return left ? x.substr(0, n) : x.substr(x.size() - n);
    }
    if (name == U"LEN") {
        const std::u32string x = expression();
        resultType = ResultType::Number;
        // Counts characters, not bytes: LEN("中文") gives 2.
        return ascii(std::to_string(x.size()));
    }
    if (name == U"MID") {
        const std::u32string x = expression();
        resultType = ResultType::String;
        if (!expectComma("Mid 参数不足需要 ，"))
            return x;
        // A start before the first character counts as the first.
        const double start = std::max(1.0, std::trunc(leadingNumber(expression())));
        // MID("hello",2,3) has start 2 and skip 1; length is 4 and then limited to 3, giving
        // "ell". MID("hi",5) skips both characters and gives "".
        const std::size_t skip = countOf(start - 1, x.size());
        std::size_t length = x.size() - skip;
        skipBlanks();
        const char32_t c = next();
        if (c == U',')
            length = countOf(leadingNumber(expression()), length); // a negative length takes nothing
        else
            pushBack(c);
        resultType = ResultType::String;
        return x.substr(skip, length);
    }
    if (name == U"TRIM") {
        const std::u32string x = expression();
        resultType = ResultType::String;
        return trimmed(x);
    }
    if (name == U"VAL") {
        // VAL and CSTR return their argument's text unchanged and only set resultType.
        std::u32string x = expression();
        resultType = ResultType::Number;
        return x;
    }
    // An unknown name gives an empty value, and callFunction itself records no error for it.
    return {};
}

std::u32string CompStr::numberText(double value)
{
    if (!std::isfinite(value)) {
        overflowed_ = true;
        return {};
    }
    return ascii(calculatorNumber(value));
}

std::u32string CompStr::apply(std::u32string a, const std::u32string& op, const std::u32string& b)
{
    if (op == U"&") {
        a += b; // appends in place (a is moved in and out), so a long chain of joins stays linear
        return a;
    }
    if (op != U"+" && op != U"-" && op != U"*" && op != U"/")
        return a;
    // Operands are reduced to their leading numbers, so "12abc"+1 gives 13 and "abc"*2 gives 0.
    const double x = leadingNumber(a);
    const double y = leadingNumber(b);
    // An operand written too large to hold (such as 1e999) spoils the run even before any
    // calculation.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        overflowed_ = true;
        return {};
    }
    if (op == U"+")
        return numberText(x + y);
    if (op == U"-")
        return numberText(x - y);
    if (op == U"*")
        return numberText(x * y);
    // Division by zero gives 0 rather than infinity: 5/0 gives "0".
    return numberText(y == 0 ? 0.0 : x / y);
}

} // namespace kalvora::help
