#include "fractions/fraction_comparison.h"
#include "fractions/fraction_sums.h"

#include "core/gbk.h"
#include "core/profiles.h"
#include "core/program_folder.h"
#include "core/texts.h"
#include "records/practice_record.h"
#include "support/files.h"
#include "support/temp_home.h"

#include "support/recorded_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

namespace kalvora::fractions {
namespace {

namespace fs = std::filesystem;

const ClockTime kStartTime{2026, 3, 7, 9, 5, 2};

Sign wrongSign(Sign right)
{
    return right == Sign::Less ? Sign::Greater : Sign::Less;
}

// ---- comparison practice -----------------------------------------------------------------

class Comparison : public testing::Test {
  protected:
    void SetUp() override
    {
        std::error_code ignored;
        fs::remove_all(ProgramFolder::root() / "fubj", ignored);
    }

    // Answers every remaining problem, wrong at the given problem numbers.
    void answerAll(std::initializer_list<int> wrongAt = {})
    {
        while (practice.running()) {
            const int number = practice.problemNumber() - 1;
            const bool wrong = std::find(wrongAt.begin(), wrongAt.end(), number) != wrongAt.end();
            practice.choose(wrong ? wrongSign(practice.correctSign()) : practice.correctSign());
        }
    }

    Random random{2024};
    FixedClock clock{kStartTime};
    FractionComparison practice{random, clock};
};

// The report line of one problem, with its numbers read back.
TEST_F(Comparison, ProblemLinesWriteBothFractionsWithABlankBeforeEachNumerator)
{
    const std::regex line(R"(第(\d+)题：(\d*) (\d+)/(\d+)\(   \)(\d*) (\d+)/(\d+))");
    for (int content = 1; content <= kComparisonContents; ++content) {
        practice.chooseContent(content);
        practice.start();
        for (int n = 1; n <= 30; ++n) {
            const std::string& report = practice.report();
            const std::string last = report.substr(report.rfind("\r\n") + 2);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(last, m, line)) << last;
            const FractionPair& pair = practice.pair();
            EXPECT_EQ(m[1], decimal(n));
            EXPECT_EQ(m[2], pair.left.whole > 0 ? decimal(pair.left.whole) : "");
            EXPECT_EQ(m[3], decimal(pair.left.numerator));
            EXPECT_EQ(m[4], decimal(pair.left.denominator));
            EXPECT_EQ(m[5], pair.right.whole > 0 ? decimal(pair.right.whole) : "");
            EXPECT_EQ(m[6], decimal(pair.right.numerator));
            EXPECT_EQ(m[7], decimal(pair.right.denominator));
            EXPECT_EQ(practice.correctSign(), compare(pair.left, pair.right));
            practice.choose(practice.correctSign());
        }
        practice.stop();
    }
}

TEST_F(Comparison, AFullPracticeReportsMarksAndSavesOnce)
{
    EXPECT_EQ(practice.cellTip(0), "第1题：未开始");
    EXPECT_EQ(practice.cellTip(99), "第100题：未开始");
    practice.chooseContent(2);
    practice.start();
    EXPECT_EQ(practice.report().rfind("本次练习内容：假分数\r\n练习开始时间：09时05分02秒\r\n第1题：", 0),
              0u);
    EXPECT_EQ(practice.cellTip(0), "第1题：未选择");
    EXPECT_EQ(practice.startTime(), "09时05分02秒");
    practice.chooseContent(3); // ignored while running
    EXPECT_EQ(practice.content(), 2);

    // The first answer is wrong, the second right: the lines each adds before the next problem.
    std::string before = practice.report();
    const FractionPair missed = practice.pair();
    const Sign missedSign = practice.correctSign();
    const Sign wrong = wrongSign(missedSign);
    EXPECT_FALSE(practice.miss());
    practice.choose(wrong);
    // The missed pair is held with its right sign for the window; the next answer lets it go.
    ASSERT_TRUE(practice.miss());
    EXPECT_EQ(practice.miss()->right, missedSign);
    EXPECT_EQ(practice.miss()->chosen, wrong);
    EXPECT_EQ(writtenFraction(practice.miss()->pair.left), writtenFraction(missed.left));
    EXPECT_EQ(writtenFraction(practice.miss()->pair.right), writtenFraction(missed.right));
    EXPECT_EQ(practice.report()
                  .substr(before.size())
                  .rfind(std::string("\r\n练习者所选答案为：") + (wrong == Sign::Less ? "小于" : "大于") +
                             "\r\n选择错误，不得分。\r\n-------------------------\r\n第2题：",
                         0),
              0u);
    before = practice.report();
    const Sign right = practice.correctSign();
    practice.choose(right);
    EXPECT_FALSE(practice.miss());
    const char* rightName = right == Sign::Less ? "小于" : right == Sign::Equal ? "等于" : "大于";
    EXPECT_EQ(practice.report()
                  .substr(before.size())
                  .rfind(std::string("\r\n练习者所选答案为：") + rightName +
                             "\r\n选择正确，加1分。\r\n-------------------------\r\n第3题：",
                         0),
              0u);
    EXPECT_EQ(practice.cellTip(0), "第1题：选择错误");
    EXPECT_EQ(practice.cellTip(1), "第2题：选择正确");
    EXPECT_EQ(practice.cellTip(2), "第3题：未选择");

    for (int second = 0; second < 3725; ++second)
        practice.tick();
    answerAll({50, 100});
    EXPECT_EQ(practice.answered(), 100);
    EXPECT_EQ(practice.score(), 97);
    EXPECT_EQ(practice.total(), 97);
    EXPECT_EQ(practice.problemNumber(), 101);
    EXPECT_EQ(practice.cell(99), CellMark::Wrong);
    EXPECT_EQ(practice.cell(98), CellMark::Right);
    const std::string ending =
        "选择错误，不得分。\r\n-------------------------\r\n本次练习共用时间为：01时02分05秒\r\n"
        "本次练习共得分：97\r\n练习已经完成，可存盘";
    ASSERT_GE(practice.report().size(), ending.size());
    EXPECT_EQ(practice.report().substr(practice.report().size() - ending.size()), ending);
    EXPECT_EQ(practice.report().find("第101题"), std::string::npos);
    EXPECT_FALSE(practice.running());
    EXPECT_EQ(practice.saveState(), "可");

    // The clock and the signs do nothing once the practice is over.
    practice.tick();
    practice.choose(Sign::Equal);
    EXPECT_EQ(practice.elapsed(), "01时02分05秒");
    EXPECT_EQ(practice.answered(), 100);

    const ComparisonSave saved = practice.save();
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.file, ProgramFolder::root() / "fubj" / "09时05分02秒分数比较加强练习.txt");
    EXPECT_EQ(test::fileBytes(saved.file), toGbk(practice.report() + "\r\n"));
    EXPECT_EQ(fromGbk(test::fileBytes(saved.file)),
              practice.report() + "\r\n"); // nothing lost to the code page
    EXPECT_EQ(practice.saveState(), "已");
    EXPECT_FALSE(practice.save().saved); // once only
    EXPECT_EQ(test::fileBytes(saved.file), toGbk(practice.report() + "\r\n"));
}

TEST_F(Comparison, AStoppedPracticeCannotBeSavedAndTheTotalCarriesOn)
{
    practice.start();
    answerAll({7});
    const int firstTotal = practice.total();
    EXPECT_EQ(firstTotal, 99);

    clock.set({2026, 3, 7, 10, 0, 0});
    practice.start();
    EXPECT_EQ(practice.score(), 0);
    EXPECT_EQ(practice.answered(), 0);
    EXPECT_EQ(practice.saveState(), "否");
    EXPECT_EQ(practice.elapsed(), "00时00分00秒");
    EXPECT_EQ(practice.cell(7), CellMark::Blank);
    practice.choose(practice.correctSign());
    practice.choose(practice.correctSign());
    practice.hoverSign(Sign::Less);
    EXPECT_EQ(practice.signPlace(), "<");
    practice.stop();
    EXPECT_EQ(practice.total(), firstTotal + 2);
    EXPECT_FALSE(practice.running());
    EXPECT_EQ(practice.saveState(), "否");
    EXPECT_FALSE(practice.saveOffered());
    const std::string stopped = "\r\n练习被中途停止，不能存盘。";
    EXPECT_EQ(practice.report().substr(practice.report().size() - stopped.size()), stopped);
    EXPECT_FALSE(practice.save().saved);
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "fubj" / "10时00分00秒分数比较加强练习.txt"));
    practice.stop(); // a second stop adds nothing
    EXPECT_EQ(practice.report().substr(practice.report().size() - stopped.size()), stopped);
}

TEST_F(Comparison, TheSignPlaceFollowsTheMouseAndClearsForTheNextProblem)
{
    practice.hoverSign(Sign::Greater); // no practice yet
    EXPECT_EQ(practice.signPlace(), "?");
    practice.start();
    practice.hoverSign(Sign::Equal);
    EXPECT_EQ(practice.signPlace(), "=");
    practice.choose(Sign::Equal);
    EXPECT_EQ(practice.signPlace(), "?");
}

TEST_F(Comparison, ASaveThatCannotBeWrittenIsReportedAndCanBeTriedAgain)
{
    practice.start();
    answerAll();
    // A file where the folder should be: nothing can be written.
    fs::create_directories(ProgramFolder::root());
    std::ofstream(ProgramFolder::root() / "fubj") << "x";
    const ComparisonSave failed = practice.save();
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(practice.saveState(), "可");
    fs::remove(ProgramFolder::root() / "fubj");
    EXPECT_TRUE(practice.save().saved);
    EXPECT_EQ(practice.saveState(), "已");
}

// ---- addition and subtraction ------------------------------------------------------------

// A typed text from a pattern: {w}, {n} and {d} stand for the expected whole part, numerator and
// denominator, {2n} and {2d} for their doubles, {i} for the numerator of the improper form.
// The digits as a Chinese input method types them in full-width mode.
std::string fullWidth(const std::string& digits)
{
    std::string typed;
    for (char c : digits)
        typed += std::string("\xEF\xBC") + static_cast<char>(0x90 + (c - '0'));
    return typed;
}

std::string typedFrom(std::string pattern, const Fraction& e)
{
    const std::pair<std::string, long long> marks[] = {{"{2n}", 2LL * e.numerator},
                                                       {"{2d}", 2LL * e.denominator},
                                                       {"{i}", 1LL * e.whole * e.denominator + e.numerator},
                                                       {"{w}", e.whole},
                                                       {"{fw}", -1},
                                                       {"{fn}", -1},
                                                       {"{n}", e.numerator},
                                                       {"{d}", e.denominator}};
    for (const auto& [mark, value] : marks) {
        const std::string text = mark == "{fw}"   ? fullWidth(decimal(e.whole))
                                 : mark == "{fn}" ? fullWidth(decimal(e.numerator))
                                                  : decimal(value);
        for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark))
            pattern.replace(at, mark.size(), text);
    }
    return pattern;
}

TEST(Sums, MarkingAcceptsOnlyTheExactReducedForm)
{
    Random random(8);
    FractionSums sums(random);
    EXPECT_FALSE(sums.mark("", "1", "2")); // no content yet: nothing is marked
    EXPECT_EQ(sums.done(), 0);

    struct Case {
        int content;
        const char* whole;
        const char* numerator;
        const char* denominator;
        bool right;
    };
    const Case cases[] = {
        {1, "", "{n}", "{d}", true},
        {1, "", "{2n}", "{2d}", false},  // the same value, not reduced
        {3, "", "{2n}", "{2d}", false},  // 2/4 for 1/2
        {3, "", "00{n}", "0{d}", true},  // leading zeros do not count in numbers
        {3, "junk", "{n}", "{d}", true}, // no whole part in this content
        {3, "", "", "", false},          // empty
        {3, "", "{d}", "{n}", false},    // upside down
        {3, "", "{n}a", "{d}", false},   // not a number
        {2, "{w}", "{n}", "{d}", true},
        {2, "{w}", "00{n}", "{d}", true},  // leading zeros in the numerator are fine
        {2, "0{w}", "{n}", "{d}", false},  // but the whole part must be typed exactly
        {2, "{w} ", "{n} ", " {d}", true}, // blanks around a typed number do not count
        {2, "{fw}", "{fn}", "{d}", true},  // nor do full-width digits, in text and in numbers
        {2, "0{fw}", "{n}", "{d}", false}, // a full-width leading zero is still a leading zero
        {2, "", "{n}", "{d}", false},      // whole part missing
        {2, "0", "{i}", "{d}", false},     // improper instead of mixed
    };
    for (const Case& c : cases) {
        sums.chooseContent(c.content);
        for (int i = 0; i < 20; ++i) {
            const Fraction e = sums.problem().expected;
            EXPECT_EQ(
                sums.mark(typedFrom(c.whole, e), typedFrom(c.numerator, e), typedFrom(c.denominator, e)),
                c.right)
                << "content " << c.content << ": " << c.whole << " " << c.numerator << "/" << c.denominator;
        }
        EXPECT_EQ(sums.done(), 20);
        EXPECT_EQ(sums.right(), c.right ? 20 : 0);
        EXPECT_EQ(sums.wrong(), c.right ? 0 : 20);
        EXPECT_EQ(sums.history().back(), c.right ? "第20题：计算正确" : "第20题：计算错误");
    }
}

TEST(Sums, ChoosingAContentStartsAfreshAndEveryAnswerBringsANewProblem)
{
    Random random(3);
    FractionSums sums(random);
    EXPECT_EQ(sums.contentName(), "无");
    sums.chooseContent(1);
    const Fraction e = sums.problem().expected;
    sums.mark("", decimal(e.numerator), decimal(e.denominator));
    sums.mark("", "", "");
    EXPECT_EQ(sums.history(), (std::vector<std::string>{"第1题：计算正确", "第2题：计算错误"}));
    EXPECT_EQ(sums.done(), 2);

    sums.chooseContent(2);
    EXPECT_EQ(sums.contentName(), "同分母带分数加减练习");
    EXPECT_TRUE(sums.withWholeParts());
    EXPECT_EQ(sums.done() + sums.right() + sums.wrong(), 0);
    EXPECT_TRUE(sums.history().empty());
    sums.chooseContent(7); // not a content: nothing changes
    EXPECT_EQ(sums.content(), 2);

    // Over a run of answers the problems keep changing.
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const SumProblem& p = sums.problem();
        seen.insert(decimal(p.first.whole) + " " + decimal(p.first.numerator) + "/" +
                    decimal(p.first.denominator) + p.sign + decimal(p.second.numerator));
        sums.mark("", "", "");
    }
    EXPECT_GT(seen.size(), 10u);
}

// The runs the practice record holds for one day; each test practises on a day of its own.
using test::runsOn;

// A stopped, a finished and a left practice each go into the practice record, with the missed
// comparison as the child saw it and the sign chosen.
TEST_F(Comparison, EveryPracticeGoesIntoThePracticeRecord)
{
    clock.set({2026, 5, 5, 15, 0, 0});
    practice.chooseContent(3);
    practice.start();
    const Sign correct = practice.correctSign();
    const records::MissedProblem missed{
        writtenFraction(practice.pair().left) + "（　）" + writtenFraction(practice.pair().right),
        std::string(signText(wrongSign(correct))), std::string(signText(correct))};
    practice.choose(wrongSign(correct));
    practice.choose(practice.correctSign());
    clock.set({2026, 5, 5, 15, 1, 40});
    practice.stop();

    practice.start();
    answerAll({7});
    practice.start();
    practice.choose(practice.correctSign());
    practice.leave();
    practice.leave();

    const auto runs = runsOn({2026, 5, 5});
    ASSERT_EQ(runs.size(), 3u);
    const records::PracticeRun& stopped = runs[0];
    EXPECT_EQ(stopped.window, "分数比较加强练习");
    EXPECT_EQ(stopped.content, "带分数");
    EXPECT_EQ(stopped.seconds, 100);
    EXPECT_EQ(stopped.answered, 2);
    EXPECT_EQ(stopped.right, 1);
    EXPECT_EQ(stopped.wrong, 1);
    EXPECT_EQ(stopped.score, 1);
    EXPECT_EQ(stopped.stars, std::nullopt);
    EXPECT_EQ(stopped.end, records::RunEnd::Stopped);
    ASSERT_EQ(stopped.missed.size(), 1u);
    EXPECT_EQ(stopped.missed[0], missed);
    EXPECT_NE(missed.problem.find("又"), std::string::npos) << "mixed numbers keep their whole parts";

    EXPECT_EQ(runs[1].end, records::RunEnd::Finished);
    EXPECT_EQ(runs[1].answered, kComparisonProblems);
    EXPECT_EQ(runs[1].wrong, 1);
    EXPECT_EQ(runs[1].score, kComparisonProblems - 1);
    EXPECT_EQ(runs[2].end, records::RunEnd::Left);
    EXPECT_EQ(runs[2].answered, 1);
}

// The sums never end by themselves: a run lasts from one content button to the next (stopped)
// or to leaving the window (left); the child's answer is written as the fraction typed.
TEST(Sums, EachContentChosenIsARunOfThePracticeRecord)
{
    Random random(5);
    FixedClock clock({2026, 5, 6, 8, 0, 0});
    FractionSums sums(random, clock);
    sums.chooseContent(2);
    const SumProblem first = sums.problem();
    const Fraction e = first.expected;
    sums.mark("0" + decimal(e.whole), decimal(e.numerator), decimal(e.denominator)); // "07" is not 7
    const Fraction next = sums.problem().expected;
    sums.mark(decimal(next.whole), decimal(next.numerator), decimal(next.denominator));
    sums.chooseContent(2); // the same content again starts afresh
    const SumProblem second = sums.problem();
    sums.mark("", "", "");
    sums.leave();
    sums.leave();

    const auto runs = runsOn({2026, 5, 6});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].window, "分数加减练习");
    EXPECT_EQ(runs[0].content, "同分母带分数加减练习");
    EXPECT_EQ(runs[0].end, records::RunEnd::Stopped);
    EXPECT_EQ(runs[0].score, std::nullopt);
    EXPECT_EQ(runs[0].answered, 2);
    EXPECT_EQ(runs[0].wrong, 1);
    ASSERT_EQ(runs[0].missed.size(), 1u);
    EXPECT_EQ(runs[0].missed[0],
              (records::MissedProblem{
                  writtenFraction(first.first) + first.sign + writtenFraction(first.second) + "=",
                  "0" + decimal(e.whole) + "又" + decimal(e.numerator) + "/" + decimal(e.denominator),
                  writtenFraction(e)}));
    EXPECT_EQ(runs[1].end, records::RunEnd::Left);
    ASSERT_EQ(runs[1].missed.size(), 1u);
    EXPECT_EQ(runs[1].missed[0].problem,
              writtenFraction(second.first) + second.sign + writtenFraction(second.second) + "=");
    EXPECT_EQ(runs[1].missed[0].given, "");
}

} // namespace
} // namespace kalvora::fractions
