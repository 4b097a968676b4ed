#include "core/answer.h"

#include <gtest/gtest.h>

using kalvora::answerEquals;
using kalvora::parseAnswer;

TEST(Answer, ParsesTypedTexts)
{
    struct Case {
        const char* typed;
        std::optional<long long> value;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"007", 7},
        {"120", 120},
        {"00000000000000000000000000042", 42},
        {"999999999999999999", 999999999999999999LL},
        {"9999999999999999999", std::nullopt},
        {"123456789012345678901234567890", std::nullopt},
        {"12a", std::nullopt},
        {"-3", std::nullopt},
        {" 3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseAnswer(c.typed), c.value) << '"' << c.typed << '"';
}

TEST(Answer, EqualityUsesTheNumber)
{
    EXPECT_TRUE(answerEquals("", 0));
    EXPECT_TRUE(answerEquals("0019", 19));
    EXPECT_FALSE(answerEquals("19", 18));
    EXPECT_FALSE(answerEquals("184467440737095516190", 0)); // would wrap around in 64 bits
}
