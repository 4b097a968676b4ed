#include "games/number_snake.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace kalvora::games {
namespace {

using Step = NumberSnake::StepResult;

class SnakeTest : public ::testing::Test {
  protected:
    // Puts every food far from the snake's way (the bottom row, right half), so that only the
    // foods a test places itself can be eaten.
    void clearTheWay()
    {
        for (int d = 0; d < 10; ++d)
            snake.placeFood(d, {35 + d, 25});
    }
    BoardCell head() const { return snake.segments().front().cell; }

    Random random{5};
    NumberSnake snake{random};
};

TEST_F(SnakeTest, StandsStillUntilTheFirstArrowKeyThenMovesOneCellAStep)
{
    clearTheWay();
    EXPECT_TRUE(snake.introShown());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), NumberSnake::kStart);

    snake.steer(Heading::Up);
    EXPECT_FALSE(snake.introShown());
    snake.step();
    EXPECT_EQ(head(), (BoardCell{11, 14}));
    snake.steer(Heading::Left);
    snake.step();
    snake.step();
    EXPECT_EQ(head(), (BoardCell{9, 14}));
}

TEST_F(SnakeTest, TheBodyFollowsTheHead)
{
    clearTheWay();
    snake.placeSnake({{10, 10}, {9, 10}, {8, 10}});
    snake.steer(Heading::Down);
    snake.step();
    const std::vector<BoardCell> expected = {{10, 11}, {10, 10}, {9, 10}};
    ASSERT_EQ(snake.segments().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(snake.segments()[i].cell, expected[i]) << i;
}

TEST_F(SnakeTest, LeavingTheBoardOnAnySideEndsTheGame)
{
    const struct {
        BoardCell from;
        Heading heading;
        Step result;
    } cases[] = {
        {{45, 5}, Heading::Right, Step::GameOver}, {{44, 5}, Heading::Right, Step::Moved},
        {{1, 5}, Heading::Left, Step::GameOver},   {{2, 5}, Heading::Left, Step::Moved},
        {{5, 1}, Heading::Up, Step::GameOver},     {{5, 2}, Heading::Up, Step::Moved},
        {{5, 25}, Heading::Down, Step::GameOver},  {{5, 24}, Heading::Down, Step::Moved},
    };
    for (const auto& c : cases) {
        snake.newGame();
        clearTheWay();
        snake.placeSnake({c.from});
        snake.steer(c.heading);
        EXPECT_EQ(snake.step(), c.result) << c.from.column << "," << c.from.row;
    }
}

TEST_F(SnakeTest, OppositeKeyIsIgnoredAndASecondQuickKeyWaitsForTheNextStep)
{
    clearTheWay();
    snake.placeSnake({{10, 10}, {9, 10}, {8, 10}});
    snake.steer(Heading::Right);
    snake.steer(Heading::Left);
    EXPECT_EQ(snake.heading(), Heading::Right);
    EXPECT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), (BoardCell{11, 10}));
    // The Left kept from the first step was still the opposite of the way the snake went.
    EXPECT_EQ(snake.heading(), Heading::Right);

    // Up then Left within one step: up first, then left on the step after.
    snake.steer(Heading::Up);
    snake.steer(Heading::Left);
    EXPECT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), (BoardCell{11, 9}));
    EXPECT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), (BoardCell{10, 9}));
    EXPECT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), (BoardCell{9, 9}));

    // Only the last of several quick keys waits: Down, then Right and Up within one step.
    snake.steer(Heading::Down);
    snake.steer(Heading::Right);
    snake.steer(Heading::Up);
    EXPECT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), (BoardCell{9, 10}));
    // Up is the opposite of Down: dropped, the snake goes on down.
    EXPECT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), (BoardCell{9, 11}));

    // The same key twice within a step is no turn: a second, different key still turns at once.
    snake.steer(Heading::Down);
    snake.steer(Heading::Left);
    EXPECT_EQ(snake.step(), Step::Moved);
    EXPECT_EQ(head(), (BoardCell{8, 11}));
}

TEST_F(SnakeTest, QuickKeysBeforeTheFirstStepTurnOneAfterTheOther)
{
    clearTheWay();
    snake.steer(Heading::Up);
    snake.steer(Heading::Left);
    snake.step();
    EXPECT_EQ(head(), (BoardCell{11, 14}));
    snake.step();
    EXPECT_EQ(head(), (BoardCell{10, 14}));
}

TEST_F(SnakeTest, EatingAddsTheDigitAndASegmentShowingIt)
{
    clearTheWay();
    snake.placeSnake({{10, 10}});
    snake.placeFood(0, {11, 10});
    snake.placeFood(7, {12, 10});
    snake.steer(Heading::Right);

    const int set = snake.pictureSet();
    EXPECT_EQ(snake.step(), Step::Ate);
    ASSERT_EQ(snake.segments().size(), 2u);
    EXPECT_EQ(snake.segments()[1].digit, 0);
    EXPECT_EQ(snake.segments()[1].cell, (BoardCell{10, 10}));
    EXPECT_EQ(snake.segments()[1].pictureSet, set);
    EXPECT_EQ(snake.score(), 0);
    EXPECT_NE(snake.foods()[0].cell, (BoardCell{11, 10}));

    EXPECT_EQ(snake.step(), Step::Ate);
    ASSERT_EQ(snake.segments().size(), 3u);
    EXPECT_EQ(snake.segments()[2].digit, 7);
    EXPECT_EQ(snake.score(), 7);
    EXPECT_EQ(snake.total(), 7);

    // A new game starts the score again and keeps the total.
    snake.newGame();
    EXPECT_EQ(snake.score(), 0);
    EXPECT_EQ(snake.total(), 7);
    EXPECT_EQ(snake.segments().size(), 1u);
    EXPECT_EQ(head(), NumberSnake::kStart);
    EXPECT_EQ(snake.heading(), Heading::None);
}

TEST_F(SnakeTest, AFoodOnTheStandingHeadIsEatenOnTheNextStep)
{
    clearTheWay();
    snake.placeFood(4, NumberSnake::kStart);
    EXPECT_EQ(snake.step(), Step::Ate);
    EXPECT_EQ(snake.score(), 4);
    // Still standing: the new piece under the head cannot end the game.
    EXPECT_EQ(snake.step(), Step::Moved);
}

TEST_F(SnakeTest, StepDelayChangesInHundredsWithinItsLimits)
{
    EXPECT_EQ(snake.stepInterval(), 200);
    snake.faster();
    EXPECT_EQ(snake.delay(), 100);
    // Never below 50 ms, however often + is pressed.
    snake.faster();
    EXPECT_EQ(snake.delay(), 50);
    EXPECT_EQ(snake.stepInterval(), 50);
    snake.faster();
    EXPECT_EQ(snake.stepInterval(), 50);
    snake.slower();
    EXPECT_EQ(snake.delay(), 150);
    for (int i = 0; i < 60; ++i)
        snake.slower();
    EXPECT_EQ(snake.delay(), 5000);
    EXPECT_EQ(snake.stepInterval(), 5000);
}

TEST(SnakeFood, NewGamesPutEveryFoodOnItsOwnFreeCell)
{
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Random random(seed);
        NumberSnake snake(random);
        std::set<std::pair<int, int>> cells;
        for (const auto& food : snake.foods()) {
            EXPECT_TRUE(NumberSnake::onBoard(food.cell));
            EXPECT_NE(food.cell, NumberSnake::kStart);
            cells.insert({food.cell.column, food.cell.row});
        }
        EXPECT_EQ(cells.size(), 10u) << seed;
        EXPECT_GE(snake.pictureSet(), 1);
        EXPECT_LE(snake.pictureSet(), NumberSnake::kPictureSets);
    }
}

TEST(SnakeFood, OnANearlyFullBoardFoodsFindTheLastFreeCells)
{
    Random random(8);
    NumberSnake snake(random);
    // The snake covers every cell but three.
    const std::vector<BoardCell> left = {{3, 4}, {40, 20}, {45, 25}};
    std::vector<BoardCell> body;
    for (int row = 1; row <= NumberSnake::kRows; ++row)
        for (int column = 1; column <= NumberSnake::kColumns; ++column)
            if (std::find(left.begin(), left.end(), BoardCell{column, row}) == left.end())
                body.push_back({column, row});
    snake.placeSnake(body);
    for (int d = 3; d < 10; ++d)
        snake.placeFood(d, {1, 1}); // under the snake, out of the way

    std::set<std::pair<int, int>> placed;
    for (int d = 0; d < 3; ++d) {
        snake.moveFood(d);
        const BoardCell cell = snake.foods()[static_cast<std::size_t>(d)].cell;
        EXPECT_NE(std::find(left.begin(), left.end(), cell), left.end());
        placed.insert({cell.column, cell.row});
    }
    EXPECT_EQ(placed.size(), 3u);
    // No free cell is left: a fourth food shares one of them but never hides under the snake.
    snake.moveFood(3);
    EXPECT_NE(std::find(left.begin(), left.end(), snake.foods()[3].cell), left.end());
}

TEST(SnakeFood, AnEatenFoodMovesToAFreeCell)
{
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        NumberSnake snake(random);
        snake.placeSnake({{20, 10}, {19, 10}, {18, 10}, {17, 10}});
        snake.placeFood(5, {21, 10});
        snake.steer(Heading::Right);
        ASSERT_EQ(snake.step(), Step::Ate);
        const BoardCell moved = snake.foods()[5].cell;
        for (const auto& segment : snake.segments())
            EXPECT_NE(segment.cell, moved);
        for (int d = 0; d < 10; ++d)
            if (d != 5) {
                EXPECT_NE(snake.foods()[static_cast<std::size_t>(d)].cell, moved);
            }
    }
}

} // namespace
} // namespace kalvora::games
