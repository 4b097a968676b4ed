/*
 * Moves files and folders into the desktop trash: the entry goes to Trash/files, and a
 * Trash/info/<name>.trashinfo record holds its percent-encoded absolute path and deletion time.
 * trashEntry creates both folders, reserveName claims a free name by creating its record
 * exclusively, and only then is the entry moved; when the move fails the record is removed again.
 */
#include "trash.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace kalvora {

namespace fs = std::filesystem;

fs::path homeTrash()
{
    // An empty variable counts as unset, so an empty XDG_DATA_HOME falls back to HOME, and an
    // empty HOME gives an empty path.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "Trash";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "Trash";
    return {};
}

std::string trashInfoPath(const fs::path& file)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // absolute() does not resolve links or ".."; bytes are taken unsigned so c >> 4 indexes kHex
    // for bytes from 0x80 up, and a space becomes "%20".
    for (const unsigned char c : fs::absolute(file).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

namespace {

// Creates the record of a name that no other trashed file uses; the name chosen, or empty.
std::string reserveName(const fs::path& trash, const std::string& name, const std::string& record)
{
    // Candidates are the name itself, then name.2, name.3 and on up to name.9999; after that no
    // name is found.
    for (int copy = 1; copy < 10000; ++copy) {
        const std::string candidate = copy == 1 ? name : name + "." + std::to_string(copy);
        std::error_code ec;
        if (fs::exists(trash / "files" / candidate, ec))
            continue;
        const fs::path info = trash / "info" / (candidate + ".trashinfo");
        // O_EXCL turns creating the record into the reservation: two writers picking one name
        // cannot both win; EEXIST tries the next number, any other error gives up.
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // The record is on disk before the entry moves; a short write or a failed sync removes it
        // again and reports no name.
        const bool written =
            ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size()) &&
            ::fsync(fd) == 0;
        ::close(fd);
        if (!written) {
            fs::remove(info, ec);
            return {};
        }
        return candidate;
    }
    return {};
}

} // namespace

namespace {

// Moves a file or a folder into the trash, under `name` (before a clash's number), with its record.
bool trashEntry(const fs::path& file, const std::string& name, std::time_t now)
{
    const fs::path trash = homeTrash();
    std::error_code ec;
    if (trash.empty())
        return false;
    fs::create_directories(trash / "files", ec);
    fs::create_directories(trash / "info", ec);
    if (!fs::is_directory(trash / "files", ec) || !fs::is_directory(trash / "info", ec))
        return false;

    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string record =
        "[Trash Info]\nPath=" + trashInfoPath(file) + "\nDeletionDate=" + std::string(date) + "\n";

    const std::string reserved = reserveName(trash, name, record);
    if (reserved.empty())
        return false;
    // A rename keeps the file whole. Across disks (a shared folder) the file is copied whole
    // first, links as links, and only then removed; a copy that fails is taken back with its record.
    const fs::path trashed = trash / "files" / reserved;
    if (std::rename(file.c_str(), trashed.c_str()) == 0)
        return true;
    // Only a move across file systems is retried as a copy; any other rename error just drops the
    // record.
    const bool otherDisk = errno == EXDEV;
    if (otherDisk) {
        fs::copy(file, trashed, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (!ec) {
            fs::remove_all(file, ec);
            return !ec;
        }
        fs::remove_all(trashed, ec);
    }
    fs::remove(trash / "info" / (reserved + ".trashinfo"), ec);
    return false;
}

} // namespace

bool moveToTrash(const fs::path& file, std::time_t now)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec) && trashEntry(file, file.filename().string(), now);
}

bool moveFolderToTrash(const fs::path& folder, std::string_view trashedName, std::time_t now)
{
    std::error_code ec;
    // The record's Path still comes from the folder itself, whatever name it gets in the trash.
    const std::string name = trashedName.empty() ? folder.filename().string() : std::string(trashedName);
    // is_directory follows a link, so the is_symlink check is what refuses a link to a folder.
    return fs::is_directory(folder, ec) && !fs::is_symlink(folder, ec) && trashEntry(folder, name, now);
}

} // namespace kalvora
