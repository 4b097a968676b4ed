/*
 * Holds the saved-work manager's state: the chosen category, the label of what is shown, and that
 * category's folder under the root. Each file operation first checks the name against a fresh
 * listing of the folder, so only a plain name present there at that moment is read, opened or
 * removed.
 */
#include "saved_work.h"

#include "records/score_log.h"

#include "core/gbk.h"
#include "core/text_file.h"
#include "core/texts.h"

#include <algorithm>
#include <system_error>

namespace kalvora::records {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kShowing = "当前显示内容：";
constexpr std::string_view kNotAllShown = "……（文件太大，这里只显示开头的 2 MB，其余内容仍完整保存在文件中）";
} // namespace

std::string SavedWork::shownName(std::string_view fileName)
{
    // UTF-8 bytes are shown as they are; any other bytes are converted from GBK.
    return isUtf8(fileName) ? std::string(fileName) : fromGbk(fileName);
}

SavedWork::SavedWork(fs::path root) : root_(std::move(root))
{
    choose(0);
}

void SavedWork::choose(std::size_t category)
{
    // An index past the table is clamped to the last category: 25 becomes 9.
    category_ = std::min(category, kSavedWorkCategories.size() - 1);
    contentLabel_ = std::string(kShowing) + std::string(kSavedWorkCategories[category_].caption);
}

fs::path SavedWork::folder() const
{
    return root_ / fs::path(kSavedWorkCategories[category_].folder);
}

std::vector<std::string> SavedWork::files() const
{
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder ends the listing quietly; subfolders are left out.
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SavedWork::listed(std::string_view name) const
{
    // The folder is listed again on each call, so the check reflects files added or removed since
    // the last listing.
    const std::vector<std::string> names = files();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool SavedWork::isMistakeFile(std::string_view name) const
{
    return kSavedWorkCategories[category_].folder == "ttlss" && name.starts_with("错题") && listed(name);
}

std::optional<fs::path> SavedWork::pathOf(std::string_view name) const
{
    if (!listed(name))
        return std::nullopt;
    return folder() / fs::path(name);
}

std::optional<std::string> SavedWork::read(std::string_view name)
{
    if (!listed(name))
        return std::nullopt;
    contentLabel_ = shownName(name);
    TextPart part = readTextStart(folder() / fs::path(name), kShownTextLimit);
    // When only part of the file was read, the note goes on a line of its own after the text.
    if (!part.complete)
        part.text += std::string(kCrLf) + std::string(kNotAllShown) + std::string(kCrLf);
    return part.text;
}

SavedWork::Removal SavedWork::remove(std::string_view name, const MoveToTrash& moveToTrash)
{
    if (!listed(name))
        return Removal::Failed;
    const fs::path path = folder() / fs::path(name);
    // The trash is tried first; the file is deleted outright only when no mover is given or the
    // mover reports failure.
    if (moveToTrash && moveToTrash(path))
        return Removal::Trashed;
    std::error_code ec;
    return fs::remove(path, ec) && !ec ? Removal::Deleted : Removal::Failed;
}

} // namespace kalvora::records
