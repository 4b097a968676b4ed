#include "core/answer.h"

#include <gtest/gtest.h>

using kalvora::answerEquals;
using kalvora::parseAnswer;
using kalvora::typedText;
using kalvora::typedTextIs;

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
        {" 3", 3},
        {"3 7", std::nullopt},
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

// What a child may type for 37 (an input method in full-width mode, a blank left over) against the
// two rules the windows use: compared as a number, or as exact text where "07" is not 7.
TEST(Answer, TypedFormsAgainstBothRules)
{
    struct Case {
        const char* typed;
        const char* read; // what typedText makes of it
        bool isNumber37;  // answerEquals(typed, 37)
        bool isText37;    // typedTextIs(typed, "37")
    };
    const Case cases[] = {
        {"37", "37", true, true},
        {"37 ", "37", true, true},
        {" 37", "37", true, true},
        {"\t37\r\n", "37", true, true},
        {"\xEF\xBC\x93\xEF\xBC\x97", "37", true, true}, // full-width ３７
        {"\xE3\x80\x80\xEF\xBC\x93"
         "7\xE3\x80\x80",
         "37", true, true},                                           // full-width blanks, mixed digits
        {"037", "037", true, false},                                  // leading zero: a number, not the text
        {"\xEF\xBC\x90\xEF\xBC\x93\xEF\xBC\x97", "037", true, false}, // ０３７
        {"3 7", "3 7", false, false},
        {"37x", "37x", false, false},
        {"\xEF\xBC\xA1", "\xEF\xBC\xA1", false, false}, // full-width Ａ stays what it is
        {"   ", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typedText(c.typed), c.read) << '"' << c.typed << '"';
        EXPECT_EQ(answerEquals(c.typed, 37), c.isNumber37) << '"' << c.typed << '"';
        EXPECT_EQ(typedTextIs(c.typed, "37"), c.isText37) << '"' << c.typed << '"';
    }
    EXPECT_TRUE(answerEquals("   ", 0)); // blanks alone read as an empty answer
    EXPECT_EQ(parseAnswer("\xEF\xBC\x99\xEF\xBC\x98\xEF\xBC\x97\xEF\xBC\x96\xEF\xBC\x95\xEF\xBC\x94"
                          "\xEF\xBC\x93\xEF\xBC\x92\xEF\xBC\x91\xEF\xBC\x90"),
              9876543210LL);
}
