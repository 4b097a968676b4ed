#include "games/race.h"

#include "core/profiles.h"
#include "records/practice_record.h"

#include "support/recorded_runs.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kalvora::games {
namespace {

class RaceTest : public ::testing::Test {
  protected:
    // The child answers the current problem right, n times.
    void answerRight(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(race.answer(race.correctAnswer()));
    }
    // The computer thinks through a fresh problem and answers it (six ticks).
    void computerAnswers()
    {
        for (int i = 0; i < 6; ++i)
            race.tick();
    }

    Random random{2024};
    Race race{random};
};

TEST_F(RaceTest, StartsAtTheTitleWithTheStartingScores)
{
    EXPECT_FALSE(race.playing());
    EXPECT_EQ(race.screen(), RaceScreen::Title);
    race.start();
    EXPECT_TRUE(race.playing());
    EXPECT_EQ(race.childScore(), 100);
    EXPECT_EQ(race.computerScore(), 800);
    EXPECT_EQ(race.levelCaption(), "第一关");
    EXPECT_EQ(race.screen(), RaceScreen::Level1);
    EXPECT_EQ(race.result(), "?");
}

TEST_F(RaceTest, TheComputerThinksInFiveStagesThenAnswersAndTakesFivePoints)
{
    race.start();
    const std::string answer = race.correctAnswer();
    const char* stages[] = {"思考一", "思考二", "思考三", "思考四", "思考五"};
    for (const char* stage : stages) {
        race.tick();
        EXPECT_EQ(race.stage(), stage);
        EXPECT_EQ(race.result(), "?");
    }
    race.tick();
    EXPECT_EQ(race.stage(), "完成");
    EXPECT_EQ(race.result(), answer);
    EXPECT_EQ(race.childScore(), 95);
    EXPECT_EQ(race.computerScore(), 805);
    EXPECT_EQ(race.tickInterval(), 1005);

    // The next tick brings a new problem while the stage still reads "完成"; thinking then goes
    // on from the second stage, and the computer answers on the fifth tick of that problem.
    race.tick();
    EXPECT_EQ(race.stage(), "完成");
    EXPECT_EQ(race.result(), "?");
    for (const char* stage : {"思考二", "思考三", "思考四", "思考五", "完成"}) {
        race.tick();
        EXPECT_EQ(race.stage(), stage);
    }
    EXPECT_EQ(race.childScore(), 90);
}

TEST_F(RaceTest, OnlyTheExactTextOfTheAnswerCounts)
{
    race.start();
    const std::string answer = race.correctAnswer();
    const std::string shown = race.first() + race.sign() + race.second();
    std::string lastWrong;
    for (const std::string& typed :
         {"0" + answer, answer + "0", std::string(), std::string("x"), "\xEF\xBC\x90" + answer}) {
        EXPECT_FALSE(race.answer(typed)) << typed;
        EXPECT_EQ(race.childScore(), 100);
        EXPECT_EQ(race.first() + race.sign() + race.second(), shown);
        // A wrong answer is kept to be shown marked; an empty Enter keeps the one before.
        lastWrong = typed.empty() ? lastWrong : typed;
        EXPECT_EQ(race.missedAnswer(), lastWrong) << typed;
    }
    std::string fullWidth; // the answer as a Chinese input method types it, with a blank after it
    for (char c : answer)
        fullWidth += std::string("\xEF\xBC") + static_cast<char>(0x90 + (c - '0'));
    EXPECT_TRUE(race.answer(fullWidth + " "));
    EXPECT_EQ(race.missedAnswer(), "") << "the next problem starts unmarked";
    EXPECT_EQ(race.childScore(), 105);
    EXPECT_EQ(race.computerScore(), 795);
    EXPECT_EQ(race.thinkCounter(), 0);
}

TEST_F(RaceTest, AnAnswerTheComputerHasShownStillCountsForTheChild)
{
    race.start();
    computerAnswers();
    ASSERT_EQ(race.result(), race.correctAnswer());
    EXPECT_TRUE(race.answer(race.result()));
    EXPECT_EQ(race.childScore(), 100);
    EXPECT_EQ(race.result(), "?");
}

TEST_F(RaceTest, LevelsChangeOnlyStrictlyInsideTheirHundreds)
{
    race.start();
    answerRight(19); // 195
    EXPECT_EQ(race.levelCaption(), "第一关");
    answerRight(1); // exactly 200 keeps the level
    EXPECT_EQ(race.childScore(), 200);
    EXPECT_EQ(race.levelCaption(), "第一关");
    EXPECT_EQ(race.screen(), RaceScreen::Level1);
    answerRight(1); // 205
    EXPECT_EQ(race.levelCaption(), "第二关");
    EXPECT_EQ(race.screen(), RaceScreen::Level2);
    computerAnswers(); // back to 200 with a new problem: still the second level
    race.tick();
    EXPECT_EQ(race.childScore(), 200);
    EXPECT_EQ(race.levelCaption(), "第二关");

    const struct {
        int score;
        const char* caption;
        RaceScreen screen;
    } levels[] = {{305, "第三关", RaceScreen::Level3}, {405, "第四关", RaceScreen::Level4},
                  {505, "第五关", RaceScreen::Level5}, {605, "第六关", RaceScreen::Level6},
                  {705, "决胜关", RaceScreen::Final},  {800, "决胜关", RaceScreen::Final}};
    for (const auto& level : levels) {
        answerRight((level.score - race.childScore()) / 5);
        EXPECT_EQ(race.childScore(), level.score);
        EXPECT_EQ(race.levelCaption(), level.caption);
        EXPECT_EQ(race.screen(), level.screen);
        EXPECT_TRUE(race.playing());
    }
}

TEST_F(RaceTest, ScoreAboveEightHundredWinsAtOnceAndStartPlaysAgain)
{
    race.start();
    answerRight(140);
    EXPECT_EQ(race.childScore(), 800);
    EXPECT_TRUE(race.playing());
    answerRight(1);
    EXPECT_EQ(race.childScore(), 805);
    EXPECT_FALSE(race.playing());
    EXPECT_TRUE(race.won());
    EXPECT_EQ(race.screen(), RaceScreen::Win);
    EXPECT_EQ(race.childScore() + race.computerScore(), 900);

    // After the win neither the computer nor the child changes anything.
    race.tick();
    EXPECT_FALSE(race.answer(race.correctAnswer()));
    EXPECT_EQ(race.childScore(), 805);

    race.start();
    EXPECT_TRUE(race.playing());
    EXPECT_FALSE(race.won());
    EXPECT_EQ(race.childScore(), 100);
}

TEST_F(RaceTest, TickIntervalFollowsTheScoreAndTheTimerNeverGoesBelowItsFloor)
{
    race.chooseSpeed(Race::kFast);
    race.start();
    for (int step = 0; step < 120; ++step) {
        race.answer(race.correctAnswer());
        EXPECT_EQ(race.tickInterval(), Race::kFast - (race.childScore() - 100));
        EXPECT_GE(race.timerInterval(), Race::kShortestTick);
    }
    EXPECT_LT(race.tickInterval(), 0);
    EXPECT_EQ(race.timerInterval(), Race::kShortestTick);
    computerAnswers();
    EXPECT_EQ(race.tickInterval(), Race::kFast - (race.childScore() - 100));

    // A restarted game keeps the interval; choosing a speed again sets it afresh.
    race.start();
    EXPECT_LT(race.tickInterval(), 0);
    race.chooseSpeed(Race::kMedium);
    EXPECT_EQ(race.tickInterval(), Race::kMedium);
    EXPECT_EQ(race.timerInterval(), Race::kMedium);
}

TEST_F(RaceTest, ProblemsFollowTheOperationAndRange)
{
    for (int mode : {1, 2}) {
        for (int range : {20, 100, 1000}) {
            race.chooseOperation(mode);
            race.chooseRange(range);
            std::set<std::string> signs;
            for (int i = 0; i < 400; ++i) {
                race.start();
                const long long a = std::stoll(race.first()), b = std::stoll(race.second());
                const long long answer = std::stoll(race.correctAnswer());
                const std::string& sign = race.sign();
                signs.insert(sign);
                SCOPED_TRACE(race.first() + sign + race.second() + "=" + race.correctAnswer());
                if (sign == "+") {
                    EXPECT_TRUE(a >= 1 && b >= 1 && a <= range / 2 && b <= range / 2);
                    EXPECT_EQ(answer, a + b);
                } else if (sign == "-") {
                    EXPECT_TRUE(0 < b && b < a && a <= range);
                    EXPECT_EQ(answer, a - b);
                } else if (sign == "×") {
                    EXPECT_TRUE(a > 1 && b > 1 && a * b < range);
                    EXPECT_EQ(answer, a * b);
                } else {
                    ASSERT_EQ(sign, "÷");
                    EXPECT_TRUE(1 < b && b < answer && a < range);
                    EXPECT_EQ(a, answer * b);
                    if (range == 20) {
                        EXPECT_TRUE(b == 2 || b == 3);
                    }
                }
            }
            EXPECT_EQ(signs, (mode == 1 ? std::set<std::string>{"+", "-"} : std::set<std::string>{"×", "÷"}));
        }
    }
}

TEST_F(RaceTest, OptionsChangedDuringAGameApplyFromTheNextProblem)
{
    race.start();
    const std::string shown = race.first() + race.sign() + race.second();
    race.chooseOperation(2);
    race.chooseRange(1000);
    EXPECT_EQ(race.first() + race.sign() + race.second(), shown);
    answerRight(1);
    EXPECT_TRUE(race.sign() == "×" || race.sign() == "÷");
}

TEST_F(RaceTest, RulesToggleOnlyBetweenGames)
{
    race.toggleRules();
    EXPECT_TRUE(race.rulesShown());
    EXPECT_EQ(race.screen(), RaceScreen::Rules);
    race.toggleRules();
    EXPECT_EQ(race.screen(), RaceScreen::Title);
    race.start();
    race.toggleRules();
    EXPECT_FALSE(race.rulesShown());
    EXPECT_EQ(race.screen(), RaceScreen::Level1);
}

// The runs the practice record holds for one day; each test practises on a day of its own.
using test::runsOn;

// The practice record counts the child's answers only: the first answer to a problem decides it,
// a problem the computer answered is not the child's, and leaving ends the game as left.
TEST(RaceRecord, CountsTheChildsFirstAnswerToEachProblemAndLeavesTheGame)
{
    Random random{7};
    FixedClock clock{{2026, 5, 1, 10, 0, 0}};
    Race race{random, clock};
    race.start();
    const std::string missed = race.first() + race.sign() + race.second() + "=";
    const std::string answer = race.correctAnswer();
    EXPECT_FALSE(race.answer("9999"));
    EXPECT_FALSE(race.answer("9998")); // a second try at the same problem is not counted again
    EXPECT_FALSE(race.answer(""));     // nor is an empty box
    for (int i = 0; i < 7; ++i)        // the computer answers it, then thinks on the next one
        race.tick();
    EXPECT_EQ(race.computerScore(), 805);
    EXPECT_TRUE(race.answer(race.correctAnswer()));
    clock.set({2026, 5, 1, 10, 2, 5});
    race.leave();
    race.leave(); // a second way out adds nothing

    const auto runs = runsOn({2026, 5, 1});
    ASSERT_EQ(runs.size(), 1u);
    const records::PracticeRun& run = runs[0];
    EXPECT_EQ(run.window, "人机口算大赛");
    EXPECT_EQ(run.content, "加减法对抗 20以内 慢速");
    EXPECT_EQ(run.seconds, 125);
    EXPECT_EQ(run.answered, 2);
    EXPECT_EQ(run.right, 1);
    EXPECT_EQ(run.wrong, 1);
    EXPECT_EQ(run.score, 100);
    EXPECT_EQ(run.stars, std::nullopt);
    EXPECT_EQ(run.end, records::RunEnd::Left);
    ASSERT_EQ(run.missed.size(), 1u);
    EXPECT_EQ(run.missed[0], (records::MissedProblem{missed, "9999", answer}));
}

TEST(RaceRecord, ARestartStopsTheGameAndAWinFinishesIt)
{
    Random random{8};
    FixedClock clock{{2026, 5, 2, 16, 0, 0}};
    Race race{random, clock};
    race.chooseOperation(2);
    race.chooseRange(100);
    race.chooseSpeed(Race::kFast);
    race.start();
    ASSERT_TRUE(race.answer(race.correctAnswer()));
    race.start();
    int answers = 0;
    while (race.playing()) {
        ASSERT_TRUE(race.answer(race.correctAnswer()));
        ++answers;
    }
    ASSERT_TRUE(race.won());
    race.leave(); // the won game has already gone into the record

    const auto runs = runsOn({2026, 5, 2});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].content, "乘除法对抗 100以内 快速");
    EXPECT_EQ(runs[0].end, records::RunEnd::Stopped);
    EXPECT_EQ(runs[0].answered, 1);
    EXPECT_EQ(runs[0].score, 105);
    EXPECT_EQ(runs[1].end, records::RunEnd::Finished);
    EXPECT_EQ(runs[1].answered, answers);
    EXPECT_EQ(runs[1].right, answers);
    EXPECT_EQ(runs[1].score, 805);
    EXPECT_TRUE(runs[1].missed.empty());
}

} // namespace
} // namespace kalvora::games
