#include "gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace kalvora {

namespace {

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

    // Converts as much as possible; on a bad sequence calls onBad(skipBytes&) which appends a
    // replacement and says how many input bytes to skip.
    template <typename OnBad> std::string run(std::string_view in, OnBad onBad)
    {
        std::string out;
        out.reserve(in.size() * 2);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
                const std::size_t skip = onBad(out, std::string_view(src, srcLeft));
                src += skip;
                srcLeft -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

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

} // namespace

std::string toGbk(std::string_view utf8)
{
    Converter converter("CP936", "UTF-8");
    return converter.run(utf8, [](std::string& out, std::string_view rest) {
        out += '?';
        const std::size_t len = utf8Length(static_cast<unsigned char>(rest.front()));
        // A malformed sequence may be shorter than its lead byte claims; skip only valid continuations.
        std::size_t skip = 1;
        while (skip < len && skip < rest.size() && (static_cast<unsigned char>(rest[skip]) & 0xC0) == 0x80)
            ++skip;
        return skip;
    });
}

bool isUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t len = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xF4 ? utf8Length(lead) : 0;
        if (len == 0 || at + len > bytes.size())
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80)
                return false;
        // No overlong three- or four-byte forms, no surrogates, nothing past U+10FFFF.
        const auto second = len > 1 ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
            return false;
        at += len;
    }
    return true;
}

std::string fromGbk(std::string_view gbk)
{
    Converter converter("UTF-8", "CP936");
    return converter.run(gbk, [](std::string& out, std::string_view) {
        out += "\xEF\xBF\xBD";
        return std::size_t{1};
    });
}

} // namespace kalvora
