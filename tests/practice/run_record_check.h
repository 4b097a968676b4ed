#pragma once

#include "core/profiles.h"
#include "records/practice_record.h"
#include "support/recorded_runs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kalvora::practice {

// The runs the practice record holds for the day of `at`, oldest first.
inline std::vector<records::PracticeRun> runsOn(const ClockTime& at)
{
    return test::runsOn(Day{at.year, at.month, at.day});
}

// What a test expects of the run a drill wrote last.
struct ExpectedRun {
    std::string window;
    std::string content;
    int answered = 0;
    int right = 0;
    std::optional<long long> score;
    std::optional<int> stars;
    records::RunEnd end = records::RunEnd::Finished;
    long long seconds = 0;
};

// Checks the last run of the day against what was expected of a run begun at `start`; its missed
// problems are left to the caller, returned with it.
inline records::PracticeRun expectLastRun(const ClockTime& start, const ExpectedRun& expected)
{
    const ClockTime& at = start;
    const std::vector<records::PracticeRun> runs = runsOn(at);
    if (runs.empty()) {
        ADD_FAILURE() << "no run was written";
        return {};
    }
    const records::PracticeRun& run = runs.back();
    EXPECT_EQ(run.start, start);
    EXPECT_EQ(run.window, expected.window);
    EXPECT_EQ(run.content, expected.content);
    EXPECT_EQ(run.answered, expected.answered);
    EXPECT_EQ(run.right, expected.right);
    EXPECT_EQ(run.wrong, expected.answered - expected.right);
    EXPECT_EQ(run.missed.size(), static_cast<std::size_t>(expected.answered - expected.right));
    EXPECT_EQ(run.score, expected.score);
    EXPECT_EQ(run.stars, expected.stars);
    EXPECT_EQ(run.end, expected.end);
    EXPECT_EQ(run.seconds, expected.seconds);
    EXPECT_EQ(run.source, records::RunSource::Practice);
    return run;
}

} // namespace kalvora::practice
