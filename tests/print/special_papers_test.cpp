/*
 * Checks the question-form, simplification and polygon-area papers by matching every printed line
 * against a regular expression and recomputing its numbers from the captured groups. Each test
 * fills a PaperSettings and seeds a Random with a fixed value, so a failure repeats on every run.
 * It then calls the generator and splits the returned text and answers with splitLines. It checks
 * question numbering, which kind of question each position holds, the arithmetic between the
 * numbers, the range limits and the status messages, in both answer modes.
 */
#include "papers/special_papers.h"

#include "core/texts.h"

#include <gtest/gtest.h>
#include <regex>

namespace kalvora::papers {
namespace {

// Converts a captured group to a number with stoll; every caller passes a group the pattern
// requires to be digits, so the string is never empty.
long long number(const std::ssub_match& m)
{
    return std::stoll(m.str());
}

TEST(QuestionFormPaper, GroupsAnswerTheirQuestions)
{
    // Groups are the question number, the operation, the known operand a and the result; the
    // unknown x is read from the answers text.
    const std::regex line(
        "^(\\d+)、　一个数(减去|加上|除以|乘以) (\\d+) 后等于 (\\d+) ，这是数是（　　　　）。$");
    // A small, a middle and a large range, each with five seeds, so the limits are tried where few
    // numbers fit and where many do.
    for (int range : {20, 100, 10000}) {
        for (int seed = 1; seed <= 5; ++seed) {
            PaperSettings settings;
            settings.range = range;
            Random random(static_cast<std::uint64_t>(seed));
            const Paper paper = questionFormPaper(settings, random);
            const auto lines = splitLines(paper.text);
            const auto answers = splitLines(paper.answers);
            // One header line plus 100 questions; the answers text has no header.
            ASSERT_EQ(lines.size(), 101u);
            ASSERT_EQ(answers.size(), 100u);
            EXPECT_EQ(lines[0], "四则问答式试卷，6种类型，共计100道题目。无答案。");
            EXPECT_TRUE(paper.answersReady);
            EXPECT_EQ(paper.statuses.back(), "试卷生成完毕，请编排后存盘。");
            // Here the progress messages start at index 0 for question 1, so index 94 belongs to
            // question 95.
            EXPECT_EQ(paper.statuses[94], "正在产生第95道。");
            for (int i = 1; i <= 100; ++i) {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(lines[i], m, line)) << lines[i];
                EXPECT_EQ(number(m[1]), i);
                const long long a = number(m[3]), given = number(m[4]);
                // The answer line is "i、  x"; the prefix length is counted in bytes, e.g. for i =
                // 7 it is 1 digit + 3 bytes for the comma + 2 spaces = 6, and the rest is parsed
                // as x.
                const long long x = std::stoll(answers[i - 1].substr((decimal(i) + "、  ").size()));
                // Rebuilding the whole line from i and x rejects stray characters that stoll alone
                // would ignore.
                EXPECT_EQ(answers[i - 1], decimal(i) + "、  " + decimal(x));
                const std::string op = m[2];
                // Position fixes the operation: 1–20 subtract, 21–40 add, 41–60 divide, 61–80
                // multiply, 81–90 divide again with a small operand, 91–100 multiply with a small
                // operand.
                const char* expectedOp = i <= 20   ? "减去"
                                         : i <= 40 ? "加上"
                                         : i <= 60 ? "除以"
                                         : i <= 80 ? "乘以"
                                         : i <= 90 ? "除以"
                                                   : "乘以";
                EXPECT_EQ(op, expectedOp) << i;
                // Solves each form for x: x − a = result, x + a = result, x ÷ a = result (so x
                // must be exactly a·result), x · a = result.
                if (op == "减去")
                    EXPECT_EQ(x - a, given);
                else if (op == "加上")
                    EXPECT_EQ(x + a, given);
                else if (op == "除以")
                    EXPECT_EQ(x, a * given);
                else
                    EXPECT_EQ(x * a, given);
                // For multiplying and dividing questions the larger number must stay below the
                // range: the result when multiplying (x · a), x when dividing (a · result); e.g.
                // at range 20 "multiply by 3 gives 18" passes with x = 6.
                if (i > 40) {
                    EXPECT_GT(a, 1);
                    EXPECT_LT(op == "乘以" ? given : x, range) << lines[i];
                }
                // Questions 81–100 keep the operand at 10 or less.
                if (i > 80) {
                    EXPECT_LE(a, 10);
                }
            }
        }
    }
}

// With answers on, the number is printed inside the question line, so the separate answers text
// stays empty and answersReady is false.
TEST(QuestionFormPaper, WithAnswersWritesTheNumberInTheLine)
{
    PaperSettings settings;
    settings.withAnswers = true;
    Random random(2);
    const Paper paper = questionFormPaper(settings, random);
    EXPECT_EQ(paper.answers, "");
    EXPECT_FALSE(paper.answersReady);
    const auto lines = splitLines(paper.text);
    EXPECT_EQ(lines[0], "四则问答式试卷，6种类型，共计100道题目。有答案。");
    // Index 95 is question 95 because index 0 is the header, and it falls in the 91–100
    // multiplying block.
    EXPECT_TRUE(
        std::regex_match(lines[95], std::regex("^95、　一个数乘以 \\d+ 后等于 \\d+ ，这是数是 \\d+ 。$")))
        << lines[95];
}

TEST(SimplificationPaper, WorkedAnswersAndNumbering)
{
    // Each line shows the worked rewrite: b is written as 100 − c for adding and subtracting, and
    // as the product p × q for multiplying and dividing, followed by the result.
    const std::regex add("^(\\d+)、   (\\d+) \\+ (\\d+) = (\\d+) \\+ 100 -(\\d+) = (\\d+)$");
    const std::regex sub("^(\\d+)、   (\\d+) - (\\d+) = (\\d+) - 100 \\+(\\d+) = (\\d+)$");
    const std::regex mul("^(\\d+)、   (\\d+) × (\\d+)  = (\\d+) ×(\\d+) ×(\\d+) = (\\d+)$");
    const std::regex div("^(\\d+)、   (\\d+) ÷ (\\d+)  = (\\d+) ÷(\\d+) ÷(\\d+) = (\\d+)$");
    for (int range : {100, 1000}) {
        PaperSettings settings;
        settings.range = range;
        settings.withAnswers = true;
        // The range doubles as the seed, giving a different fixed sequence per range.
        Random random(static_cast<std::uint64_t>(range));
        const Paper paper = simplificationPaper(settings, random);
        const auto lines = splitLines(paper.text);
        // This paper has no header line, so lines[i − 1] is question i.
        ASSERT_EQ(lines.size(), 100u);
        for (int i = 1; i <= 100; ++i) {
            std::smatch m;
            const std::string& l = lines[i - 1];
            if (i <= 25) {
                ASSERT_TRUE(std::regex_match(l, m, add)) << l;
                // The second operand and c must add up to 100; c above 1 keeps the second operand
                // below 99.
                EXPECT_EQ(number(m[3]), 100 - number(m[5]));
                EXPECT_EQ(number(m[6]), number(m[2]) + number(m[3]));
                EXPECT_GT(number(m[5]), 1);
            } else if (i <= 50) {
                ASSERT_TRUE(std::regex_match(l, m, sub)) << l;
                EXPECT_EQ(number(m[3]), 100 - number(m[5]));
                EXPECT_EQ(number(m[6]), number(m[2]) - number(m[3]));
                // The difference must exceed 1 and the first number may go up to 100 above the
                // range.
                EXPECT_GT(number(m[6]), 1);
                EXPECT_LE(number(m[2]), range + 100);
            } else {
                // Questions 51–75 multiply and 76–100 divide.
                const bool multiplying = i <= 75;
                ASSERT_TRUE(std::regex_match(l, m, multiplying ? mul : div)) << l;
                EXPECT_EQ(number(m[3]), number(m[5]) * number(m[6]));
                // In a product the result is the large number and the first factor the small one;
                // in a division the dividend is large and the quotient small, e.g. "8 × 12 = 8 × 3
                // × 4 = 96" gives big 96 = 8 · 12.
                const long long big = multiplying ? number(m[7]) : number(m[2]);
                const long long small = multiplying ? number(m[2]) : number(m[7]);
                EXPECT_EQ(big, small * number(m[3]));
                EXPECT_LT(big, range + 100);
                EXPECT_GT(small, 1);
            }
            EXPECT_EQ(number(m[1]), i);
        }
        // Here status index i names question i, with the opening message for the adding block at
        // index 0.
        EXPECT_EQ(paper.statuses.front(), "正在生成四则简便加法试题卷，取值范围：" + decimal(range));
        EXPECT_EQ(paper.statuses[76], "正在生成四则简便除法试题卷第76题，取值范围：" + decimal(range));
        EXPECT_EQ(paper.statuses.back(), "四则简便算法试卷生成完毕，请编排后存盘。");
    }
}

// A range of 50 is below the minimum, so the generator reports one message, returns 100 as the new
// range and adds an extra status first, which pushes the adding-block message to index 1.
TEST(SimplificationPaper, WithoutAnswersAndLowRange)
{
    PaperSettings settings;
    settings.range = 50;
    Random random(4);
    const Paper paper = simplificationPaper(settings, random);
    ASSERT_EQ(paper.messages.size(), 1u);
    EXPECT_TRUE(paper.messages[0].starts_with("四则简便算法试题卷的产生过程须将范围定义在50以上"));
    EXPECT_TRUE(paper.messages[0].ends_with(
        "\r\n为了防止您定义取值范围过低而产生算法上的错误，软件将自动为您定义取值范围在100以内。"));
    EXPECT_EQ(paper.newRange, 100);
    EXPECT_EQ(paper.statuses[0], "为防止错误的出现，软件自动为您定义了取值范围。");
    EXPECT_EQ(paper.statuses[1], "正在生成四则简便加法试题卷，取值范围：100");
    // Without answers the paper ends in an empty line, and the worked answers go to the separate
    // answers text, where the number is followed by a space before the comma.
    EXPECT_TRUE(paper.text.ends_with("\r\n\r\n"));
    EXPECT_TRUE(paper.answersReady);
    const auto lines = splitLines(paper.text);
    const auto answers = splitLines(paper.answers);
    ASSERT_EQ(answers.size(), 100u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("^1、   \\d+ \\+ \\d+ = $"))) << lines[0];
    EXPECT_TRUE(std::regex_match(answers[0], std::regex("^1 、\\d+ \\+ \\d+ = \\d+ \\+ 100 -\\d+ = \\d+$")))
        << answers[0];
    // lines[75] is question 76, the first dividing question, with a blank left after "=".
    EXPECT_TRUE(std::regex_match(lines[75], std::regex("^76、   \\d+ ÷ \\d+  = $"))) << lines[75];
}

TEST(PolygonAreaPaper, AreasAndWording)
{
    // Five blocks of 20 in order: parallelogram area from base and height, parallelogram base from
    // area and height, triangle area, triangle height from area and base, and trapezoid height
    // from area and both bases.
    const std::regex para1(
        "^(\\d+)、   "
        "一个平行四边形的底是(\\d+)厘米，高是(\\d+)厘米，这个平行四边形的面积是（(\\d+)）平方厘米。$");
    const std::regex para2(
        "^(\\d+)、   "
        "一个平行四边形的面积是(\\d+)平方厘米，高是(\\d+)厘米，这个平行四边形的底是（(\\d+)）厘米。$");
    const std::regex tri1(
        "^(\\d+)、   一个三角形的底是(\\d+)厘米，高是(\\d+)厘米，这个三角形的面积是（(\\d+)）平方厘米。$");
    const std::regex tri2(
        "^(\\d+)、   一个三角形的面积是(\\d+)平方厘米，底是(\\d+)厘米，这个三角形的高是（(\\d+)）厘米。$");
    const std::regex trap("^(\\d+)、   "
                          "一个梯形的面积是(\\d+)平方厘米，上底是(\\d+)厘米，下底是(\\d+)"
                          "厘米，这个梯形的高是（(\\d+)）厘米。$");
    for (int range : {20, 100, 10000}) {
        PaperSettings settings;
        settings.range = range;
        settings.withAnswers = true;
        // Seeding with range + 1 keeps these sequences apart from the other tests' seeds.
        Random random(static_cast<std::uint64_t>(range) + 1);
        const Paper paper = polygonAreaPaper(settings, random);
        const auto lines = splitLines(paper.text);
        ASSERT_EQ(lines.size(), 100u);
        for (int i = 1; i <= 100; ++i) {
            std::smatch m;
            const std::string& l = lines[i - 1];
            if (i <= 20) {
                ASSERT_TRUE(std::regex_match(l, m, para1)) << l;
                const long long u = number(m[2]), v = number(m[3]);
                EXPECT_EQ(number(m[4]), u * v);
                // The product must stay below the range, with the height above 1 and below the
                // base.
                EXPECT_TRUE(u * v < range && v > 1 && v < u) << l;
            } else if (i <= 40) {
                ASSERT_TRUE(std::regex_match(l, m, para2)) << l;
                const long long s = number(m[2]), v = number(m[3]), u = number(m[4]);
                EXPECT_EQ(s, u * v);
                EXPECT_TRUE(s < range && v > 1 && v < u) << l;
            } else if (i <= 60) {
                ASSERT_TRUE(std::regex_match(l, m, tri1)) << l;
                const long long g = number(m[2]), f = number(m[3]), e = number(m[4]);
                // Triangle area is base·height/2, so an even base keeps it whole, e.g. base 6,
                // height 4, area 12.
                EXPECT_EQ(2 * e, g * f);
                EXPECT_TRUE(g % 2 == 0 && e < range && f > 1 && f < g) << l;
            } else if (i <= 80) {
                ASSERT_TRUE(std::regex_match(l, m, tri2)) << l;
                const long long e = number(m[2]), g = number(m[3]), f = number(m[4]);
                EXPECT_EQ(2 * e, g * f);
                EXPECT_TRUE(g % 2 == 0 && e < range && f > 1 && f < g) << l;
            } else {
                ASSERT_TRUE(std::regex_match(l, m, trap)) << l;
                const long long o = number(m[2]), t = number(m[3]), w = number(m[4]), h = number(m[5]);
                // Trapezoid area is h·(t + w)/2 with h even; the sizes are ordered 1 < t < w < h,
                // e.g. t = 2, w = 4, h = 6 gives 18.
                EXPECT_EQ(2 * o, h * (t + w));
                EXPECT_TRUE(h % 2 == 0 && o < range && t > 1 && t < w && w < h) << l;
            }
            EXPECT_EQ(number(m[1]), i);
        }
        // With answers printed in the brackets, no separate answers text is marked ready.
        EXPECT_FALSE(paper.answersReady);
        EXPECT_EQ(paper.statuses.back(), "多边形面积计算试卷生成完毕，请编排后存盘。");
    }
}

// Default settings give range 100 (as the first status shows) and no answers, so each bracket is
// left blank, with a width checked exactly per block.
TEST(PolygonAreaPaper, EmptyBracketsWithoutAnswers)
{
    PaperSettings settings;
    Random random(6);
    const Paper paper = polygonAreaPaper(settings, random);
    const auto lines = splitLines(paper.text);
    const auto answers = splitLines(paper.answers);
    EXPECT_TRUE(lines[0].ends_with("这个平行四边形的面积是（      ）平方厘米。")) << lines[0];
    EXPECT_TRUE(lines[20].ends_with("这个平行四边形的底是（     ）厘米。")) << lines[20];
    EXPECT_TRUE(lines[40].ends_with("这个三角形的面积是（     ）平方厘米。")) << lines[40];
    EXPECT_TRUE(lines[60].ends_with("这个三角形的高是（     ）厘米。")) << lines[60];
    EXPECT_TRUE(lines[99].ends_with("这个梯形的高是（     ）厘米。")) << lines[99];
    EXPECT_TRUE(paper.text.ends_with("\r\n\r\n"));
    EXPECT_TRUE(paper.answersReady);
    ASSERT_EQ(answers.size(), 100u);
    // Answer lines restate the whole question with the number filled into the brackets, after "i
    // 、".
    EXPECT_TRUE(
        std::regex_match(answers[20], std::regex("^21 、一个平行四边形的面积是\\d+平方厘米，高是\\d+厘米，"
                                                 "这个平行四边形的底是（\\d+）厘米。$")))
        << answers[20];
    EXPECT_EQ(paper.statuses[0], "正在生成多边形面积计算试题卷，取值范围：100");
    EXPECT_EQ(paper.statuses[21], "正在生成多边形面积计算试题卷第21题，取值范围：100");
}

} // namespace
} // namespace kalvora::papers
