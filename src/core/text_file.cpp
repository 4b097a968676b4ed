#include "text_file.h"

#include "gbk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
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

void ensureParent(const fs::path& path)
{
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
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

// Makes a rename or a new name in the folder survive a power cut.
bool syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Creates a temporary file of this process's own beside the target; -1 when the folder refuses.
int createTemporary(const fs::path& target, fs::path& temporary)
{
    static std::atomic<unsigned long> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto ticks =
            static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::string name(1, '.');
        name += target.filename().string();
        name += kTemporaryMark;
        name += std::to_string(::getpid()) + "-" + std::to_string(ticks % 1000000007UL) + "-" +
                std::to_string(counter++) + "@" + computerName();
        temporary = target.parent_path() / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
class FolderLock {
  public:
    explicit FolderLock(const fs::path& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        const auto until = std::chrono::steady_clock::now() + kFolderLockWait;
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return; // no locks here: nobody else can hold one either
            if (std::chrono::steady_clock::now() >= until) {
                held_ = false;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // False when another program kept the lock: the save goes on without it.
    bool held() const { return held_; }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
    bool held_ = true;
};

// Removes the temporary files, whose names begin with prefix, of writers that are gone.
void removeDeadTemporaries(const fs::path& folder, std::string_view prefix, std::string_view except = {})
{
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long owner = temporaryOwner(name);
        if (owner <= 0 || !name.starts_with(prefix) || name == except)
            continue;
        // A process of this computer that is gone left it; our own id was used by an earlier
        // process (ids come back). Another computer's files are its own to clean.
        const bool ownerGone =
            madeHere(name) &&
            (owner == ::getpid() || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH));
        std::error_code ignored;
        if (ownerGone && it->is_regular_file(ignored))
            fs::remove(it->path(), ignored);
    }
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

// A save refuses a target that is there but is not a regular file (a folder, a device, a pipe), or
// that its owner made read-only; only lstat looks at it, so nothing blocks on opening it.
bool refusedTarget(const fs::path& target, struct stat& old, bool& exists)
{
    exists = ::lstat(target.c_str(), &old) == 0;
    return exists && (!S_ISREG(old.st_mode) || madeReadOnly(old));
}

} // namespace

NewFile::NewFile(const fs::path& path) : target_(path)
{
    // A link is followed, so that the file it points at is replaced and the link stays.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        target_ = fs::weakly_canonical(path, ec);
        if (ec)
            return;
    }
    struct stat old {};
    bool exists = false;
    if (refusedTarget(target_, old, exists))
        return;
    fd_ = createTemporary(target_, temporary_);
    // A file-size limit must give an error here, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ok_ = fd_ >= 0;
}

NewFile::~NewFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

bool NewFile::add(std::string_view bytes)
{
    ok_ = ok_ && writeAllBytes(fd_, bytes);
    return ok_;
}

bool NewFile::commit()
{
    if (!ok_)
        return false;
    const FolderLock lock(target_.parent_path());
    if (lock.held())
        removeOthersLeftovers();
    return finish(nullptr);
}

void NewFile::removeOthersLeftovers() const
{
    // Under the folder's lock no writer of this program is busy with a temporary file of the
    // target but this one, so what killed writers of it left can go.
    removeDeadTemporaries(target_.parent_path(),
                          "." + target_.filename().string() + std::string(kTemporaryMark),
                          temporary_.filename().string());
}

bool NewFile::finish(FileStamp* written)
{
    struct stat old {};
    bool exists = false;
    bool done = ok_ && !refusedTarget(target_, old, exists) &&
                (!exists || ::fchmod(fd_, old.st_mode & 07777) == 0) && ::fsync(fd_) == 0;
    struct stat made {};
    done = done && ::fstat(fd_, &made) == 0;
    done = ::close(fd_) == 0 && done;
    fd_ = -1;
    done = done && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    ok_ = false;
    if (!done) {
        ::unlink(temporary_.c_str());
        return false;
    }
    syncFolder(target_.parent_path());
    if (written)
        *written = stampOf(made);
    return true;
}

// One save: the new file is built beside the target from (part of) the old one and the new bytes,
// flushed, and renamed over the target; the old file is read and replaced under the folder's lock.
SaveResult NewFile::save(const fs::path& path, std::string_view bytes, const SaveWay& how)
{
    NewFile file(path);
    if (!file.ok_)
        return SaveResult::Failed;
    const FolderLock lock(file.target_.parent_path());
    if (lock.held())
        file.removeOthersLeftovers();
    struct stat old {};
    bool exists = false;
    if (refusedTarget(file.target_, old, exists))
        return SaveResult::Failed;
    if (how.expected && (exists ? stampOf(old) : FileStamp{}) != *how.expected)
        return SaveResult::Changed;
    if (exists && how.keep > 0) {
        const int oldFd = ::open(file.target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        struct stat opened {};
        const bool same = oldFd >= 0 && ::fstat(oldFd, &opened) == 0 && opened.st_ino == old.st_ino &&
                          opened.st_dev == old.st_dev;
        const bool copied =
            same && copyStart(oldFd, file.fd_, std::min<std::uint64_t>(how.keep, opened.st_size));
        if (oldFd >= 0)
            ::close(oldFd);
        if (!copied)
            return SaveResult::Failed;
    }
    return file.add(bytes) && file.finish(how.written) ? SaveResult::Saved : SaveResult::Failed;
}

bool appendText(const fs::path& path, std::string_view utf8)
{
    ensureParent(path);
    return NewFile::save(path, toGbk(utf8), {}) == SaveResult::Saved;
}

bool writeBytes(const fs::path& path, std::string_view bytes)
{
    return NewFile::save(path, bytes, {.keep = 0}) == SaveResult::Saved;
}

SaveResult saveBytes(const fs::path& path, std::string_view bytes, const SaveWay& way)
{
    ensureParent(path);
    return NewFile::save(path, bytes, way);
}

FileStamp fileStamp(const fs::path& path)
{
    struct stat file {};
    return ::stat(path.c_str(), &file) == 0 ? stampOf(file) : FileStamp{};
}

bool replaceText(const fs::path& path, std::string_view utf8)
{
    ensureParent(path);
    return writeBytes(path, toGbk(utf8));
}

void removeLeftoverTemporaries(const fs::path& folder)
{
    removeDeadTemporaries(folder, ".");
}

namespace {

// Opens a regular file for reading; -1 for anything else. The open never waits (a pipe at the
// path opens at once and is then refused) and the file is checked after it is open.
int openRegular(const fs::path& path, struct stat& file)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

// Reads at most limit bytes of a regular file, cut after whole lines; nothing when it is not one
// (a folder, a device or a pipe at the path reads as empty, like a missing file).
std::string readBytes(const fs::path& path, std::size_t limit, bool& complete)
{
    complete = true;
    struct stat file {};
    const int fd = openRegular(path, file);
    if (fd < 0)
        return {};
    const auto size = static_cast<std::uint64_t>(file.st_size);
    std::string bytes = readAt(fd, 0, std::min<std::uint64_t>(size, limit == SIZE_MAX ? size : limit + 1));
    ::close(fd);
    if (bytes.size() > limit) {
        complete = false;
        bytes.resize(wholeLinesWithin(bytes, limit));
    }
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
