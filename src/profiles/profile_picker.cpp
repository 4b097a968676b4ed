/*
 * Keeps the child profiles for the picker screen and shows them kPerPage at a time. It turns the
 * picker's actions (add, rename, next picture, remove to trash, choose) into Profiles calls. Each
 * action returns a problem text, empty on success, and reloads the list after a change. Action
 * indexes refer to profiles_, the same indexes that shown returns.
 */
#include "profile_picker.h"

#include "records/practice_record.h"

#include "core/texts.h"

#include <algorithm>
#include <charconv>

namespace kalvora::profiles {

namespace {

constexpr std::string_view kNoSuchChild = "请先在“孩子”一栏选一个孩子。";

// Room for the folder's name, a clash's number and the record's ".trashinfo" within the 255 bytes
// a file name may have.
constexpr std::size_t kTrashNameBytes = 150;

// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t characterBytes(unsigned char lead)
{
    // Lead bytes 0xF0 to 0xF7 start four-byte characters. 0xF8 and above, like continuation bytes
    // 0x80 to 0xBF, count as one stray byte.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

// At least one picture, so pictureCount_ - 1 is never negative in the clamps and the modulo in
// nextPicture never divides by zero.
ProfilePicker::ProfilePicker(int pictureCount) : pictureCount_(std::max(pictureCount, 1))
{
    reload();
}

void ProfilePicker::reload()
{
    profiles_ = Profiles::list();
    // Stays on the current page while it still exists. On page index 2 of a list that shrinks to
    // two pages, page_ becomes 1; pageCount is never below 1, so this never underflows.
    page_ = std::min(page_, pageCount() - 1);
}

void ProfilePicker::showOnly(std::vector<Profile> profiles)
{
    profiles_ = std::move(profiles);
    page_ = 0;
}

std::size_t ProfilePicker::pageCount() const
{
    // Rounds up: 0 profiles still make one page, and kPerPage + 1 profiles make two.
    return std::max<std::size_t>(1, (profiles_.size() + kPerPage - 1) / kPerPage);
}

void ProfilePicker::turnPage(int by)
{
    const auto last = static_cast<long long>(pageCount()) - 1;
    // Worked in long long, so a step below page 0 clamps to 0 instead of wrapping round the
    // unsigned page_.
    page_ = static_cast<std::size_t>(std::clamp(static_cast<long long>(page_) + by, 0LL, last));
}

std::vector<std::size_t> ProfilePicker::shown() const
{
    std::vector<std::size_t> indexes;
    for (std::size_t i = page_ * kPerPage; i < profiles_.size() && indexes.size() < kPerPage; ++i)
        indexes.push_back(i);
    return indexes;
}

int ProfilePicker::pictureOf(const Profile& profile) const
{
    int number = 0;
    std::from_chars(profile.picture.data(), profile.picture.data() + profile.picture.size(), number);
    return std::clamp(number, 0, pictureCount_ - 1);
}

std::string ProfilePicker::add(std::string_view name)
{
    // The first picture no other child has.
    int picture = 0;
    // Takes the lowest picture number no listed child uses. When all are taken, the search stops
    // at the last picture, which is then shared.
    while (picture < pictureCount_ - 1 &&
           std::any_of(profiles_.begin(), profiles_.end(),
                       [&](const Profile& p) { return pictureOf(p) == picture; }))
        ++picture;
    std::string problem;
    if (!Profiles::add(name, decimal(picture), &problem))
        return problem;
    reload();
    page_ = pageCount() - 1;
    return {};
}

std::string ProfilePicker::rename(std::size_t index, std::string_view name)
{
    if (index >= profiles_.size())
        return std::string(kNoSuchChild);
    std::string problem;
    if (!Profiles::change(profiles_[index].id, name, profiles_[index].picture, &problem))
        return problem;
    reload();
    return {};
}

std::string ProfilePicker::nextPicture(std::size_t index)
{
    if (index >= profiles_.size())
        return std::string(kNoSuchChild);
    const Profile& profile = profiles_[index];
    std::string problem;
    // Steps to the next picture and wraps the last one round to 0; the name is passed on
    // unchanged.
    if (!Profiles::change(profile.id, profile.name, decimal((pictureOf(profile) + 1) % pictureCount_),
                          &problem))
        return problem;
    reload();
    return {};
}

std::string ProfilePicker::removeQuestion(std::size_t index) const
{
    if (index >= profiles_.size())
        return {};
    return "把" + quotedWord(shownName(profiles_[index])) +
           "的资料（成绩、保存的练习和试卷）移到回收站吗？需要时可以从回收站里找回来。";
}

std::string ProfilePicker::remove(std::size_t index)
{
    if (index >= profiles_.size())
        return std::string(kNoSuchChild);
    if (!Profiles::remove(profiles_[index].id, trashName(profiles_[index])))
        return "无法把" + quotedWord(shownName(profiles_[index])) + "的资料夹移到回收站，什么也没有删除。";
    reload();
    return {};
}

std::string ProfilePicker::choose(std::size_t index)
{
    if (index >= profiles_.size())
        return std::string(kNoSuchChild);
    // An incomplete profile cannot be used. The message names its folder so a parent can find it
    // and rename it.
    if (profiles_[index].incomplete)
        return "这个孩子的资料不全（资料夹" + profiles_[index].id +
               "），成绩和作业都还在。请家长在“家长管理”里重新写上名字，再点“改名”。";
    records::useChild(profiles_[index]);
    return {};
}

std::string ProfilePicker::trashName(const Profile& profile)
{
    std::string safe;
    for (std::size_t i = 0; i < profile.name.size();) {
        const auto lead = static_cast<unsigned char>(profile.name[i]);
        // The min keeps a character cut off at the end of the name from reading past the string.
        const std::size_t length = std::min(characterBytes(lead), profile.name.size() - i);
        if (safe.size() + length > kTrashNameBytes)
            break; // cut before a whole character, never inside one
        // Slashes become underscores so the name cannot form a path; control bytes and DEL are
        // dropped. Lead bytes of multi-byte characters are 0xC0 or above, so those characters are
        // copied whole.
        if (lead == '/' || lead == '\\')
            safe += '_';
        else if (lead >= 0x20 && lead != 0x7F)
            safe.append(profile.name, i, length);
        i += length;
    }
    // A leading dot would hide the folder in a file manager; blanks at the ends are lost in lists.
    const std::size_t begin = safe.find_first_not_of(". ");
    safe = begin == std::string::npos ? std::string() : safe.substr(begin);
    safe.erase(safe.find_last_not_of(' ') + 1);
    return safe.empty() ? profile.id : safe + " (" + profile.id + ")";
}

std::string ProfilePicker::shownName(const Profile& profile)
{
    return profile.incomplete ? "资料不全（" + profile.id + "）" : profile.name;
}

} // namespace kalvora::profiles
