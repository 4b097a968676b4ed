/*
 * Turns a problem's display text into the words to be read aloud. The UTF-8 input is decoded to
 * code points and scanned left to right. Each answer place, number, remainder mark, sign, bracket
 * or other character is appended as Chinese words, and the result is encoded back to UTF-8.
 * Numbers go through readNumber, which splits them into whole, decimal and fraction parts, and
 * numberWords, which says each part with wholeWords in groups of four digits. A small record of
 * what came last decides whether a minus is a negative sign, and flags for asking and for a
 * trailing equals sign decide the closing 多少 and question mark.
 */
#include "read_aloud.h"

#include <array>
#include <cstddef>
#include <optional>

namespace kalvora {

namespace {

// ---- UTF-8 --------------------------------------------------------------------------------------

// The code points of a UTF-8 text; a byte that starts no valid sequence is dropped.
std::u32string decode(std::string_view text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        // The lead byte fixes the sequence length and its payload bits; any other lead, such as a
        // stray continuation byte, leaves length 0 and so makes the sequence invalid below.
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // A sequence cut short by the end of the text, or one missing a continuation byte, skips
        // only its lead byte, so decoding resumes at the next byte and never reads past the end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Picks one to four bytes by the code point's size: U'万' (0x4E07) is below 0x10000 and gives three
// bytes.
std::string encode(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// ---- Numbers ------------------------------------------------------------------------------------

constexpr std::u32string_view kDigitWords = U"零一二三四五六七八九";

// Full-width digits count as digits.
std::optional<int> digitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    // Full-width digits are consecutive like ASCII ones, so subtracting the full-width zero gives
    // the value.
    if (c >= U'０' && c <= U'９')
        return static_cast<int>(c - U'０');
    return std::nullopt;
}

// 1-9999 with 千, 百, 十; a zero between two spoken digits is said once.
std::u32string groupWords(int group)
{
    static constexpr std::array<std::u32string_view, 4> kUnits = {U"千", U"百", U"十", U""};
    static constexpr std::array<int, 4> kPlaces = {1000, 100, 10, 1};
    std::u32string out;
    // zero records a skipped zero after some digit was already said, and it is spoken only if a
    // later non-zero digit follows: 1001 gives 一千零一, 1010 gives 一千零一十, and 1000 gives just 一千.
    bool zero = false;
    for (std::size_t k = 0; k < kPlaces.size(); ++k) {
        const int d = group / kPlaces[k] % 10;
        if (d == 0) {
            zero = !out.empty();
            continue;
        }
        if (zero)
            out += U'零';
        zero = false;
        out += kDigitWords[static_cast<std::size_t>(d)];
        // A group of 10 comes out as 一十 here; wholeWords drops the 一 only when it heads the whole
        // number.
        out += kUnits[k];
    }
    return out;
}

std::u32string digitByDigit(std::u32string_view digits)
{
    // Each character must be a digit, because the optional from digitValue is dereferenced without
    // a check.
    std::u32string out;
    for (const char32_t c : digits)
        out += kDigitWords[static_cast<std::size_t>(*digitValue(c))];
    return out;
}

// ASCII or full-width digits, leading zeros allowed.
std::u32string wholeWords(std::u32string_view digits)
{
    // Leading zeros are stripped but the last digit is kept, so "000" becomes "0" and is said 零.
    while (digits.size() > 1 && digitValue(digits.front()) == 0)
        digits.remove_prefix(1);
    // Twelve digits fill three groups of four (ones, 万, 亿); a longer number is read digit by
    // digit.
    constexpr std::size_t kMostDigits = 12;
    if (digits.size() > kMostDigits)
        return digitByDigit(digits);
    static constexpr std::array<std::u32string_view, 3> kGroupUnits = {U"", U"万", U"亿"};
    std::array<int, 3> groups{};
    // Each digit is added to the group of its place counted from the right, so "123456" fills
    // groups[1] = 12 and groups[0] = 3456.
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const std::size_t place = digits.size() - 1 - k; // 0 = ones
        int& group = groups[place / 4];
        group = group * 10 + *digitValue(digits[k]);
    }
    std::u32string out;
    bool zero = false;
    // Groups are said from the highest down. A zero group between spoken groups, or a lower group
    // under 1000, puts one 零 before the next group: 10010 gives 一万零一十 and 100000001 gives 一亿零一.
    for (std::size_t g = groups.size(); g-- > 0;) {
        const int group = groups[g];
        if (group == 0) {
            zero = !out.empty();
            continue;
        }
        if (!out.empty() && group < 1000)
            zero = true;
        if (zero)
            out += U'零';
        zero = false;
        out += groupWords(group);
        out += kGroupUnits[g];
    }
    // No non-zero group means the value itself is zero.
    if (out.empty())
        return U"零";
    // 10-19 at the head of a number are said 十, 十一 ... (十万, not 一十万).
    if (out.rfind(U"一十", 0) == 0)
        out.erase(0, 1);
    return out;
}

// ---- Reading a problem --------------------------------------------------------------------------

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0';
}

// Pictures in a text (emoji, dingbats and their joiners) are not read.
bool isPicture(char32_t c)
{
    return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || c == 0xFE0F || c == 0x200D;
}

bool isMinus(char32_t c)
{
    return c == U'-' || c == U'－' || c == U'−';
}

// The word of a sign, or empty for any other character.
std::u32string_view signWord(char32_t c)
{
    switch (c) {
    case U'+':
    case U'＋':
        return U"加";
    case U'-':
    case U'－':
    case U'−':
        return U"减";
    case U'×':
    case U'*':
    case U'＊':
        return U"乘";
    case U'÷':
        return U"除以";
    case U'=':
    case U'＝':
        return U"等于";
    case U'>':
    case U'＞':
        return U"大于";
    case U'<':
    case U'＜':
        return U"小于";
    case U'≥':
        return U"大于或等于";
    case U'≤':
        return U"小于或等于";
    case U'≠':
        return U"不等于";
    default:
        return {};
    }
}

bool isOpening(char32_t c)
{
    return c == U'(' || c == U'（' || c == U'[' || c == U'［';
}

bool isClosing(char32_t c)
{
    return c == U')' || c == U'）' || c == U']' || c == U'］';
}

// Punctuation that may close a problem after the number asked for.
bool isEnding(char32_t c)
{
    return c == U'。' || c == U'？' || c == U'?' || c == U'！' || c == U'!' || c == U'.' || c == U'，' ||
           c == U',' || c == U'；' || isSpace(c);
}

// Measure words after which the number 2 is said 两 (两个, 两米, 两时, 两平方米).
bool takesLiang(char32_t c)
{
    constexpr std::u32string_view kMeasures = U"个只本支条块张元角米千克吨时小天周分秒升毫倍位次人棵辆厘平公";
    return kMeasures.find(c) != std::u32string_view::npos;
}

// How many characters the empty answer place at `at` takes ("（　）", "( )", "（）", "□", "__"), or 0.
std::size_t blankLength(std::u32string_view text, std::size_t at)
{
    const char32_t c = text[at];
    if (c == U'□' || c == U'☐')
        return 1;
    // A single underscore is not an answer place; a run of two or more is needed, and the whole
    // run is consumed.
    if (c == U'_' || c == U'＿') {
        std::size_t end = at;
        while (end < text.size() && (text[end] == U'_' || text[end] == U'＿'))
            ++end;
        return end - at >= 2 ? end - at : 0;
    }
    if (!isOpening(c))
        return 0;
    // Brackets count as a place only when nothing but spaces lies between them, so "( 3 )" is read
    // as brackets around a number.
    std::size_t end = at + 1;
    while (end < text.size() && isSpace(text[end]))
        ++end;
    return end < text.size() && isClosing(text[end]) ? end + 1 - at : 0;
}

// Whether an answer place followed by `rest` is the last number of the problem (多少) rather than
// one inside it (几): no number, sign or other answer place follows.
bool asksLast(std::u32string_view rest)
{
    for (std::size_t k = 0; k < rest.size(); ++k)
        if (digitValue(rest[k]) || !signWord(rest[k]).empty() || blankLength(rest, k) > 0)
            return false;
    return true;
}

// A number read from the text: whole digits, optional decimal digits, optional fraction.
struct NumberAt {
    std::u32string whole;
    std::u32string decimals; // after a point
    std::u32string numerator;
    std::u32string denominator;
    bool mixed = false; // whole 又 numerator/denominator
    // The index just past the last character read, where the caller resumes scanning.
    std::size_t end = 0;
};

std::size_t digitsEnd(std::u32string_view text, std::size_t at)
{
    while (at < text.size() && digitValue(text[at]))
        ++at;
    return at;
}

bool isPoint(char32_t c)
{
    return c == U'.' || c == U'．';
}

bool isSlash(char32_t c)
{
    return c == U'/' || c == U'／';
}

NumberAt readNumber(std::u32string_view text, std::size_t at)
{
    NumberAt n;
    std::size_t end = digitsEnd(text, at);
    n.whole = text.substr(at, end - at);
    // "3/4" and "3又1/4".
    auto fractionAt = [&](std::size_t from) -> bool {
        const std::size_t numeratorEnd = digitsEnd(text, from);
        // A slash needs at least one digit on each side. "3/" is therefore no fraction: the 3
        // stands alone and the slash is copied as text.
        if (numeratorEnd == from || numeratorEnd + 1 >= text.size() || !isSlash(text[numeratorEnd]))
            return false;
        const std::size_t denominatorEnd = digitsEnd(text, numeratorEnd + 1);
        if (denominatorEnd == numeratorEnd + 1)
            return false;
        n.numerator = text.substr(from, numeratorEnd - from);
        n.denominator = text.substr(numeratorEnd + 1, denominatorEnd - numeratorEnd - 1);
        n.end = denominatorEnd;
        return true;
    };
    // The mixed form is tried first, so that "3又1/4" keeps 3 as its whole part; only if it fails
    // is a plain fraction tried from the number's own start.
    if (end + 1 < text.size() && text[end] == U'又' && fractionAt(end + 1)) {
        n.mixed = true;
        return n;
    }
    // A plain fraction has no whole part, so the digits read above are dropped.
    if (fractionAt(at)) {
        n.whole.clear();
        return n;
    }
    // A point is decimal only when a digit follows it, so a sentence-ending "5." keeps its point
    // as punctuation.
    if (end + 1 < text.size() && isPoint(text[end]) && digitValue(text[end + 1])) {
        const std::size_t decimalsEnd = digitsEnd(text, end + 1);
        n.decimals = text.substr(end + 1, decimalsEnd - end - 1);
        end = decimalsEnd;
    }
    n.end = end;
    return n;
}

std::u32string numberWords(const NumberAt& n, bool twoAsLiang)
{
    // The denominator is said first: 3/4 gives 四分之三, and 3又1/4 gives 三又四分之一.
    if (!n.denominator.empty()) {
        std::u32string out;
        if (n.mixed)
            out += wholeWords(n.whole) + U"又";
        return out + wholeWords(n.denominator) + U"分之" + wholeWords(n.numerator);
    }
    // Decimals are said digit by digit after 点: 0.25 gives 零点二五.
    if (!n.decimals.empty())
        return wholeWords(n.whole) + U"点" + digitByDigit(n.decimals);
    const std::u32string words = wholeWords(n.whole);
    // Only a number said exactly 二 turns into 两; 12 stays 十二.
    return twoAsLiang && words == U"二" ? U"两" : words;
}

// What came last, for deciding whether a minus sign is a sign of a number or a subtraction.
enum class Last { Start, Value, Sign, Opening, Word };

} // namespace

std::string chineseNumber(std::string_view digits)
{
    // Any non-digit, including a sign or a point, makes the result empty, and an empty input gives
    // an empty string rather than 零.
    const std::u32string text = decode(digits);
    for (const char32_t c : text)
        if (!digitValue(c))
            return {};
    return encode(text.empty() ? std::u32string() : wholeWords(text));
}

std::string readAloud(std::string_view shown)
{
    const std::u32string text = decode(shown);
    std::u32string out;
    // last is the kind of token just written. asks records that the problem asks something.
    // lastIsEquals holds from an equals sign through any following ending punctuation.
    Last last = Last::Start;
    bool asks = false;
    bool lastIsEquals = false;

    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (const std::size_t length = blankLength(text, i); length > 0) {
            // "这个数是：（　）": the colon only introduces the answer place.
            if (!out.empty() && (out.back() == U'：' || out.back() == U':'))
                out.pop_back();
            out += asksLast(text.substr(i + length)) ? U"多少" : U"几";
            asks = true;
            last = Last::Value;
            lastIsEquals = false;
            i += length;
            continue;
        }
        // A minus is a negative sign only at the start, after a sign or after an opening bracket,
        // and only with a digit right after it: in "5-3" it is said 减, in "(-3)" it is said 负.
        const bool negative = isMinus(c) &&
                              (last == Last::Start || last == Last::Sign || last == Last::Opening) &&
                              i + 1 < text.size() && digitValue(text[i + 1]);
        if (digitValue(c) || negative) {
            const NumberAt n = readNumber(text, negative ? i + 1 : i);
            // After 第 the number is an ordinal, so 第2个 keeps 二 instead of 两.
            const bool ordinal = !out.empty() && out.back() == U'第';
            // 两 depends only on the character right after the number, so "2个" gives 两个 while "2+3"
            // keeps 二.
            const bool liang = !ordinal && !negative && n.end < text.size() && takesLiang(text[n.end]);
            if (negative)
                out += U'负';
            out += numberWords(n, liang);
            i = n.end;
            if (i < text.size() && (text[i] == U'%' || text[i] == U'％')) {
                // "5%" is said 百分之五: the words go in front of the number.
                const std::size_t start = out.size() - numberWords(n, false).size();
                out.insert(start, U"百分之");
                ++i;
            }
            last = Last::Value;
            lastIsEquals = false;
            continue;
        }
        // One or more ellipsis characters, or three points in a row, mark a remainder. Every
        // further point or ellipsis is consumed, so "……" or "......" is said once as 余.
        if (c == U'…' ||
            (isPoint(c) && i + 2 < text.size() && isPoint(text[i + 1]) && isPoint(text[i + 2]))) {
            // A remainder: "7÷2=3……1".
            while (i < text.size() && (text[i] == U'…' || isPoint(text[i])))
                ++i;
            out += U"余";
            last = Last::Sign;
            lastIsEquals = false;
            continue;
        }
        if (const std::u32string_view word = signWord(c); !word.empty()) {
            out += word;
            last = Last::Sign;
            // Only the equals forms set the flag, so "3+4>" gets no 多少 appended.
            lastIsEquals = c == U'=' || c == U'＝';
            ++i;
            continue;
        }
        // The index moves on here because each remaining case consumes exactly one character.
        ++i;
        if (isSpace(c) || isPicture(c))
            continue;
        if (isOpening(c) || isClosing(c)) {
            out += isOpening(c) ? U"左括号" : U"右括号";
            // A closing bracket acts as a value, so a minus after "(3)" is read as subtraction.
            last = isOpening(c) ? Last::Opening : Last::Value;
            lastIsEquals = false;
            continue;
        }
        // The ASCII comma, question mark and colon are written in full-width form, which is the
        // form the final question-mark check expects.
        switch (c) {
        case U',':
            out += U'，';
            break;
        case U'?':
            out += U'？';
            break;
        case U':':
            out += U'：';
            break;
        default:
            out += c;
        }
        if (c == U'？' || c == U'?')
            asks = true;
        last = Last::Word;
        // Ending punctuation such as "。" keeps lastIsEquals, so "3+4=。" still asks; any other word
        // clears it.
        if (!isEnding(c))
            lastIsEquals = false;
    }

    // A problem ending in "=" asks for what it equals.
    if (lastIsEquals) {
        out += U"多少";
        asks = true;
    }
    if (asks) {
        // Ending punctuation and spaces are trimmed from the end, stopping at an existing ？, and
        // then a single ？ is ensured: a tail of "几？。" becomes "几？".
        while (!out.empty() && isEnding(out.back()) && out.back() != U'？')
            out.pop_back();
        if (out.empty() || out.back() != U'？')
            out += U'？';
    }
    return encode(out);
}

} // namespace kalvora
