// The help calculator's evaluator on any text a user can type.
#include "help/expression.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    kalvora::help::CompStr calculator;
    calculator.setVariableLookup([](const std::string& name) { return name + "1"; });
    // The evaluator reads expressions from the front until the text is used up; each call must
    // consume something or stop.
    for (int calls = 0; !text.empty() && calls < 64; ++calls) {
        const std::size_t before = text.size();
        calculator.ErrorStr.clear();
        calculator.GetExp(text);
        if (text.size() >= before)
            break;
    }
    return 0;
}
