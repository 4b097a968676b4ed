/*
 * Builds two papers. The pattern paper draws one sequence of each kind. The Fibonacci paper prints
 * ten scaled Fibonacci rows, each with two terms left blank. Each function returns the paper text,
 * a separate answer block, and a status for each problem followed by a closing status.
 */
#include "pattern_papers.h"

#include "papers/special_papers.h"
#include "patterns/pattern_kinds.h"

#include "core/texts.h"

#include <algorithm>
#include <array>

namespace kalvora::papers {

namespace {

using patterns::drawPattern;
using patterns::kPatternKinds;
using patterns::PatternSequence;
using patterns::patternText;

const std::string kLineEnd(kCrLf);

} // namespace

Paper patternPaper(const PaperSettings& settings, Random& random)
{
    Paper paper;
    const int range = checkLowRange(
        settings,
        "规律题型的产生过程须将范围定义在50以上，而您所定义的取值范围过低，容易在形成过程中产生错误。",
        paper);
    // The window shows one status per tick; the range notice stays in the message box.
    paper.statuses.clear();
    // The ten problem statuses plus the closing one make eleven, one for each tick.
    paper.timerTicks = kPatternPaperTicks;
    const bool answers = settings.withAnswers;
    paper.text = std::string(answers ? "寻找规律类型试卷 共10种类型（每种类型一道，有答案）"
                                     : "寻找规律类型试卷 共10种类型（每种类型一道，无答案）") +
                 kLineEnd;
    for (int n = 1; n <= kPatternKinds; ++n) {
        paper.statuses.push_back("正在完成第" + decimal(n) + "题。");
        const PatternSequence sequence = drawPattern(n, range, random);
        paper.text += kLineEnd + "第" + decimal(n) + "题： " + patternText(sequence, answers) + kLineEnd;
        if (!answers)
            paper.answers += decimal(n) + "、  ( " + decimal(sequence.firstAnswer()) + " )( " +
                             decimal(sequence.secondAnswer()) + " )" + kLineEnd;
    }
    paper.statuses.push_back("已完成。可根据需要自行编辑或打印以及存盘。");
    // When answers are printed inline, the separate block stays empty and is not ready. Otherwise
    // each of its lines looks like "3、  ( 12 )( 20 )", the shape whose two numbers the answer-box
    // code pulls out.
    paper.answersReady = !answers;
    return paper;
}

std::pair<int, int> fibonacciGaps(int pattern)
{
    static constexpr std::array<std::pair<int, int>, 10> gaps = {
        {{1, 2}, {2, 3}, {2, 4}, {1, 3}, {3, 5}, {4, 6}, {7, 8}, {6, 8}, {5, 6}, {3, 6}}};
    // The clamp keeps any input inside the table: 0 acts as 1 and 11 acts as 10.
    return gaps[static_cast<std::size_t>(std::clamp(pattern, 1, 10) - 1)];
}

Paper fibonacciPaper(const PaperSettings& settings, Random& random)
{
    // These are consecutive Fibonacci numbers, so every term from the third on stays the sum of
    // the two before it after scaling by a. For example, a = 3 gives 3、6、9、15、24、39、63、102.
    static constexpr std::array<long long, 8> factors = {1, 2, 3, 5, 8, 13, 21, 34};
    Paper paper;
    paper.text = "斐波那契数列（也称费波那契数列）填空";
    for (int i = 1; i <= 10; ++i) {
        paper.statuses.push_back("正在完成第" + decimal(i) + "题。");
        const long long a = random.U(settings.range);
        // If the drawn pattern yields gaps (2, 4) and a = 3, the row shows 3、(   )、9、(   )、24… and
        // the answer line for problem 1 reads "1、6、15".
        const auto [first, second] = fibonacciGaps(random.U(10));
        std::string items;
        for (int term = 1; term <= 8; ++term) {
            if (term > 1)
                items += "、";
            items += term == first || term == second ? "(   )" : decimal(a * factors[term - 1]);
        }
        paper.text += kLineEnd + decimal(i) + ":" + items;
        paper.answers += decimal(i) + "、" + decimal(a * factors[first - 1]) + "、" +
                         decimal(a * factors[second - 1]) + kLineEnd;
    }
    // The paper ends with a line break like every generated paper, so that printing, which leaves
    // out the unfinished last line, keeps the tenth problem.
    paper.text += kLineEnd;
    paper.statuses.push_back("已完成。");
    // The answers here are always collected apart from the text, whatever withAnswers says.
    paper.answersReady = true;
    return paper;
}

} // namespace kalvora::papers
