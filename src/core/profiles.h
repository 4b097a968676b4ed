#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

// One child who practises: a name the family typed and a picture from the program's own
// catalogue. Its files live in its own folder, named by number ("p1", "p2", ...), never by the
// typed name.
struct Profile {
    std::string id;      // the folder's name
    std::string name;    // what the picker and the menu show
    std::string picture; // the number of a picture of the catalogue of objects
    bool operator==(const Profile&) const = default;
};

// How the first start of this version moved the old data folder's child files into a profile.
struct ProfileMove {
    bool moved = false;    // a move happened (or finished) in this call
    std::size_t files = 0; // files moved in this call
    bool complete = true;  // false when stopped on purpose before the end (tests)
};

// The children's profiles and every path of the current child's data. The profiles live in
// "profiles" in the data folder; sounds and pictures stay shared in the data folder itself.
class Profiles {
  public:
    // The folder that holds every profile folder.
    static std::filesystem::path place();

    // The profiles in the order they were made (a folder without a readable profile file is left out).
    static std::vector<Profile> list();
    static std::optional<Profile> find(std::string_view idOrName);

    // Why a name cannot be used ("" when it can): empty, only blanks, longer than kMaxNameLength
    // characters, "/" or "..", a control character, a character the Chinese code page cannot hold
    // (emoji among them), or the name of another profile (ownId is the profile being renamed).
    static constexpr std::size_t kMaxNameLength = 12;
    static std::string nameProblem(std::string_view name, std::string_view ownId = {});

    // A new profile in a new numbered folder; nullopt with `problem` set when refused.
    static std::optional<Profile> add(std::string_view name, std::string_view picture, std::string* problem);
    // A new name or picture for a profile; false with `problem` set when refused.
    static bool change(std::string_view id, std::string_view name, std::string_view picture,
                       std::string* problem);
    // Moves a profile's folder to the trash; false (folder left where it was) when the trash
    // cannot take it.
    static bool remove(std::string_view id);

    // The child whose practice the program writes from now on.
    static void use(const Profile& profile);
    static std::optional<Profile> current();

    // The current child's folder. Until a profile is chosen (tools and tests that work on one
    // data folder) this is the data folder itself. A chosen profile's folder that was removed
    // while the program ran is made again (its profile file written anew), and problem() says so.
    static std::filesystem::path childFolder();
    // The score log of the standard practice.
    static std::filesystem::path scoreLog();
    // A saved-work folder of the current child, created when missing.
    static std::filesystem::path savedWork(std::string_view family);
    // What went wrong with the current profile's folder since it was chosen ("" when nothing).
    static std::string problem();

    // The first start of this version: moves the child files of an old data folder (the score
    // log, the saved-work folders' files, the papers and sheets saved in the data folder itself)
    // into a first profile named "我", byte for byte. A list of the files is written whole first,
    // then each file is renamed on its own, so a start killed half way finishes the move at the
    // next start, and no file is lost or found twice. With no profile and nothing to move, the
    // first profile is made empty. `stopAfter` stops after that many steps (for tests).
    static ProfileMove prepare(std::size_t stopAfter = SIZE_MAX);

    // Forgets the chosen profile (tests).
    static void forget();
};

} // namespace kalvora
