#pragma once

// Data folders for the profile tests.
#include "core/profiles.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kalvora::test {

// Points the data folder at a fresh folder of its own for one test, with the profiles on this
// computer and nothing chosen.
inline std::filesystem::path freshData(const char* name)
{
    const std::filesystem::path folder = freshFolder(name);
    ::setenv("KALVORA_HOME", folder.c_str(), 1);
    ::unsetenv("KALVORA_PROFILES");
    Profiles::forget();
    Profiles::setProblemListener(nullptr);
    return folder;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every regular file under a folder with its bytes, by path relative to the folder.
inline std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).generic_string()] = fileBytes(entry.path());
    return files;
}

} // namespace kalvora::test
