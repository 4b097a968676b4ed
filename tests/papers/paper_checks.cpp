/*
 * Splits generated text into CR LF lines and counts UTF-8 code points, so tests can compare rows
 * and padding in characters instead of bytes.
 */
#include "paper_checks.h"

namespace kalvora::papers::test {

std::vector<std::string> crLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // A tail with no CR LF gets a visible marker, so any comparison with it fails; empty
            // text gives no lines at all.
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

} // namespace kalvora::papers::test
