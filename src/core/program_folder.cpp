/*
 * Works out the user's data folder from environment variables, each with a fallback, and creates
 * named sub-folders in it on demand. At start-up it clears leftover temporaries from the root, the
 * sound folder and each saved-work folder.
 */
#include "program_folder.h"

#include "profiles.h"
#include "text_file.h"

#include <cstdlib>
#include <system_error>

namespace kalvora {

namespace fs = std::filesystem;

fs::path ProgramFolder::root()
{
    // An empty variable counts as unset, so the next source is tried instead of yielding an empty
    // path.
    if (const char* home = std::getenv("KALVORA_HOME"); home && *home)
        return fs::path(home);
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "Kalvora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "Kalvora";
    return fs::temp_directory_path() / "Kalvora";
}

fs::path ProgramFolder::folder(std::string_view name)
{
    fs::path path = root() / fs::path(name);
    makeFolder(path);
    return path;
}

void ProgramFolder::prepare()
{
    removeLeftoverTemporaries(root());
    removeLeftoverTemporaries(folder("sound"));
    for (std::string_view name : kSavedWorkFolders)
        removeLeftoverTemporaries(Profiles::savedWork(name));
}

} // namespace kalvora
