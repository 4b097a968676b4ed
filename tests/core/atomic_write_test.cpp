#include "core/gbk.h"
#include "core/text_file.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kalvora;
namespace fs = std::filesystem;
using kalvora::test::fileBytes;

namespace {

std::size_t entriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

struct SaveCase {
    const char* name;
    bool append;
};

// Every way of saving meets every fault: it is either saved or reported, never reported as saved
// when it was not, and the old file is never lost.
TEST(AtomicWrite, EverySaveMeetsMissingReadOnlyAndFullDisks)
{
    for (const SaveCase save : {SaveCase{"replace", false}, SaveCase{"append", true}}) {
        SCOPED_TRACE(save.name);
        const fs::path dir = test::freshFolder("faults");
        const fs::path file = dir / "成绩.txt";
        // Saves and checks that the answer tells the truth: saved means the text is at the file's
        // end, not saved means the file is as it was.
        const auto honestSave = [&](const fs::path& target, const std::string& text) {
            const std::string before = fileBytes(target);
            const bool saved = save.append ? appendText(target, text) : replaceText(target, text);
            if (saved)
                EXPECT_TRUE(fileBytes(target).ends_with(toGbk(text))) << target;
            else
                EXPECT_EQ(fileBytes(target), before) << target;
            return saved;
        };
        ASSERT_TRUE(honestSave(file, "旧\r\n"));
        const std::string old = fileBytes(file);

        EXPECT_TRUE(honestSave(dir / "new" / "deeper" / "a.txt", "新\r\n")) << "a missing folder is made";
        EXPECT_FALSE(honestSave(test::pathInMissingFolder(dir), "x")) << "a folder that cannot be made";
        {
            const test::ReadOnlyFolder readOnly(dir);
            EXPECT_FALSE(honestSave(dir / "另一个.txt", "丢\r\n"));
            // Adding to a file writes a whole new copy too, so it needs a new file in the folder.
            EXPECT_FALSE(honestSave(file, "也许\r\n"));
        }
        {
            const test::FullDisk full;
            EXPECT_FALSE(honestSave(file, std::string(5000, 'x')));
        }
        EXPECT_TRUE(fileBytes(file).starts_with(old)) << "the old content is never lost";
        EXPECT_EQ(entriesIn(dir), 3u) << "no temporary file left behind";
    }
}

TEST(AtomicWrite, DevicesAndFoldersAreRefusedNotReplaced)
{
    EXPECT_FALSE(writeBytes("/dev/full", "%PDF"));
    EXPECT_FALSE(writeBytes("/dev/null", "%PDF"));
    struct stat device {};
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device node is still there";
    const fs::path dir = test::freshFolder("devices");
    fs::create_directory(dir / "folder.pdf");
    EXPECT_FALSE(writeBytes(dir / "folder.pdf", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.pdf"));
    EXPECT_EQ(entriesIn(dir), 1u);
}

// A link of the user's own, outside the data folder, is followed: the file it points at is replaced.
TEST(AtomicWrite, KeepsLinksAndPermissions)
{
    const fs::path dir = fs::temp_directory_path() / ("kalvora-links-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto cleanUp = std::unique_ptr<const fs::path, void (*)(const fs::path*)>(
        &dir, [](const fs::path* folder) { fs::remove_all(*folder); });
    ASSERT_TRUE(writeBytes(dir / "real.txt", "one"));
    fs::permissions(dir / "real.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.txt", dir / "link.txt");
    ASSERT_TRUE(writeBytes(dir / "link.txt", "two"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(fileBytes(dir / "real.txt"), "two");
    EXPECT_EQ(fs::status(dir / "real.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Runs body in a child process, whose exit status is what body returns.
pid_t inChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    return pid;
}

// Whether the child ended normally with status 0.
bool succeeded(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(AtomicWrite, AnotherWritersTemporaryFileIsNeverTouched)
{
    // Another program is half-way through writing its own copy beside the log: whatever name its
    // temporary file has, ours must be a different one.
    const fs::path dir = test::freshFolder("other-writer");
    const fs::path file = dir / "cjb.txt";
    const std::vector<std::string> theirs = {"cjb.txt.new", "cjb.txt.tmp", "cjb.txt~", ".cjb.txt.swp"};
    for (const std::string& name : theirs)
        ASSERT_TRUE(appendText(dir / name, "half of another program's log"));
    ASSERT_TRUE(replaceText(file, "我的记录\r\n"));
    EXPECT_EQ(readText(file), "我的记录\r\n");
    for (const std::string& name : theirs)
        EXPECT_EQ(fileBytes(dir / name), "half of another program's log") << name;
}

// The program's two ways of replacing a whole file: a save of a child's work waits for the disk, a
// file the program can make again (a cache) does not; both replace it whole or not at all.
struct WholeWrite {
    const char* name;
    bool (*write)(const fs::path&, std::string_view);
    bool syncs;
};
constexpr WholeWrite kWholeWrites[] = {{"save", &writeBytes, true}, {"cache", &writeCacheBytes, false}};

TEST(AtomicWrite, ACacheWriteReplacesWholeLikeASaveButMakesNoDiskSync)
{
    for (const WholeWrite way : kWholeWrites) {
        SCOPED_TRACE(way.name);
        const fs::path dir = test::freshFolder("whole");
        const fs::path file = dir / "picture.pic";
        const std::uint64_t before = diskSyncCount();
        ASSERT_TRUE(way.write(file, std::string(100000, 'a')));
        ASSERT_TRUE(way.write(file, "b"));
        EXPECT_EQ(diskSyncCount() > before, way.syncs);
        EXPECT_EQ(fileBytes(file), "b");
        {
            const test::FullDisk full;
            EXPECT_FALSE(way.write(file, std::string(100000, 'c')));
        }
        EXPECT_FALSE(way.write(dir / "missing" / "x.pic", "x")) << "the folder is not made";
        EXPECT_EQ(fileBytes(file), "b") << "a write that fails leaves the old file";
        EXPECT_EQ(entriesIn(dir), 1u) << "and no temporary file";
    }
}

TEST(AtomicWrite, TwoProgramsWritingOneFileNeverCutIt)
{
    for (const WholeWrite way : kWholeWrites) {
        SCOPED_TRACE(way.name);
        const fs::path dir = test::freshFolder(way.syncs ? "race" : "race-cache");
        const fs::path file = dir / "cjb.txt";
        const std::string first(300000, 'a');
        const std::string second(200000, 'b');
        ASSERT_TRUE(way.write(file, first));
        const auto writer = [&](const std::string& content) {
            return inChild([&] {
                for (int i = 0; i < 60; ++i)
                    if (!way.write(file, content))
                        return 1;
                return 0;
            });
        };
        const pid_t a = writer(first);
        const pid_t b = writer(second);
        // Reads the file until both writers are done; every read must see one whole content.
        int torn = 0;
        bool aDone = false, bDone = false;
        int aStatus = -1, bStatus = -1;
        while (!aDone || !bDone) {
            const std::string seen = fileBytes(file);
            torn += seen != first && seen != second;
            aDone = aDone || waitpid(a, &aStatus, WNOHANG) == a;
            bDone = bDone || waitpid(b, &bStatus, WNOHANG) == b;
        }
        EXPECT_EQ(aStatus, 0) << "every write of the first program succeeded";
        EXPECT_EQ(bStatus, 0);
        EXPECT_EQ(torn, 0) << "every read saw one whole content";
        const std::string last = fileBytes(file);
        EXPECT_TRUE(last == first || last == second);
        EXPECT_EQ(entriesIn(dir), 1u);
    }
}

TEST(AtomicWrite, LeftoversOfKilledProgramsGoAtTheNextStart)
{
    const fs::path dir = test::freshFolder("leftovers");
    const pid_t gone = inChild([] { return 0; });
    ASSERT_TRUE(succeeded(gone));
    const std::string deadName = ".cjb.txt.kalvora-tmp-" + std::to_string(gone) + "-5-0";
    const std::string liveName = ".cjb.txt.kalvora-tmp-" + std::to_string(getppid()) + "-5-0";
    for (const std::string& name :
         {deadName, liveName, std::string("cjb.txt"), std::string(".kalvora-tmp-x")})
        ASSERT_TRUE(writeBytes(dir / name, "x"));
    EXPECT_TRUE(isWriteTemporaryName(deadName));
    EXPECT_FALSE(isWriteTemporaryName("cjb.txt"));
    removeLeftoverTemporaries(dir);
    EXPECT_FALSE(fs::exists(dir / deadName));
    EXPECT_TRUE(fs::exists(dir / liveName)) << "a running program's write is left alone";
    EXPECT_TRUE(fs::exists(dir / "cjb.txt"));
    EXPECT_TRUE(fs::exists(dir / ".kalvora-tmp-x"));
}

TEST(ReadTextStart, StopsAtALineOrACharacterWithinTheLimit)
{
    const fs::path dir = test::freshFolder("start");
    ASSERT_TRUE(replaceText(dir / "lines.txt", "一二\r\n三四\r\n五六\r\n"));
    struct Case {
        std::size_t limit;
        const char* shown;
        bool complete;
    };
    for (const Case c : {Case{18, "一二\r\n三四\r\n五六\r\n", true}, Case{17, "一二\r\n三四\r\n", false},
                         Case{6, "一二\r\n", false}, Case{3, "一", false}, Case{0, "", false}}) {
        const TextPart part = readTextStart(dir / "lines.txt", c.limit);
        EXPECT_EQ(part.text, c.shown) << c.limit;
        EXPECT_EQ(part.complete, c.complete) << c.limit;
    }
    EXPECT_EQ(readTextStart(dir / "missing.txt", 10).text, "");
    EXPECT_TRUE(readTextStart(dir / "missing.txt", 10).complete);
}

// Where the folder lock is not honoured (some network shares), a line another program adds between
// this save's read and its rename is found, and this save adds its own after it: neither is lost.
TEST(AtomicWrite, AnAdditionMadeWhileTheLockIsNotHonouredIsKept)
{
    const fs::path file = test::freshFolder("no-lock") / "cjb.txt";
    ASSERT_TRUE(appendText(file, "一\r\n"));
    setFolderLocksForTests(false);
    int calls = 0;
    setBeforeRenameForTests([&] {
        if (++calls == 1) // the other program's save, just before this one renames
            EXPECT_TRUE(appendText(file, "二\r\n"));
    });
    const bool saved = appendText(file, "三\r\n");
    setBeforeRenameForTests(nullptr);
    setFolderLocksForTests(true);
    EXPECT_TRUE(saved);
    EXPECT_EQ(readText(file), "一\r\n二\r\n三\r\n");

    // A save that expected the file it read is told the file changed, and writes nothing.
    const FileStamp stamp = fileStamp(file);
    setFolderLocksForTests(false);
    calls = 0;
    setBeforeRenameForTests([&] {
        if (++calls == 1)
            EXPECT_TRUE(appendText(file, "四\r\n"));
    });
    const SaveResult expected = saveBytes(file, "x", {.keep = 0, .expected = &stamp});
    setBeforeRenameForTests(nullptr);
    setFolderLocksForTests(true);
    EXPECT_EQ(expected, SaveResult::Changed);
    EXPECT_EQ(readText(file), "一\r\n二\r\n三\r\n四\r\n");
}

} // namespace
