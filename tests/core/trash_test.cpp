#include "core/trash.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Trash, AFileGoesToTheTrashWithARecordOfWhereItCameFrom)
{
    const fs::path folder = test::freshFolder("trash-test");
    const fs::path data = folder / "data";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ASSERT_EQ(homeTrash(), data / "Trash");
    const fs::path saved = folder / "ttlss";
    fs::create_directories(saved);

    // Two files of one name: the second gets a name of its own, and neither overwrites the other.
    const std::time_t when = 1767323045; // 2026-01-02 03:04:05 UTC
    ::setenv("TZ", "UTC", 1);
    for (const char* bytes : {"first", "second"}) {
        writeFile(saved / "练习 1%.txt", bytes);
        ASSERT_TRUE(moveToTrash(saved / "练习 1%.txt", when));
        EXPECT_FALSE(fs::exists(saved / "练习 1%.txt"));
    }
    EXPECT_EQ(test::fileBytes(data / "Trash" / "files" / "练习 1%.txt"), "first");
    EXPECT_EQ(test::fileBytes(data / "Trash" / "files" / "练习 1%.txt.2"), "second");
    EXPECT_EQ(test::fileBytes(data / "Trash" / "info" / "练习 1%.txt.trashinfo"),
              "[Trash Info]\nPath=" + trashInfoPath(saved / "练习 1%.txt") +
                  "\nDeletionDate=2026-01-02T03:04:05\n");
    EXPECT_EQ(trashInfoPath("/a b/练.txt"), "/a%20b/%E7%BB%83.txt");

    // A folder or a missing file is not trashed, and no record is left behind.
    EXPECT_FALSE(moveToTrash(saved));
    EXPECT_FALSE(moveToTrash(saved / "missing.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data / "Trash" / "info"), fs::directory_iterator()), 2);

    // Without a place for the trash, the file stays.
    writeFile(saved / "kept.txt", "kept");
    writeFile(folder / "blocker", "a file where the trash folder would be");
    ::setenv("XDG_DATA_HOME", (folder / "blocker").c_str(), 1);
    EXPECT_FALSE(moveToTrash(saved / "kept.txt"));
    EXPECT_TRUE(fs::exists(saved / "kept.txt"));
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace kalvora
