#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora {

// The user's trash folder as desktops share it: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
// Empty when neither variable is set.
std::filesystem::path homeTrash();

// The Path line of a trash record: the absolute path with every byte outside letters, digits,
// "-._~" and "/" written as %XX.
std::string trashInfoPath(const std::filesystem::path& file);

// Moves a file into the user's trash so that a file manager can put it back: the file goes to
// Trash/files under a free name and Trash/info/<name>.trashinfo records where it came from and
// when. A file on another disk than the trash is copied whole and then removed. False, with the
// file left where it was, when the trash cannot take it (no trash folder, no room for the copy).
bool moveToTrash(const std::filesystem::path& file, std::time_t now = std::time(nullptr));

// The same for a whole folder (not a link to one), which goes to the trash with everything in it.
// `trashedName` is the name it has in the trash (a plain file name; empty: the folder's own name),
// while its record keeps the folder's own path so that restoring puts it back where it was.
bool moveFolderToTrash(const std::filesystem::path& folder, std::string_view trashedName = {},
                       std::time_t now = std::time(nullptr));

} // namespace kalvora
