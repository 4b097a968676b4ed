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
ObservationDrill::ObservationDrill(Random& random) : random_(random), rows_(drawPictureRows(random)) {}

void ObservationDrill::start()
{
    running_ = true;
    level_ = Level::Beginner;
    remaining_ = levelSeconds(level_);
    rows_ = drawPictureRows(random_);
    tens_ = 0;
    units_ = 0;
    score_ = 0;
    verdict_ = Verdict::None;
}

void ObservationDrill::chooseLevel(Level level)
{
    level_ = level;
    remaining_ = levelSeconds(level);
    score_ = 0;
    verdict_ = Verdict::None;
}

void ObservationDrill::stepDigit(int& digit, int delta)
{
    if (!running_)
        return;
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
    tens_ = units_;
    units_ = digit;
    verdict_ = Verdict::None;
}

bool ObservationDrill::submit()
{
    if (!running_)
        return false;
    if (entered() != rows_.total()) {
        verdict_ = Verdict::Wrong;
        return false;
    }
    verdict_ = Verdict::Right;
    score_ += kPointsPerSet;
    rows_ = drawPictureRows(random_);
    remaining_ += kBonusSeconds;
    return true;
}

void ObservationDrill::tick()
{
    if (!running_)
        return;
    if (remaining_ > 0)
        --remaining_;
    if (remaining_ == 0)
        running_ = false;
}

int ObservationDrill::shownPlaces(int row) const
{
    return running_ ? rows_.counts[static_cast<std::size_t>(row)] : PictureRows::kPlaces;
}

} // namespace kalvora::practice
