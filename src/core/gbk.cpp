#include "gbk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kalvora {

namespace {

// The code page's two tables, filled once from the system's converter so that every byte means
// what it means there; converting is then a table look-up per character, at memory speed, and a
// file full of bytes that are not GBK costs no more than a good one.
struct CodePage {
    // Two-byte characters: lead 0x81-0xFE, any second byte; 0 where the pair is not a character.
    std::array<std::uint16_t, 126 * 256> decode{};
    // Every character of the Basic Multilingual Plane: its GBK bytes (high byte first for two-byte
    // characters), 0 where GBK has no such character.
    std::array<std::uint16_t, 0x10000> encode{};
    std::uint16_t euro = 0; // the one single byte above 0x7F that is a character (0x80)
};

// One iconv conversion descriptor, closed when the converter goes out of scope.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("the system has no GBK converter");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one whole character; empty when the converter refuses it.
    std::string one(std::string_view in)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[8];
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return {};
        return std::string(buffer, static_cast<std::size_t>(dst - buffer));
    }

  private:
    iconv_t cd_;
};

void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point of a whole UTF-8 character of at most three bytes (the converter's answers).
std::uint32_t codePointOf(std::string_view utf8)
{
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i]));
    };
    if (utf8.size() == 1)
        return b(0);
    if (utf8.size() == 2)
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (utf8.size() == 3)
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return 0;
}

const CodePage& codePage()
{
    static const std::unique_ptr<const CodePage> page = [] {
        auto made = std::make_unique<CodePage>();
        Converter decoder("UTF-8", "CP936");
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0; trail <= 0xFF; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const std::string utf8 = decoder.one(std::string_view(pair, 2));
                const std::uint32_t cp = codePointOf(utf8);
                if (cp >= 0x80 && cp <= 0xFFFF)
                    made->decode[static_cast<std::size_t>((lead - 0x81) * 256 + trail)] =
                        static_cast<std::uint16_t>(cp);
            }
        made->euro = static_cast<std::uint16_t>(codePointOf(decoder.one("\x80")));
        Converter encoder("CP936", "UTF-8");
        std::string utf8;
        for (std::uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
            if (cp >= 0xD800 && cp < 0xE000)
                continue;
            utf8.clear();
            appendUtf8(utf8, cp);
            const std::string gbk = encoder.one(utf8);
            if (gbk.size() == 2)
                made->encode[cp] = static_cast<std::uint16_t>((static_cast<unsigned char>(gbk[0]) << 8) |
                                                              static_cast<unsigned char>(gbk[1]));
            else if (gbk.size() == 1)
                made->encode[cp] = static_cast<unsigned char>(gbk[0]);
        }
        return made;
    }();
    return *page;
}

// Length of the UTF-8 sequence starting with lead byte c (1 for a stray byte).
std::size_t utf8Length(unsigned char c)
{
    if (c >= 0xF0 && c < 0xF8)
        return 4;
    if (c >= 0xE0)
        return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0)
        return 2;
    return 1;
}

// The length of the well-formed UTF-8 character at the start of bytes, 0 when it is malformed (a
// stray or cut byte, an overlong form, a surrogate, a code point past U+10FFFF).
std::size_t wellFormedLength(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xF4 ? utf8Length(lead) : 0;
    if (len == 0 || len > bytes.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80)
            return 0;
    const auto second = len > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return len;
}

} // namespace

std::string toGbk(std::string_view utf8)
{
    const CodePage& page = codePage();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++at;
            continue;
        }
        const std::size_t len = wellFormedLength(utf8.substr(at));
        if (len == 0) {
            // A malformed sequence may be shorter than its lead byte claims; skip only valid continuations.
            out += '?';
            const std::size_t claimed = utf8Length(lead);
            std::size_t skip = 1;
            while (skip < claimed && at + skip < utf8.size() &&
                   (static_cast<unsigned char>(utf8[at + skip]) & 0xC0) == 0x80)
                ++skip;
            at += skip;
            continue;
        }
        const std::uint32_t cp = len == 4 ? 0x10000 : codePointOf(utf8.substr(at, len));
        const std::uint16_t gbk = cp <= 0xFFFF ? page.encode[cp] : 0;
        if (gbk == 0)
            out += '?';
        else if (gbk > 0xFF)
            out += {static_cast<char>(gbk >> 8), static_cast<char>(gbk & 0xFF)};
        else
            out += static_cast<char>(gbk);
        at += len;
    }
    return out;
}

bool isUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t len = wellFormedLength(bytes.substr(at));
        if (len == 0)
            return false;
        at += len;
    }
    return true;
}

std::string fromGbk(std::string_view gbk)
{
    const CodePage& page = codePage();
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    for (std::size_t at = 0; at < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[at]);
        std::uint32_t cp = 0;
        std::size_t used = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead == 0x80) {
            cp = page.euro;
        } else if (lead < 0xFF && at + 1 < gbk.size()) {
            cp = page.decode[static_cast<std::size_t>((lead - 0x81) * 256 +
                                                      static_cast<unsigned char>(gbk[at + 1]))];
            used = 2;
        }
        // A byte sequence that is not a character becomes U+FFFD, and reading goes on at the next byte.
        if (cp == 0 && lead != 0) {
            cp = 0xFFFD;
            used = 1;
        }
        appendUtf8(out, cp);
        at += used;
    }
    return out;
}

namespace {

// The lines of a text, each with its line end.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

} // namespace

std::string toGbkKeeping(std::string_view utf8, std::string_view before)
{
    // A line end is one byte in both encodings and never inside a GBK character, so the lines
    // of `before` read one by one are the lines of its reading.
    const std::vector<std::string_view> now = linesOf(utf8);
    const std::vector<std::string_view> old = linesOf(before);
    const std::size_t most = std::min(now.size(), old.size());
    std::size_t head = 0;
    while (head < most && fromGbk(old[head]) == now[head])
        ++head;
    std::size_t tail = 0;
    while (head + tail < most && fromGbk(old[old.size() - 1 - tail]) == now[now.size() - 1 - tail])
        ++tail;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < head; ++i)
        out += old[i];
    for (std::size_t i = head; i < now.size() - tail; ++i)
        out += toGbk(now[i]);
    for (std::size_t i = old.size() - tail; i < old.size(); ++i)
        out += old[i];
    return out;
}

} // namespace kalvora
