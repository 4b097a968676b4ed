#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora {

// The program's one way to read and write its text files. Texts are UTF-8 in memory (with their
// CR LF line ends already in place) and GBK on disk.

// Appends the text to the file, creating the file and its folder when missing.
// Returns false when nothing could be written.
bool appendText(const std::filesystem::path& path, std::string_view utf8);

// Replaces the whole file: the new text is written beside it and renamed over it, so that an
// interrupted write leaves either the old or the new content, never a mix or nothing.
bool replaceText(const std::filesystem::path& path, std::string_view utf8);

// Reads a GBK file as UTF-8; invalid bytes become U+FFFD. A missing or unreadable file reads as "".
std::string readText(const std::filesystem::path& path);

// Writes raw bytes (no conversion), replacing the file. Returns false on any error.
bool writeBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace kalvora
