#pragma once

// Reading back what a drill added to the practice record of the child practising now.

#include "records/practice_record.h"

#include "core/profiles.h"
#include "core/texts.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kalvora::test {

// The runs the practice record holds for one day, oldest first.
inline std::vector<records::PracticeRun> runsOn(const Day& day)
{
    return records::readRunsIn(Profiles::childFolder(), day, day).runs;
}

// The runs of one window on the day of the given time, oldest first. Each test practises on a day
// of its own, so runs of other tests in the same program never mix in.
inline std::vector<records::PracticeRun> recordedRuns(std::string_view window, const ClockTime& on)
{
    std::vector<records::PracticeRun> runs = runsOn(Day{on.year, on.month, on.day});
    std::erase_if(runs, [&](const records::PracticeRun& run) { return run.window != window; });
    return runs;
}

} // namespace kalvora::test
