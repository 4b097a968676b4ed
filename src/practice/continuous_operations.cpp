/*
 * Builds and marks a sheet of four calculation chains, each a starting expression, later steps and
 * the expected result of each box. start freezes the range and opens a recorder run. Repeated
 * buildTick calls then draw one chain each. setAnswer stores typed text per box. handIn marks
 * every box and scores it, and leave records the typed answers before closing the run. Boxes are
 * numbered across the chains in row order.
 */
#include "continuous_operations.h"

#include "core/texts.h"
#include "practice/run_marking.h"

#include <algorithm>

namespace kalvora::practice {

namespace {

// A step's text: its sign and its number ("÷6").
std::string stepText(std::string_view sign, long long number)
{
    std::string text(sign);
    text += decimal(number);
    return text;
}

// x from 2 up, y from 2 to 10 and z from 2 up with x·y + z below the range: the numbers of the
// first and third chains.
struct ProductPlus {
    long long x, y, z;
};
// y is drawn from U(10), and x and z from the range. For example, x = 8, y = 6, z = 10 passes
// whenever 58 is below the range.
ProductPlus drawProductPlus(Random& random, int range)
{
    long long x = 0, y = 0, z = 0;
    do {
        y = random.U(10);
        x = random.U(range);
        z = random.U(range);
    } while (!(z + x * y < range && x > 1 && y > 1 && z > 1));
    return {x, y, z};
}

} // namespace

Chain drawSubtractDivide(Random& random, int range)
{
    const auto [x, y, z] = drawProductPlus(random, range);
    // Writes xy + z minus z, then ÷y: with 8, 6 and 10 this is "58-10", "÷6" and the results 48
    // and 8, as in the default first row.
    return {decimal(z + x * y) + stepText("-", z), {stepText("÷", y)}, {x * y, x}};
}

Chain drawMultiplyAddDivide(Random& random, int range)
{
    long long p = 0, q = 0, x = 0, y = 0;
    do {
        p = random.U(10);
        q = random.U(range);
        y = random.U(10);
        x = random.U(range);
    } while (!(p * q < x * y && x * y < range && p > 1 && q > 1 && x > 1 && y > 1));
    return {
        decimal(p) + stepText("×", q), {stepText("+", x * y - p * q), stepText("÷", y)}, {p * q, x * y, x}};
}

Chain drawMultiplyAdd(Random& random, int range)
{
    const auto [x, y, z] = drawProductPlus(random, range);
    // For example, x = 7, y = 6, z = 30 give 7×6 and +30 with the results 42 and 72.
    return {decimal(x) + stepText("×", y), {stepText("+", z)}, {x * y, x * y + z}};
}

Chain drawDivideMultiplyAdd(Random& random, int range)
{
    long long p = 0, q = 0, y = 0, z = 0;
    do {
        p = random.U(10);
        q = random.U(range);
        y = random.U(10);
        z = random.U(range);
    } while (!(p * q < range && q * y + z < range && p > 1 && q > 1 && y > 1 && z > 1));
    // The first result is q itself: p = 2, q = 2, y = 9, z = 18 give "4÷2", "×9", "+18" and the
    // results 2, 18, 36.
    return {decimal(p * q) + stepText("÷", p), {stepText("×", y), stepText("+", z)}, {q, q * y, q * y + z}};
}

ContinuousOperations::ContinuousOperations(Random& random, const Clock& clock)
    : random_(random), recorder_(std::string(kTitle), clock),
      // What the rows show before the first start.
      chains_{{{"58-10", {"÷6"}, {48, 8}},
               {"5×8", {"+9", "÷7"}, {40, 49, 7}},
               {"7×6", {"+30"}, {42, 72}},
               {"4÷2", {"×9", "+18"}, {2, 18, 36}}}}
{
}

void ContinuousOperations::chooseRange(int spot)
{
    if (spot >= 0 && spot < static_cast<int>(kChainRanges.size()))
        rangeSpot_ = spot;
}

void ContinuousOperations::start()
{
    // Ignored while a sheet is out; handIn sets canStart_ again.
    if (!canStart_)
        return;
    boxesEnabled_ = true;
    answers_ = {};
    ticks_ = 0;
    sheetRange_ = range(); // a range chosen while the sheet is built applies to the next one
    marks_.fill(Mark::Hidden);
    sheetScore_ = 0;
    canStart_ = false;
    canHandIn_ = true;
    status_ = kChainRunningStatus;
    recorder_.begin(decimal(sheetRange_) + "以内");
}

bool ContinuousOperations::buildTick()
{
    // Each call draws one chain, in row order, with the range frozen at start. It returns true on
    // the call after the last chain, so a caller ticks until true.
    ++ticks_;
    using Draw = Chain (*)(Random&, int);
    constexpr std::array<Draw, kChains> draws = {drawSubtractDivide, drawMultiplyAddDivide, drawMultiplyAdd,
                                                 drawDivideMultiplyAdd};
    if (ticks_ >= 1 && ticks_ <= kChains)
        chains_[static_cast<std::size_t>(ticks_ - 1)] =
            draws[static_cast<std::size_t>(ticks_ - 1)](random_, sheetRange_);
    return ticks_ > kChains;
}

long long ContinuousOperations::expected(int box) const
{
    // Each chain takes as many boxes as it has results. With the lengths 2, 3, 2, 3 drawn here,
    // box 3 is the second result of the second chain, and a box past the last chain gives 0.
    for (const Chain& c : chains_) {
        if (box < static_cast<int>(c.expected.size()))
            return c.expected[static_cast<std::size_t>(box)];
        box -= static_cast<int>(c.expected.size());
    }
    return 0;
}

std::string ContinuousOperations::boxProblem(int box) const
{
    for (const Chain& c : chains_) {
        if (box < static_cast<int>(c.expected.size())) {
            // A chain's first box asks its starting expression. Box k > 0 asks result k - 1
            // followed by step k - 1, e.g. "40+9=" in the default second row.
            if (box == 0)
                return c.first + "=";
            const auto step = static_cast<std::size_t>(box - 1);
            return decimal(c.expected[step]) + (step < c.steps.size() ? c.steps[step] : "") + "=";
        }
        box -= static_cast<int>(c.expected.size());
    }
    return {};
}

void ContinuousOperations::setAnswer(int box, std::string typed)
{
    // Boxes outside the sheet are ignored.
    if (box >= 0 && box < kChainBoxes)
        answers_[static_cast<std::size_t>(box)] = std::move(typed);
}

bool ContinuousOperations::handIn()
{
    if (!canHandIn_)
        return false;
    boxesEnabled_ = false;
    canStart_ = true;
    canHandIn_ = false;
    for (int box = 0; box < kChainBoxes; ++box) {
        const auto at = static_cast<std::size_t>(box);
        // Every box goes to markTyped with its text and expected value. Each right box earns 10 on
        // the sheet and 10 on total_, which start never clears.
        const bool right = markTyped(recorder_, boxProblem(box), answers_[at], expected(box));
        marks_[at] = right ? Mark::Tick : Mark::Cross;
        if (right) {
            sheetScore_ += 10;
            total_ += 10;
        }
    }
    status_ = kChainMarkedStatus;
    recorder_.finish(sheetScore_);
    return true;
}

void ContinuousOperations::leave()
{
    // The typed answers go to markFilledIn with each box's text and expected value before the run
    // is closed as left.
    markFilledIn(
        recorder_, answers_, [this](int box) { return boxProblem(box); },
        [this](int box) { return expected(box); });
    recorder_.leave();
}

bool ContinuousOperations::anyWrong() const
{
    // Boxes still Hidden on an unmarked sheet count as not wrong.
    return std::find(marks_.begin(), marks_.end(), Mark::Cross) != marks_.end();
}

} // namespace kalvora::practice
