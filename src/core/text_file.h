#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora {

// The program's one way to read and write its files. Texts are UTF-8 in memory (with their CR LF
// line ends already in place) and GBK on disk.
//
// Below the children's place and the data folder (Profiles::guardedRoot) no read or write follows a
// symbolic link: every folder below them is opened without following one, and a file or a folder
// there that is a link is refused and left as it is, so that a link planted in a shared folder can
// never make a computer read or write anywhere else. Elsewhere a link is the user's own and is
// followed (the file it points at is replaced and the link stays).

// Appends the text to the file, creating the file and its folder when missing, as a replace does:
// a new copy (the old bytes as they are, then the text) is renamed over the file, so the file holds
// either its old content or the old content and the whole text, whatever happens. Returns false
// when the text could not be written whole (the file is then as it was).
bool appendText(const std::filesystem::path& path, std::string_view utf8);

// Replaces the whole file (creating its folder when missing) through writeBytes.
bool replaceText(const std::filesystem::path& path, std::string_view utf8);

// Replaces a file with raw bytes (no conversion), atomically: the bytes go to a temporary file of
// this process's own beside the target, are flushed to the disk, and the temporary file is renamed
// over the target, so the target always holds either its old or its new content, whatever
// happens (a full disk, a killed process, a second program writing the same file). The folder must
// exist. A target that exists but is not a regular file (a folder, a device, a pipe) is refused
// without being opened, and so is a file its owner made read-only. Every save of the program holds
// the folder's advisory lock, so saves of two programs into one folder follow each other, and each
// removes the temporary files that killed writers of the same target left. Returns false on any
// error, leaving the old file as it was and no temporary file behind.
bool writeBytes(const std::filesystem::path& path, std::string_view bytes);

// Replaces a file as writeBytes does (a temporary file renamed over the target, so a quit or a crash
// never leaves it cut) but without waiting for the disk: for files the program can make again from
// its own data (kept pictures, the built-in sounds), where a power cut may at worst bring back the
// old file or none, and a disk sync would only stall the writer.
bool writeCacheBytes(const std::filesystem::path& path, std::string_view bytes);

// How many disk syncs (fsync) this process's saves have made so far; for tests and measurements.
std::uint64_t diskSyncCount();

// What a file on disk is at one moment: a file replaced or added to since has another stamp.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    bool operator==(const FileStamp&) const = default;
};
// The stamp of a file; all zero for a missing one.
FileStamp fileStamp(const std::filesystem::path& path);

inline constexpr std::uint64_t kKeepAll = std::numeric_limits<std::uint64_t>::max();

// Builds a file's new bytes from its old ones (at most the change limit; complete is false when the
// file is longer); nothing leaves the file as it is.
using FileChange = std::function<std::optional<std::string>(std::string_view old, bool complete)>;

// How saveBytes builds the new file.
struct SaveWay {
    std::uint64_t keep = kKeepAll;       // how many bytes of the old file come first, as they are
    const FileStamp* expected = nullptr; // refuse when the file on disk is no longer this one
    FileStamp* written = nullptr;        // receives the stamp of the file written
    // When set, the old file is read and changed under the folder's lock and the bytes given to
    // saveBytes are not used: read, change and write follow each other with no other save between.
    FileChange change;
    std::size_t changeLimit = 1024 * 1024;
    bool sync = true; // false: renamed in place without a disk sync (see writeCacheBytes)
};
enum class SaveResult { Saved, Failed, Changed };

// The one save behind appendText and writeBytes: the new file is the first `keep` bytes of the old
// one followed by the bytes, renamed over the target as writeBytes does (creating the folder).
// Changed when `expected` is given and the file on disk is another one; nothing is written then.
SaveResult saveBytes(const std::filesystem::path& path, std::string_view bytes, const SaveWay& way);

// A file written piece by piece, for output too large to hold whole: the pieces go to a temporary
// file beside the target, and only commit() puts the whole in the target's place, as writeBytes
// does. Dropped without a commit, it leaves the target as it was and no temporary file behind.
class NewFile {
  public:
    explicit NewFile(const std::filesystem::path& path) : NewFile(path, false) {}
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Adds bytes at the end; false from the first piece that could not be written on.
    bool add(std::string_view bytes);
    // Puts the file in the target's place; false (the target as it was) when it cannot.
    bool commit();

    // The save behind saveBytes; makeFolder creates the target's missing folders first.
    static SaveResult save(const std::filesystem::path& path, std::string_view bytes, const SaveWay& way,
                           bool makeFolder = true);

  private:
    NewFile(const std::filesystem::path& path, bool makeFolder);
    void removeOthersLeftovers() const;
    bool finish(FileStamp* written);
    // Whether the target is still the file open at oldFd (still missing when -1), unchanged.
    bool targetStill(int oldFd, const FileStamp& old) const;
    // Empties the temporary file for building it again.
    bool restart();

    std::string name_;      // the target's name in its folder
    std::string temporary_; // the temporary file's name in the same folder
    int folder_ = -1;       // the target's folder, opened without links below a guarded root
    int fd_ = -1;
    bool ok_ = false;
    bool sync_ = true;
};

// Creates a folder and the missing ones above it as saves do (no link followed below a guarded
// root); false when it is not there afterwards.
bool makeFolder(const std::filesystem::path& folder);

// Test switches: whether saves take the folder lock (a network share may not honour it), and a call
// made after a save has built its new file and before it looks at the old one again and renames.
void setFolderLocksForTests(bool taken);
void setBeforeRenameForTests(std::function<void()> call);

// Removes the temporary files that writeBytes left in a folder when its process was killed
// mid-write; the temporary files of programs still running are kept.
void removeLeftoverTemporaries(const std::filesystem::path& folder);

// Whether a file name is one of writeBytes's temporary files.
bool isWriteTemporaryName(std::string_view fileName);

// Reads a GBK file as UTF-8; invalid bytes become U+FFFD. A missing or unreadable file reads as "".
std::string readText(const std::filesystem::path& path);

// The start of a file for showing: at most limitBytes bytes (cut after the last whole line that
// fits), read as readText does; complete tells whether that was the whole file.
struct TextPart {
    std::string text;
    bool complete = true;
};
TextPart readTextStart(const std::filesystem::path& path, std::size_t limitBytes);

// Moves a file aside inside its own folder, under its name followed by the suffix (and a number when
// that name is taken), never replacing another file. The name it got, or "" when it could not move.
std::string moveAside(const std::filesystem::path& path, std::string_view suffix);

// The end of a file as it is on disk: at most limitBytes bytes, beginning at the first line that
// starts within them (or, when the last line alone is longer, at a character inside it), where
// they begin in the file, and the stamp of the file they were read from. Only these bytes are read.
struct FileEnd {
    std::string bytes;
    std::uint64_t from = 0;
    FileStamp stamp;
};
FileEnd readEnd(const std::filesystem::path& path, std::size_t limitBytes);

// The end of a file for showing (readEnd, read as readText does); complete tells whether that was
// the whole file.
TextPart readTextEnd(const std::filesystem::path& path, std::size_t limitBytes);

// How much of a file a window shows at most; the rest stays in the file.
inline constexpr std::size_t kShownTextLimit = 2 * 1024 * 1024;

} // namespace kalvora
