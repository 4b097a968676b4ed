#pragma once

#include "core/random.h"

#include <cstdint>
#include <string>

namespace kalvora {

// The main menu's fast-calculation demonstration: a board of eleven rows of correct arithmetic
// facts, rebuilt with a random colour on every tick, a closing text at tick 150 and a restart at 20.
class DemoBoard {
  public:
    enum class Speed { Slow, Medium, Fast };
    struct Colour {
        int red = 0;
        int green = 100;
        int blue = 0;
    };

    static constexpr int kRows = 11;
    static constexpr int kClosingTick = 150;
    static constexpr int kRestartTick = 180;
    static constexpr int kRestartValue = 20;

    explicit DemoBoard(Random& random) : random_(random) {}

    // One tick of the demonstration timer.
    void tick();

    // Changes interval and title only; the tick counter runs on.
    void setSpeed(Speed speed) { speed_ = speed; }

    std::int16_t counter() const { return counter_; }
    const std::string& text() const { return text_; }
    Colour colour() const { return colour_; }
    int intervalMs() const;
    std::string title() const;
    Colour titleColour() const;

    // A fresh board of eleven rows joined by CR LF.
    std::string buildBoard();

    static std::string closingText();

  private:
    Random& random_;
    Speed speed_ = Speed::Fast;
    std::int16_t counter_ = 0;
    std::string text_;
    Colour colour_{0, 100, 0}; // dark green until the first tick
};

} // namespace kalvora
