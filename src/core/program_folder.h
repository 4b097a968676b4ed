#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace kalvora {

// The folders of saved work, one per exercise family.
inline constexpr std::array<std::string_view, 10> kSavedWorkFolders = {
    "ttlss", "mnki", "glys", "uuhb", "zdtu", "ujvh", "jwxt", "xzt", "ntbbx", "fubj"};

// The user's data folder: KALVORA_HOME when set, else $XDG_DATA_HOME/Kalvora, else
// ~/.local/share/Kalvora.
class ProgramFolder {
  public:
    static std::filesystem::path root();

    // A sub-folder of the data folder, created when missing (errors ignored).
    static std::filesystem::path folder(std::string_view name);

    // The data folder itself with "sound" and the current child's saved-work folders, created when
    // missing; the temporary files that killed programs left in them are removed.
    static void prepare();
};

} // namespace kalvora
