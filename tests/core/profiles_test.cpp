/*
 * Tests the profile store. It covers moving an old single-user data folder into a first profile,
 * finishing a move cut off after any step, name checks and their messages, numbered profile
 * folders, separate logs per child, a folder rebuilt after removal, damaged profile files, a
 * refused relative KALVORA_PROFILES, and removal into the trash. Each test begins with freshData,
 * which points KALVORA_HOME at a new folder, unsets KALVORA_PROFILES and forgets the chosen
 * profile, so the static Profiles state does not carry over between tests. writeOldDataFolder
 * builds the old layout, and its returned map is the exact set of files a move must carry.
 */
#include "core/gbk.h"
#include "core/profiles.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "profile_fixture.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using test::filesUnder;
using test::freshData;
using test::writeFile;

// An old data folder with files of every family, the score log, papers saved in the folder
// itself, and shared files that must stay where they are.
std::map<std::string, std::string> writeOldDataFolder(const fs::path& root)
{
    // Holds only the files that belong to a child. The shared files written below are kept out of
    // it, so a moved folder can be compared with it exactly.
    std::map<std::string, std::string> child;
    child["cjb.txt"] = toGbk("2026年1月2日\t加法\t100分\r\n");
    child["填空特训试卷2026年1月2日10时3分.txt"] = toGbk("填空\r\n");
    // The explicit length 19 keeps the embedded zero byte, which a plain char pointer would end
    // at. The bytes are not GBK, so they show that a move copies them unchanged.
    child["2026年1月2日选择题小型试卷.txt"] = std::string("\xff\xfe raw bytes \x00 kept", 19);
    // Numbers one file per saved-work folder starting at 1, and the number also goes into each
    // file's text, so every file has different bytes.
    int n = 0;
    for (std::string_view family : kSavedWorkFolders)
        child[std::string(family) + "/作业" + std::to_string(++n) + ".txt"] =
            toGbk("第" + std::to_string(n) + "份\r\n");
    for (const auto& [path, bytes] : child)
        writeFile(root / path, bytes);
    writeFile(root / "sound" / "right.wav", "RIFF");
    writeFile(root / "notes.dat", "shared");
    return child;
}

TEST(Profiles, AnOldDataFolderMovesIntoTheFirstProfileByteForByte)
{
    const fs::path root = freshData("profiles-move");
    const auto child = writeOldDataFolder(root);

    // files counts only the child's files, not sound/right.wav or notes.dat.
    const ProfileMove move = Profiles::prepare();
    EXPECT_TRUE(move.moved);
    EXPECT_TRUE(move.complete);
    EXPECT_EQ(move.files, child.size());
    const auto profiles = Profiles::list();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, "我");
    EXPECT_EQ(profiles[0].id, "p1");

    // profile.txt is created by the move rather than taken from the old folder, so it is dropped
    // before the comparison.
    auto moved = filesUnder(Profiles::place() / "p1");
    moved.erase("profile.txt");
    EXPECT_EQ(moved, child);
    for (const auto& [path, bytes] : child)
        EXPECT_FALSE(fs::exists(root / path)) << path;
    EXPECT_EQ(test::fileBytes(root / "sound" / "right.wav"), "RIFF");
    EXPECT_EQ(test::fileBytes(root / "notes.dat"), "shared");
    // moving.txt is absent once a move has completed.
    EXPECT_FALSE(fs::exists(Profiles::place() / "moving.txt"));

    // A second start moves nothing and makes no second profile.
    EXPECT_FALSE(Profiles::prepare().moved);
    EXPECT_EQ(Profiles::list().size(), 1u);
}

TEST(Profiles, AMoveStoppedAfterAnyStepFinishesAtTheNextStart)
{
    const fs::path root = freshData("profiles-stopped");
    const auto child = writeOldDataFolder(root);
    // For example, with 8 child files there are 10 steps, and the loop stops the move after each
    // of 1 through 10.
    const std::size_t steps = child.size() + 2; // the list, the profile, each file
    for (std::size_t stopAfter = 1; stopAfter <= steps; ++stopAfter) {
        SCOPED_TRACE(stopAfter);
        // Each round restarts from an untouched old folder and a forgotten profile, so the stopped
        // prepare and the plain prepare after it act like two program starts.
        fs::remove_all(root);
        writeOldDataFolder(root);
        Profiles::forget();
        // prepare with a step count stops after that many steps and reports the move as not
        // complete; the plain call after it must finish the move.
        ASSERT_FALSE(Profiles::prepare(stopAfter).complete);
        // A file made by the old version between the two starts is not part of the move.
        Profiles::prepare();

        const auto profiles = Profiles::list();
        ASSERT_EQ(profiles.size(), 1u);
        auto moved = filesUnder(Profiles::place() / "p1");
        moved.erase("profile.txt");
        EXPECT_EQ(moved, child);
        for (const auto& [path, bytes] : child)
            EXPECT_FALSE(fs::exists(root / path)) << path;
        EXPECT_FALSE(fs::exists(Profiles::place() / "moving.txt"));
    }
}

TEST(Profiles, AFileAlreadyInTheProfileIsNeitherLostNorCopiedTwice)
{
    const fs::path root = freshData("profiles-both");
    writeFile(root / "cjb.txt", "old log");
    // Stopping after 2 steps leaves the list and the profile made, with no file moved yet.
    ASSERT_FALSE(Profiles::prepare(2).complete); // the list and the profile
    // The same file in both places (a copy that was not yet removed) and another file of the same name.
    writeFile(Profiles::place() / "p1" / "cjb.txt", "old log");
    Profiles::prepare();
    EXPECT_EQ(test::fileBytes(Profiles::place() / "p1" / "cjb.txt"), "old log");
    EXPECT_FALSE(fs::exists(root / "cjb.txt"));

    const fs::path other = freshData("profiles-clash");
    writeFile(other / "ttlss" / "a.txt", "first");
    // This time the bytes differ. The file already in the profile keeps its name, and the moved
    // one gets " (2)" before its extension.
    ASSERT_FALSE(Profiles::prepare(2).complete);
    writeFile(Profiles::place() / "p1" / "ttlss" / "a.txt", "second");
    Profiles::prepare();
    EXPECT_EQ(test::fileBytes(Profiles::place() / "p1" / "ttlss" / "a.txt"), "second");
    EXPECT_EQ(test::fileBytes(Profiles::place() / "p1" / "ttlss" / "a (2).txt"), "first");
}

TEST(Profiles, AFreshDataFolderGetsOneEmptyProfile)
{
    freshData("profiles-fresh");
    EXPECT_FALSE(Profiles::prepare().moved);
    const auto profiles = Profiles::list();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, "我");
    // The single file is the new profile's profile.txt.
    EXPECT_EQ(filesUnder(Profiles::place() / "p1").size(), 1u); // its profile file only
}

TEST(Profiles, BadNamesAreRefusedWithAMessage)
{
    freshData("profiles-names");
    ASSERT_TRUE(Profiles::add("小明", "1", nullptr));
    // Names that must be refused, each with the exact message. The thirteen-character name is one
    // over the limit, " 小明 " is trimmed before the duplicate check, and the explicit length 7
    // keeps the zero byte inside the name.
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"", "请输入名字。"},
        {"   ", "名字不能只有空格。"},
        {"\u3000\u3000", "名字不能只有空格。"},
        {"一二三四五六七八九十一二三", "名字最多12个字。"},
        {"a/b", "名字里不能有“/”或“\\”。"},
        {"..", "名字里不能有“..”。"},
        {"小..红", "名字里不能有“..”。"},
        {"小\n红", "名字里不能有控制字符（如换行、制表符）。"},
        {std::string("小\0红", 7), "名字里不能有控制字符（如换行、制表符）。"},
        {"小红😀", "名字里不能有表情符号。"},
        {"小红\xe2\x9d\xa4\xef\xb8\x8f", "名字里不能有表情符号。"},
        {"\xff\xfe", "名字里有认不出的字。"},
        {"小明", "已经有叫\"小明\"的孩子了，请换一个名字。"},
        {" 小明 ", "已经有叫\"小明\"的孩子了，请换一个名字。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Profiles::nameProblem(c.name), c.message);
        std::string problem;
        // add refuses with the same message that nameProblem gives, passed back through the
        // pointer.
        EXPECT_FALSE(Profiles::add(c.name, "0", &problem));
        EXPECT_EQ(problem, c.message);
    }
    // None of the refused names created a profile.
    EXPECT_EQ(Profiles::list().size(), 1u);

    // Twelve characters, Chinese and Latin, and a name renamed to itself are fine.
    for (const char* good : {"一二三四五六七八九十一二", "Anna", "王小丫 2"})
        EXPECT_EQ(Profiles::nameProblem(good), "") << good;
    const auto first = Profiles::find("小明");
    ASSERT_TRUE(first);
    // Renaming a child to its own name is not a duplicate, and the picture still changes.
    EXPECT_TRUE(Profiles::change(first->id, "小明", "3", nullptr));
    EXPECT_EQ(Profiles::find("小明")->picture, "3");
}

TEST(Profiles, FoldersAreNumberedAndTheNameIsStoredInTheChineseCodePage)
{
    freshData("profiles-folders");
    // A name made of path parts is refused, so no folder is created outside the place.
    const auto a = Profiles::add("../../etc", "0", nullptr);
    EXPECT_FALSE(a);
    const auto b = Profiles::add("  小红 ", "2", nullptr);
    ASSERT_TRUE(b);
    // The refused add used up no id, so the first real profile is still p1.
    EXPECT_EQ(b->id, "p1");
    EXPECT_EQ(b->name, "小红");
    // The name is stored trimmed, as GBK key lines with CRLF endings.
    EXPECT_EQ(test::fileBytes(Profiles::place() / "p1" / "profile.txt"), toGbk("名字=小红\r\n图片=2\r\n"));
    const auto c = Profiles::add("小兰", "4", nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, "p2");

    std::string problem;
    EXPECT_FALSE(Profiles::change(c->id, "小红", "4", &problem));
    EXPECT_EQ(problem, "已经有叫\"小红\"的孩子了，请换一个名字。");
    EXPECT_TRUE(Profiles::change(c->id, "兰兰", "5", nullptr));
    // list returns profiles ordered by id and shows the rename and the new picture.
    EXPECT_EQ(Profiles::list(), (std::vector<Profile>{*b, Profile{"p2", "兰兰", "5"}}));
    // An id containing ".." is refused.
    EXPECT_FALSE(Profiles::change("../p1", "新名字", "0", nullptr));
}

TEST(Profiles, TwoChildrensRunsNeverMeetInOneLog)
{
    const fs::path root = freshData("profiles-two");
    const auto red = Profiles::add("小红", "0", nullptr);
    const auto blue = Profiles::add("小蓝", "1", nullptr);
    ASSERT_TRUE(red && blue);

    // use switches the current child, and scoreLog and savedWork then resolve inside that child's
    // folder.
    Profiles::use(*red);
    ASSERT_TRUE(appendText(Profiles::scoreLog(), "小红的一次\r\n"));
    ASSERT_TRUE(replaceText(Profiles::savedWork("ttlss") / "a.txt", "小红的作业\r\n"));
    Profiles::use(*blue);
    ASSERT_TRUE(appendText(Profiles::scoreLog(), "小蓝的一次\r\n"));

    EXPECT_EQ(readText(Profiles::place() / red->id / "cjb.txt"), "小红的一次\r\n");
    EXPECT_EQ(readText(Profiles::place() / blue->id / "cjb.txt"), "小蓝的一次\r\n");
    EXPECT_TRUE(fs::exists(Profiles::place() / red->id / "ttlss" / "a.txt"));
    // After switching to the second child, savedWork points at its folder, so the first child's
    // paper is not there.
    EXPECT_FALSE(fs::exists(Profiles::savedWork("ttlss") / "a.txt"));
    // Nothing is logged into the data folder itself.
    EXPECT_FALSE(fs::exists(root / "cjb.txt"));
}

TEST(Profiles, AProfileFolderRemovedWhileRunningIsReportedAndMadeAgain)
{
    freshData("profiles-gone");
    const auto red = Profiles::add("小红", "0", nullptr);
    ASSERT_TRUE(red);
    Profiles::use(*red);
    EXPECT_EQ(Profiles::problem(), "");
    std::vector<std::string> told;
    Profiles::setProblemListener([&](const std::string& problem) { told.push_back(problem); });
    // The score log's path was taken when the run began; the folder goes away before the save.
    const fs::path log = Profiles::scoreLog();
    fs::remove_all(Profiles::place() / red->id);

    // The first write rebuilds the folder. Three writes follow the removal, yet the listener hears
    // exactly one message.
    ASSERT_TRUE(appendText(log, "一次\r\n"));
    ASSERT_TRUE(appendText(log, "两次\r\n"));
    ASSERT_TRUE(writeBytes(Profiles::savedWork("ttlss") / "卷.txt", "paper"));
    EXPECT_EQ(told, std::vector<std::string>{
                        "\"小红\"的资料夹在程序运行时被移走了，已重新建立；之前的成绩和作业不在这里了。"});
    EXPECT_EQ(readText(Profiles::place() / red->id / "cjb.txt"), "一次\r\n两次\r\n");
    // The rebuilt profile.txt holds the full profile again, so read returns the same name and
    // picture.
    EXPECT_EQ(Profiles::read(Profiles::place() / red->id), red) << "rebuilt whole: name and picture";
    EXPECT_EQ(Profiles::find("小红"), red);
    Profiles::setProblemListener(nullptr);
}

// An empty or damaged profile file: the child's folder stays listed (without a name, to be named
// again), is never replaced by a new first profile, and a new name mends it.
TEST(Profiles, ADamagedProfileFileIsListedIncompleteAndNamedAgain)
{
    // Three kinds of damaged profile.txt content, each tried in its own fresh data folder.
    for (const char* bytes : {"", "\xC3\xFB\xD7\xD6=", "garbage\r\n"}) {
        SCOPED_TRACE(bytes);
        const fs::path root = freshData("profiles-damaged");
        const auto red = Profiles::add("小红", "5", nullptr);
        ASSERT_TRUE(red);
        const fs::path folder = Profiles::place() / red->id;
        test::writeFile(folder / "cjb.txt", "history\r\n");
        test::writeFile(folder / "profile.txt", bytes);
        // Gives prepare an old data-folder log to act on, yet the list must still hold only the
        // damaged profile.
        test::writeFile(root / "cjb.txt", "old data folder log\r\n");

        Profiles::prepare();
        const auto listed = Profiles::list();
        ASSERT_EQ(listed.size(), 1u) << "no new profile made beside it";
        EXPECT_TRUE(listed.front().incomplete);
        EXPECT_EQ(listed.front().id, red->id);
        EXPECT_EQ(test::fileBytes(folder / "cjb.txt"), "history\r\n");
        // The damaged file is left exactly as it was until the child is named again.
        EXPECT_EQ(test::fileBytes(folder / "profile.txt"), bytes);

        std::string problem;
        // change writes a whole profile file again, after which the listed entry equals the
        // original with no incomplete mark.
        ASSERT_TRUE(Profiles::change(red->id, "小红", "5", &problem)) << problem;
        EXPECT_EQ(Profiles::list(), std::vector<Profile>{*red});
    }
}

// A relative KALVORA_PROFILES would follow wherever the program starts: refused as the picker
// refuses a relative folder, and nothing is written there.
TEST(Profiles, ARelativeEnvironmentPlaceIsRefused)
{
    const fs::path root = freshData("profiles-relative");
    const fs::path before = fs::current_path();
    // The working folder is set so that the relative path points at a folder that really exists;
    // it is still refused.
    fs::current_path(root);
    ::setenv("KALVORA_PROFILES", "shared/class", 1);
    fs::create_directories(root / "shared" / "class");
    EXPECT_EQ(Profiles::placeProblem(), "找不到文件夹\"shared/class\"。");
    std::string problem;
    EXPECT_FALSE(Profiles::add("小红", "0", &problem));
    EXPECT_EQ(problem, "找不到文件夹\"shared/class\"。");
    EXPECT_TRUE(fs::is_empty(root / "shared" / "class"));
    ::unsetenv("KALVORA_PROFILES");
    // Restores the working folder, since it is process-wide and later tests would otherwise
    // resolve against this one.
    fs::current_path(before);
}

// A profile on another disk than the trash (a shared folder) is copied into the trash whole and
// then removed.
TEST(Profiles, RemovingAProfileOnAnotherDiskCopiesItToTheTrash)
{
    const fs::path root = freshData("profiles-other-disk");
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    // The share goes on /dev/shm; the test runs only when its device number differs from the data
    // folder's, meaning a separate file system.
    const fs::path share = fs::path("/dev/shm") / ("kalvora-share-" + std::to_string(::getpid()));
    std::error_code error;
    fs::create_directories(share, error);
    struct stat shareDisk {
    }, homeDisk{};
    if (error || ::stat(share.c_str(), &shareDisk) != 0 || ::stat(root.c_str(), &homeDisk) != 0 ||
        shareDisk.st_dev == homeDisk.st_dev) {
        fs::remove_all(share, error);
        GTEST_SKIP() << "no second file system to hold a share";
    }
    ::setenv("KALVORA_PROFILES", share.c_str(), 1);
    const auto red = Profiles::add("小红", "0", nullptr);
    ASSERT_TRUE(red);
    Profiles::use(*red);
    ASSERT_TRUE(appendText(Profiles::scoreLog(), "一次\r\n"));
    ASSERT_TRUE(writeBytes(Profiles::savedWork("ttlss") / "卷.txt", "paper"));
    // Called while KALVORA_PROFILES still names the share, so the profile is looked up there.
    const bool removed = Profiles::remove(red->id);
    ::unsetenv("KALVORA_PROFILES");
    // The share is checked and cleaned up before the ASSERT, so a failure cannot leave the share
    // folder behind.
    const auto left = fs::exists(share / red->id);
    fs::remove_all(share, error);
    ASSERT_TRUE(removed);
    EXPECT_FALSE(left);
    const fs::path trashed = root / "data" / "Trash" / "files" / red->id;
    EXPECT_EQ(readText(trashed / "cjb.txt"), "一次\r\n");
    EXPECT_EQ(test::fileBytes(trashed / "ttlss" / "卷.txt"), "paper");
    // The trash gets an info entry named after the profile id.
    EXPECT_TRUE(fs::exists(root / "data" / "Trash" / "info" / (red->id + ".trashinfo")));
}

TEST(Profiles, RemovingAProfileMovesItsFolderToTheTrash)
{
    const fs::path root = freshData("profiles-trash");
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    const auto red = Profiles::add("小红", "0", nullptr);
    ASSERT_TRUE(red);
    Profiles::use(*red);
    ASSERT_TRUE(appendText(Profiles::scoreLog(), "一次\r\n"));
    ASSERT_TRUE(Profiles::remove(red->id));
    EXPECT_FALSE(fs::exists(Profiles::place() / red->id));
    EXPECT_EQ(readText(root / "data" / "Trash" / "files" / "p1" / "cjb.txt"), "一次\r\n");
    // Removing the current child also clears the current choice.
    EXPECT_FALSE(Profiles::current());
    EXPECT_TRUE(Profiles::list().empty());
    // An id of ".." is refused.
    EXPECT_FALSE(Profiles::remove(".."));
}

} // namespace
} // namespace kalvora
