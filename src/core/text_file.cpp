#include "text_file.h"

#include "gbk.h"
#include "profiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kalvora {

namespace fs = std::filesystem;

namespace {

// Temporary files are ".<target name>.kalvora-tmp-<pid>-<unique>@<computer>": hidden, beside
// their target (a rename never crosses file systems), and carrying the process and the computer
// that own them (a shared folder is written by many computers, whose process ids mean nothing here).
constexpr std::string_view kTemporaryMark = ".kalvora-tmp-";

// This computer's name as it goes into a file name: letters, digits, "-" and "." only.
const std::string& computerName()
{
    static const std::string name = [] {
        char host[256] = {};
        std::string kept;
        if (::gethostname(host, sizeof host - 1) == 0)
            for (const char* c = host; *c && kept.size() < 40; ++c)
                if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                    *c == '-' || *c == '.')
                    kept += *c;
        return kept.empty() ? std::string("local") : kept;
    }();
    return name;
}

// Switches for tests (see setFolderLocksForTests).
struct TestSwitches {
    bool locks = true;
    std::function<void()> beforeRename;
};
TestSwitches& testSwitches()
{
    static TestSwitches switches;
    return switches;
}

std::atomic<std::uint64_t> diskSyncs{0};

// Flushes a file or a folder to the disk, counted for diskSyncCount().
bool syncToDisk(int fd)
{
    ++diskSyncs;
    return ::fsync(fd) == 0;
}

// Opens a folder. Below a guarded root every folder is opened on its own without following a link
// (and made when missing, with `make`); elsewhere the path is opened as it is.
int openFolder(const fs::path& folder, const fs::path& root, bool make)
{
    if (root.empty()) {
        std::error_code ignored;
        if (make)
            fs::create_directories(folder, ignored);
        return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const fs::path& part : folder.lexically_relative(root)) {
        if (fd < 0 || part.empty() || part == ".")
            continue;
        int next =
            part == ".." ? -1 : ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make &&
            (::mkdirat(fd, part.c_str(), 0777) == 0 || errno == EEXIST))
            next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// Writes every byte to a descriptor, going on after short writes and interruptions.
bool writeAllBytes(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a temporary file of this process's own beside the target; -1 when the folder refuses.
int createTemporary(int folder, const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned long> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto ticks =
            static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
        temporary = "." + target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                    std::to_string(ticks % 1000000007UL) + "-" + std::to_string(counter++) + "@" +
                    computerName();
        const int fd =
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The process id in a temporary file's name, or 0 when the name is not one.
long temporaryOwner(std::string_view fileName)
{
    const std::size_t mark = fileName.find(kTemporaryMark);
    if (fileName.empty() || fileName.front() != '.' || mark == std::string_view::npos)
        return 0;
    long pid = 0;
    for (std::size_t i = mark + kTemporaryMark.size(); i < fileName.size() && fileName[i] != '-'; ++i) {
        if (fileName[i] < '0' || fileName[i] > '9' || pid > 100000000)
            return 0;
        pid = pid * 10 + (fileName[i] - '0');
    }
    return pid;
}

// The length of the longest start of GBK bytes, at most limit long, that ends between characters
// and, when the start holds a line end, right after a line end.
std::size_t wholeLinesWithin(std::string_view bytes, std::size_t limit)
{
    std::size_t at = 0;
    std::size_t lastLine = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const std::size_t width = byte >= 0x81 && byte <= 0xFE ? 2 : 1;
        if (at + width > limit)
            break;
        at += width;
        if (byte == '\n')
            lastLine = at;
    }
    return lastLine > 0 ? lastLine : at;
}

} // namespace

bool isWriteTemporaryName(std::string_view fileName)
{
    return temporaryOwner(fileName) > 0;
}

namespace {

// Whether a temporary file was made on this computer (names without a computer are older ones,
// made before shared folders were written, on this computer).
bool madeHere(std::string_view fileName)
{
    const std::size_t at = fileName.rfind('@');
    if (at == std::string_view::npos || at < fileName.find(kTemporaryMark))
        return true;
    return fileName.substr(at + 1) == computerName();
}

} // namespace

namespace {

// How long a save waits for another program's lock of its folder. Saves take milliseconds; a lock
// held longer belongs to a program that hangs, or to a computer that crashed while it held the lock
// of a shared folder (a file server keeps such a lock for a minute or more), and must not stop a child.
constexpr auto kFolderLockWait = std::chrono::seconds(2);

// Holds the advisory lock of a folder while it lives: every save of the program into that folder
// takes it, so two programs never build their new copies of one file from the same old one.
// Where the folder cannot be locked (a file system without locks) the save goes on without it, and
// so it does, after a short wait, when another program keeps the lock (then held() is false).
// Takes the lock of the folder open at fd, waiting at most `wait`; false when it was not taken in
// time. A blocking wait lets the kernel hand the lock over in turn (a program that saves again and
// again cannot keep another out, as it could one that only tries now and then); it waits in a
// thread of its own, which gives the lock back at once when it comes after the wait was given up.
bool lockWithin(int fd, std::chrono::milliseconds wait)
{
    struct Waiting {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool locked = false;
        bool givenUp = false;
    };
    const auto waiting = std::make_shared<Waiting>();
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return false;
    std::thread([waiting, own] {
        int result = 0;
        while ((result = ::flock(own, LOCK_EX)) != 0 && errno == EINTR) {
        }
        const std::lock_guard guard(waiting->mutex);
        waiting->locked = result == 0 && !waiting->givenUp;
        if (result == 0 && waiting->givenUp)
            ::flock(own, LOCK_UN);
        // The lock stays with the folder's other descriptor, which shares this one's open file.
        ::close(own);
        waiting->finished = true;
        waiting->done.notify_all();
    }).detach();
    std::unique_lock guard(waiting->mutex);
    waiting->done.wait_for(guard, wait, [&] { return waiting->finished; });
    waiting->givenUp = !waiting->finished;
    return waiting->locked;
}

// Holds the advisory lock of a folder while it lives: every save of the program into that folder
// takes it, so two programs never build their new copies of one file from the same old one.
// Where the folder cannot be locked (a file system without locks) the save goes on without it, and
// so it does, after a short wait, when another program keeps the lock (then held() is false).
class FolderLock {
  public:
    explicit FolderLock(int folder)
    {
        if (!testSwitches().locks) {
            held_ = false;
            return;
        }
        if (folder < 0 || ::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            fd_ = folder;
            return;
        }
        if (errno != EWOULDBLOCK)
            return; // no locks here: nobody else can hold one either
        held_ = lockWithin(folder, kFolderLockWait);
        if (held_)
            fd_ = folder;
    }
    // False when the save goes on without the lock that another program kept.
    bool held() const { return held_; }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_UN);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_ = -1;
    bool held_ = true;
};

// Removes the temporary files, whose names begin with prefix, of writers that are gone, from the
// folder open at `folder`.
void removeDeadTemporaries(int folder, std::string_view prefix, std::string_view except = {})
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        const long owner = temporaryOwner(name);
        if (owner <= 0 || !name.starts_with(prefix) || name == except)
            continue;
        // A process of this computer that is gone left it; our own id was used by an earlier
        // process (ids come back). Another computer's files are its own to clean.
        const bool ownerGone =
            madeHere(name) &&
            (owner == ::getpid() || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH));
        struct stat file {};
        if (ownerGone && ::fstatat(folder, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(file.st_mode))
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(entries);
}

// A regular file with no write permission for this user: the user made it read-only on purpose,
// and a save refuses it as an editor would, instead of renaming a new file over it.
bool madeReadOnly(const struct stat& file)
{
    if (file.st_uid == ::geteuid())
        return (file.st_mode & S_IWUSR) == 0;
    return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Copies the first `count` bytes of the file open at `from` to the end of `to`.
bool copyStart(int from, int to, std::uint64_t count)
{
    off_t at = 0;
    while (count > 0) {
        const ssize_t copied = ::copy_file_range(from, &at, to, nullptr, count, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            break; // copied by hand below
        if (copied <= 0)
            return false;
        count -= static_cast<std::uint64_t>(copied);
    }
    char buffer[65536];
    while (count > 0) {
        const ssize_t got = ::pread(from, buffer, std::min<std::uint64_t>(count, sizeof buffer), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !writeAllBytes(to, std::string_view(buffer, static_cast<std::size_t>(got))))
            return false;
        at += got;
        count -= static_cast<std::uint64_t>(got);
    }
    return true;
}

FileStamp stampOf(const struct stat& file)
{
    return {static_cast<std::uint64_t>(file.st_dev), static_cast<std::uint64_t>(file.st_ino),
            static_cast<std::uint64_t>(file.st_size),
            static_cast<std::int64_t>(file.st_mtim.tv_sec) * 1000000000 + file.st_mtim.tv_nsec};
}

// A save refuses a target that is there but is not a regular file (a folder, a device, a pipe, a
// link), or that its owner made read-only; only lstat looks at it, so nothing blocks on opening it.
bool refusedTarget(int folder, const std::string& name, struct stat& old, bool& exists)
{
    exists = ::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    return exists && (!S_ISREG(old.st_mode) || madeReadOnly(old));
}

} // namespace

NewFile::NewFile(const fs::path& path, bool makeFolder)
{
    const std::optional<fs::path> root = Profiles::guardWrite(path);
    if (!root)
        return;
    fs::path target = plainPath(path);
    struct stat link {};
    if (root->empty() && ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // Outside the children's files a link is the user's own: the file it points at is
        // replaced and the link stays.
        std::error_code ec;
        target = fs::weakly_canonical(target, ec);
        if (ec)
            return;
    }
    name_ = target.filename().string();
    folder_ = openFolder(target.parent_path(), *root, makeFolder);
    struct stat old {};
    bool exists = false;
    if (folder_ < 0 || name_.empty() || refusedTarget(folder_, name_, old, exists))
        return;
    fd_ = createTemporary(folder_, name_, temporary_);
    // A file-size limit must give an error here, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ok_ = fd_ >= 0;
}

NewFile::~NewFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlinkat(folder_, temporary_.c_str(), 0);
    }
    if (folder_ >= 0)
        ::close(folder_);
}

bool NewFile::add(std::string_view bytes)
{
    ok_ = ok_ && writeAllBytes(fd_, bytes);
    return ok_;
}

bool NewFile::restart()
{
    ok_ = ok_ && ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
    return ok_;
}

bool NewFile::commit()
{
    if (!ok_)
        return false;
    const FolderLock lock(folder_);
    if (lock.held())
        removeOthersLeftovers();
    return finish(nullptr);
}

void NewFile::removeOthersLeftovers() const
{
    // Under the folder's lock no writer of this program is busy with a temporary file of the
    // target but this one, so what killed writers of it left can go.
    removeDeadTemporaries(folder_, "." + name_ + std::string(kTemporaryMark), temporary_);
}

bool NewFile::targetStill(int oldFd, const FileStamp& old) const
{
    struct stat now {};
    const bool exists = ::fstatat(folder_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (oldFd < 0)
        return !exists && errno == ENOENT;
    // The old file is held open, so its number cannot go to another file meanwhile; a file renamed
    // over it leaves it with no name.
    struct stat held {};
    return exists && ::fstat(oldFd, &held) == 0 && held.st_nlink > 0 && held.st_ino == now.st_ino &&
           held.st_dev == now.st_dev && stampOf(now) == old;
}

bool NewFile::finish(FileStamp* written)
{
    struct stat old {};
    bool exists = false;
    bool done = ok_ && !refusedTarget(folder_, name_, old, exists) &&
                (!exists || ::fchmod(fd_, old.st_mode & 07777) == 0) && (!sync_ || syncToDisk(fd_));
    struct stat made {};
    done = done && ::fstat(fd_, &made) == 0;
    done = ::close(fd_) == 0 && done;
    fd_ = -1;
    // Both names are in the one folder opened at the start: the rename never leaves it.
    done = done && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0;
    ok_ = false;
    if (!done) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        return false;
    }
    // Makes the rename survive a power cut.
    if (sync_)
        syncToDisk(folder_);
    if (written)
        *written = stampOf(made);
    return true;
}

namespace {

// Reads at most limit bytes (and one more, to tell whether there is more) of the regular file
// open at fd; complete says whether that was all of it.
std::string readStartOf(int fd, const struct stat& file, std::size_t limit, bool& complete);

} // namespace

// How often a save builds its new file again when another program replaced the file meanwhile.
constexpr int kRebuilds = 50;

// One save: the new file is built beside the target from (part of) the old one and the new bytes,
// flushed, and renamed over the target; the old file is read and replaced under the folder's lock.
SaveResult NewFile::save(const fs::path& path, std::string_view bytes, const SaveWay& how, bool makeFolder)
{
    NewFile file(path, makeFolder);
    if (!file.ok_)
        return SaveResult::Failed;
    file.sync_ = how.sync;
    const FolderLock lock(file.folder_);
    if (lock.held())
        file.removeOthersLeftovers();
    for (int attempt = 0; attempt < kRebuilds; ++attempt) {
        struct stat old {};
        bool exists = false;
        if (refusedTarget(file.folder_, file.name_, old, exists))
            return SaveResult::Failed;
        if (how.expected && (exists ? stampOf(old) : FileStamp{}) != *how.expected)
            return SaveResult::Changed;
        // The old file stays open until the rename, to see whether another program replaced it.
        const int oldFd = exists ? ::openat(file.folder_, file.name_.c_str(),
                                            O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)
                                 : -1;
        const auto closeOld = std::unique_ptr<const int, void (*)(const int*)>(&oldFd, [](const int* fd) {
            if (*fd >= 0)
                ::close(*fd);
        });
        const bool wholeReplace = how.keep == 0 && !how.change && !how.expected;
        struct stat opened {};
        if (exists && !wholeReplace &&
            (oldFd < 0 || ::fstat(oldFd, &opened) != 0 || opened.st_ino != old.st_ino ||
             opened.st_dev != old.st_dev))
            return SaveResult::Failed;
        bool built = true;
        if (how.change) {
            bool complete = true;
            const std::string oldBytes = exists ? readStartOf(oldFd, opened, how.changeLimit, complete) : "";
            const std::optional<std::string> changed = how.change(oldBytes, complete);
            if (!changed)
                return SaveResult::Failed;
            built = file.add(*changed);
        } else {
            if (exists && how.keep > 0)
                built = copyStart(oldFd, file.fd_, std::min<std::uint64_t>(how.keep, opened.st_size));
            built = built && file.add(bytes);
        }
        if (!built)
            return SaveResult::Failed;
        if (testSwitches().beforeRename)
            testSwitches().beforeRename();
        // Where the lock is not honoured another program may have replaced the file since it was
        // read: what this save built from it would lose that program's change. A whole replace
        // replaces whatever is there.
        if (wholeReplace || file.targetStill(oldFd, stampOf(old)))
            return file.finish(how.written) ? SaveResult::Saved : SaveResult::Failed;
        if (how.expected)
            return SaveResult::Changed;
        if (!file.restart())
            return SaveResult::Failed;
    }
    return SaveResult::Failed;
}

bool appendText(const fs::path& path, std::string_view utf8)
{
    return NewFile::save(path, toGbk(utf8), {}) == SaveResult::Saved;
}

bool writeBytes(const fs::path& path, std::string_view bytes)
{
    return NewFile::save(path, bytes, {.keep = 0}, false) == SaveResult::Saved;
}

bool writeCacheBytes(const fs::path& path, std::string_view bytes)
{
    return NewFile::save(path, bytes, {.keep = 0, .sync = false}, false) == SaveResult::Saved;
}

std::uint64_t diskSyncCount()
{
    return diskSyncs.load();
}

SaveResult saveBytes(const fs::path& path, std::string_view bytes, const SaveWay& way)
{
    return NewFile::save(path, bytes, way);
}

bool makeFolder(const fs::path& folder)
{
    const std::optional<fs::path> root = Profiles::guardWrite(folder / ".");
    if (!root)
        return false;
    const int fd = openFolder(plainPath(folder), *root, true);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

void setFolderLocksForTests(bool taken)
{
    testSwitches().locks = taken;
}

void setBeforeRenameForTests(std::function<void()> call)
{
    testSwitches().beforeRename = std::move(call);
}

namespace {

// Opens the folder of a file for reading: below a guarded root without following any link (and
// then `guarded` is set).
int openFolderOf(const fs::path& path, std::string& name, bool* guarded = nullptr)
{
    const fs::path plain = plainPath(path);
    const fs::path root = Profiles::guardedRoot(plain);
    name = plain.filename().string();
    if (guarded)
        *guarded = !root.empty();
    return openFolder(plain.parent_path(), root, false);
}

} // namespace

FileStamp fileStamp(const fs::path& path)
{
    std::string name;
    bool guarded = false;
    const int folder = openFolderOf(path, name, &guarded);
    struct stat file {};
    const bool found =
        folder >= 0 && ::fstatat(folder, name.c_str(), &file, guarded ? AT_SYMLINK_NOFOLLOW : 0) == 0;
    if (folder >= 0)
        ::close(folder);
    return found ? stampOf(file) : FileStamp{};
}

bool replaceText(const fs::path& path, std::string_view utf8)
{
    return NewFile::save(path, toGbk(utf8), {.keep = 0}) == SaveResult::Saved;
}

void removeLeftoverTemporaries(const fs::path& folder)
{
    std::string name;
    const int fd = openFolderOf(folder / "x", name);
    if (fd < 0)
        return;
    removeDeadTemporaries(fd, ".");
    ::close(fd);
}

std::string moveAside(const fs::path& path, std::string_view suffix)
{
    std::string name;
    const int folder = openFolderOf(path, name);
    std::string aside;
    for (int n = 1; folder >= 0 && n < 1000; ++n) {
        const std::string candidate = name + std::string(suffix) + (n == 1 ? "" : "-" + std::to_string(n));
        if (::renameat2(folder, name.c_str(), folder, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            syncToDisk(folder);
            aside = candidate;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    if (folder >= 0)
        ::close(folder);
    return aside;
}

namespace {

// Opens a regular file for reading; -1 for anything else. The open never waits (a pipe at the
// path opens at once and is then refused) and the file is checked after it is open; below a guarded
// root a link is not followed.
int openRegular(const fs::path& path, struct stat& file)
{
    std::string name;
    const int folder = openFolderOf(path, name);
    if (folder < 0)
        return -1;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    ::close(folder);
    if (fd >= 0 && (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to count bytes from offset at; fewer when the file is shorter.
std::string readAt(int fd, std::uint64_t at, std::uint64_t count)
{
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::string readStartOf(int fd, const struct stat& file, std::size_t limit, bool& complete)
{
    complete = true;
    const auto size = static_cast<std::uint64_t>(file.st_size);
    std::string bytes = readAt(fd, 0, std::min<std::uint64_t>(size, limit == SIZE_MAX ? size : limit + 1));
    if (bytes.size() > limit) {
        complete = false;
        bytes.resize(wholeLinesWithin(bytes, limit));
    }
    return bytes;
}

// Reads at most limit bytes of a regular file, cut after whole lines; nothing when it is not one
// (a folder, a device or a pipe at the path reads as empty, like a missing file).
std::string readBytes(const fs::path& path, std::size_t limit, bool& complete)
{
    complete = true;
    struct stat file {};
    const int fd = openRegular(path, file);
    if (fd < 0)
        return {};
    std::string bytes = readStartOf(fd, file, limit, complete);
    ::close(fd);
    return bytes;
}

} // namespace

FileEnd readEnd(const fs::path& path, std::size_t limitBytes)
{
    FileEnd end;
    struct stat file {};
    const int fd = openRegular(path, file);
    if (fd < 0)
        return end;
    end.stamp = stampOf(file);
    const auto size = static_cast<std::uint64_t>(file.st_size);
    // One byte more than the limit is read, to see whether the part begins at a line's start.
    const std::uint64_t before = size > limitBytes ? size - limitBytes - 1 : 0;
    end.bytes = readAt(fd, before, size - before);
    ::close(fd);
    if (before == 0 && size <= limitBytes)
        return end;
    // The part begins at the first line that starts inside it; when the last line alone is longer,
    // at a character inside that line: any byte after one below 0x81 (which ends a character).
    std::size_t skip = end.bytes.find('\n');
    if (skip != std::string::npos && skip + 1 < end.bytes.size()) {
        ++skip;
    } else {
        skip = 1;
        while (skip < end.bytes.size() && static_cast<unsigned char>(end.bytes[skip - 1]) >= 0x81)
            ++skip;
        if (skip >= end.bytes.size())
            skip = 1;
    }
    end.bytes.erase(0, skip);
    end.from = before + skip;
    return end;
}

TextPart readTextEnd(const fs::path& path, std::size_t limitBytes)
{
    const FileEnd end = readEnd(path, limitBytes);
    return {fromGbk(end.bytes), end.from == 0};
}

std::string readText(const fs::path& path)
{
    bool complete = true;
    return fromGbk(readBytes(path, std::numeric_limits<std::size_t>::max(), complete));
}

TextPart readTextStart(const fs::path& path, std::size_t limitBytes)
{
    TextPart part;
    part.text = fromGbk(readBytes(path, limitBytes, part.complete));
    return part;
}

} // namespace kalvora
