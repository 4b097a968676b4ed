#pragma once

#include "core/profiles.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::profiles {

// What the picker of children shows and does: the profiles a page at a time, and adding,
// renaming, re-picturing and removing them. Every change is read back from the disk.
class ProfilePicker {
  public:
    static constexpr std::size_t kPerPage = 8;

    // pictureCount: how many pictures the catalogue offers.
    explicit ProfilePicker(int pictureCount);

    const std::vector<Profile>& profiles() const { return profiles_; }
    void reload();
    // Shows these profiles without reading the disk (the gallery).
    void showOnly(std::vector<Profile> profiles);

    std::size_t pageCount() const;
    std::size_t page() const { return page_; }
    void turnPage(int by);
    // The indexes of the profiles on the current page.
    std::vector<std::size_t> shown() const;

    // The catalogue picture of a profile (a number kept in range).
    int pictureOf(const Profile& profile) const;

    // Each returns "" when done, else the message that says why not.
    std::string add(std::string_view name);
    std::string rename(std::size_t index, std::string_view name);
    std::string nextPicture(std::size_t index);
    std::string remove(std::size_t index);
    // The question asked before a profile goes to the trash.
    std::string removeQuestion(std::size_t index) const;

    // Starts with that child: "" when started, else what the child must do first (a profile whose
    // file was damaged is given its name again before it is used).
    std::string choose(std::size_t index);

    // The name shown for a profile: an incomplete one shows its folder instead.
    static std::string shownName(const Profile& profile);
    // The name a removed profile's folder has in the trash, so that a parent can find it there:
    // "小明 (p3)", the child's name made safe as a file name (no "/", "\" or control characters,
    // no leading dot, not over-long); the bare folder name when no name is left.
    static std::string trashName(const Profile& profile);

  private:
    int pictureCount_;
    std::vector<Profile> profiles_;
    std::size_t page_ = 0;
};

} // namespace kalvora::profiles
