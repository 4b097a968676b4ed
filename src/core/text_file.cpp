#include "text_file.h"

#include "gbk.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kalvora {

namespace fs = std::filesystem;

namespace {

// Temporary files are ".<target name>.kalvora-tmp-<pid>-<unique>": hidden, beside their target
// (a rename never crosses file systems), and carrying the process that owns them.
constexpr std::string_view kTemporaryMark = ".kalvora-tmp-";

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
                std::to_string(counter++);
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

bool appendText(const fs::path& path, std::string_view utf8)
{
    ensureParent(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat before {};
    const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    const bool written = regular && writeAllBytes(fd, toGbk(utf8)) && ::fsync(fd) == 0;
    // A cut-off addition is taken back, so the file holds what it held before.
    if (regular && !written && ::ftruncate(fd, before.st_size) == 0)
        ::fsync(fd);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

bool writeBytes(const fs::path& path, std::string_view bytes)
{
    fs::path target = path;
    // A link is followed, so that the file it points at is replaced and the link stays.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        target = fs::weakly_canonical(path, ec);
        if (ec)
            return false;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;

    fs::path temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return false;
    // A file-size limit must give an error here, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    bool done =
        writeAllBytes(fd, bytes) && (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    done = ::close(fd) == 0 && done;
    done = done && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!done) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

bool replaceText(const fs::path& path, std::string_view utf8)
{
    ensureParent(path);
    return writeBytes(path, toGbk(utf8));
}

void removeLeftoverTemporaries(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long owner = temporaryOwner(it->path().filename().string());
        if (owner <= 0)
            continue;
        // A process that is gone left it; our own id was used by an earlier process (ids come back).
        const bool ownerGone =
            owner == ::getpid() || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH);
        std::error_code ignored;
        if (ownerGone && it->is_regular_file(ignored))
            fs::remove(it->path(), ignored);
    }
}

namespace {

// Reads at most limit bytes of a regular file, cut after whole lines; nothing when it is not one.
std::string readBytes(const fs::path& path, std::size_t limit, bool& complete)
{
    complete = true;
    // Only a regular file is read: a folder or a device at the path reads as empty, like a missing file.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    std::string bytes;
    char buffer[8192];
    std::size_t got = 0;
    while (bytes.size() <= limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    if (bytes.size() > limit) {
        complete = false;
        bytes.resize(wholeLinesWithin(bytes, limit));
    }
    return bytes;
}

} // namespace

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
