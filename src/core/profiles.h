#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "school_term.h"

namespace kalvora {

// One child who practises: a name the family typed and a picture from the program's own
// catalogue. Its files live in its own folder, named by number ("p1", "p2", ...), never by the
// typed name.
struct Profile {
    std::string id;      // the folder's name
    std::string name;    // what the picker and the menu show
    std::string picture; // the number of a picture of the catalogue of objects
    // A folder whose profile file is missing, empty or damaged: its files are still there, and the
    // picker shows it without a name until a name is given again.
    bool incomplete = false;
    // The school year and term as the profile file writes it ("二年级上册"); "" when not set.
    std::string term;
    // The child was asked for the term once (and perhaps closed the question), so it is not asked
    // again at every start.
    bool termAsked = false;
    bool operator==(const Profile&) const = default;
};

// How the first start of this version moved the old data folder's child files into a profile.
struct ProfileMove {
    bool moved = false;    // a move happened (or finished) in this call
    std::size_t files = 0; // files moved in this call
    bool complete = true;  // false when stopped on purpose before the end (tests)
};

// Where the profiles live: in this computer's data folder, in a folder chosen in the picker (a
// school's shared folder, remembered in this computer's data folder), or where KALVORA_PROFILES
// says, which wins over the other two.
enum class PlaceFrom { ThisComputer, Chosen, Environment };

// The children's profiles and every path of the current child's data. The profiles live in
// "profiles" in the data folder unless another place is set; sounds and pictures stay shared in
// the data folder itself. With a shared place, a program writes only into the folder of the child
// in use (and a new child's folder when one is added).
class Profiles {
  public:
    // The folder that holds every profile folder.
    static std::filesystem::path place();
    static PlaceFrom placeFrom();
    // Sets the place to a folder (empty: back to this computer's data folder) and forgets the
    // chosen child, who belongs to the old place. "" when done, else why not (the place unchanged).
    static std::string choosePlace(const std::filesystem::path& folder);
    // Why the place cannot be used now, for example a shared folder that is not connected ("" when it can).
    static std::string placeProblem();

    // The profiles in the order they were made. A folder without a readable profile file is listed
    // as incomplete; a profile folder that is a link is left out (and problem() says so).
    static std::vector<Profile> list();
    // The ids of every profile folder of a place ("p1", "p2", ...), in the order they were made,
    // whether or not its profile file can be read now.
    static std::vector<std::string> folderIds(const std::filesystem::path& place);
    // The profile of one folder; nullopt when its profile file is missing, cut or unreadable, or
    // when the folder or its profile file is a link.
    static std::optional<Profile> read(const std::filesystem::path& folder);
    static std::optional<Profile> find(std::string_view idOrName);

    // Why a name cannot be used ("" when it can): empty, only blanks, longer than kMaxNameLength
    // characters, "/" or "..", a control character, a character the Chinese code page cannot hold
    // (emoji among them), or the name of another profile (ownId is the profile being renamed).
    static constexpr std::size_t kMaxNameLength = 12;
    static std::string nameProblem(std::string_view name, std::string_view ownId = {});

    // A new profile in a new numbered folder; nullopt with `problem` set when refused.
    static std::optional<Profile> add(std::string_view name, std::string_view picture, std::string* problem);
    // A new name or picture for a profile (an incomplete one gets its profile file again); false
    // with `problem` set when refused.
    static bool change(std::string_view id, std::string_view name, std::string_view picture,
                       std::string* problem);
    // Moves a profile's folder to the trash, named there `trashedName` (empty: the folder's name);
    // false (folder left where it was) when the trash cannot take it.
    static bool remove(std::string_view id, std::string_view trashedName = {});

    // The child whose practice the program writes from now on.
    static void use(const Profile& profile);
    static std::optional<Profile> current();

    // The current child's school year and term; nullopt when not set (a profile made before it was
    // asked, or unreadable text). Without a chosen profile the data folder holds it.
    static std::optional<SchoolTerm> schoolTerm();
    // Sets or clears (nullopt) the current child's term; false when the file could not be written.
    static bool setSchoolTerm(std::optional<SchoolTerm> term);
    // Sets or clears the term of the child of a profile folder (a child just added, not yet chosen);
    // false when that profile cannot be read or written.
    static bool setSchoolTermOf(std::string_view id, std::optional<SchoolTerm> term);
    // Whether the current child was asked for the term already: a term that is set counts as asked.
    // Without a chosen child there is nobody to ask (true).
    static bool termAsked();
    // Notes in a child's profile that the term was asked; false when it could not be written.
    static bool markTermAsked(std::string_view id);
    // What a window starts with for the current child's term; nullopt when no term is set or the
    // window starts the same in every term.
    static std::optional<TermStart> startFor(std::string_view window);

    // The current child's folder. Until a profile is chosen (tools and tests that work on one
    // data folder) this is the data folder itself. A chosen profile's folder that was removed
    // while the program ran is made again (its profile file written anew), and problem() says so.
    static std::filesystem::path childFolder();
    // The score log of the standard practice, of the current child or of the child of a folder.
    static std::filesystem::path scoreLog();
    static std::filesystem::path scoreLogIn(const std::filesystem::path& childFolder);
    // A saved-work folder of the current child, created when missing.
    static std::filesystem::path savedWork(std::string_view family);
    // What went wrong with the current profile's folder or the move of old data ("" when nothing).
    static std::string problem();
    // Called with each new problem as it arises, so that the program can tell the user at once.
    static void setProblemListener(std::function<void(const std::string&)> listener);
    // Tells a problem with a child's files found elsewhere (the same problem again is not told twice).
    static void tell(std::string problem);

    // The folder below which no read or write follows a link: the profiles' place or the data
    // folder, whichever holds the path (the deeper one); "" for a path outside both.
    static std::filesystem::path guardedRoot(const std::filesystem::path& path);
    // Looked at before every save: rebuilds the current child's folder when it was removed (see
    // childFolder), and refuses a save into another missing profile folder, below a place that
    // cannot be used, or through a link below the guarded root (problem() names the link). The
    // guarded root when the save may go on ("" outside both), nullopt when refused.
    static std::optional<std::filesystem::path> guardWrite(const std::filesystem::path& path);

    // The first start of this version: moves the child files of an old data folder (the score
    // log, the saved-work folders' files, the papers and sheets saved in the data folder itself)
    // into a first profile named "我", byte for byte. A list of the files is written whole first,
    // then each file is renamed on its own, so a start killed half way finishes the move at the
    // next start, and no file is lost or found twice. With no profile and nothing to move, the
    // first profile is made empty. `stopAfter` stops after that many steps (for tests).
    // Two programs starting at once never move at the same time: the second waits up to
    // `wait` for the first to finish, and when it does not, moves nothing this time (problem()
    // says so). Old data is only moved into profiles on this computer, never into a shared place.
    static ProfileMove prepare(std::size_t stopAfter = SIZE_MAX,
                               std::chrono::milliseconds wait = std::chrono::seconds(10));
    // The file whose lock a move holds (tests).
    static std::filesystem::path moveLockFile();

    // Forgets the chosen profile (tests).
    static void forget();
};

// A path made whole and plain (absolute, no "." or "..", no trailing slash), as the guarded roots
// of the children's files are compared with it.
std::filesystem::path plainPath(const std::filesystem::path& path);

} // namespace kalvora
