// Forty classroom computers write forty profiles and their practice records in one shared folder
// while the class view reads it.
#include "profiles/class_overview.h"

#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <set>
#include <spawn.h>
#include <sys/wait.h>

// The process's environment, handed to posix_spawn so that every writer inherits the
// KALVORA_PROFILES value set below and writes into the same shared place.
extern char** environ;

namespace kalvora {
namespace {

namespace fs = std::filesystem;
using profiles::ChildFiles;

// Each writer stamps its runs with this same day, so a class view opened on it takes every run
// into its week.
constexpr records::Day kToday{2026, 12, 13};
constexpr int kComputers = 40;
// Each step adds one standard-practice run and one exam, so a finished child shows 2 × 12 = 24
// runs and 12 exams.
constexpr int kSteps = 12;

TEST(ClassWriters, FortyProgramsWriteWhileTheViewReadsNothingLostNothingCut)
{
    // The variable has to be set before the spawns, because the writers find the shared place only
    // through it.
    const fs::path place = test::freshFolder("class-forty");
    ::setenv("KALVORA_PROFILES", place.c_str(), 1);
    std::vector<pid_t> writers;
    for (int i = 0; i < kComputers; ++i) {
        // Names differ per writer ("孩子1" to "孩子40"), so the set of names at the end can tell forty
        // folders from fewer.
        const std::string name = "孩子" + std::to_string(i + 1);
        const std::string steps = std::to_string(kSteps);
        const std::string year = std::to_string(kToday.year), month = std::to_string(kToday.month),
                          day = std::to_string(kToday.day);
        // Laid out as the writer reads it: name, steps, year, month and day, ending in nullptr;
        // any other argument count makes the writer exit with 2.
        const char* argv[] = {KALVORA_CLASS_WRITER, name.c_str(), steps.c_str(), year.c_str(),
                              month.c_str(),        day.c_str(),  nullptr};
        pid_t pid = 0;
        // posix_spawn returns 0 once a child is started; on a failed start the assertion ends the
        // test.
        ASSERT_EQ(
            ::posix_spawn(&pid, KALVORA_CLASS_WRITER, nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
        writers.push_back(pid);
    }

    // The view reads again and again until every writer is done; each reading must show whole files.
    int readings = 0;
    int cutShown = 0;
    // Writers not yet reaped; the view keeps reading as long as any of them is still running.
    std::set<pid_t> running(writers.begin(), writers.end());
    while (!running.empty()) {
        // A new overview on each pass reads every folder again from disk, while the writers are
        // between or in the middle of their writes.
        const profiles::ClassOverview overview(place, kToday);
        ++readings;
        for (const profiles::ClassRow& row : overview.rows()) {
            // Writing marks a file seen part-written; these are counted, and the count must stay
            // zero because each write lands whole.
            if (row.files == ChildFiles::Writing) {
                ++cutShown;
                continue;
            }
            // A folder just made has no profile file yet: a row without figures until it has.
            if (row.files == ChildFiles::Unreadable)
                continue;
            // Mid-run a child may show fewer runs than at the end, never more; the average of 10.0
            // is the standard runs' score, so the exams' 90 must stay out of it.
            EXPECT_LE(row.week.runs, 2 * kSteps) << row.name;
            if (row.week.runs > 0) {
                EXPECT_DOUBLE_EQ(row.average, 10.0) << row.name;
            }
            for (const auto& exam : row.week.exams)
                EXPECT_EQ(exam.score, 90) << row.name;
        }
        // WNOHANG reaps only writers that are done, so reading goes on; erase returns the next
        // iterator, which keeps the loop valid.
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (::waitpid(*it, &status, WNOHANG) == *it) {
                // A writer exits with 1 when adding the profile or a run fails, so only a clean
                // exit 0 passes.
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << *it;
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    EXPECT_EQ(cutShown, 0);
    EXPECT_GT(readings, 0);

    // Once every writer is gone, one last reading must find all forty folders whole, with nothing
    // lost.
    const profiles::ClassOverview after(place, kToday);
    ASSERT_EQ(after.rows().size(), static_cast<std::size_t>(kComputers));
    std::set<std::string> names;
    for (const profiles::ClassRow& row : after.rows()) {
        EXPECT_EQ(row.files, ChildFiles::Read) << row.id;
        EXPECT_EQ(row.week.runs, 2 * kSteps) << row.name << ": no run lost";
        EXPECT_EQ(row.week.exams.size(), static_cast<std::size_t>(kSteps)) << row.name << ": no exam lost";
        names.insert(row.name);
    }
    // Equal names would merge in the set, so 40 entries means forty distinct rows.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kComputers)) << "every child has a folder of its own";
    ::unsetenv("KALVORA_PROFILES");
}

} // namespace
} // namespace kalvora
