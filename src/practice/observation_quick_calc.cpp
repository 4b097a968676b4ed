/*
 * Runs the observation drill: rows of pictures are drawn, the child enters their total as two
 * digits, and a clock counts down by level. start opens a record run at the beginner level.
 * chooseLevel resets the time and score, and during a run it opens a new record run. Digit changes
 * act only while running and clear the verdict. A right total adds points and bonus seconds and
 * draws new rows, and tick ends the run and finishes the record when time runs out.
 */
#include "observation_quick_calc.h"

#include <algorithm>
#include <numeric>

namespace kalvora::practice {

int PictureRows::total() const
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

PictureRows drawPictureRows(Random& random)
{
    PictureRows rows;
    for (int& kind : rows.kinds)
        kind = random.U(PictureRows::kKinds);
    for (int& count : rows.counts)
        count = random.U(PictureRows::kMostCopies);
    return rows;
}

namespace {

// The rows as one sum, as the record keeps a wrong total: "12+5+7+3+9=".
std::string rowsSum(const PictureRows& rows)
{
    std::string text;
    for (const int count : rows.counts)
        text += (text.empty() ? "" : "+") + decimal(count);
    return text + "=";
}

} // namespace

std::string_view ObservationDrill::levelName(Level level)
{
    switch (level) {
    case Level::Beginner:
        return "初级";
    case Level::Middle:
        return "中级";
    case Level::Advanced:
        break;
    }
    return "高级";
}

int ObservationDrill::levelSeconds(Level level)
{
    switch (level) {
    case Level::Beginner:
        return 300;
    case Level::Middle:
        return 120;
    case Level::Advanced:
        break;
    }
    return 60;
}

// The rows are drawn at once so the window opens on five full rows of pictures.
ObservationDrill::ObservationDrill(Random& random, const Clock& clock)
    : random_(random), recorder_(std::string(kTitle), clock), rows_(drawPictureRows(random))
{
}

void ObservationDrill::start()
{
    // Closes any run in progress with its score before everything is reset.
    recorder_.stop(score_);
    running_ = true;
    // Each start goes back to beginner, whatever level was chosen before.
    level_ = Level::Beginner;
    recorder_.begin(std::string(levelName(level_)));
    remaining_ = levelSeconds(level_);
    rows_ = drawPictureRows(random_);
    tens_ = 0;
    units_ = 0;
    score_ = 0;
    verdict_ = Verdict::None;
}

void ObservationDrill::chooseLevel(Level level)
{
    // A new level during a run starts its time and score again: a new run of the record.
    if (running_) {
        recorder_.stop(score_);
        recorder_.begin(std::string(levelName(level)));
    }
    level_ = level;
    remaining_ = levelSeconds(level);
    score_ = 0;
    verdict_ = Verdict::None;
}

void ObservationDrill::stepDigit(int& digit, int delta)
{
    if (!running_)
        return;
    // Clamped rather than wrapped: 9 up stays 9, and 0 down stays 0.
    digit = std::clamp(digit + delta, 0, 9);
    verdict_ = Verdict::None;
}

void ObservationDrill::tensUp()
{
    stepDigit(tens_, 1);
}
void ObservationDrill::tensDown()
{
    stepDigit(tens_, -1);
}
void ObservationDrill::unitsUp()
{
    stepDigit(units_, 1);
}
void ObservationDrill::unitsDown()
{
    stepDigit(units_, -1);
}

void ObservationDrill::typeDigit(int digit)
{
    if (!running_ || digit < 0 || digit > 9)
        return;
    // Digits shift in from the right. From 0 0, typing 3 then 7 gives 37, and a third digit 2 then
    // gives 72.
    tens_ = units_;
    units_ = digit;
    verdict_ = Verdict::None;
}

bool ObservationDrill::submit()
{
    if (!running_)
        return false;
    // Right and wrong totals are both recorded, before the rows change, so the record names the
    // set that was answered.
    recorder_.mark(entered() == rows_.total(), rowsSum(rows_), decimal(entered()), decimal(rows_.total()));
    // A wrong total keeps the same rows and digits for another try.
    if (entered() != rows_.total()) {
        verdict_ = Verdict::Wrong;
        return false;
    }
    verdict_ = Verdict::Right;
    score_ += kPointsPerSet;
    rows_ = drawPictureRows(random_);
    // The next set is counted afresh: the total just entered belongs to the set that went.
    tens_ = 0;
    units_ = 0;
    // A right set adds time, so the run lasts longer the more sets are answered.
    remaining_ += kBonusSeconds;
    return true;
}

void ObservationDrill::tick()
{
    if (!running_)
        return;
    if (remaining_ > 0)
        --remaining_;
    // Ends the run when remaining reaches zero, whether this tick counted it down or it was
    // already zero.
    if (remaining_ == 0) {
        running_ = false;
        recorder_.finish(score_);
    }
}

void ObservationDrill::leave()
{
    recorder_.leave(score_);
}

int ObservationDrill::shownPlaces(int row) const
{
    // While stopped, every place is shown, not just the drawn count.
    return running_ ? rows_.counts[static_cast<std::size_t>(row)] : PictureRows::kPlaces;
}

} // namespace kalvora::practice
