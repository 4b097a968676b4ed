#pragma once

#include "core/random.h"

#include <array>
#include <vector>

namespace kalvora::games {

// A cell of the snake's board: column 1-45 from the left, row 1-25 from the top (a cell is 240
// twips; column c starts at 240 × c twips).
struct BoardCell {
    int column = 1;
    int row = 1;
    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

enum class Heading { None, Left, Up, Right, Down };

// The number snake: ten digit foods on a 45 × 25 board; eating digit d adds d to the score and a
// segment showing d to the snake; the edge of the board or the snake's own body ends the game.
class NumberSnake {
  public:
    static constexpr int kColumns = 45, kRows = 25;
    static constexpr int kCellTwips = 240;
    static constexpr int kPictureSets = 8;
    static constexpr BoardCell kStart{11, 15}; // (2640, 3600) in twips
    static constexpr int kDefaultDelay = 200;

    // One piece of the snake: its cell and, for every piece but the head, the digit it shows in
    // the picture set it was eaten in.
    struct Segment {
        BoardCell cell;
        int digit = -1; // -1 for the head
        int pictureSet = 1;
    };
    struct Food {
        BoardCell cell;
    };
    enum class StepResult { Moved, Ate, GameOver };

    explicit NumberSnake(Random& random);

    // A new game: score 0, the head alone at its start, standing still, foods on new cells in a
    // new picture set. The total stays.
    void newGame();
    // An arrow key: the new heading, unless it is the opposite of the way the snake last moved. A
    // second turn before the next step waits for the step after it, so two quick keys never turn
    // the snake back onto its own body.
    void steer(Heading heading);
    StepResult step();
    static constexpr int kFastestDelay = 50, kSlowestDelay = 5000;
    void faster(); // the step delay 100 ms less, never below 50 ms (a step a child can still follow)
    void slower(); // the step delay 100 ms more, at most 5000
    // The step timer's next interval.
    int stepInterval() const { return delay_; }

    // --- what the window shows ---------------------------------------------------------------
    const std::vector<Segment>& segments() const { return segments_; }
    const std::array<Food, 10>& foods() const { return foods_; }
    int pictureSet() const { return pictureSet_; }
    Heading heading() const { return heading_; }
    int delay() const { return delay_; }
    int score() const { return score_; }
    int total() const { return total_; }
    bool introShown() const { return introShown_; }

    // For tests and fixtures: put the snake on the given cells (head first, every other piece
    // showing the given digit) and a food on a cell.
    void placeSnake(const std::vector<BoardCell>& cells, int digit = 1);
    void placeFood(int digit, BoardCell cell) { foods_[static_cast<std::size_t>(digit)].cell = cell; }
    // Moves one food to a new cell that neither the snake nor another food covers.
    void moveFood(int digit);

    static bool onBoard(BoardCell cell)
    {
        return cell.column >= 1 && cell.column <= kColumns && cell.row >= 1 && cell.row <= kRows;
    }

  private:
    bool onSnake(BoardCell cell, std::size_t from = 0) const;
    bool isFoodCell(BoardCell cell, int except) const;

    Random& random_;
    std::vector<Segment> segments_;
    std::array<Food, 10> foods_{};
    int pictureSet_ = 1;
    Heading heading_ = Heading::None; // the way the next step goes
    Heading moved_ = Heading::None;   // the way the last step went
    Heading waiting_ = Heading::None; // a second turn, kept for the step after the next
    int delay_ = kDefaultDelay;
    int score_ = 0;
    int total_ = 0;
    bool introShown_ = true;
};

} // namespace kalvora::games
