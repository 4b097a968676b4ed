// Reading any text aloud: every number in it becomes words, and the words are whole UTF-8.
#include "core/read_aloud.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool wholeUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view shown(reinterpret_cast<const char*>(data), size);
    const std::string spoken = kalvora::readAloud(shown);
    if (!wholeUtf8(spoken) || spoken.find_first_of("0123456789") != std::string::npos)
        std::abort();
    // A digit becomes at most a few words (三千, 零, 分之), never an unbounded run.
    if (spoken.size() > 16 * size + 16)
        std::abort();
    return 0;
}
