/*
 * Checks when installDesktopEntryOnce writes a menu entry for the program into the user's
 * applications folder under XDG_DATA_HOME. isInstalledWithMenuEntry counts a program as installed
 * when a file of the installed entry name stands in share/applications beside its bin folder. In
 * that case nothing is written, not even the first-start marker. Any other program gets an entry
 * whose Exec line holds its quoted path, and the marker is written. Each case clears entry and
 * marker first, so the result comes from that start alone.
 */
#include "app/desktop_entry.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

using namespace kalvora;
namespace fs = std::filesystem;

namespace {

// The user's menu folder and the first-start marker, cleared before each start.
struct UserMenu {
    // XDG_DATA_HOME is read when a UserMenu is built, so a later change to it is not followed.
    fs::path entry = fs::path(qgetenv("XDG_DATA_HOME").toStdString()) / "applications" / "kalvora.desktop";
    fs::path marker = ProgramFolder::root() / "desktop-entry.done";

    void clear() const
    {
        // fs::remove returns false for a path that does not exist, so clearing an empty menu does
        // not throw.
        fs::remove(entry);
        fs::remove(marker);
    }
};

// Writes a small file at prefix/bin/kalvora and returns its path as the program path the tests
// pass on.
QString programIn(const fs::path& prefix)
{
    fs::create_directories(prefix / "bin");
    writeBytes((prefix / "bin" / "kalvora").string(), "program\n");
    return QString::fromStdString((prefix / "bin" / "kalvora").string());
}

} // namespace

TEST(DesktopEntry, AnInstalledProgramLeavesTheMenuToItsOwnEntry)
{
    const UserMenu menu;
    const fs::path prefix = test::freshFolder("installed usr");
    const QString program = programIn(prefix);
    fs::create_directories(prefix / "share" / "applications");
    writeBytes((prefix / "share" / "applications" / kInstalledEntryName).string(), "[Desktop Entry]\n");

    menu.clear();
    EXPECT_TRUE(isInstalledWithMenuEntry(program));
    installDesktopEntryOnce(program);
    EXPECT_FALSE(fs::exists(menu.entry));
    EXPECT_FALSE(fs::exists(menu.marker)) << "a later start from a build folder still adds its entry";
}

TEST(DesktopEntry, AProgramOutsideAnInstalledTreeAddsItsOwnEntry)
{
    const UserMenu menu;
    struct Case {
        const char* what;
        const char* entryPath; // under the prefix, or nullptr for none
    };
    // A build folder has no share/ beside it; an entry of another name or a folder in its place
    // is not Kalvora's own.
    for (const Case& c :
         {Case{"build folder", nullptr}, Case{"another program's entry", "share/applications/other.desktop"},
          Case{"a folder named like the entry", "share/applications/cn.kalvora.Kalvora.desktop/x"}}) {
        SCOPED_TRACE(c.what);
        const fs::path prefix = test::freshFolder("build with blanks");
        const QString program = programIn(prefix);
        if (c.entryPath) {
            // For the folder case this makes a directory of the entry's own name, holding x, in
            // place of a file.
            fs::create_directories((prefix / c.entryPath).parent_path());
            writeBytes((prefix / c.entryPath).string(), "x\n");
        }
        menu.clear();
        EXPECT_FALSE(isInstalledWithMenuEntry(program));
        installDesktopEntryOnce(program);
        ASSERT_TRUE(fs::exists(menu.entry));
        // The folder name holds blanks, so the Exec line must quote the path to name the program
        // whole.
        EXPECT_NE(test::fileBytes(menu.entry).find("Exec=\"" + program.toStdString() + "\"\n"),
                  std::string::npos)
            << test::fileBytes(menu.entry);
        EXPECT_TRUE(fs::exists(menu.marker));
    }
}
