// The one parser of typed answers on any text.
#include "core/answer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const auto value = kalvora::parseAnswer(typed);
    // A parsed answer must be non-negative and must compare equal to the very text it came from;
    // text that does not parse must equal neither 0 nor 1.
    if (value && (*value < 0 || !kalvora::answerEquals(typed, *value)))
        std::abort();
    if (!value && (kalvora::answerEquals(typed, 0) || kalvora::answerEquals(typed, 1)))
        std::abort();
    return 0;
}
