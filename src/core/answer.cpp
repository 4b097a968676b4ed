#include "answer.h"

namespace kalvora {

std::optional<long long> parseAnswer(std::string_view typed)
{
    long long value = 0;
    constexpr long long kLimit = 999'999'999'999'999'999LL; // 18 digits: far above any answer
    for (char c : typed) {
        if (c < '0' || c > '9')
            return std::nullopt;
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

} // namespace kalvora
