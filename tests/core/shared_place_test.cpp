// Profiles on a folder that many programs (and computers) write at once: the place setting, saves
// that a lock kept elsewhere cannot stop, other computers' half-written files, adding children and
// moving old data from several programs at the same moment.
#include "core/gbk.h"
#include "core/profiles.h"
#include "core/text_file.h"
#include "profile_fixture.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using test::filesUnder;
using test::freshData;
using test::writeFile;

// Processes that all start their work at one moment: each waits until the starter is dropped.
class Starter {
  public:
    Starter() { EXPECT_EQ(::pipe(ends_), 0); }
    ~Starter() { go(); }
    // Runs `work` in a child process once the start is given; its result is the exit status.
    pid_t spawn(const std::function<int()>& work)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends_[1]);
            char byte = 0;
            while (::read(ends_[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(work());
        }
        return pid;
    }
    void go()
    {
        if (ends_[1] >= 0)
            ::close(ends_[1]);
        ends_[1] = -1;
    }

  private:
    int ends_[2] = {-1, -1};
};

int exitStatus(pid_t pid)
{
    int status = -1;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child process that holds the lock of a file or folder until it is ended, as a program that
// hangs (or a computer that crashed holding a shared folder's lock) does.
class HeldLock {
  public:
    explicit HeldLock(const fs::path& path, int flags)
    {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), flags, 0666);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            (void)!::write(ready[1], locked ? "1" : "0", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        EXPECT_EQ(::read(ready[0], &answer, 1), 1);
        ::close(ready[0]);
        locked_ = answer == '1';
    }
    ~HeldLock()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool locked() const { return locked_; }

  private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

TEST(SharedPlace, TheEnvironmentWinsOverTheChosenFolderAndThisComputerIsTheWayBack)
{
    const fs::path home = freshData("place-setting");
    const fs::path shared = home / "共享" / "三年级二班";
    fs::create_directories(shared);
    EXPECT_EQ(Profiles::placeFrom(), PlaceFrom::ThisComputer);
    EXPECT_EQ(Profiles::place(), home / "profiles");

    const auto red = Profiles::add("小红", "0", nullptr);
    ASSERT_TRUE(red);
    Profiles::use(*red);
    EXPECT_EQ(Profiles::choosePlace(shared), "");
    EXPECT_EQ(Profiles::placeFrom(), PlaceFrom::Chosen);
    EXPECT_EQ(Profiles::place(), shared);
    EXPECT_FALSE(Profiles::current()) << "the child of the old place is forgotten";
    // Remembered in this computer's data folder, in the Chinese code page.
    EXPECT_EQ(test::fileBytes(home / "profiles-place.txt"), toGbk(shared.string() + "\r\n"));
    EXPECT_TRUE(Profiles::list().empty());
    const auto blue = Profiles::add("小蓝", "1", nullptr);
    ASSERT_TRUE(blue);
    Profiles::use(*blue);
    ASSERT_TRUE(appendText(Profiles::scoreLog(), "一次\r\n"));
    EXPECT_EQ(readText(shared / blue->id / "cjb.txt"), "一次\r\n");

    const fs::path other = home / "别的班";
    fs::create_directories(other);
    ::setenv("KALVORA_PROFILES", other.c_str(), 1);
    EXPECT_EQ(Profiles::placeFrom(), PlaceFrom::Environment);
    EXPECT_EQ(Profiles::place(), other);
    EXPECT_EQ(Profiles::choosePlace({}), "存放位置已由环境变量KALVORA_PROFILES指定，这里不能更改。");
    ::unsetenv("KALVORA_PROFILES");

    EXPECT_EQ(Profiles::choosePlace({}), "");
    EXPECT_EQ(Profiles::placeFrom(), PlaceFrom::ThisComputer);
    EXPECT_EQ(Profiles::list(), std::vector<Profile>{*red});
    // A setting edited by hand into a relative path is not a place.
    ASSERT_TRUE(replaceText(home / "profiles-place.txt", "三年级\r\n"));
    EXPECT_EQ(Profiles::placeFrom(), PlaceFrom::ThisComputer);
    EXPECT_EQ(Profiles::place(), home / "profiles");

    const struct {
        fs::path folder;
        std::string problem;
    } refused[] = {
        {home / "没有", "找不到文件夹\"" + (home / "没有").string() + "\"。"},
        {"相对/路径", "找不到文件夹\"相对/路径\"。"},
        {home / "profiles-place.txt", "找不到文件夹\"" + (home / "profiles-place.txt").string() + "\"。"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(Profiles::choosePlace(r.folder), r.problem);
        EXPECT_EQ(Profiles::placeFrom(), PlaceFrom::ThisComputer);
    }
}

TEST(SharedPlace, AMissingSharedFolderIsToldAndNeverMadeOnThisComputer)
{
    const fs::path home = freshData("place-missing");
    const fs::path shared = home / "server";
    fs::create_directories(shared);
    ASSERT_EQ(Profiles::choosePlace(shared), "");
    const auto red = Profiles::add("小红", "0", nullptr);
    ASSERT_TRUE(red);
    Profiles::use(*red);
    std::vector<std::string> told;
    Profiles::setProblemListener([&](const std::string& problem) { told.push_back(problem); });

    // The server goes away while the child practises.
    fs::rename(shared, home / "away");
    const std::string expected =
        "找不到存放孩子资料的文件夹\"" + shared.string() + "\"，请检查共享文件夹是否已连接。";
    EXPECT_EQ(Profiles::placeProblem(), expected);
    EXPECT_EQ(Profiles::childFolder(), shared / red->id);
    EXPECT_EQ(Profiles::childFolder(), shared / red->id);
    EXPECT_FALSE(fs::exists(shared)) << "the shared folder is not made anew on this computer";
    ASSERT_EQ(told.size(), 1u) << "the same problem is told once";
    EXPECT_EQ(told[0], "找不到\"小红\"的资料夹（" + (shared / red->id).string() +
                           "），这次的成绩和作业可能保存不到那里。请检查存放资料的文件夹是否已连接。");
    std::string problem;
    EXPECT_FALSE(Profiles::add("小蓝", "1", &problem));
    EXPECT_EQ(problem, expected);

    // Old data is never moved into a shared place, nor a first profile made there.
    fs::rename(home / "away", shared);
    std::ofstream(home / "cjb.txt") << "old";
    EXPECT_FALSE(Profiles::prepare().moved);
    EXPECT_TRUE(fs::exists(home / "cjb.txt"));
    EXPECT_EQ(Profiles::list().size(), 1u);
    Profiles::setProblemListener(nullptr);
}

TEST(SharedPlace, ASaveNeverWaitsLongForALockKeptByAHungProgram)
{
    const fs::path dir = test::freshFolder("held-lock");
    ASSERT_TRUE(replaceText(dir / "cjb.txt", "第一行\r\n"));
    const HeldLock held(dir, O_RDONLY | O_DIRECTORY);
    ASSERT_TRUE(held.locked());
    // Without a bound on the wait these would never return.
    EXPECT_TRUE(appendText(dir / "cjb.txt", "第二行\r\n"));
    EXPECT_TRUE(replaceText(dir / "other.txt", "另一个\r\n"));
    EXPECT_EQ(readText(dir / "cjb.txt"), "第一行\r\n第二行\r\n");
    EXPECT_EQ(readText(dir / "other.txt"), "另一个\r\n");
}

TEST(SharedPlace, AnotherComputersHalfWrittenFileIsLeftAlone)
{
    const fs::path dir = test::freshFolder("other-computer");
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(exitStatus(gone), 0);
    // The same process id means nothing on another computer: its save is still under way there.
    const std::string theirs = ".cjb.txt.kalvora-tmp-" + std::to_string(gone) + "-1-2@another-pc";
    const std::string oursOld = ".cjb.txt.kalvora-tmp-" + std::to_string(gone) + "-1-2";
    for (const std::string& name : {theirs, oursOld})
        ASSERT_TRUE(writeBytes(dir / name, "half"));
    EXPECT_TRUE(isWriteTemporaryName(theirs));
    ASSERT_TRUE(appendText(dir / "cjb.txt", "一次\r\n"));
    EXPECT_EQ(test::fileBytes(dir / theirs), "half");
    EXPECT_FALSE(fs::exists(dir / oursOld)) << "this computer's killed writer's file goes";
    removeLeftoverTemporaries(dir);
    EXPECT_EQ(test::fileBytes(dir / theirs), "half");
    // Our own temporary files carry this computer's name.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(entry.path().filename() == "cjb.txt" || entry.path().filename() == theirs)
            << entry.path();
}

TEST(SharedPlace, ChildrenAddedAtOnceFromManyProgramsEachGetTheirOwnFolder)
{
    const fs::path home = freshData("place-adding");
    const fs::path shared = home / "class";
    fs::create_directories(shared);
    ::setenv("KALVORA_PROFILES", shared.c_str(), 1);
    constexpr int kPrograms = 24;
    std::vector<pid_t> programs;
    {
        Starter starter;
        for (int i = 0; i < kPrograms; ++i)
            programs.push_back(starter.spawn(
                [i] { return Profiles::add("孩子" + std::to_string(i + 1), "0", nullptr) ? 0 : 1; }));
    }
    for (pid_t pid : programs)
        EXPECT_EQ(exitStatus(pid), 0);
    std::set<std::string> names, ids;
    for (const Profile& profile : Profiles::list()) {
        names.insert(profile.name);
        ids.insert(profile.id);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kPrograms));
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kPrograms));
    ::unsetenv("KALVORA_PROFILES");
}

// An old data folder of many files, so that two programs' moves overlap.
std::map<std::string, std::string> writeOldData(const fs::path& root)
{
    std::map<std::string, std::string> files;
    files["cjb.txt"] = toGbk("旧的成绩\r\n");
    for (int i = 0; i < 300; ++i)
        files["ttlss/练习" + std::to_string(i) + ".txt"] = toGbk("第" + std::to_string(i) + "份\r\n");
    for (const auto& [path, bytes] : files)
        writeFile(root / path, bytes);
    return files;
}

TEST(SharedPlace, TwoProgramsStartingAtOnceMoveTheOldDataOnce)
{
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const fs::path root = freshData("move-twice");
        const auto old = writeOldData(root);
        std::vector<pid_t> programs;
        {
            Starter starter;
            for (int i = 0; i < 2; ++i)
                programs.push_back(starter.spawn([] {
                    Profiles::prepare();
                    return Profiles::list().size() == 1 ? 0 : 1;
                }));
        }
        for (pid_t pid : programs)
            EXPECT_EQ(exitStatus(pid), 0) << "each program saw one profile";
        const auto profiles = Profiles::list();
        ASSERT_EQ(profiles.size(), 1u);
        auto moved = filesUnder(Profiles::place() / profiles[0].id);
        moved.erase("profile.txt");
        EXPECT_EQ(moved, old) << "every file once, byte for byte";
        EXPECT_FALSE(fs::exists(root / "cjb.txt"));
        EXPECT_FALSE(fs::exists(Profiles::place() / "moving.txt"));
    }
}

TEST(SharedPlace, AMoveUnderWayInAnotherProgramIsWaitedForOrLeftToIt)
{
    const fs::path root = freshData("move-busy");
    const auto old = writeOldData(root);
    fs::create_directories(Profiles::place());
    std::vector<std::string> told;
    Profiles::setProblemListener([&](const std::string& problem) { told.push_back(problem); });
    {
        const HeldLock other(Profiles::moveLockFile(), O_RDWR | O_CREAT);
        ASSERT_TRUE(other.locked());
        const ProfileMove move = Profiles::prepare(SIZE_MAX, std::chrono::milliseconds(0));
        EXPECT_FALSE(move.moved);
        EXPECT_TRUE(fs::exists(root / "cjb.txt")) << "nothing moved while the other program moves";
        EXPECT_TRUE(Profiles::list().empty());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0],
                  "另一个Kalvora正在把旧的成绩和作业搬进孩子的资料夹，还没有搬完；下次启动时会接着检查。");
    }
    // The other program ended (its lock went with it): the next start moves everything.
    EXPECT_TRUE(Profiles::prepare().moved);
    const auto profiles = Profiles::list();
    ASSERT_EQ(profiles.size(), 1u);
    auto moved = filesUnder(Profiles::place() / profiles[0].id);
    moved.erase("profile.txt");
    EXPECT_EQ(moved, old);
    Profiles::setProblemListener(nullptr);
}

} // namespace
} // namespace kalvora
