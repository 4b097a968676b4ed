/*
 * Checks the zero-padded clock and elapsed-time texts, where 3725 seconds become 1 hour, 2 minutes
 * and 5 seconds, and checks decimal, CR LF joining and line splitting, which accepts both line
 * ends and drops the final empty piece.
 */
#include "core/texts.h"

#include <gtest/gtest.h>

using namespace kalvora;

TEST(Texts, ClockTextsArePaddedFields)
{
    const ClockTime t{2026, 3, 7, 9, 5, 2};
    EXPECT_EQ(dateText(t), "2026年03月07日");
    EXPECT_EQ(timeText(t), "09时05分02秒");
    EXPECT_EQ(clockStamp(t), "2026年03月07日09时05分02秒");
    EXPECT_EQ(elapsedText(0), "00时00分00秒");
    EXPECT_EQ(elapsedText(3725), "01时02分05秒");
}

TEST(Texts, DecimalJoinAndSplit)
{
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(1234567890123LL), "1234567890123");
    EXPECT_EQ(joinCrLf({"a", "b", ""}), "a\r\nb\r\n");
    EXPECT_EQ(splitLines("a\r\nb\nc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(splitLines("").empty());
}
