#include "practice/compare_more_less.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kalvora::practice {
namespace {

TEST(CompareQuestions, EveryPairWithTheFirstLargerIsEquallyLikely)
{
    std::map<std::pair<int, int>, int> pairs;
    std::map<int, int> pictures;
    Random random(17);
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
    ASSERT_EQ(pairs.size(), 171u); // 19 × 18 / 2
    const double expected = kDraws / 171.0;
    for (const auto& [pair, count] : pairs) {
        EXPECT_GT(count, expected * 0.7) << pair.first << "-" << pair.second;
        EXPECT_LT(count, expected * 1.3) << pair.first << "-" << pair.second;
    }
    EXPECT_EQ(pictures.size(), 98u);
}

TEST(CompareStars, BandsOfTheScore)
{
    struct Case {
        int score;
        std::vector<int> shown;
    };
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
    CompareGame game(random);
    game.start();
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

TEST(CompareGame, PicksCountOnlyWhilePlayingAndAlwaysMoveOn)
{
    Random random(6);
    CompareGame game(random);
    EXPECT_FALSE(game.question()) << "no question before the first start";
    EXPECT_FALSE(game.pick(1));
    EXPECT_FALSE(game.picked());

    game.start();
    const int difference = game.question()->difference();
    const int wrong = difference == 1 ? 2 : 1;
    EXPECT_FALSE(game.pick(wrong));
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.picked(), wrong) << "a wrong pick still shows its number";

    for (int i = 0; i < 200; ++i) {
        const CompareQuestion asked = *game.question();
        EXPECT_FALSE(game.pick(19 + i % 2)) << "19 and 20 are never right";
        EXPECT_LE(asked.difference(), 18);
    }

    game.stop();
    const CompareQuestion kept = *game.question();
    EXPECT_FALSE(game.pick(kept.difference()));
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.question()->first, kept.first) << "after stop the question stays";
}

TEST(CompareGame, KeyboardAnswersTakeUpToTwoDigits)
{
    Random random(8);
    CompareGame game(random);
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
    game.typeDigit(5); // 25 is no button: the 5 starts a new number
    EXPECT_EQ(game.typed(), 5);
    game.eraseDigit();
    EXPECT_FALSE(game.typed());
    game.typeDigit(1);
    game.typeDigit(5);
    EXPECT_EQ(game.typed(), 15);
    game.eraseDigit();
    EXPECT_EQ(game.typed(), 1);
    game.eraseDigit();
    EXPECT_FALSE(game.enter()) << "Enter with nothing typed picks nothing";
    EXPECT_EQ(game.picked(), difference) << "the last pick is still shown";
}

} // namespace
} // namespace kalvora::practice
