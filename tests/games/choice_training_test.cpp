/*
 * Exercises ChoiceTraining through a fixture that seeds Random with 11 and pins a FixedClock. The
 * fixture's helpers pick either the option at the answer's place or one showing another number,
 * and play keeps answering until the practice stops running. The tests follow the practice from
 * start to end: the idle texts, content and range locked while running, the report text each
 * choice adds, the score and the two rates at the end, stopping, clock ticks, saving the GBK
 * report under KALVORA_HOME, and the runs written to the practice record.
 */
#include "core/gbk.h"
#include "core/profiles.h"
#include "games/choice_training.h"
#include "records/practice_record.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace kalvora::games {
namespace {

namespace fs = std::filesystem;

class ChoiceTrainingTest : public ::testing::Test {
  protected:
    // rightPlace counts from 1, while option indexes count from 0.
    int rightOption() const { return training.problem().rightPlace - 1; }
    // An option that does not show the answer, when there is one.
    int wrongOption() const
    {
        for (int i = 0; i < kChoiceOptions; ++i)
            if (training.problem().options[static_cast<std::size_t>(i)] != training.problem().answer)
                return i;
        return rightOption();
    }
    // Answers every remaining problem, right when the callback says so.
    template <typename Right> void play(Right right)
    {
        while (training.running())
            training.choose(right(training.problemNumber()) ? rightOption() : wrongOption());
    }

    Random random{11};
    FixedClock clock{ClockTime{2026, 3, 7, 9, 12, 5}};
    // Declared after random and clock, so both are already built when training is constructed from
    // them.
    ChoiceTraining training{random, clock};
};

TEST_F(ChoiceTrainingTest, OpensIdleWithItsInitialTexts)
{
    EXPECT_FALSE(training.running());
    EXPECT_EQ(training.problemText(), "请点击“开始练习”按钮");
    EXPECT_STREQ(training.contentName(), "四则");
    EXPECT_EQ(training.range(), 100);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(training.optionText(i), "未出题");
    EXPECT_EQ(training.elapsedTime(), "00时00分00秒");
    EXPECT_EQ(training.startTime(), "00时00分00秒");
    EXPECT_STREQ(training.saveStateText(), "否");
    EXPECT_EQ(training.cellTip(0), "第1题，目前未出题");
    EXPECT_EQ(training.cellTip(99), "第100题，目前未出题");
    // A choice made while idle is ignored, and the answered count stays 0.
    training.choose(0); // nothing to answer yet
    EXPECT_EQ(training.answeredCount(), 0);
}

TEST_F(ChoiceTrainingTest, ContentAndRangeAreChosenOnlyBetweenPractices)
{
    training.chooseContent(ChoiceContent::FindX);
    training.chooseRange(5000);
    training.chooseRange(300);                     // not one of the window's ranges
    training.chooseContent(ChoiceContent::Cuboid); // only the paper tool has it
    EXPECT_STREQ(training.contentName(), "求X");
    EXPECT_EQ(training.range(), 5000);
    training.start();
    training.chooseContent(ChoiceContent::Mixed);
    training.chooseRange(100);
    EXPECT_STREQ(training.contentName(), "求X");
    EXPECT_EQ(training.range(), 5000);
    // The locked content shows in the problem itself: find-x problems contain an x.
    EXPECT_NE(training.problemText().find('x'), std::string::npos);
    // Before any choice, the report holds only the start time and the content name.
    EXPECT_EQ(training.report(), "开始练习时间：09时12分05秒\r\n练习内容：求X");
}

// One choice, right and wrong, written into the report with the problem and its four options.
TEST_F(ChoiceTrainingTest, EachChoiceIsReportedAndMarkedInItsCell)
{
    training.start();
    const ChoiceProblem first = training.problem();
    const std::string options = "\r\nA：" + decimal(first.options[0]) + "\r\nB：" +
                                decimal(first.options[1]) + "\r\nC：" + decimal(first.options[2]) +
                                "\r\nD：" + decimal(first.options[3]);
    // The letter of the right option. A rightPlace of 3 gives C.
    const char letter = static_cast<char>('A' + first.rightPlace - 1);
    training.choose(rightOption());
    EXPECT_EQ(training.report(), "开始练习时间：09时12分05秒\r\n练习内容：四则\r\n第1题\r\n题目：" +
                                     first.text + "\r\n可供选择的答案：" + options +
                                     "\r\n使用者所选择的答案：" + letter + "－" + decimal(first.answer) +
                                     "\r\n选择正确，加1分");
    EXPECT_EQ(training.cellMark(0), ChoiceTraining::Mark::Right);
    EXPECT_EQ(training.cellTip(0), "选择正确，加1分");
    EXPECT_EQ(training.score(), 1);
    // After one answer, the problem number moves to 2.
    EXPECT_EQ(training.problemNumber(), 2);

    const std::string before = training.report();
    const int wrong = wrongOption();
    const std::string shown = training.optionText(wrong);
    training.choose(wrong);
    EXPECT_TRUE(training.report().starts_with(before + "\r\n第2题\r\n题目："));
    EXPECT_TRUE(training.report().ends_with(std::string("\r\n使用者所选择的答案：") + char('A' + wrong) +
                                            "－" + shown + "\r\n选择错误，不得分"));
    EXPECT_EQ(training.cellMark(1), ChoiceTraining::Mark::Wrong);
    EXPECT_EQ(training.cellTip(1), "选择错误，不得分");
    EXPECT_EQ(training.cellTip(2), "第3题，目前未出题");
    EXPECT_EQ(training.score(), 1);
    EXPECT_EQ(training.answeredCount(), 2);
}

// A wrong option that shows the answer's number counts as right.
TEST_F(ChoiceTrainingTest, AnOptionShowingTheAnswerCountsAsRight)
{
    training.start();
    int found = 0;
    // Answers correctly until a problem appears whose answer number also stands in a wrong place.
    // found keeps that option's index plus one, so 0 means none was seen.
    while (training.running() && found == 0) {
        const ChoiceProblem& p = training.problem();
        for (int i = 0; i < kChoiceOptions; ++i)
            if (i != p.rightPlace - 1 && p.options[static_cast<std::size_t>(i)] == p.answer)
                found = i + 1;
        if (found == 0)
            training.choose(rightOption());
    }
    ASSERT_NE(found, 0) << "no repeated answer in a whole practice";
    const int before = training.score();
    training.choose(found - 1);
    EXPECT_EQ(training.score(), before + 1);
    EXPECT_TRUE(training.report().ends_with("选择正确，加1分"));
}

TEST_F(ChoiceTrainingTest, HundredAnswersEndThePracticeWithRatesAndTheTotalGrows)
{
    training.start();
    play([](int n) { return n >= 2 && n <= 57; }); // problems 2 … 57 right: 56 of 100
    EXPECT_FALSE(training.running());
    EXPECT_EQ(training.answeredCount(), 100);
    // The problem number runs one past the count of answers.
    EXPECT_EQ(training.problemNumber(), 101);
    // The 101st problem stays shown, but cannot be answered.
    EXPECT_NE(training.optionText(0), "未出题");
    const std::string ended = training.report();
    // A choice after the end leaves the report untouched.
    training.choose(rightOption());
    EXPECT_EQ(training.report(), ended);
    EXPECT_TRUE(ended.ends_with(
        "\r\n已完成本次练习，共用时：00时00分00秒。\r\n本次答题数：100道。\r\n本次练习得分：56分。"
        "\r\n按规定答题数正确率：百分之56。\r\n按实际答题数正确率：百分之56。"))
        << ended.substr(ended.size() - 300);
    // The finished practice may now be saved.
    EXPECT_STREQ(training.saveStateText(), "可");

    // 57 of 100 is 57 per cent, although 57 / 100 × 100 in floating point falls just below 57.
    training.start();
    EXPECT_EQ(training.score(), 0);
    // The total carries the previous practice's 56 into the new one, while the practice score
    // starts again at 0.
    EXPECT_EQ(training.totalScore(), 56);
    EXPECT_STREQ(training.saveStateText(), "否");
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(training.cellMark(i), ChoiceTraining::Mark::Blank);
    play([](int n) { return n <= 57; });
    EXPECT_NE(training.report().find("按实际答题数正确率：百分之57。"), std::string::npos);
    // The total is 56 + 57 = 113.
    EXPECT_EQ(training.totalScore(), 113);
}

TEST_F(ChoiceTrainingTest, NoRightChoiceAndStoppingAreReportedWithoutRatesOrSaving)
{
    training.start();
    play([](int) { return false; });
    // With no right answer, the report ends with a closing line instead of the two rates.
    EXPECT_TRUE(training.report().ends_with("本次练习得分：0分。\r\n没有正确的回答，可惜。"));
    EXPECT_EQ(training.report().find("正确率"), std::string::npos);

    training.start();
    // Answers 1 and 3 are right and answer 2 is wrong, giving a score of 2 from 3 answers.
    for (int i = 0; i < 3; ++i)
        training.choose(i == 1 ? wrongOption() : rightOption());
    // 75 ticks count 75 seconds, shown as 00时01分15秒.
    for (int i = 0; i < 75; ++i)
        training.clockTick();
    training.stop();
    EXPECT_FALSE(training.running());
    // Against the 100 set problems, 2 / 100 gives 2 per cent. Against the 3 actual answers, 2 / 3
    // is 66.7, shown as 66, so the rate is cut down rather than rounded.
    EXPECT_TRUE(
        training.report().ends_with("\r\n使用者终止练习，共用时：00时01分15秒。\r\n本次答题数：3道。\r\n"
                                    "本次练习得分：2分。\r\n按规定答题数正确率：百分之2。\r\n"
                                    "按实际答题数正确率：百分之66。"));
    EXPECT_STREQ(training.saveStateText(), "否");
    // A stopped practice cannot be saved.
    EXPECT_FALSE(training.save());
    training.clockTick(); // the clock stands still between practices
    EXPECT_EQ(training.elapsedTime(), "00时01分15秒");
}

TEST_F(ChoiceTrainingTest, ClockCountsIntoMinutesAndHours)
{
    training.start();
    for (int i = 0; i < 3600 + 61; ++i)
        training.clockTick();
    EXPECT_EQ(training.elapsedTime(), "01时01分01秒");
}

TEST_F(ChoiceTrainingTest, SavedReportIsAppendedByteForByteIntoTheSavedWorkFolder)
{
    // The previous home is restored at the end so later tests see the same folder.
    const std::string previousHome = std::getenv("KALVORA_HOME");
    const fs::path home = test::freshFolder("choice-save");
    setenv("KALVORA_HOME", home.c_str(), 1);
    training.start();
    // Problems 3, 6, 9 and so on are answered wrong.
    play([](int n) { return n % 3 != 0; });

    // A file standing where the folder should be makes the save fail; it may be tried again.
    {
        // A plain file named xzt keeps the folder from being created.
        std::ofstream blocker(home / "xzt");
    }
    EXPECT_FALSE(training.save());
    // After a failed save, the practice can still be saved.
    EXPECT_STREQ(training.saveStateText(), "可");
    fs::remove(home / "xzt");

    ASSERT_TRUE(training.save());
    const fs::path file = home / "xzt" / "09时12分05秒选择大练习.txt";
    EXPECT_EQ(training.savePath(), file);
    // The file holds the report converted to GBK, followed by one more CRLF. It is named after the
    // start time.
    EXPECT_EQ(test::fileBytes(file), toGbk(training.report() + "\r\n"));
    EXPECT_NE(test::fileBytes(file).find("\r\n"), std::string::npos);
    EXPECT_STREQ(training.saveStateText(), "已");
    EXPECT_FALSE(training.save()); // saved once per practice

    // The next finished practice with the same start time appends to the same file.
    const std::string first = training.report();
    training.start();
    play([](int) { return true; });
    ASSERT_TRUE(training.save());
    // The fixed clock has not moved, so the start time and the file are the same, and the second
    // report follows the first.
    EXPECT_EQ(test::fileBytes(file), toGbk(first + "\r\n" + training.report() + "\r\n"));
    setenv("KALVORA_HOME", previousHome.c_str(), 1);
}

// A stopped, a finished and a left practice each go into the practice record; the child's answer
// is the chosen option's number.
TEST_F(ChoiceTrainingTest, EveryPracticeGoesIntoThePracticeRecord)
{
    const Day day{2026, 5, 4};
    // The start is 09:00:00 and the stop three minutes later, which gives the 180 seconds checked
    // below.
    clock.set({2026, 5, 4, 9, 0, 0});
    training.chooseContent(ChoiceContent::Mixed);
    training.chooseRange(500);
    training.start();
    const int wrong = wrongOption();
    // The option must really show a different number, because an option equal to the answer would
    // count as right.
    ASSERT_NE(training.problem().options[static_cast<std::size_t>(wrong)], training.problem().answer);
    const records::MissedProblem missed{training.problemText(), training.optionText(wrong),
                                        decimal(training.problem().answer)};
    training.choose(wrong);
    training.choose(rightOption());
    clock.set({2026, 5, 4, 9, 3, 0});
    training.stop();

    training.start();
    play([](int) { return true; });
    training.start();
    training.choose(rightOption());
    // The second leave adds no run: only three runs are found.
    training.leave();
    training.leave();

    const std::vector<records::PracticeRun> runs =
        records::readRunsIn(Profiles::childFolder(), day, day).runs;
    ASSERT_EQ(runs.size(), 3u);
    const records::PracticeRun& stopped = runs[0];
    EXPECT_EQ(stopped.window, "选择题大练习");
    // The content entry names both the content and the range.
    EXPECT_EQ(stopped.content, "混合 500以内");
    EXPECT_EQ(stopped.seconds, 180);
    EXPECT_EQ(stopped.answered, 2);
    EXPECT_EQ(stopped.right, 1);
    EXPECT_EQ(stopped.wrong, 1);
    EXPECT_EQ(stopped.score, 1);
    EXPECT_EQ(stopped.end, records::RunEnd::Stopped);
    ASSERT_EQ(stopped.missed.size(), 1u);
    EXPECT_EQ(stopped.missed[0], missed);

    EXPECT_EQ(runs[1].end, records::RunEnd::Finished);
    EXPECT_EQ(runs[1].answered, ChoiceTraining::kProblems);
    EXPECT_EQ(runs[1].score, ChoiceTraining::kProblems);
    EXPECT_EQ(runs[2].end, records::RunEnd::Left);
    EXPECT_EQ(runs[2].answered, 1);
    EXPECT_EQ(runs[2].score, 1);
}

} // namespace
} // namespace kalvora::games
