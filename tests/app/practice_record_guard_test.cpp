#include "app/record_drivers.h"

#include "app/window_table.h"
#include "core/profiles.h"
#include "records/practice_record.h"
#include "ui/messages.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace kalvora::test {

namespace {

std::vector<RecordDriver>& drivers()
{
    static std::vector<RecordDriver> all;
    return all;
}

// Windows where no problem is answered: menus, viewers, tools for parents and teachers, the clock,
// and the snake (its eaten digits are not problems).
constexpr std::string_view kNotPractising[] = {
    "ClassFRM",    "ESEMPIO",  "Form3", "Form4",    "GAMESTART", "PrnPrn",      "PrnPrv",
    "ProfilesFRM", "RFUIUIJM", "SZTCS", "daojforM", "grliFRM",   "hd",          "jbtFORM",
    "kstuFRM",     "miniFRM1", "start", "TermFRM",  "xjw",       "xrzeFRMwzxy", "xzFORM",
};

bool practising(std::string_view name)
{
    return std::find(std::begin(kNotPractising), std::end(kNotPractising), name) == std::end(kNotPractising);
}

} // namespace

bool registerRecordDrivers(std::initializer_list<RecordDriver> list)
{
    drivers().insert(drivers().end(), list.begin(), list.end());
    return true;
}

const std::vector<RecordDriver>& recordDrivers()
{
    return drivers();
}

namespace {

// Every practising window of the table adds a run to the child's record when the child leaves it
// after one answer; a window added later without a record line (or a driver here) fails.
TEST(AppPracticeRecordGuard, EveryPractisingWindowRecordsARunLeftAfterOneAnswer)
{
    ui::Navigator::instance().setWindowTable(windowTable());
    ui::Messages::setResponder([](const QString&) { return true; });
    for (const ui::WindowEntry& entry : windowTable()) {
        if (!practising(entry.name))
            continue;
        SCOPED_TRACE(std::string(entry.name));
        const auto driver = std::find_if(drivers().begin(), drivers().end(),
                                         [&](const RecordDriver& d) { return d.window == entry.name; });
        if (driver == drivers().end()) {
            ADD_FAILURE() << "a practising window with no way to answer one problem here";
            continue;
        }

        const ClockTime now = SystemClock::instance().now();
        const Day today{now.year, now.month, now.day};
        const auto runsOf = [&] {
            const records::RecordRead read = records::readRunsIn(Profiles::childFolder(), today, today);
            return std::count_if(read.runs.begin(), read.runs.end(), [&](const records::PracticeRun& run) {
                return run.window == driver->title && run.answered >= 1;
            });
        };
        const auto before = runsOf();
        // Windows delete themselves when closed, so the window is watched, not owned.
        const QPointer<ui::FormWindow> window(entry.create());
        window->show();
        QApplication::processEvents();
        driver->answerOne(*window);
        ASSERT_FALSE(window.isNull()) << "the window closed while answering";
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull()) << "a closed window is gone";
        EXPECT_EQ(runsOf(), before + 1) << "no run with an answer was added for " << driver->title;
    }
}

} // namespace
} // namespace kalvora::test
