#include "number_snake.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace kalvora::games {

namespace {

Heading opposite(Heading heading)
{
    switch (heading) {
    case Heading::Left:
        return Heading::Right;
    case Heading::Right:
        return Heading::Left;
    case Heading::Up:
        return Heading::Down;
    case Heading::Down:
        return Heading::Up;
    case Heading::None:
        break;
    }
    return Heading::None;
}

BoardCell moved(BoardCell cell, Heading heading)
{
    switch (heading) {
    case Heading::Left:
        --cell.column;
        break;
    case Heading::Right:
        ++cell.column;
        break;
    case Heading::Up:
        --cell.row;
        break;
    case Heading::Down:
        ++cell.row;
        break;
    case Heading::None:
        break;
    }
    return cell;
}

// Random draws tried before the free cells are counted out, which only matters on a nearly full board.
constexpr int kQuickTries = 32;

} // namespace

NumberSnake::NumberSnake(Random& random) : random_(random)
{
    newGame();
}

void NumberSnake::newGame()
{
    score_ = 0;
    segments_ = {Segment{kStart, -1, 1}};
    heading_ = moved_ = waiting_ = Heading::None;
    introShown_ = true;
    for (int d = 0; d < 10; ++d)
        moveFood(d);
    pictureSet_ = random_.U(kPictureSets);
}

void NumberSnake::steer(Heading heading)
{
    if (heading == Heading::None)
        return;
    if (heading_ != moved_) {
        // This step has its turn already.
        waiting_ = heading;
        return;
    }
    if (moved_ != Heading::None && heading == opposite(moved_))
        return;
    heading_ = heading;
    introShown_ = false;
}

NumberSnake::StepResult NumberSnake::step()
{
    // A snake that has not been steered yet stands still: nothing moves and nothing can hit.
    const BoardCell oldTail = segments_.back().cell;
    if (heading_ != Heading::None) {
        for (std::size_t i = segments_.size() - 1; i > 0; --i)
            segments_[i].cell = segments_[i - 1].cell;
        segments_.front().cell = moved(segments_.front().cell, heading_);
        moved_ = heading_;
        if (!onBoard(segments_.front().cell) || onSnake(segments_.front().cell, 1))
            return StepResult::GameOver;
        if (const Heading next = std::exchange(waiting_, Heading::None); next != Heading::None)
            steer(next);
    }

    StepResult result = StepResult::Moved;
    const BoardCell head = segments_.front().cell;
    for (int d = 0; d < 10; ++d) {
        if (!(foods_[static_cast<std::size_t>(d)].cell == head))
            continue;
        segments_.push_back(Segment{oldTail, d, pictureSet_});
        moveFood(d);
        score_ += d;
        total_ += d;
        pictureSet_ = random_.U(kPictureSets);
        result = StepResult::Ate;
    }
    return result;
}

void NumberSnake::faster()
{
    delay_ = std::max(delay_ - 100, kFastestDelay);
}

void NumberSnake::slower()
{
    delay_ = std::min(delay_ + 100, kSlowestDelay);
}

bool NumberSnake::onSnake(BoardCell cell, std::size_t from) const
{
    return std::any_of(segments_.begin() + static_cast<std::ptrdiff_t>(from), segments_.end(),
                       [&](const Segment& s) { return s.cell == cell; });
}

bool NumberSnake::isFoodCell(BoardCell cell, int except) const
{
    for (int d = 0; d < 10; ++d)
        if (d != except && foods_[static_cast<std::size_t>(d)].cell == cell)
            return true;
    return false;
}

// A food goes to a uniformly drawn cell that neither the snake nor another food covers. When the
// board is so full that no such cell is left, it may share a cell with another food, and only a
// board covered wholly by the snake puts it under the snake.
void NumberSnake::moveFood(int digit)
{
    Food& food = foods_[static_cast<std::size_t>(digit)];
    auto freeOfSnake = [&](BoardCell c) { return !onSnake(c); };
    auto free = [&](BoardCell c) { return freeOfSnake(c) && !isFoodCell(c, digit); };

    for (int i = 0; i < kQuickTries; ++i) {
        const BoardCell cell{random_.U(kColumns), random_.U(kRows)};
        if (free(cell)) {
            food.cell = cell;
            return;
        }
    }
    for (auto accept : {std::function<bool(BoardCell)>(free), std::function<bool(BoardCell)>(freeOfSnake)}) {
        std::vector<BoardCell> cells;
        for (int row = 1; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column)
                if (accept({column, row}))
                    cells.push_back({column, row});
        if (!cells.empty()) {
            food.cell = cells[static_cast<std::size_t>(random_.U(static_cast<int>(cells.size())) - 1)];
            return;
        }
    }
    food.cell = {random_.U(kColumns), random_.U(kRows)};
}

void NumberSnake::placeSnake(const std::vector<BoardCell>& cells, int digit)
{
    segments_.clear();
    if (cells.empty())
        segments_.push_back(Segment{kStart, -1, pictureSet_});
    for (std::size_t i = 0; i < cells.size(); ++i)
        segments_.push_back(Segment{cells[i], i == 0 ? -1 : digit, pictureSet_});
}

} // namespace kalvora::games
