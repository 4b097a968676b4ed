/*
 * Generates the demonstration board's text and drives its timer state. Each tick rebuilds eleven
 * rows of arithmetic facts and picks a random colour, until the counter reaches the closing tick.
 * At that tick the closing text is shown, and at the restart tick the counter is set back so the
 * boards run again. The operands for each problem are drawn repeatedly until the row's condition
 * accepts them, and row joins a given count of problems.
 */
#include "demo_board.h"

#include "core/texts.h"

#include <functional>
#include <vector>

namespace kalvora {

namespace {

// One problem's operands, drawn together again until the row's condition holds.
struct Operands {
    long long x = 0, y = 0, z = 0;
};

// Returns the first draw that accept takes, so the number of draws depends on how often the
// condition holds for the values random.U(bound) gives; z stays 0 when withZ is false.
Operands draw(Random& random, int bound, bool withZ, const std::function<bool(const Operands&)>& accept)
{
    while (true) {
        Operands o{random.U(bound), random.U(bound), withZ ? random.U(bound) : 0};
        if (accept(o))
            return o;
    }
}

bool anything(const Operands&)
{
    return true;
}

std::string row(int count, const char* separator, const std::function<std::string()>& problem)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += separator;
        text += problem();
    }
    return text;
}

} // namespace

// The counter runs 1..149 with a fresh board and colour each tick. At 150 the closing text
// replaces the board and stays through 179, since nothing else sets text_. At 180 the counter
// drops to 20, so the next tick is 21 and the boards resume.
void DemoBoard::tick()
{
    ++counter_;
    if (counter_ < kClosingTick) {
        text_ = buildBoard();
        colour_ = {random_.U(255), random_.U(255), random_.U(255)};
    }
    if (counter_ == kClosingTick)
        text_ = closingText();
    if (counter_ == kRestartTick)
        counter_ = kRestartValue;
}

// Fast, like any value the switch does not list, falls through to 20 ms.
int DemoBoard::intervalMs() const
{
    switch (speed_) {
    case Speed::Slow:
        return 500;
    case Speed::Medium:
        return 100;
    case Speed::Fast:
        break;
    }
    return 20;
}

std::string DemoBoard::title() const
{
    switch (speed_) {
    case Speed::Slow:
        return "低速算法演示";
    case Speed::Medium:
        return "中速算法演示";
    case Speed::Fast:
        break;
    }
    return "高速算法演示";
}

DemoBoard::Colour DemoBoard::titleColour() const
{
    switch (speed_) {
    case Speed::Slow:
        return {0, 255, 0};
    case Speed::Medium:
        return {0, 0, 255};
    case Speed::Fast:
        break;
    }
    return {255, 0, 0};
}

std::string DemoBoard::closingText()
{
    return joinCrLf({"您的孩子将来比它算得更快！", "注意您和孩子的视力。", "不要再看了，开始练习吧。",
                     "点击“每日练习”按钮进入。"});
}

std::string DemoBoard::buildBoard()
{
    Random& r = random_;
    // This accepts products below the limit with both factors above 1, so the multiplication and
    // division rows never show a factor or divisor of 0 or 1.
    const auto small = [](long long limit) {
        return [limit](const Operands& o) { return o.x * o.y < limit && o.x > 1 && o.y > 1; };
    };
    const auto addition = [&](int bound) {
        return [&r, bound] {
            const Operands o = draw(r, bound, false, anything);
            return decimal(o.x) + " + " + decimal(o.y) + "=" + decimal(o.x + o.y);
        };
    };
    // The sum is written first so that the shown result is the drawn y: for x=12 and y=30 the row
    // shows 42 - 12 =30.
    const auto subtraction = [&](int bound) {
        return [&r, bound] {
            const Operands o = draw(r, bound, false, anything);
            return decimal(o.x + o.y) + " - " + decimal(o.x) + " =" + decimal(o.y);
        };
    };
    const auto multiplication = [&](long long limit, int bound) {
        return [&r, bound, accept = small(limit)] {
            const Operands o = draw(r, bound, false, accept);
            return decimal(o.x) + " × " + decimal(o.y) + "=" + decimal(o.x * o.y);
        };
    };
    // The dividend is built as x*y, so each quotient is whole: for x=6 and y=7 the row shows 42 ÷
    // 7=6.
    const auto division = [&](long long limit, int bound) {
        return [&r, bound, accept = small(limit)] {
            const Operands o = draw(r, bound, false, accept);
            return decimal(o.x * o.y) + " ÷ " + decimal(o.y) + "=" + decimal(o.x);
        };
    };
    // Keeping z below x+y keeps the result positive: for x=120, y=300 and z=45 the row shows
    // 120+300-45=375.
    const auto addSubtract = [&r] {
        const Operands o = draw(r, 500, true, [](const Operands& o) {
            return o.x + o.y < 1000 && o.z < o.x + o.y && o.x > 1 && o.y > 1 && o.z > 1;
        });
        return decimal(o.x) + "+" + decimal(o.y) + "-" + decimal(o.z) + "=" + decimal(o.x + o.y - o.z);
    };
    const auto multiplySubtract = [&r] {
        const Operands o = draw(r, 500, true, [](const Operands& o) {
            return o.x * o.y < 1000 && o.z < o.x * o.y && o.x > 1 && o.y > 1 && o.z > 1;
        });
        return decimal(o.x) + "×" + decimal(o.y) + "-" + decimal(o.z) + "=" + decimal(o.x * o.y - o.z);
    };
    // The shown dividend x*y and the addend z stay under 1000 together; the result is x+z, so for
    // x=8, y=9 and z=30 the row shows 72÷9+30=38.
    const auto divideAdd = [&r] {
        const Operands o = draw(r, 500, true, [](const Operands& o) {
            return o.x * o.y + o.z < 1000 && o.x > 1 && o.y > 1 && o.z > 1;
        });
        return decimal(o.x * o.y) + "÷" + decimal(o.y) + "+" + decimal(o.z) + "=" + decimal(o.x + o.z);
    };

    // Eleven rows to match kRows: four problems in each bound-50 row, and three in each bound-500
    // and mixed row.
    return joinCrLf({
        row(4, " ", addition(50)),
        row(4, " ", subtraction(50)),
        row(4, "  ", multiplication(100, 50)),
        row(4, "  ", division(100, 50)),
        row(3, " ", addition(500)),
        row(3, " ", subtraction(500)),
        row(3, "  ", multiplication(1000, 500)),
        row(3, "  ", division(1000, 500)),
        row(3, " ", addSubtract),
        row(3, " ", multiplySubtract),
        row(3, " ", divideAdd),
    });
}

} // namespace kalvora
