#include "profiles.h"

#include "gbk.h"
#include "program_folder.h"
#include "text_file.h"
#include "texts.h"
#include "trash.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kalvora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProfileFile = "profile.txt";
constexpr std::string_view kMoveList = "moving.txt";
constexpr std::string_view kFirstName = "我";
constexpr std::string_view kFirstPicture = "0";
constexpr std::string_view kNameKey = "名字=";
constexpr std::string_view kPictureKey = "图片=";
constexpr std::string_view kTermKey = "年级学期=";
constexpr std::string_view kTermAskedLine = "问过年级学期=是";
constexpr std::string_view kTermSetting = "school-term.txt";
constexpr std::string_view kPlaceSetting = "profiles-place.txt";
constexpr std::string_view kMoveLock = ".moving.lock";

std::optional<Profile> chosen;
std::string lastProblem;
std::function<void(const std::string&)> problemListener;

// Keeps a new problem and tells the listener; the same problem again is not told twice.
void report(std::string problem)
{
    if (problem == lastProblem)
        return;
    lastProblem = std::move(problem);
    if (problemListener)
        problemListener(lastProblem);
}

// The raw bytes of a small file of the program's own (the place setting, the move list, whose file
// names stay as the disk has them), never through a link. Read without the file service, which
// asks for the place itself.
std::string readBytes(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    std::string bytes;
    char buffer[4096];
    for (ssize_t got = 0;
         fd >= 0 && bytes.size() < 1024 * 1024 && (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

// The folder chosen in the picker, from this computer's data folder ("" when none).
fs::path chosenPlace()
{
    // A setting edited by hand into a relative path would put the profiles wherever the program
    // was started: only a whole path counts.
    const auto lines = splitLines(fromGbk(readBytes(ProgramFolder::root() / kPlaceSetting)));
    const fs::path folder = lines.empty() ? fs::path() : fs::path(lines.front());
    return folder.is_absolute() ? folder : fs::path();
}

// The lock a move of old data holds while it lives, on a file of this computer's profile folder.
// Another program waits up to `wait` for it; a lock of a program that was killed goes with it.
class MoveLock {
  public:
    MoveLock(const fs::path& file, std::chrono::milliseconds wait)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                break; // a file system without locks: nothing to wait for
            if (std::chrono::steady_clock::now() >= until) {
                busy_ = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~MoveLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    MoveLock(const MoveLock&) = delete;
    MoveLock& operator=(const MoveLock&) = delete;
    // Another program still holds the lock.
    bool busy() const { return busy_; }

  private:
    int fd_;
    bool busy_ = false;
};

// The code points of a UTF-8 text; nullopt for malformed bytes.
std::optional<std::vector<char32_t>> codePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool isEmoji(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0xFE0F || c == 0x200D ||
           (c >= 0x1F1E6 && c <= 0x1F1FF);
}

// The name without the blanks around it.
std::string trimmed(std::string_view name)
{
    auto blankAt = [&](std::size_t i, std::size_t& length) {
        if (name.substr(i, 1) == " " || name.substr(i, 1) == "\t") {
            length = 1;
            return true;
        }
        if (name.substr(i, 3) == "\u3000") {
            length = 3;
            return true;
        }
        return false;
    };
    std::size_t length = 0;
    while (!name.empty() && blankAt(0, length))
        name.remove_prefix(length);
    for (bool again = true; again && !name.empty();) {
        again = false;
        for (std::size_t tail : {std::size_t{1}, std::size_t{3}})
            if (name.size() >= tail && blankAt(name.size() - tail, length) && length == tail) {
                name.remove_suffix(tail);
                again = true;
                break;
            }
    }
    return std::string(name);
}

// Whether a path is there as itself, not as a link to something else.
bool isLink(const fs::path& path)
{
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

// A folder that is there and is not a link.
bool isRealFolder(const fs::path& path)
{
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode);
}

std::string linkProblem(const fs::path& path)
{
    return quotedWord(path.string()) +
           "是一个链接，为了安全，程序不会通过它读写，也没有改动它。请检查存放孩子资料的文件夹。";
}

std::optional<Profile> readProfile(const fs::path& folder)
{
    std::error_code error;
    if (!isRealFolder(folder) || !fs::is_regular_file(fs::symlink_status(folder / kProfileFile, error)))
        return std::nullopt;
    // The file is always written whole with its last line end: without one it is cut, not a profile.
    const std::string text = readText(folder / kProfileFile);
    if (!text.ends_with('\n'))
        return std::nullopt;
    Profile profile;
    profile.id = folder.filename().string();
    for (const std::string& line : splitLines(text)) {
        if (line.starts_with(kNameKey))
            profile.name = line.substr(kNameKey.size());
        else if (line.starts_with(kPictureKey))
            profile.picture = line.substr(kPictureKey.size());
        else if (line.starts_with(kTermKey))
            profile.term = line.substr(kTermKey.size());
        else if (line == kTermAskedLine)
            profile.termAsked = true;
    }
    if (profile.name.empty())
        return std::nullopt;
    return profile;
}

bool writeProfile(const fs::path& folder, const Profile& profile)
{
    // Older builds read only the keys they know, so the term is one more line after them.
    std::vector<std::string> lines = {std::string(kNameKey) + profile.name,
                                      std::string(kPictureKey) + profile.picture};
    if (!profile.term.empty())
        lines.push_back(std::string(kTermKey) + profile.term);
    if (profile.termAsked)
        lines.emplace_back(kTermAskedLine);
    return replaceText(folder / kProfileFile, joinCrLf(lines) + "\r\n");
}

// The number of a profile folder ("p12" is 12), 0 for any other name.
unsigned long folderNumber(const std::string& name)
{
    if (name.size() < 2 || name.size() > 9 || name[0] != 'p')
        return 0;
    unsigned long number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        number = number * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    return number;
}

std::string nextFolderName()
{
    unsigned long highest = 0;
    std::error_code error;
    for (fs::directory_iterator it(Profiles::place(), error), end; !error && it != end; it.increment(error))
        highest = std::max(highest, folderNumber(it->path().filename().string()));
    return "p" + std::to_string(highest + 1);
}

// The child files of an old data folder, relative to it: the score log, the files of every
// saved-work folder and the text files saved in the data folder itself.
std::vector<std::string> oldChildFiles(const fs::path& root)
{
    std::vector<std::string> files;
    std::error_code error;
    auto regular = [&](const fs::directory_entry& entry) {
        std::error_code ignored;
        return entry.is_regular_file(ignored) && !entry.is_symlink(ignored) &&
               !isWriteTemporaryName(entry.path().filename().string());
    };
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (regular(*it) && it->path().extension() == ".txt")
            files.push_back(it->path().filename().string());
    for (std::string_view family : kSavedWorkFolders) {
        if (!isRealFolder(root / family))
            continue;
        std::error_code folderError;
        for (fs::directory_iterator it(root / family, folderError), end; !folderError && it != end;
             it.increment(folderError))
            if (regular(*it))
                files.push_back(std::string(family) + "/" + it->path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Moves one file without ever replacing another: a file of the same name already in the profile
// with the same bytes means the move was done before; with other bytes the file takes a free name.
bool moveOne(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (!fs::exists(from, error))
        return true;
    fs::create_directories(to.parent_path(), error);
    fs::path target = to;
    for (int n = 2; fs::exists(target, error); ++n) {
        if (fileStamp(target).size == fileStamp(from).size && readText(target) == readText(from)) {
            fs::remove(from, error);
            return !error;
        }
        target = to.parent_path() /
                 (to.stem().string() + " (" + std::to_string(n) + ")" + to.extension().string());
    }
    fs::rename(from, target, error);
    return !error;
}

} // namespace

fs::path Profiles::place()
{
    if (const char* shared = std::getenv("KALVORA_PROFILES"); shared && *shared)
        return fs::path(shared);
    if (fs::path folder = chosenPlace(); !folder.empty())
        return folder;
    return ProgramFolder::root() / "profiles";
}

PlaceFrom Profiles::placeFrom()
{
    if (const char* shared = std::getenv("KALVORA_PROFILES"); shared && *shared)
        return PlaceFrom::Environment;
    return chosenPlace().empty() ? PlaceFrom::ThisComputer : PlaceFrom::Chosen;
}

std::string Profiles::choosePlace(const fs::path& folder)
{
    if (placeFrom() == PlaceFrom::Environment)
        return "存放位置已由环境变量KALVORA_PROFILES指定，这里不能更改。";
    std::error_code error;
    if (!folder.empty()) {
        const std::string text = folder.string();
        if (!folder.is_absolute() || !fs::is_directory(folder, error))
            return "找不到文件夹" + quotedWord(text) + "。";
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return "不能在文件夹" + quotedWord(text) + "里写入，请换一个文件夹。";
        if (fromGbk(toGbk(text)) != text || text.find_first_of("\r\n") != std::string::npos)
            return "文件夹的名字里有电脑存不下的字，请换一个文件夹。";
    }
    const fs::path setting = ProgramFolder::root() / kPlaceSetting;
    if (!replaceText(setting, folder.empty() ? std::string() : folder.string() + "\r\n"))
        return "无法写入" + quotedWord(setting.string()) + "。";
    forget();
    return {};
}

std::string Profiles::placeProblem()
{
    // A relative place would follow wherever the program was started, as the picker says of one.
    if (placeFrom() == PlaceFrom::Environment && !place().is_absolute())
        return "找不到文件夹" + quotedWord(place().string()) + "。";
    std::error_code error;
    if (placeFrom() == PlaceFrom::ThisComputer || fs::is_directory(place(), error))
        return {};
    return "找不到存放孩子资料的文件夹" + quotedWord(place().string()) + "，请检查共享文件夹是否已连接。";
}

std::vector<std::string> Profiles::folderIds(const fs::path& in)
{
    std::vector<std::pair<unsigned long, std::string>> found;
    std::error_code error;
    for (fs::directory_iterator it(in, error), end; !error && it != end; it.increment(error)) {
        std::string id = it->path().filename().string();
        std::error_code typeError;
        if (const unsigned long number = folderNumber(id); number > 0 && it->is_directory(typeError))
            found.emplace_back(number, std::move(id));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> ids;
    for (auto& [number, id] : found)
        ids.push_back(std::move(id));
    return ids;
}

std::optional<Profile> Profiles::read(const fs::path& folder)
{
    return readProfile(folder);
}

std::vector<Profile> Profiles::list()
{
    std::vector<Profile> profiles;
    const fs::path folder = place();
    for (const std::string& id : folderIds(folder)) {
        if (isLink(folder / id)) {
            report(linkProblem(folder / id));
            continue;
        }
        // A damaged profile file never hides the child's files: the folder is shown to be named again.
        auto profile = readProfile(folder / id);
        profiles.push_back(profile ? std::move(*profile) : Profile{id, {}, std::string(kFirstPicture), true});
    }
    return profiles;
}

std::optional<Profile> Profiles::find(std::string_view idOrName)
{
    const std::string name = trimmed(idOrName);
    for (const Profile& profile : list())
        if (profile.name == name || profile.id == idOrName)
            return profile;
    return std::nullopt;
}

std::string Profiles::nameProblem(std::string_view typed, std::string_view ownId)
{
    if (typed.empty())
        return "请输入名字。";
    const auto points = codePoints(typed);
    if (!points)
        return "名字里有认不出的字。";
    if (std::all_of(points->begin(), points->end(), isBlank))
        return "名字不能只有空格。";
    for (char32_t c : *points) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return "名字里不能有控制字符（如换行、制表符）。";
        if (isEmoji(c))
            return "名字里不能有表情符号。";
    }
    const std::string name = trimmed(typed);
    if (codePoints(name)->size() > kMaxNameLength)
        return "名字最多" + decimal(kMaxNameLength) + "个字。";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "名字里不能有“/”或“\\”。";
    if (name.find("..") != std::string::npos)
        return "名字里不能有“..”。";
    if (fromGbk(toGbk(name)) != name)
        return "名字里有电脑存不下的字，请换一个写法。";
    for (const Profile& profile : list())
        if (profile.name == name && profile.id != ownId)
            return "已经有叫" + quotedWord(name) + "的孩子了，请换一个名字。";
    return {};
}

std::optional<Profile> Profiles::add(std::string_view name, std::string_view picture, std::string* problem)
{
    std::string why = nameProblem(name);
    if (why.empty())
        why = placeProblem();
    if (why.empty()) {
        std::error_code error;
        if (placeFrom() == PlaceFrom::ThisComputer)
            fs::create_directories(place(), error);
        // Programs on other computers may add a child at the same moment: a folder is taken
        // only when this program made it, never one that another made first.
        Profile profile{nextFolderName(), trimmed(name), std::string(picture)};
        bool made = false;
        for (int attempt = 0; attempt < 1000 && !made && !error; ++attempt) {
            made = fs::create_directory(place() / profile.id, error);
            if (!made)
                profile.id = "p" + std::to_string(folderNumber(profile.id) + 1);
        }
        if (made && writeProfile(place() / profile.id, profile))
            return profile;
        why = "无法在" + quotedWord(place().string()) + "里建立新的资料夹。";
    }
    if (problem)
        *problem = why;
    return std::nullopt;
}

bool Profiles::change(std::string_view id, std::string_view name, std::string_view picture,
                      std::string* problem)
{
    std::string why = nameProblem(name, id);
    const fs::path folder = place() / fs::path(id);
    if (why.empty() && (folderNumber(std::string(id)) == 0 || !isRealFolder(folder)))
        why = isLink(folder) ? linkProblem(folder) : "这个孩子的资料夹不见了。";
    if (why.empty()) {
        Profile profile{std::string(id), trimmed(name), std::string(picture)};
        // A new name or picture keeps the term the profile already has.
        if (const auto before = readProfile(folder)) {
            profile.term = before->term;
            profile.termAsked = before->termAsked;
        }
        if (writeProfile(folder, profile)) {
            if (chosen && chosen->id == id)
                chosen = profile;
            return true;
        }
        why = "无法写入" + quotedWord((folder / kProfileFile).string()) + "。";
    }
    if (problem)
        *problem = why;
    return false;
}

bool Profiles::remove(std::string_view id, std::string_view trashedName)
{
    if (folderNumber(std::string(id)) == 0)
        return false;
    if (!moveFolderToTrash(place() / fs::path(id), trashedName))
        return false;
    if (chosen && chosen->id == id)
        chosen.reset();
    return true;
}

void Profiles::use(const Profile& profile)
{
    chosen = profile;
    lastProblem.clear();
}

std::optional<Profile> Profiles::current()
{
    return chosen;
}

std::optional<SchoolTerm> Profiles::schoolTerm()
{
    if (!chosen)
        return parseTerm(readText(ProgramFolder::root() / kTermSetting));
    const auto onDisk = readProfile(place() / chosen->id);
    return parseTerm(onDisk ? onDisk->term : chosen->term);
}

std::optional<TermStart> Profiles::startFor(std::string_view window)
{
    const auto term = schoolTerm();
    return term ? termStart(window, *term) : std::nullopt;
}

namespace {

// Changes one child's profile file: the chosen child's through its folder (made again when it was
// removed), any other only while its profile can be read.
bool updateProfile(std::string_view id, const std::function<void(Profile&)>& change)
{
    if (chosen && chosen->id == id) {
        const fs::path folder = Profiles::childFolder();
        Profile profile = readProfile(folder).value_or(*chosen);
        change(profile);
        if (!writeProfile(folder, profile))
            return false;
        change(*chosen);
        return true;
    }
    if (folderNumber(std::string(id)) == 0)
        return false;
    const fs::path folder = Profiles::place() / fs::path(id);
    auto profile = readProfile(folder);
    if (!profile)
        return false;
    change(*profile);
    return writeProfile(folder, *profile);
}

} // namespace

bool Profiles::setSchoolTerm(std::optional<SchoolTerm> term)
{
    const std::string text = term ? std::string(termName(*term)) : std::string();
    if (!chosen)
        return replaceText(ProgramFolder::root() / kTermSetting, text.empty() ? text : text + "\r\n");
    return setSchoolTermOf(chosen->id, term);
}

bool Profiles::setSchoolTermOf(std::string_view id, std::optional<SchoolTerm> term)
{
    const std::string text = term ? std::string(termName(*term)) : std::string();
    return updateProfile(id, [&](Profile& profile) { profile.term = text; });
}

bool Profiles::termAsked()
{
    if (!chosen)
        return true;
    const auto onDisk = readProfile(place() / chosen->id);
    const Profile& profile = onDisk ? *onDisk : *chosen;
    return profile.termAsked || parseTerm(profile.term).has_value();
}

bool Profiles::markTermAsked(std::string_view id)
{
    return updateProfile(id, [](Profile& profile) { profile.termAsked = true; });
}

void Profiles::forget()
{
    chosen.reset();
    lastProblem.clear();
}

namespace {

// Makes the current child's folder again, whole, after it was removed while the program ran; a
// missing shared place is not made anew (that would put the child's files on this computer).
bool rebuildChosen(const fs::path& folder)
{
    std::error_code error;
    const bool placeThere = fs::is_directory(Profiles::place(), error);
    // The folder is made first, so that writing the profile file finds it there.
    const bool made = placeThere && (fs::create_directory(folder, error) || isRealFolder(folder));
    if (made && writeProfile(folder, *chosen)) {
        report(quotedWord(chosen->name) +
               "的资料夹在程序运行时被移走了，已重新建立；之前的成绩和作业不在这里了。");
        return true;
    }
    report("找不到" + quotedWord(chosen->name) + "的资料夹（" + folder.string() +
           "），这次的成绩和作业可能保存不到那里。请检查存放资料的文件夹是否已连接。");
    return false;
}

// Whether the plain path is the folder or lies below it.
bool within(const fs::path& path, const fs::path& folder)
{
    auto at = path.begin();
    for (const fs::path& part : folder) {
        if (at == path.end() || *at != part)
            return false;
        ++at;
    }
    return true;
}

} // namespace

fs::path plainPath(const fs::path& path)
{
    std::error_code ec;
    fs::path plain = fs::absolute(path, ec).lexically_normal();
    if (!plain.has_filename() && plain.has_relative_path())
        plain = plain.parent_path();
    return plain;
}

fs::path Profiles::childFolder()
{
    if (!chosen)
        return ProgramFolder::root();
    const fs::path folder = place() / chosen->id;
    if (isLink(folder))
        report(linkProblem(folder));
    else if (!isRealFolder(folder))
        rebuildChosen(folder);
    return folder;
}

fs::path Profiles::guardedRoot(const fs::path& path)
{
    const fs::path file = plainPath(path);
    fs::path deepest;
    for (const fs::path& root : {plainPath(place()), plainPath(ProgramFolder::root())})
        if (within(file, root) && root.native().size() > deepest.native().size())
            deepest = root;
    return deepest;
}

std::optional<fs::path> Profiles::guardWrite(const fs::path& path)
{
    const fs::path file = plainPath(path);
    const fs::path root = guardedRoot(file);
    if (root.empty())
        return root;
    const fs::path relative = file.lexically_relative(root);
    std::error_code error;
    if (root == plainPath(place())) {
        if (std::string why = placeProblem(); !why.empty()) {
            report(std::move(why));
            return std::nullopt;
        }
        fs::create_directories(root, error);
        // A save into a child's folder that is gone: the current child's is rebuilt whole first
        // (a save would otherwise make it again holding only that file); another's is left gone.
        if (std::distance(relative.begin(), relative.end()) > 1) {
            const std::string id = relative.begin()->string();
            const fs::path folder = root / id;
            struct stat entry {};
            if (::lstat(folder.c_str(), &entry) != 0 && errno == ENOENT &&
                !(chosen && chosen->id == id && rebuildChosen(folder)))
                return std::nullopt;
        }
    } else {
        fs::create_directories(root, error);
    }
    fs::path at = root;
    for (const fs::path& part : relative) {
        at /= part;
        struct stat entry {};
        if (::lstat(at.c_str(), &entry) != 0)
            break;
        if (S_ISLNK(entry.st_mode)) {
            report(linkProblem(at));
            return std::nullopt;
        }
    }
    return root;
}

fs::path Profiles::scoreLog()
{
    return scoreLogIn(childFolder());
}

fs::path Profiles::scoreLogIn(const fs::path& childFolder)
{
    return childFolder / "cjb.txt";
}

fs::path Profiles::savedWork(std::string_view family)
{
    const fs::path folder = childFolder() / fs::path(family);
    makeFolder(folder);
    return folder;
}

std::string Profiles::problem()
{
    return lastProblem;
}

void Profiles::setProblemListener(std::function<void(const std::string&)> listener)
{
    problemListener = std::move(listener);
}

void Profiles::tell(std::string problem)
{
    report(std::move(problem));
}

fs::path Profiles::moveLockFile()
{
    return place() / kMoveLock;
}

ProfileMove Profiles::prepare(std::size_t stopAfter, std::chrono::milliseconds wait)
{
    ProfileMove result;
    if (placeFrom() != PlaceFrom::ThisComputer)
        return result;
    const fs::path root = ProgramFolder::root();
    const fs::path list = place() / kMoveList;
    std::error_code error;
    fs::create_directories(place(), error);
    const MoveLock lock(moveLockFile(), wait);
    if (lock.busy()) {
        report("另一个Kalvora正在把旧的成绩和作业搬进孩子的资料夹，还没有搬完；下次启动时会接着检查。");
        return result;
    }
    std::size_t steps = 0;
    auto stop = [&] {
        if (++steps < stopAfter)
            return false;
        result.complete = false;
        return true;
    };

    std::vector<std::string> lines;
    if (fs::exists(list, error)) {
        lines = splitLines(readBytes(list));
    } else {
        if (!Profiles::list().empty())
            return result;
        // The list names the profile first, then every file; it is written whole before anything moves.
        lines = oldChildFiles(root);
        lines.insert(lines.begin(), nextFolderName());
        if (!writeBytes(list, joinCrLf(lines)))
            return result;
        if (stop())
            return result;
    }
    if (lines.empty() || folderNumber(lines.front()) == 0)
        return result;
    result.moved = lines.size() > 1;
    const fs::path folder = place() / lines.front();
    if (!readProfile(folder)) {
        fs::create_directories(folder, error);
        writeProfile(folder, Profile{lines.front(), std::string(kFirstName), std::string(kFirstPicture)});
        if (stop())
            return result;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const fs::path from = root / fs::path(lines[i]);
        if (!fs::exists(from, error))
            continue;
        if (!moveOne(from, folder / fs::path(lines[i])))
            return result; // left for the next start
        ++result.files;
        if (stop())
            return result;
    }
    fs::remove(list, error);
    return result;
}

} // namespace kalvora
