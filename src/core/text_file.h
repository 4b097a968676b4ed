#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora {

// The program's one way to read and write its files. Texts are UTF-8 in memory (with their CR LF
// line ends already in place) and GBK on disk.

// Appends the text to the file, creating the file and its folder when missing. Returns false when
// the text could not be written whole; the file is then cut back to what it held before.
bool appendText(const std::filesystem::path& path, std::string_view utf8);

// Replaces the whole file (creating its folder when missing) through writeBytes.
bool replaceText(const std::filesystem::path& path, std::string_view utf8);

// Replaces a file with raw bytes (no conversion), atomically: the bytes go to a temporary file of
// this process's own beside the target, are flushed to the disk, and the temporary file is renamed
// over the target, so the target always holds either its old or its new content, whatever
// happens (a full disk, a killed process, a second program writing the same file). The folder must
// exist. A target that exists but is not a regular file (a folder, a device) is refused. Returns
// false on any error, leaving the old file as it was and no temporary file behind.
bool writeBytes(const std::filesystem::path& path, std::string_view bytes);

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

// How much of a file a window shows at most; the rest stays in the file.
inline constexpr std::size_t kShownTextLimit = 2 * 1024 * 1024;

} // namespace kalvora
