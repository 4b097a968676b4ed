/*
 * Normalizes and reads what a child typed. typedText trims the blanks of kBlanks from both ends
 * and turns full-width digits into ASCII digits, copying every other byte unchanged. parseAnswer
 * reads that text as a whole number under an overflow bound. answerEquals compares the result with
 * a number, and typedTextIs compares the normalized text with a text.
 */
#include "answer.h"

#include <array>

namespace kalvora {

namespace {

// UTF-8 of the full-width digit zero (U+FF10); the other nine follow in the last byte.
constexpr std::string_view kFullWidthZero = "\xEF\xBC\x90";
// All ten full-width digits share the first two bytes of kFullWidthZero, so a digit's value is its
// last byte minus zero's last byte: a last byte of 0x93 gives '3'.
constexpr unsigned char kFullWidthNine = 0x99;

// The blanks a child or an input method may leave around a number.
constexpr std::array<std::string_view, 6> kBlanks = {" ",       "\t", "\r", "\n", "\xE3\x80\x80" /* U+3000 */,
                                                     "\xC2\xA0" /* no-break blank */};

// Byte length of the blank that starts at `at`, or 0 when none does; the full-width blank is three
// bytes and the no-break blank two.
std::size_t blankAt(std::string_view text, std::size_t at)
{
    for (std::string_view blank : kBlanks)
        if (text.substr(at).starts_with(blank))
            return blank.size();
    return 0;
}

// The mirror of blankAt: the byte length of a blank that ends just before `end`, or 0.
std::size_t blankEndingAt(std::string_view text, std::size_t end)
{
    for (std::string_view blank : kBlanks)
        if (text.substr(0, end).ends_with(blank))
            return blank.size();
    return 0;
}

} // namespace

std::string typedText(std::string_view typed)
{
    std::size_t begin = 0;
    std::size_t end = typed.size();
    while (begin < end)
        if (const std::size_t blank = blankAt(typed, begin); blank > 0)
            begin += blank;
        else
            break;
    while (end > begin)
        if (const std::size_t blank = blankEndingAt(typed, end); blank > 0 && end - blank >= begin)
            end -= blank;
        else
            break;
    const std::string_view kept = typed.substr(begin, end - begin);

    std::string text;
    text.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // A digit is converted only when its third byte exists and lies in the digit range; any
        // other sequence starting with the same two bytes is copied byte by byte unchanged.
        if (kept.substr(i).starts_with(kFullWidthZero.substr(0, 2)) && i + 2 < kept.size()) {
            const auto last = static_cast<unsigned char>(kept[i + 2]);
            const auto zero = static_cast<unsigned char>(kFullWidthZero[2]);
            if (last >= zero && last <= kFullWidthNine) {
                text += static_cast<char>('0' + (last - zero));
                i += 2;
                continue;
            }
        }
        text += kept[i];
    }
    return text;
}

std::optional<long long> parseAnswer(std::string_view typed)
{
    long long value = 0;
    constexpr long long kLimit = 999'999'999'999'999'999LL; // 18 digits: far above any answer
    for (char c : typedText(typed)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The check comes before the multiply: value * 10 + digit must stay within kLimit, so a
        // 19th digit always fails instead of overflowing.
        if (value > (kLimit - (c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool answerEquals(std::string_view typed, long long expected)
{
    const std::optional<long long> value = parseAnswer(typed);
    return value && *value == expected;
}

bool typedTextIs(std::string_view typed, std::string_view expected)
{
    return typedText(typed) == expected;
}

} // namespace kalvora
