#pragma once

#include "app/demo_board.h"
#include "core/random.h"
#include "core/window_size.h"
#include "ui/form_window.h"

class QLabel;
class QTimer;

class QUrl;

namespace kalvora {

// The main picture menu: opens every area of the program and runs the calculation demonstration.
class start final : public ui::FormWindow {
    Q_OBJECT
  public:
    start();

    const DemoBoard& board() const { return board_; }
    QTimer* demoTimer() const { return timer_; }

    void prepareForSnapshot() override;

    // One tick of the demonstration, drawn.
    void onDemoTick();

  protected:
    // Closed by the desktop, the main menu ends the program as its exit button does.
    void leaveFromDesktop() override;
    void paintEvent(QPaintEvent* event) override;
    // The demonstration rests while nobody can see it: hidden behind another window or minimised.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildControls();
    // The current child's picture and name, with the button that changes child.
    void showChild();
    // The button that opens the question of the child's school year and term, captioned with it.
    void buildTermButton();
    void showTerm();
    // Opens that question; at start, notes that the child was asked.
    void askTerm(bool atStart);
    void showSpeed(DemoBoard::Speed speed);
    // The row of window sizes under the demonstration: the chosen one shown pressed in.
    void buildSizeChooser();
    void showWindowSize();
    // Keeps the size and, when it draws the windows at another scale, starts again at that size.
    void chooseWindowSize(WindowSize size);
    void refreshBoard();
    // The timer's slot: the ticks of one frame, then the board they end on.
    void onDemoFrame();
    // Stops the demonstration's timer, or starts it again when a pause stopped it.
    void pauseBoard(bool pause);
    // The data folder, the built-in sounds and the desktop entry: written right after the first
    // frame is on the screen, which does not need them.
    void prepareAfterFirstFrame();

    Random random_;
    DemoBoard board_{random_};
    QTimer* timer_ = nullptr;
    QLabel* boardLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    bool prepared_ = false;
    bool boardPaused_ = false;
    // The shortest time a board is shown (the timer's shortest interval): faster changes look no
    // different to the eye and only cost drawing.
    static constexpr int kShortestFrameMs = 60;
    WindowSize windowSize_ = WindowSize::Automatic;
};

// The page the main menu's home-page button opens: the project's own address when the build was
// given one, else the page installed with the program (its version, how it is updated, where the
// children's files live).
QUrl homePage();

// Prepares the data folder and starts writing the built-in sounds off the window's thread; run at
// every start of the main menu.
void prepareProgramFolder();

} // namespace kalvora
