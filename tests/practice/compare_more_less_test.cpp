/*
 * Tests the compare game: the spread of drawCompareQuestion, the score bands that light each star,
 * and CompareGame's flow of start, picks, typed digits, Enter, stop and leave. Games run on a
 * seeded Random and a FixedClock so question sequences and run times repeat. The last test reads
 * the practice record back through run_record_check helpers, where a game from start to stop,
 * restart or leave is one run whose counts, end kind, duration and missed problem are checked.
 */
#include "practice/compare_more_less.h"

#include "run_record_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kalvora::practice {
namespace {

// Shared by the tests that do not read the practice record, so their times never matter.
const FixedClock kGameClock({2024, 7, 1, 16, 0, 0});

TEST(CompareQuestions, EveryPairWithTheFirstLargerIsEquallyLikely)
{
    std::map<std::pair<int, int>, int> pairs;
    std::map<int, int> pictures;
    Random random(17);
    // 34200 = 200 × 171, so each of the 171 pairs should come up about 200 times.
    constexpr int kDraws = 34200;
    for (int i = 0; i < kDraws; ++i) {
        const CompareQuestion q = drawCompareQuestion(random);
        ASSERT_GE(q.second, 1);
        ASSERT_LT(q.second, q.first);
        ASSERT_LE(q.first, 19);
        ASSERT_GE(q.firstPicture, 1);
        ASSERT_LE(q.firstPicture, 98);
        ASSERT_GE(q.secondPicture, 1);
        ASSERT_LE(q.secondPicture, 98);
        ++pairs[{q.first, q.second}];
        ++pictures[q.firstPicture];
    }
    // Pairs with 1 ≤ second < first ≤ 19 number 1 + 2 + … + 18 = 171.
    ASSERT_EQ(pairs.size(), 171u); // 19 × 18 / 2
    const double expected = kDraws / 171.0;
    for (const auto& [pair, count] : pairs) {
        EXPECT_GT(count, expected * 0.7) << pair.first << "-" << pair.second;
        EXPECT_LT(count, expected * 1.3) << pair.first << "-" << pair.second;
    }
    // Every one of the 98 pictures must show up as the first picture at least once.
    EXPECT_EQ(pictures.size(), 98u);
}

TEST(CompareStars, BandsOfTheScore)
{
    struct Case {
        int score;
        std::vector<int> shown;
    };
    // Star 0 covers scores 10 to 20 and each later star the next 20 points, e.g. star 1 at 21 to
    // 40 and star 11 at 221 to 240; star 12 runs from 241 to 9998, and scores below 10 or at 9999
    // light none.
    const Case cases[] = {{9, {}},     {10, {0}},   {20, {0}},   {21, {1}},   {40, {1}},    {41, {2}},
                          {220, {10}}, {221, {11}}, {240, {11}}, {241, {12}}, {9998, {12}}, {9999, {}}};
    for (const Case& c : cases)
        for (int k = 0; k < CompareGame::kStars; ++k) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
            EXPECT_EQ(starBand(k, c.score), expected) << "star " << k << " at score " << c.score;
        }
}

// Answers right until the score reaches the target.
void answerRightUntil(CompareGame& game, int score)
{
    // Picking the difference is always right and adds one point, so the loop climbs one question
    // at a time.
    while (game.score() < score)
        game.pick(game.question()->difference());
}

int starsShown(const CompareGame& game)
{
    int shown = 0;
    for (int k = 0; k < CompareGame::kStars; ++k)
        shown += game.starShown(k) ? 1 : 0;
    return shown;
}

TEST(CompareGame, StarsComeOneByOneAndStayUntilStart)
{
    Random random(5);
    CompareGame game(random, kGameClock);
    game.start();
    // Stars add up rather than move: at 241 all of stars 0 to 12 show, thirteen in total.
    const std::pair<int, int> steps[] = {{9, 0}, {10, 1}, {20, 1}, {21, 2}, {240, 12}, {241, 13}};
    for (const auto& [score, stars] : steps) {
        answerRightUntil(game, score);
        EXPECT_EQ(starsShown(game), stars) << "at score " << score;
    }
    game.stop();
    EXPECT_EQ(starsShown(game), 13) << "stop keeps score and stars";
    EXPECT_EQ(game.score(), 241);
    game.start();
    EXPECT_EQ(starsShown(game), 0);
    EXPECT_EQ(game.score(), 0);
    EXPECT_TRUE(game.question().has_value());
}

// The same pictures, the same counts: the question on screen has not changed.
bool sameQuestion(const CompareQuestion& a, const CompareQuestion& b)
{
    return a.first == b.first && a.second == b.second && a.firstPicture == b.firstPicture &&
           a.secondPicture == b.secondPicture;
}

TEST(CompareGame, PicksCountOnlyWhilePlayingAndAWrongOneWaitsForTheNextClick)
{
    Random random(6);
    CompareGame game(random, kGameClock);
    EXPECT_FALSE(game.question()) << "no question before the first start";
    EXPECT_FALSE(game.pick(1));
    EXPECT_FALSE(game.picked());

    game.start();
    const CompareQuestion missed = *game.question();
    // Any value other than the difference will do; 1 is used unless it is the answer.
    const int wrong = missed.difference() == 1 ? 2 : 1;
    EXPECT_FALSE(game.pick(wrong));
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.picked(), wrong) << "a wrong pick still shows its number";
    EXPECT_TRUE(game.showingMistake());
    EXPECT_TRUE(sameQuestion(*game.question(), missed)) << "the pictures stay to be counted again";

    // The next pick only moves on: it is not an answer to a question not yet seen.
    EXPECT_FALSE(game.pick(game.question()->difference()));
    EXPECT_FALSE(game.showingMistake());
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.picked(), wrong);
    EXPECT_EQ(game.lastAnswer()->picked, wrong);

    for (int i = 0; i < 200; ++i) {
        const CompareQuestion asked = *game.question();
        // first is at most 19 and second at least 1, so the difference is at most 18 and 19 or 20
        // can never be right.
        EXPECT_FALSE(game.pick(19 + i % 2)) << "19 and 20 are never right";
        EXPECT_LE(asked.difference(), 18);
        game.moveOn();
    }

    // Keys move on too: a digit starts the next answer, Enter with nothing typed just moves on.
    const CompareQuestion before = *game.question();
    game.pick(20);
    // A digit typed while a mistake is showing moves on and also starts the next answer.
    game.typeDigit(3);
    EXPECT_FALSE(game.showingMistake());
    EXPECT_EQ(game.typed(), 3);
    game.eraseDigit();
    game.pick(20);
    // Enter with nothing typed returns false, but it still clears the mistake and brings a new
    // question.
    EXPECT_FALSE(game.enter());
    EXPECT_FALSE(game.showingMistake());
    EXPECT_FALSE(sameQuestion(*game.question(), before));

    game.stop();
    const CompareQuestion kept = *game.question();
    // After stop the question stays on screen but picks no longer score.
    EXPECT_FALSE(game.pick(kept.difference()));
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.question()->first, kept.first) << "after stop the question stays";
}

TEST(CompareGame, KeyboardAnswersTakeUpToTwoDigits)
{
    Random random(8);
    CompareGame game(random, kGameClock);
    game.typeDigit(1);
    EXPECT_FALSE(game.typed()) << "no typing before a start";
    game.start();

    const int difference = game.question()->difference();
    if (difference >= 10)
        game.typeDigit(1);
    game.typeDigit(difference % 10);
    EXPECT_EQ(game.typed(), difference);
    EXPECT_TRUE(game.enter());
    EXPECT_EQ(game.score(), 1);
    EXPECT_FALSE(game.typed());

    game.typeDigit(2);
    // No answer reaches 25, so the second digit replaces the first instead of joining it.
    game.typeDigit(5); // 25 is no button: the 5 starts a new number
    EXPECT_EQ(game.typed(), 5);
    game.eraseDigit();
    EXPECT_FALSE(game.typed());
    game.typeDigit(1);
    game.typeDigit(5);
    EXPECT_EQ(game.typed(), 15);
    game.eraseDigit();
    // eraseDigit drops the last digit: 15 becomes 1, then nothing.
    EXPECT_EQ(game.typed(), 1);
    game.eraseDigit();
    EXPECT_FALSE(game.enter()) << "Enter with nothing typed picks nothing";
    EXPECT_EQ(game.picked(), difference) << "the last pick is still shown";
}

// A game from its start is one run of the practice record, with the score and the stars it shows;
// it ends when stopped, when a new game starts, or when the window is left.
TEST(CompareGame, EachGameIsOneRunOfThePracticeRecord)
{
    using records::RunEnd;
    EXPECT_EQ(askedText({7, 3, 1, 2}), "7个比3个多（　）个");
    enum class Then { Stop, StartAgain, Leave };
    struct Case {
        Then then;
        RunEnd end;
    };
    const Case cases[] = {
        {Then::Stop, RunEnd::Stopped}, {Then::StartAgain, RunEnd::Stopped}, {Then::Leave, RunEnd::Left}};
    // Each case plays on its own day, so runsOn(start) sees only that case's run.
    int day = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        const ClockTime start{2024, 7, day++, 16, 0, 0};
        Random random(9);
        FixedClock clock(start);
        CompareGame game(random, clock);
        // Leaving before any start records no run.
        game.leave();
        game.start();
        answerRightUntil(game, 10); // the first star
        const CompareQuestion missed = *game.question();
        // One more than the difference is always wrong.
        game.pick(missed.difference() + 1);
        // Moving the clock to 16:02:05 gives the run 125 seconds from its 16:00:00 start.
        clock.set({2024, 7, start.day, 16, 2, 5});
        switch (c.then) {
        case Then::Stop:
            game.stop();
            break;
        case Then::StartAgain:
            game.start();
            break;
        case Then::Leave:
            game.leave();
            break;
        }
        // A second leave after the game has ended adds no run, so exactly one remains.
        game.leave();
        ASSERT_EQ(runsOn(start).size(), 1u);
        const records::PracticeRun run =
            expectLastRun(start, {std::string(kCompareTitle), "", 11, 10, 10, 1, c.end, 125});
        ASSERT_EQ(run.missed.size(), 1u);
        // The missed problem records the question text, the wrong pick and the right answer as
        // strings.
        EXPECT_EQ(run.missed[0],
                  (records::MissedProblem{askedText(missed), std::to_string(missed.difference() + 1),
                                          std::to_string(missed.difference())}));
    }
}

} // namespace
} // namespace kalvora::practice
