/*
 * Checks removing a child's profile into the desktop trash and putting it back.
 * ProfilePicker::trashName builds the trashed folder's name from the child's shown name, cut down
 * to what a folder name can hold, with the profile's folder id in brackets after it. A name
 * already taken in the trash gets a number after it. A .trashinfo record keeps the folder's old
 * path, so a desktop can restore it, and after the restore the picker's reload finds the child
 * again with its files.
 */
#include "profiles/profile_picker.h"

#include "core/profile_fixture.h"
#include "core/trash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kalvora::profiles {
namespace {

namespace fs = std::filesystem;

TEST(ProfileTrash, TheTrashedFolderCarriesTheChildsNameMadeSafe)
{
    // 70 characters of three UTF-8 bytes each make 210 bytes, over the 150-byte limit.
    std::string longName;
    for (int i = 0; i < 70; ++i)
        longName += "明";
    // Each case gives a shown name and the trashed folder's name built from it. The id "p3" goes
    // in brackets after what is left of the name, or stands alone when nothing is left.
    const struct {
        const char* name;
        std::string shown;
        std::string trashed;
    } cases[] = {
        {"plain Chinese name", "小明", "小明 (p3)"},
        {"slashes become _", "a/b\\c", "a_b_c (p3)"},
        {"a leading dot would hide it", ".小明", "小明 (p3)"},
        {"only dots leave the folder's name", "..", "p3"},
        {"control characters are dropped", "小\t明\n\x7f", "小明 (p3)"},
        {"blanks at the ends go", "  小 明  ", "小 明 (p3)"},
        {"incomplete (no name)", "", "p3"},
        // Cut after whole characters: 50 three-byte characters fill the 150 bytes.
        {"over-long", longName, longName.substr(0, 150) + " (p3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfilePicker::trashName({"p3", c.shown, "0"}), c.trashed) << c.name;
}

// Puts a trashed entry back as a desktop's trash does: to the percent-decoded Path of its record.
fs::path restoreFromTrash(const fs::path& trash, const std::string& trashedName)
{
    // Reads the record's Path= line; if there are several, the last one wins.
    std::ifstream info(trash / "info" / (trashedName + ".trashinfo"));
    std::string line;
    std::string encoded;
    while (std::getline(info, line))
        if (line.rfind("Path=", 0) == 0)
            encoded = line.substr(5);
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Each %XX is turned back into its byte, so a path with multi-byte characters comes back
        // exactly as it was.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            path += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    // Moves the folder back to its old path and removes the record, which is what a restore does.
    fs::rename(trash / "files" / trashedName, path);
    fs::remove(trash / "info" / (trashedName + ".trashinfo"));
    return path;
}

TEST(ProfileTrash, ARemovedChildIsFoundByNameAndRestoredWhereItWas)
{
    // XDG_DATA_HOME puts the trash inside the test's own folder, at xdg/Trash, away from the real
    // one.
    const fs::path data = test::freshData("profile-trash");
    ::setenv("XDG_DATA_HOME", (data / "xdg").c_str(), 1);
    const fs::path trash = data / "xdg" / "Trash";
    // Two profiles; the second one, 小明, gets folder p2 and a score log, so the restore can check
    // its file bytes.
    ASSERT_TRUE(Profiles::add("小红", "0", nullptr));
    ASSERT_TRUE(Profiles::add("小明", "1", nullptr));
    test::writeFile(Profiles::place() / "p2" / "cjb.txt", "score\r\n");
    // A child of the same name and folder removed before (from another computer's place).
    fs::create_directories(trash / "files" / "小明 (p2)");

    ProfilePicker picker(60);
    // An empty string means the removal went through; the picker then holds only the first child.
    ASSERT_EQ(picker.remove(1), "");
    ASSERT_EQ(picker.profiles().size(), 1u);
    EXPECT_FALSE(fs::exists(Profiles::place() / "p2"));
    // "小明 (p2)" is already taken in the trash, so the new entry becomes "小明 (p2).2", and its files
    // move with it.
    EXPECT_EQ(test::fileBytes(trash / "files" / "小明 (p2).2" / "cjb.txt"), "score\r\n")
        << "a clash gets the next number";
    const std::string record = test::fileBytes(trash / "info" / "小明 (p2).2.trashinfo");
    // The record's Path line must hold the folder's old place, encoded by trashInfoPath, on a line
    // of its own.
    EXPECT_NE(record.find("\nPath=" + trashInfoPath(Profiles::place() / "p2") + "\n"), std::string::npos)
        << record;

    // The restore lands on the absolute path of the old folder, so the child returns where it was.
    EXPECT_EQ(restoreFromTrash(trash, "小明 (p2).2"), fs::absolute(Profiles::place() / "p2"));
    // reload reads the place again: 小明 is back second, with the same id, name and score log.
    picker.reload();
    ASSERT_EQ(picker.profiles().size(), 2u);
    EXPECT_EQ(picker.profiles()[1].id, "p2");
    EXPECT_EQ(picker.profiles()[1].name, "小明");
    EXPECT_EQ(test::fileBytes(Profiles::place() / "p2" / "cjb.txt"), "score\r\n");
}

} // namespace
} // namespace kalvora::profiles
