#include "text_file.h"

#include "gbk.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace kalvora {

namespace fs = std::filesystem;

namespace {

void ensureParent(const fs::path& path)
{
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
}

// Writes all bytes and flushes them to the disk; false on any error.
bool writeAll(std::FILE* file, std::string_view bytes)
{
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
}

} // namespace

bool appendText(const fs::path& path, std::string_view utf8)
{
    ensureParent(path);
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return false;
    return writeAll(file, toGbk(utf8));
}

bool writeBytes(const fs::path& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    return writeAll(file, bytes);
}

bool replaceText(const fs::path& path, std::string_view utf8)
{
    ensureParent(path);
    fs::path temporary = path;
    temporary += ".new";
    if (!writeBytes(temporary, toGbk(utf8))) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::string readText(const fs::path& path)
{
    // Only a regular file is read: a folder standing at the path reads as empty, like a missing file.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    std::string bytes;
    char buffer[8192];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return fromGbk(bytes);
}

} // namespace kalvora
