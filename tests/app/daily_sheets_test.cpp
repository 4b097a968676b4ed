// The pattern, maximum-fill and time-conversion drills and smart practice as a child reaches them:
// from the daily-practice menu, back to the main menu, and their saved reports in the saved-work
// manager.

#include "app/daily_menu_window.h"
#include "app/window_table.h"
#include "core/program_folder.h"
#include "facts/smart_practice_window.h"
#include "practice/max_fill_window.h"
#include "practice/pattern_drill_window.h"
#include "practice/time_conversion_window.h"
#include "records/saved_work.h"
#include "support/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>

namespace kalvora {
namespace {

// Gives the navigator a plain window named "start" to open; expectSounds deletes it after each
// drill's last step.
ui::FormWindow* makeMainMenu()
{
    return new ui::FormWindow(QStringLiteral("start"), 3000, 2000);
}

// Builds the window with its default constructor, so each table entry names a window and how to
// make it.
template <typename Window> ui::FormWindow* make()
{
    return new Window();
}

// The drills and the daily menu as the program has them; the main menu is a stand-in.
const ui::WindowEntry kTable[] = {
    {"GVLVTMUU", &make<GVLVTMUU>}, {"UIJMVRHR", &make<UIJMVRHR>}, {"ZVDATMUU", &make<ZVDATMUU>},
    {"start", &makeMainMenu},      {"xzFORM", &make<xzFORM>},     {"znlxFORM", &make<znlxFORM>},
};

// One round trip: the daily-menu button that opens the drill, the name the navigator finds it by,
// and the button inside it that leaves.
struct Drill {
    const char* menuButton;
    const char* window;
    const char* leaveButton;
};
// Button names belong to their window, so "Picture3" or "Picture5" in the menu and in a drill are
// different controls.
constexpr Drill kDrills[] = {
    {"Image7", "GVLVTMUU", "Picture11"},
    {"Picture3", "ZVDATMUU", "Picture3"},
    {"Picture4", "UIJMVRHR", "Picture5"},
    {"Picture5", "znlxFORM", "closeButton"},
};

// Runs pending deleteLater requests now, so QPointers to windows that closed themselves are null
// before they are checked.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DailySheets, EachOpensFromTheDailyMenuAndLeavesBackToIt)
{
    // Every open and find below goes through this table.
    ui::Navigator::instance().setWindowTable(kTable);
    ui::Messages::clearRecorded();
    for (const Drill& drill : kDrills) {
        // The program's own table, not kTable, so each drill is checked as reachable in the real
        // program.
        const auto program = windowTable();
        EXPECT_TRUE(std::any_of(program.begin(), program.end(),
                                [&](const ui::WindowEntry& e) { return e.name == drill.window; }))
            << drill.window << " is in the program's window table";

        // A QPointer, so the check below can see the menu being deleted.
        QPointer<ui::FormWindow> menu = ui::Navigator::instance().open("xzFORM");
        ASSERT_NE(menu, nullptr);
        test::clickControl<ui::PictureButton>(menu, QString::fromLatin1(drill.menuButton));
        processDeletes();
        EXPECT_TRUE(menu.isNull()) << "the daily menu closes itself";
        QPointer<ui::FormWindow> opened = ui::Navigator::instance().find(drill.window);
        ASSERT_NE(opened, nullptr) << drill.window;
        EXPECT_TRUE(opened->isVisible());

        test::clickControl<ui::PictureButton>(opened, QString::fromLatin1(drill.leaveButton));
        processDeletes();
        EXPECT_TRUE(opened.isNull()) << drill.window << " closes when left";
        // A raw pointer is enough: the menu is deleted at the end of this pass, so the next drill
        // opens a fresh one.
        ui::FormWindow* dailyMenu = ui::Navigator::instance().find("xzFORM");
        ASSERT_NE(dailyMenu, nullptr) << drill.window << " goes back to the menu it was opened from";
        EXPECT_TRUE(dailyMenu->isVisible());
        delete dailyMenu;
    }
    // Any message box shown during the round trips would have been recorded here.
    EXPECT_TRUE(ui::Messages::recorded().isEmpty()) << "no button says the drill is still to come";
}

// Hands in a fresh sheet of the window and saves its report with the panel's save button; the
// report is what the manager must read back.
template <typename Window>
std::string handInAndSave(const char* start, const char* handIn, const char* view, const char* save)
{
    // On the stack, so the window is destroyed when the report has been read.
    Window window;
    window.show();
    if (start)
        test::clickControl<ui::PictureButton>(&window, QString::fromLatin1(start));
    // Steps its placement by hand until it is done, so the hand-in never meets a sheet still being
    // placed.
    if constexpr (std::is_same_v<Window, GVLVTMUU>)
        while (window.drill().placing())
            window.placementTick();
    test::clickControl<ui::PictureButton>(&window, QString::fromLatin1(handIn));
    if (view)
        test::clickControl<ui::PictureButton>(&window, QString::fromLatin1(view));
    test::clickControl<ui::PictureButton>(&window, QString::fromLatin1(save));
    return window.drill().report();
}

TEST(DailySheets, SavedReportsReadBackInTheSavedWorkManager)
{
    ui::Messages::clearRecorded();
    struct Case {
        const char* folder;
        std::string report;
    };
    // A null start or view skips that click; each folder names the saved-work category the report
    // must land in.
    const Case cases[] = {
        {"glys", handInAndSave<GVLVTMUU>("Picture13", "Picture12", nullptr, "Picture41")},
        {"zdtu", handInAndSave<ZVDATMUU>(nullptr, "Picture2", "Picture7", "Picture9")},
        {"ujvh", handInAndSave<UIJMVRHR>("Picture4", "Picture3", nullptr, "Picture8")},
    };
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());
    // Flushes the deletes of windows closed by the clicks above.
    processDeletes();
    for (const Case& c : cases) {
        records::SavedWork manager(ProgramFolder::root());
        const auto category =
            std::find_if(records::kSavedWorkCategories.begin(), records::kSavedWorkCategories.end(),
                         [&](const records::SavedWorkCategory& s) { return s.folder == c.folder; });
        ASSERT_NE(category, records::kSavedWorkCategories.end());
        // The category's position in kSavedWorkCategories is the index choose() takes.
        manager.choose(static_cast<std::size_t>(category - records::kSavedWorkCategories.begin()));
        const std::vector<std::string> files = manager.files();
        // Exactly one file per folder: each case saved one report.
        ASSERT_EQ(files.size(), 1u) << c.folder;
        const std::optional<std::string> read = manager.read(files.front());
        ASSERT_TRUE(read.has_value());
        // The file holds the report followed by a CRLF line ending.
        EXPECT_EQ(*read, c.report + "\r\n") << c.folder;
    }
}

// Which buttons play the click: a step clicks a control and says whether the click sounds.
struct SoundStep {
    const char* control;
    // Whether the click should end with the last sound being click.wav.
    bool clicks;
};

template <typename Window> void expectSounds(std::initializer_list<SoundStep> steps)
{
    // On the heap because the last step closes the window; the QPointer tracks whether it still
    // lives.
    auto* window = new Window();
    QPointer<ui::FormWindow> alive(window);
    window->show();
    for (const SoundStep& step : steps) {
        // A step that closed the window too early stops the run here.
        ASSERT_FALSE(alive.isNull()) << step.control;
        if constexpr (std::is_same_v<Window, GVLVTMUU>)
            while (window->drill().placing())
                window->placementTick();
        // -1 is outside 0-4, so nothing plays but lastSoundPlayed is emptied; a silent step then
        // reads as no click.
        ui::PlaySoundEffect(-1); // forget the last sound
        test::clickControl<ui::PictureButton>(alive, QString::fromLatin1(step.control));
        // Only click.wav counts, so a win or lose sound reads as no click.
        EXPECT_EQ(ui::lastSoundPlayed().endsWith(QStringLiteral("click.wav")), step.clicks)
            << window->objectName().toStdString() << " " << step.control;
    }
    processDeletes();
    EXPECT_TRUE(alive.isNull()) << "the last step leaves";
    // The leave step opened "start"; deleting it lets the next drill begin with no window left
    // over.
    delete ui::Navigator::instance().find("start");
}

TEST(DailySheets, TheClickSoundsWhereEachDrillWantsIt)
{
    ui::Navigator::instance().setWindowTable(kTable);
    const auto sounds = ProgramFolder::folder("sound");
    // Without this file PlaySoundEffect would find nothing to play and report every step as
    // silent.
    ASSERT_TRUE(ui::SaveFileFromRes(134, QStringLiteral("CUSTOM"),
                                    QString::fromStdString((sounds / "click.wav").string())));
    // Start, hand in, leave and the ranges click; the report panel's buttons are silent.
    expectSounds<GVLVTMUU>({{"Label36", true},
                            {"Picture13", true},
                            {"Picture12", true},
                            {"Picture41", false},
                            {"Picture13", true},
                            {"Picture12", true},
                            {"Picture40", false},
                            {"Picture11", true}});
    // Picture7 and Picture9 are the view and save buttons that handInAndSave uses; they stay
    // silent both before and after the hand-in.
    expectSounds<ZVDATMUU>({{"Label32", true},
                            {"Picture7", false},
                            {"Picture10", false},
                            {"Picture1", true},
                            {"Picture2", true},
                            {"Picture7", false},
                            {"Picture9", false},
                            {"Picture3", true}});
    // Only leaving clicks in the time conversion.
    expectSounds<UIJMVRHR>({{"Picture6", false},
                            {"Picture9", false},
                            {"Picture4", false},
                            {"Picture3", false},
                            {"Picture8", false},
                            {"Picture5", true}});
    // Removes the sound folder this test wrote into.
    std::filesystem::remove_all(sounds);
}

} // namespace
} // namespace kalvora
