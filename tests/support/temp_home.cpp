/*
 * Gives the whole test process one temporary home folder, created on the first call and deleted
 * when the process exits, and hands out cleared sub-folders of it.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kalvora::test {

namespace fs = std::filesystem;

namespace {
// An empty path means the folder has not been made yet.
fs::path& homePath()
{
    static fs::path path;
    return path;
}

void removeHome()
{
    std::error_code ignored;
    if (!homePath().empty())
        fs::remove_all(homePath(), ignored);
}
} // namespace

fs::path useTemporaryHome()
{
    if (homePath().empty()) {
        std::string pattern = (fs::temp_directory_path() / "kalvora-test-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so pattern then holds the created folder's name.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        homePath() = pattern;
        setenv("KALVORA_HOME", pattern.c_str(), 1);
        // Pictures the program keeps in the user's cache folder stay inside the test's folder too.
        setenv("XDG_CACHE_HOME", (pattern + "/cache").c_str(), 1);
        // Registered only once, when the folder is first created.
        std::atexit(removeHome);
    }
    return homePath();
}

fs::path freshFolder(const char* name)
{
    const fs::path path = useTemporaryHome() / name;
    std::error_code ignored;
    // Clears whatever an earlier test left under the same name.
    fs::remove_all(path, ignored);
    fs::create_directories(path);
    return path;
}

} // namespace kalvora::test
