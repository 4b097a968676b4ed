// Links planted in a shared place of the children's files: no save or read below the place goes
// through one, the link is left as it is and the user is told which it is; a link above the place
// (the share reached through a link of the user's own) keeps working.
#include "core/gbk.h"
#include "core/profiles.h"
#include "core/text_file.h"
#include "profile_fixture.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using test::fileBytes;
using test::freshData;
using test::writeFile;

constexpr std::string_view kVictimBytes = "export PATH=/usr/bin\n";

// A shared place below a fresh data folder, a child using it, and a folder outside both where the
// files a link could reach live.
class PlantedLinks : public ::testing::Test {
  protected:
    void SetUp() override
    {
        data_ = freshData("links");
        outside_ = fs::temp_directory_path() / ("kalvora-victims-" + std::to_string(::getpid()));
        fs::remove_all(outside_);
        fs::create_directories(outside_ / "folder");
        writeFile(outside_ / "bashrc", std::string(kVictimBytes));
        share_ = data_ / "share";
        fs::create_directories(share_);
        ::setenv("KALVORA_PROFILES", share_.c_str(), 1);
        Profiles::setProblemListener([this](const std::string& problem) { told_.push_back(problem); });
        std::string problem;
        const auto child = Profiles::add("小明", "1", &problem);
        ASSERT_TRUE(child) << problem;
        Profiles::use(*child);
        folder_ = share_ / child->id;
    }
    void TearDown() override
    {
        ::unsetenv("KALVORA_PROFILES");
        Profiles::setProblemListener(nullptr);
        Profiles::forget();
        fs::remove_all(outside_);
    }
    // Whether the user was told about this path being a link.
    bool toldAbout(const fs::path& link) const
    {
        for (const std::string& problem : told_)
            if (problem.find(link.string()) != std::string::npos && problem.find("链接") != std::string::npos)
                return true;
        return false;
    }

    fs::path data_, outside_, share_, folder_;
    std::vector<std::string> told_;
};

struct PlantedFile {
    const char* what;
    const char* path; // below the child's folder
    std::function<bool(const fs::path&)> save;
};

// Every kind of child file, planted as a link to a file outside the place: the save is refused, the
// file outside keeps its bytes, the link stays a link, and the user is told which file it is.
TEST_F(PlantedLinks, NoChildFileIsWrittenThroughALink)
{
    const auto append = [](const fs::path& file) { return appendText(file, "12:00:00 启动软件\r\n"); };
    const auto replace = [](const fs::path& file) { return replaceText(file, "8×7 问1\r\n"); };
    const auto addToMonth = [](const fs::path& file) {
        const FileStamp stamp = fileStamp(file);
        return saveBytes(file, "run\r\n", {.expected = &stamp}) == SaveResult::Saved;
    };
    const auto rename = [](const fs::path&) {
        return Profiles::change(Profiles::current()->id, "小刚", "2", nullptr);
    };
    const std::vector<PlantedFile> files = {
        {"score log", "cjb.txt", append},          {"fact record", "znlx.txt", replace},
        {"profile file", "profile.txt", rename},   {"practice record month", "lxjl/2026-12.txt", addToMonth},
        {"saved paper", "ttlss/卷1.txt", replace},
    };
    for (const PlantedFile& planted : files) {
        SCOPED_TRACE(planted.what);
        const fs::path link = folder_ / planted.path;
        fs::create_directories(link.parent_path());
        fs::remove(link);
        fs::create_symlink(outside_ / "bashrc", link);
        told_.clear();
        EXPECT_FALSE(planted.save(link));
        EXPECT_EQ(fileBytes(outside_ / "bashrc"), kVictimBytes);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(toldAbout(link));
        // Read as nothing: the file outside is never shown either.
        EXPECT_EQ(readText(link), "");
        fs::remove(link);
    }
}

// A saved-work folder, the practice record's folder and the child's own folder planted as links to
// a folder outside: nothing is written into it, and the link stays.
TEST_F(PlantedLinks, NoFileIsWrittenIntoALinkedFolder)
{
    for (const char* linked : {"ttlss", "lxjl"}) {
        SCOPED_TRACE(linked);
        fs::create_directory_symlink(outside_ / "folder", folder_ / linked);
        told_.clear();
        EXPECT_FALSE(appendText(folder_ / linked / "2026-12.txt", "run\r\n"));
        EXPECT_FALSE(writeBytes(folder_ / linked / "卷.txt", "paper"));
        Profiles::savedWork(linked);
        EXPECT_TRUE(fs::is_empty(outside_ / "folder"));
        EXPECT_TRUE(fs::is_symlink(folder_ / linked));
        EXPECT_TRUE(toldAbout(folder_ / linked));
        fs::remove(folder_ / linked);
    }

    // The child's whole folder swapped for a link: not followed, not replaced by a new folder.
    fs::rename(folder_, data_ / "moved-away");
    fs::create_directory_symlink(outside_ / "folder", folder_);
    told_.clear();
    EXPECT_FALSE(appendText(Profiles::scoreLog(), "12:00:00 启动软件\r\n"));
    EXPECT_FALSE(replaceText(folder_ / "znlx.txt", "x\r\n"));
    EXPECT_TRUE(fs::is_empty(outside_ / "folder"));
    EXPECT_TRUE(fs::is_symlink(folder_));
    EXPECT_TRUE(toldAbout(folder_));
}

// A profile folder that is a link is not listed nor read, and a profile read through it shows as
// unreadable (the class view's rows read it so).
TEST_F(PlantedLinks, AProfileFolderThatIsALinkIsNeitherListedNorRead)
{
    writeFile(outside_ / "folder" / "profile.txt", toGbk("名字=外人\r\n图片=3\r\n"));
    writeFile(outside_ / "folder" / "cjb.txt", "secret\r\n");
    fs::create_directory_symlink(outside_ / "folder", share_ / "p7");
    told_.clear();
    const auto profiles = Profiles::list();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().name, "小明");
    EXPECT_TRUE(toldAbout(share_ / "p7"));
    EXPECT_FALSE(Profiles::read(share_ / "p7"));
    EXPECT_FALSE(Profiles::find("外人"));
    EXPECT_EQ(readText(share_ / "p7" / "cjb.txt"), "");
    EXPECT_FALSE(Profiles::change("p7", "外人二", "1", nullptr));
    EXPECT_EQ(fileBytes(outside_ / "folder" / "profile.txt"), toGbk("名字=外人\r\n图片=3\r\n"));
}

// The data folder (KALVORA_HOME, which may be shared too) is guarded as the place is: with no child
// chosen, a planted score log or saved-work folder is not written through.
TEST_F(PlantedLinks, TheDataFolderIsGuardedToo)
{
    Profiles::forget();
    const fs::path log = Profiles::scoreLog();
    ASSERT_EQ(log.parent_path(), data_);
    fs::create_symlink(outside_ / "bashrc", log);
    fs::create_directory_symlink(outside_ / "folder", data_ / "mnki");
    EXPECT_FALSE(appendText(log, "12:00:00 启动软件\r\n"));
    EXPECT_FALSE(writeBytes(Profiles::savedWork("mnki") / "卷.txt", "paper"));
    EXPECT_EQ(fileBytes(outside_ / "bashrc"), kVictimBytes);
    EXPECT_TRUE(fs::is_empty(outside_ / "folder"));
    EXPECT_TRUE(toldAbout(log));
}

// The share itself reached through a link the user made (a mount point's link): saves go on.
TEST_F(PlantedLinks, ALinkAboveThePlaceKeepsWorking)
{
    const fs::path mounted = data_ / "mounted";
    fs::create_directory_symlink(share_, mounted);
    ::setenv("KALVORA_PROFILES", mounted.c_str(), 1);
    ASSERT_TRUE(appendText(Profiles::scoreLog(), "12:00:00 启动软件\r\n"));
    EXPECT_EQ(fileBytes(folder_ / "cjb.txt"), toGbk("12:00:00 启动软件\r\n"));
    EXPECT_EQ(readText(mounted / fs::path(folder_).filename() / "cjb.txt"), "12:00:00 启动软件\r\n");
    ASSERT_TRUE(writeBytes(Profiles::savedWork("ttlss") / "卷.txt", "paper"));
    EXPECT_EQ(fileBytes(folder_ / "ttlss" / "卷.txt"), "paper");
}

} // namespace
} // namespace kalvora
