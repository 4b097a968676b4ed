#include "core/read_aloud.h"

#include <gtest/gtest.h>

using namespace kalvora;

namespace {

struct Case {
    const char* shown;
    const char* spoken;
};

// What a window shows, and what a teacher says for it.
constexpr Case kCases[] = {
    // Whole numbers.
    {"0", "零"},
    {"7", "七"},
    {"10", "十"},
    {"11", "十一"},
    {"20", "二十"},
    {"99", "九十九"},
    {"100", "一百"},
    {"101", "一百零一"},
    {"110", "一百一十"},
    {"305", "三百零五"},
    {"1000", "一千"},
    {"1001", "一千零一"},
    {"1010", "一千零一十"},
    {"1100", "一千一百"},
    {"2019", "二千零一十九"},
    {"10000", "一万"},
    {"10010", "一万零一十"},
    {"10100", "一万零一百"},
    {"11000", "一万一千"},
    {"100000", "十万"},
    {"150000", "十五万"},
    {"1000001", "一百万零一"},
    {"100010000", "一亿零一万"},
    {"007", "七"},
    {"１２", "十二"},
    {"1234567890123", "一二三四五六七八九零一二三"},
    // Signs, ASCII and full width, and the number asked for.
    {"43+26=", "四十三加二十六等于多少？"},
    {"43＋26＝（　）", "四十三加二十六等于多少？"},
    {"43+（　）=69", "四十三加几等于六十九？"},
    {"（ ）－43＝24", "几减四十三等于二十四？"},
    {"72-8= ", "七十二减八等于多少？"},
    {"6×7=", "六乘七等于多少？"},
    {"56÷8=□", "五十六除以八等于多少？"},
    {"4*5=__", "四乘五等于多少？"},
    {"7÷2=3……1", "七除以二等于三余一"},
    {"（43+26）×2=", "左括号四十三加二十六右括号乘二等于多少？"},
    {"5>3", "五大于三"},
    {"3＜5", "三小于五"},
    {"8-10=-2", "八减十等于负二"},
    {"-5+3=", "负五加三等于多少？"},
    {"(-5)×2", "左括号负五右括号乘二"},
    // Decimals and percentages.
    {"3.05+0.5=", "三点零五加零点五等于多少？"},
    {"2.50元", "二点五零元"},
    {"25%", "百分之二十五"},
    // Fractions and mixed numbers.
    {"3/4", "四分之三"},
    {"1/2+1/3=", "二分之一加三分之一等于多少？"},
    {"3又1/4", "三又四分之一"},
    {"2又1/3－1/3＝", "二又三分之一减三分之一等于多少？"},
    {"10/17", "十七分之十"},
    // Words around numbers, units and clock texts.
    {"一个数减去43后等于24，这个数是：（　）。", "一个数减去四十三后等于二十四，这个数是多少？"},
    {"一个数加上7后等于20,这个数是多少?", "一个数加上七后等于二十，这个数是多少？"},
    {"08时05分30秒", "八时五分三十秒"},
    {"2时=（　）分", "两时等于多少分？"},
    {"12时", "十二时"},
    {"2米", "两米"},
    {"2平方米", "两平方米"},
    {"20平方米", "二十平方米"},
    {"3元5角2分", "三元五角两分"},
    {"5厘米=（　）毫米", "五厘米等于多少毫米？"},
    {"第2题", "第二题"},
    {"2月", "二月"},
    {"x+5=12", "x加五等于十二"},
    {"🎉 今天的练习完成了，明天再来吧！", "今天的练习完成了，明天再来吧！"},
    {"请点击“开始练习”按钮", "请点击“开始练习”按钮"},
    {"", ""},
};

TEST(ReadAloud, ProblemsAreReadAsATeacherReadsThem)
{
    for (const Case& c : kCases)
        EXPECT_EQ(readAloud(c.shown), c.spoken) << "shown: " << c.shown;
}

TEST(ReadAloud, WholeNumbersAloneAndNonDigits)
{
    EXPECT_EQ(chineseNumber("10010"), "一万零一十");
    EXPECT_EQ(chineseNumber("0000"), "零");
    EXPECT_EQ(chineseNumber("12a"), "");
    EXPECT_EQ(chineseNumber(""), "");
}

TEST(ReadAloud, BrokenBytesAreDroppedNotRead)
{
    // A lone lead byte and a cut-off sequence cannot stop the reading of the rest.
    EXPECT_EQ(readAloud("\xE5"
                        "12+3\xE4\xB8"),
              "十二加三");
}

} // namespace
