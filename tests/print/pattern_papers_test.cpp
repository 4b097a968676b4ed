/*
 * Tests the number-pattern generator and the two papers built from it. Each of the ten kinds is
 * drawn many times and checked for its length, gap places, value bounds and the rule that makes it
 * a pattern. The pattern paper is then checked for its text layout, status lines, answer text and
 * low-range fallback. The Fibonacci paper is parsed back into items to check that they are
 * multiples and that its gap choices are right. kShapes and isPattern hold what is expected of
 * each kind, and both are looked up by kind.
 */
#include "papers/pattern_papers.h"
#include "patterns/pattern_kinds.h"

#include "core/texts.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace kalvora::papers {
namespace {

using namespace kalvora::patterns;

// Where each kind's two gaps stand, and the rule between neighbouring items that makes it a pattern.
struct KindShape {
    int length;
    // Gap places are zero-based: the kind 4 text "18、15、12、( 9 )、( 6 )、3" has its gaps at 3 and 4,
    // which matches {6, 3, 4}.
    int firstGap;
    int secondGap;
};
// Entry kind - 1 describes kind, so this table covers kinds 1 to 10.
constexpr KindShape kShapes[] = {{8, 5, 6}, {7, 4, 6}, {5, 1, 4}, {6, 3, 4}, {8, 6, 7},
                                 {8, 6, 7}, {8, 6, 7}, {8, 5, 7}, {8, 4, 7}, {10, 6, 7}};

bool isPattern(int kind, const std::vector<long long>& v)
{
    // Collects the differences between items stride apart, starting at from. A set of size one
    // means a constant step, so (1, 2) tests the odd-indexed items alone.
    const auto steps = [&](std::size_t from, std::size_t stride) {
        std::set<long long> differences;
        for (std::size_t i = from; i + stride < v.size(); i += stride)
            differences.insert(v[i + stride] - v[i]);
        return differences;
    };
    switch (kind) {
    case 1:
        return steps(0, 1) == std::set<long long>{1};
    case 2:
    case 3:
        // Kind 2 needs v[0] divisible by 3 and a step of v[0]/3, as in 9, 12, 15. Kind 3 needs the
        // step to equal v[0]; there the divisor 1 makes the modulo test always pass.
        return steps(0, 1).size() == 1 && v[0] % (kind == 2 ? 3 : 1) == 0 &&
               v[1] - v[0] == v[0] / (kind == 2 ? 3 : 1);
    case 4:
        // The step must be minus the last item: 18 … 3 falls by 3 each time.
        return steps(0, 1) == std::set<long long>{-v.back()};
    case 5:
        // Even places rise by v[0], and odd places keep some constant step of their own.
        return steps(0, 2) == std::set<long long>{v[0]} && steps(1, 2).size() == 1;
    case 6:
        // Odd places fall by exactly 1 and even places keep a constant step, as in
        // 10,12,9,11,8,10,7,9.
        return steps(1, 2) == std::set<long long>{-1} && steps(0, 2).size() == 1;
    case 7:
    case 8:
    case 9:
        // Kinds 7 to 9 are only checked for a constant step.
        return steps(0, 1).size() == 1;
    default:
        // Kind 10 and any higher kind must be two interleaved constant-step sequences.
        return steps(0, 2).size() == 1 && steps(1, 2).size() == 1;
    }
}

TEST(PatternKinds, ManySeedsKeepGapsBoundsAndRules)
{
    for (int range : {100, 500, 10000}) {
        Random random(static_cast<std::uint64_t>(range));
        for (int round = 0; round < 300; ++round) {
            for (int kind = 1; kind <= kPatternKinds; ++kind) {
                const PatternSequence s = drawPattern(kind, range, random);
                const KindShape& shape = kShapes[kind - 1];
                // ASSERT stops here on a wrong length, before isPattern indexes v[0], v[1] and
                // v.back().
                ASSERT_EQ(static_cast<int>(s.items.size()), shape.length) << kind;
                EXPECT_EQ(s.firstGap, shape.firstGap) << kind;
                EXPECT_EQ(s.secondGap, shape.secondGap) << kind;
                for (long long item : s.items) {
                    EXPECT_GE(item, 1) << kind;
                    EXPECT_LE(item, range) << kind;
                }
                EXPECT_TRUE(isPattern(kind, s.items)) << kind << ": " << patternText(s, true);
            }
        }
    }
}

TEST(PatternKinds, SequenceSixExample)
{
    // With true, patternText writes answers into the gaps as "( n )"; with false it leaves "(
    // )". Here the gaps hold the next terms, 7 and 9.
    const PatternSequence s = patternOf(6, 9, 6, 1, 0);
    EXPECT_EQ(patternText(s, false), "10、12、9、11、8、10、(    )、(    )");
    EXPECT_EQ(s.firstAnswer(), 7);
    EXPECT_EQ(s.secondAnswer(), 9);
    EXPECT_EQ(patternText(patternOf(4, 3, 0, 0, 0), true), "18、15、12、( 9 )、( 6 )、3");
}

TEST(PatternPaper, LowRangeIsRaisedTo100)
{
    PaperSettings settings;
    settings.range = 20;
    Random random(5);
    std::set<long long> secondKind;
    for (int i = 0; i < 200; ++i) {
        const Paper paper = patternPaper(settings, random);
        ASSERT_EQ(paper.messages.size(), 1u);
        EXPECT_EQ(
            paper.messages[0],
            "规律题型的产生过程须将范围定义在50以上，而您所定义的取值范围过低，容易在形成过程中产生错误。"
            "\r\n为了防止您定义取值范围过低而产生算法上的错误，软件将自动为您定义取值范围在100以内。");
        EXPECT_EQ(paper.newRange, 100);
        const auto lines = splitLines(paper.text);
        // Sequence 2 starts with 3a, a <= 11 because 9a < 100.
        const std::string second = lines[4].substr(std::string("第2题： ").size());
        // Dividing the first item by 3 gives a; over 200 papers a must reach both 1 and 11.
        secondKind.insert(std::stoll(second.substr(0, second.find("、"))) / 3);
    }
    EXPECT_EQ(*secondKind.rbegin(), 11);
    EXPECT_EQ(*secondKind.begin(), 1);
}

TEST(PatternPaper, TextTimerAndAnswers)
{
    for (bool withAnswers : {false, true}) {
        PaperSettings settings;
        settings.withAnswers = withAnswers;
        settings.range = 500;
        Random random(8);
        const Paper paper = patternPaper(settings, random);
        EXPECT_TRUE(paper.messages.empty());
        EXPECT_FALSE(paper.newRange);
        // One tick for each of the 10 questions, plus one for the final status.
        EXPECT_EQ(paper.timerTicks, 11);
        ASSERT_EQ(paper.statuses.size(), 11u);
        EXPECT_EQ(paper.statuses[0], "正在完成第1题。");
        EXPECT_EQ(paper.statuses[9], "正在完成第10题。");
        EXPECT_EQ(paper.statuses[10], "已完成。可根据需要自行编辑或打印以及存盘。");
        const auto lines = splitLines(paper.text);
        // Title, then a blank line and a question line for each of ten questions: 1 + 2 × 10 = 21.
        ASSERT_EQ(lines.size(), 21u);
        EXPECT_TRUE(paper.text.ends_with("\r\n"));
        EXPECT_EQ(lines[0], withAnswers ? "寻找规律类型试卷 共10种类型（每种类型一道，有答案）"
                                        : "寻找规律类型试卷 共10种类型（每种类型一道，无答案）");
        // Matches only filled gaps such as "( 9 )"; blank gaps hold no digits.
        const std::regex gapAnswer("\\( (\\d+) \\)");
        for (int n = 1; n <= 10; ++n) {
            EXPECT_EQ(lines[2 * n - 1], "");
            const std::string& line = lines[2 * n];
            EXPECT_TRUE(line.starts_with("第" + decimal(n) + "题： ")) << line;
            const auto gaps = std::distance(std::sregex_iterator(line.begin(), line.end(), gapAnswer), {});
            EXPECT_EQ(gaps, withAnswers ? 2 : 0) << line;
            EXPECT_EQ(line.find("(    )") != std::string::npos, !withAnswers) << line;
        }
        // When answers are printed inline, the separate answer text stays empty and is not marked
        // ready.
        EXPECT_EQ(paper.answersReady, !withAnswers);
        if (withAnswers) {
            EXPECT_EQ(paper.answers, "");
        } else {
            const auto answers = splitLines(paper.answers);
            ASSERT_EQ(answers.size(), 10u);
            EXPECT_TRUE(std::regex_match(answers[3], std::regex("^4、  \\( \\d+ \\)\\( \\d+ \\)$")))
                << answers[3];
        }
    }
}

TEST(FibonacciPaper, EveryGapPatternOccursWithRightAnswers)
{
    // Item t is a × factors[t], with the same multiple a across the whole line.
    constexpr long long factors[] = {1, 2, 3, 5, 8, 13, 21, 34};
    std::set<std::pair<int, int>> patterns;
    for (int seed = 1; seed <= 40; ++seed) {
        for (bool withAnswers : {false, true}) {
            PaperSettings settings;
            settings.withAnswers = withAnswers;
            settings.range = 1000;
            Random random(static_cast<std::uint64_t>(seed));
            const Paper paper = fibonacciPaper(settings, random);
            EXPECT_TRUE(paper.answersReady); // also with answers: they never go into the paper
            EXPECT_EQ(paper.statuses.back(), "已完成。");
            const auto lines = splitLines(paper.text);
            const auto answers = splitLines(paper.answers);
            ASSERT_EQ(lines.size(), 11u);
            ASSERT_EQ(answers.size(), 10u);
            EXPECT_EQ(lines[0], "斐波那契数列（也称费波那契数列）填空");
            for (int i = 1; i <= 10; ++i) {
                const std::string prefix = decimal(i) + ":";
                ASSERT_TRUE(lines[i].starts_with(prefix)) << lines[i];
                std::vector<std::string> items;
                std::string rest = lines[i].substr(prefix.size());
                // The cut skips at + 3 because "、" takes three bytes in UTF-8.
                for (std::size_t at; (at = rest.find("、")) != std::string::npos; rest = rest.substr(at + 3))
                    items.push_back(rest.substr(0, at));
                items.push_back(rest);
                ASSERT_EQ(items.size(), 8u);
                std::vector<int> gaps;
                long long a = 0;
                for (int t = 0; t < 8; ++t) {
                    // Gaps are recorded one-based; this paper's blank holds three spaces, where
                    // the pattern paper's holds four.
                    if (items[t] == "(   )")
                        gaps.push_back(t + 1);
                    else
                        a = std::stoll(items[t]) / factors[t];
                }
                ASSERT_EQ(gaps.size(), 2u) << lines[i];
                patterns.insert({gaps[0], gaps[1]});
                for (int t = 0; t < 8; ++t) {
                    if (items[t] != "(   )") {
                        EXPECT_EQ(std::stoll(items[t]), a * factors[t]) << lines[i];
                    }
                }
                // For example, a = 4 with gaps {3, 5} must give "i、12、32", since 4×3 = 12 and 4×8
                // = 32.
                EXPECT_EQ(answers[i - 1], decimal(i) + "、" + decimal(a * factors[gaps[0] - 1]) + "、" +
                                              decimal(a * factors[gaps[1] - 1]));
            }
        }
    }
    // Across all 80 papers, the gap pairs must be exactly these ten, with none missing and none
    // extra.
    EXPECT_EQ(patterns, (std::set<std::pair<int, int>>{
                            {1, 2}, {2, 3}, {2, 4}, {1, 3}, {3, 5}, {4, 6}, {7, 8}, {6, 8}, {5, 6}, {3, 6}}));
}

} // namespace
} // namespace kalvora::papers
