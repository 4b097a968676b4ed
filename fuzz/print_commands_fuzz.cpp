// The print engine's command-file reader on any file content.
#include "papers/print/print_commands.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kalvora::print;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const PrintPage& page : readPages(text)) {
        for (const PrintItem& item : page.items) {
            // Every number read back is finite and small enough for the painter's whole numbers.
            for (double value : {item.value, item.x1, item.y1, item.x2, item.y2})
                if (!std::isfinite(value) || std::abs(value) > 1e8)
                    std::abort();
        }
    }
    if (const auto number = readNumber(text); number && !std::isfinite(*number))
        std::abort();
    return 0;
}
