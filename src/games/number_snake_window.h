#pragma once

#include "core/random.h"
#include "games/number_snake.h"
#include "ui/form_window.h"

#include <QTimer>
#include <vector>

class QLabel;

namespace kalvora {

// The snake's board: paints the lawn, the foods and the snake, and repaints only the cells whose
// picture changed since the last step.
class SnakeBoard final : public QWidget {
    Q_OBJECT
  public:
    SnakeBoard(const games::NumberSnake& snake, QWidget* parent);

    // Compares the snake and foods with what is on screen and schedules a repaint of the cells
    // that differ. Returns how many cells that was.
    int sync();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<int> picturesNow() const;
    QRect cellRect(int index) const;

    const games::NumberSnake& snake_;
    std::vector<int> shown_; // what each cell shows on screen: 0 lawn, else a picture code
    int cell_ = 16;
};

// The number snake: steer a snake with the arrow keys to eat the digits 0-9.
class SZTCS final : public ui::FormWindow {
    Q_OBJECT
  public:
    SZTCS();

    const games::NumberSnake& snake() const { return snake_; }
    const QTimer& stepTimer() const { return timer_; }
    // How many board cells the last step repainted.
    int lastRepaintedCells() const { return lastRepainted_; }
    // The game has ended and the question was put aside: the last board stays until the next
    // arrow key or the go button starts a new game.
    bool ended() const { return ended_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void onStep();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildBottom();
    void refresh();
    void newGameAfterTheEnd();

    Random random_;
    games::NumberSnake snake_{random_};
    QTimer timer_;
    SnakeBoard* board_ = nullptr;
    QLabel* intro_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* speed_ = nullptr;
    int lastRepainted_ = 0;
    bool ended_ = false;
};

} // namespace kalvora
