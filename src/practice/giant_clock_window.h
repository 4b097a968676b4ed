#pragma once

#include "practice/giant_clock.h"

#include "ui/form_window.h"

#include <array>

class QLabel;
class QScrollBar;
class QTimer;

namespace kalvora {

// The giant digital clock: today's date and time in big digit pictures, a count-up timer and a
// countdown.
class RFUIUIJM final : public ui::FormWindow {
    Q_OBJECT
  public:
    RFUIUIJM();

    practice::GiantClock& model() { return clock_; }
    QTimer* clockTimer() const { return clockTimer_; }
    QTimer* countUpTimer() const { return countUpTimer_; }
    QTimer* countdownTimer() const { return countdownTimer_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void clockTick();     // the clock, once a second while it runs
    void countUpTick();   // the count-up timer, once a second
    void countdownTick(); // the countdown, once a second

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    using Field = practice::GiantClock::Field;

    void buildFace();
    void buildClockPanel();
    void buildTimerPanel(int left, const QString& title, const char* startName, int firstScroll,
                         bool countUp);
    void refresh();

    practice::GiantClock clock_;
    QTimer* clockTimer_ = nullptr;
    QTimer* countUpTimer_ = nullptr;
    QTimer* countdownTimer_ = nullptr;
    std::array<QLabel*, 6> timeDigits_{};
    std::array<QLabel*, 8> dateDigits_{};
    std::array<QScrollBar*, 6> scrolls_{}; // count-up target h/m/s, then countdown start h/m/s
};

} // namespace kalvora
