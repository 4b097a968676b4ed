/*
 * Tests CompStr, the help window's expression evaluator. GetExp reads one expression from the
 * front of a string, returns its value as text and leaves the unread rest in the string. ErrorStr,
 * resultType and overflowed() report what happened during the read. Parameterised tables cover
 * arithmetic, texts and functions, syntax errors and odd arguments. Separate tests cover the
 * variable callback, hostile input and the number formatting helpers calculatorNumber and
 * leadingNumber.
 */
#include "help/expression.h"
#include "support/time_limits.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace kalvora::help {
namespace {

struct Case {
    const char* expression;
    const char* value;
    // The expected value text and the ErrorStr message; an empty message means no error.
    const char* error; // ErrorStr afterwards
};

// Evaluates text from a fresh evaluator; what is left unread goes back into text.
std::string evaluate(std::string& text, std::string* error = nullptr)
{
    // A fixed clock so DATE() always gives the same day. A new evaluator for each call, so no
    // error or result type carries over between cases.
    static const FixedClock clock(ClockTime{2026, 3, 7, 9, 5, 2});
    CompStr evaluator(clock);
    std::string value = evaluator.GetExp(text);
    if (error)
        *error = evaluator.ErrorStr;
    return value;
}

class Evaluates : public testing::TestWithParam<Case> {};

TEST_P(Evaluates, ValueAndError)
{
    const Case& c = GetParam();
    std::string text = c.expression;
    std::string error;
    EXPECT_EQ(evaluate(text, &error), c.value) << c.expression;
    EXPECT_EQ(error, c.error) << c.expression;
}

// Division by zero gives 0 with no error, and a lone number keeps its text, as "007" shows. Values
// print with fifteen significant digits: 999999890000001 fits, while 123456789 × 987654321
// switches to exponent form.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Evaluates,
    testing::Values(Case{"2&3*4", "92", ""}, Case{"2+3*4", "14", ""}, Case{"2*3+4", "10", ""},
                    Case{"10/0", "0", ""}, Case{"7/2", "3.5", ""}, Case{"(1+2)*3", "9", ""},
                    Case{"2-3*4+1", "-9", ""}, Case{"8/2/2", "2", ""}, Case{"10-2-3", "5", ""},
                    Case{"1/3", "0.333333333333333", ""}, Case{"0.1+0.2", "0.3", ""},
                    Case{" 1 + 2 * ( 3 + 4 ) ", "15", ""}, Case{"((((5))))", "5", ""},
                    Case{"2-5+1", "-2", ""}, Case{"007", "007", ""}, Case{"1.5.5+1", "2.5", ""},
                    Case{"99999999*9999999", "999999890000001", ""},
                    Case{"123456789*987654321", "1.21932631112635e+17", ""}, Case{"0*5-0", "0", ""}));

// Arithmetic on texts uses their leading number ("3元" × 2 is 6, "abc" + 1 is 1). LEN, LEFT, RIGHT
// and MID count characters, not bytes, and an unknown function gives an empty value with no error.
INSTANTIATE_TEST_SUITE_P(
    TextsAndFunctions, Evaluates,
    testing::Values(
        Case{"\"ab\"&\"cd\"", "abcd", ""}, Case{"\"3元\"*2", "6", ""}, Case{"\"abc\"+1", "1", ""},
        Case{"\"未完", "未完", ""}, Case{"LEN(\"小朋友好\")", "4", ""}, Case{"len ( \"abc\" )", "3", ""},
        Case{"ASC(\"A\")", "65", ""}, Case{"ASC(\"中\")", "20013", ""}, Case{"CHR(65)&CHR(20013)", "A中", ""},
        Case{"CSTR(1+1)", "2", ""}, Case{"VAL(\"12ab\")+1", "13", ""}, Case{"TRIM(\"  a b  \")", "a b", ""},
        Case{"LEFT(\"数学真好玩\",2)", "数学", ""}, Case{"RIGHT(\"数学真好玩\",3)", "真好玩", ""},
        Case{"MID(\"数学真好玩\",2,2)", "学真", ""}, Case{"MID(\"abcdef\",3)", "cdef", ""},
        Case{"DATE()", "2026年03月07日", ""}, Case{"FORMAT(1234567.891,\"#,##0.00\")", "1,234,567.89", ""},
        Case{"FORMAT(3.14159,\"0.00\")", "3.14", ""}, Case{"FORMAT(7,\"000\")", "007", ""},
        Case{"FORMAT(2.5,\"0\")", "2", ""}, Case{"FORMAT(0.5,\"#.##\")", ".5", ""},
        Case{"FORMAT(1.5,\"0.0#\")", "1.5", ""}, Case{"FORMAT(0-1234.5,\"#,##0\")", "-1,234", ""},
        Case{"FORMAT(\"abc\",\"0.00\")", "abc", ""}, Case{"FORMAT(12,\"yyyy\")", "12", ""},
        Case{"FORMAT(12,\"0\",1)", "12", ""}, Case{"NOSUCH()", "", ""}, Case{"`1`", "", ""}));

// An unclosed bracket still returns what was computed but sets "需要 )". A two-argument function
// given one argument returns that argument and names itself in the error.
INSTANTIATE_TEST_SUITE_P(SyntaxErrors, Evaluates,
                         testing::Values(Case{"-5", "", "需要 )"}, Case{"", "", "需要 )"},
                                         Case{"(1+2", "3", "需要 )"}, Case{"LEN(\"ab\"", "2", "需要 )"},
                                         Case{"`1", "", "需要 `"},
                                         Case{"FORMAT(5)", "5", "Format 参数不足需要 ，"},
                                         Case{"LEFT(\"abc\")", "abc", "Left 参数不足需要 ，"},
                                         Case{"RIGHT(\"abc\")", "abc", "Right 参数不足需要 ，"},
                                         Case{"MID(\"abc\")", "abc", "Mid 参数不足需要 ，"},
                                         Case{"abc", "", "需要 )"}));

// Arguments a careless caller could pass: none may fail, and each has one sensible answer.
INSTANTIATE_TEST_SUITE_P(
    OddArguments, Evaluates,
    testing::Values(Case{"MID(\"abc\",0)", "abc", ""}, Case{"MID(\"abc\",0-4,2)", "ab", ""},
                    Case{"MID(\"abc\",2,0-1)", "", ""}, Case{"MID(\"abc\",9,2)", "", ""},
                    Case{"MID(\"abc\",2,99999999999999999999)", "bc", ""}, Case{"LEFT(\"abc\",0-2)", "", ""},
                    Case{"RIGHT(\"abc\",0-2)", "", ""}, Case{"LEFT(\"abc\",99)", "abc", ""},
                    Case{"RIGHT(\"abc\",\"1e400\")", "abc", ""}, Case{"CHR(0-65)", "", ""},
                    Case{"CHR(99999999999)", "", ""}, Case{"CHR(55296)", "", ""}, Case{"ASC(\"\")", "", ""},
                    Case{"LEN(\"\")", "0", ""}, Case{"TRIM(\"\")", "", ""}));

// Reading stops at an unmatched ')' or ',' and leaves it, with everything after it, in the text.
TEST(Evaluator, ConsumesOnlyTheExpression)
{
    std::string text = "1+2) rest";
    EXPECT_EQ(evaluate(text), "3");
    EXPECT_EQ(text, ") rest");
    std::string quoted = "\"a\"&\"b\" ,x";
    EXPECT_EQ(evaluate(quoted), "ab");
    EXPECT_EQ(quoted, ",x");
}

// A name between backquotes goes to the lookup callback without the quotes, and the returned text
// is used as its value: 40 + 2.
TEST(Evaluator, VariablesAskTheOwner)
{
    CompStr evaluator;
    std::string asked;
    evaluator.setVariableLookup([&](const std::string& name) {
        asked = name;
        return std::string("40");
    });
    std::string text = "`12`+2";
    EXPECT_EQ(evaluator.GetExp(text), "42");
    EXPECT_EQ(asked, "12");
    EXPECT_EQ(evaluator.ErrorStr, "");
}

TEST(Evaluator, ResultTypeFollowsTheLastOperandOrFunction)
{
    CompStr evaluator;
    std::string text = "\"a\"";
    evaluator.GetExp(text);
    EXPECT_EQ(evaluator.resultType, CompStr::ResultType::String);
    text = "LEN(\"a\")";
    evaluator.GetExp(text);
    EXPECT_EQ(evaluator.resultType, CompStr::ResultType::Number);
}

// A result that overflows to infinity gives an empty value and sets overflowed(); 1e300 × 1e7
// stays finite and is not flagged.
TEST(Evaluator, OverflowGivesAnEmptyValueAndIsReported)
{
    for (const char* expression : {"\"1e308\"*\"1e308\"", "\"1e400\"+1", "\"1e308\"*10-1"}) {
        CompStr evaluator;
        std::string text = expression;
        EXPECT_EQ(evaluator.GetExp(text), "") << expression;
        EXPECT_TRUE(evaluator.overflowed()) << expression;
    }
    CompStr evaluator;
    std::string big = "\"1e300\"*\"1e7\"";
    EXPECT_EQ(evaluator.GetExp(big), "1e+307");
    EXPECT_FALSE(evaluator.overflowed());
}

// Hostile inputs must finish fast and never crash: deep nesting stops at a depth cap.
TEST(Evaluator, HostileInputsFinishQuickly)
{
    const auto started = std::chrono::steady_clock::now();

    // Nesting one level below kMaxDepth still evaluates, while 100000 brackets or LEN( calls stop
    // with "括号嵌套太深". Long flat chains, a 100000-digit number and junk bytes must all finish within
    // the time limit scaled by kSlowBuildFactor.
    std::string deep(100000, '(');
    std::string error;
    EXPECT_EQ(evaluate(deep, &error), "");
    EXPECT_EQ(error, "括号嵌套太深");

    std::string deepFunctions;
    for (int i = 0; i < 50000; ++i)
        deepFunctions += "LEN(";
    evaluate(deepFunctions, &error);
    EXPECT_EQ(error, "括号嵌套太深");

    std::string nestedOk =
        std::string(CompStr::kMaxDepth - 1, '(') + "7" + std::string(CompStr::kMaxDepth - 1, ')');
    EXPECT_EQ(evaluate(nestedOk, &error), "7");
    EXPECT_EQ(error, "");

    std::string longSum = "1";
    for (int i = 0; i < 200000; ++i)
        longSum += "+1";
    EXPECT_EQ(evaluate(longSum), "200001");

    std::string longJoin = "\"ab\"";
    for (int i = 0; i < 200000; ++i)
        longJoin += "&\"ab\"";
    EXPECT_EQ(evaluate(longJoin).size(), 400002u);

    std::string hugeNumber(100000, '9');
    hugeNumber += "*2";
    EXPECT_EQ(evaluate(hugeNumber), "");

    std::string junk = "))*/&&,,``\"\xff\xfe\x80 abc(";
    evaluate(junk);

    std::string brokenUtf8 = "LEN(\"\xe4\xb8\")";
    EXPECT_EQ(evaluate(brokenUtf8), "1");

    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT(elapsed, std::chrono::seconds(2 * test::kSlowBuildFactor));
}

// calculatorNumber prints -0 as "0" and large values in exponent form that leadingNumber reads
// back exactly. leadingNumber skips leading blanks, reads an exponent, and gives 0 when no digit
// leads.
TEST(CalculatorNumber, FifteenSignificantDigits)
{
    EXPECT_EQ(calculatorNumber(3.5), "3.5");
    EXPECT_EQ(calculatorNumber(-0.0), "0");
    EXPECT_EQ(calculatorNumber(2.0 / 3.0), "0.666666666666667");
    EXPECT_EQ(calculatorNumber(1e20), "1e+20");
    EXPECT_EQ(leadingNumber(toCharacters(calculatorNumber(1e20))), 1e20);
    EXPECT_EQ(leadingNumber(toCharacters(" -3.5e2x")), -350);
    EXPECT_EQ(leadingNumber(toCharacters("e5")), 0);
}

} // namespace
} // namespace kalvora::help
