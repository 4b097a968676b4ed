#pragma once

#include "core/texts.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::records {

// The score log of the standard practice: the whole history kept as one text while the practice
// window is open, and written back to "cjb.txt" in the program folder as that text plus CR LF.
class ScoreLog {
  public:
    // Reads the log file; a missing or unreadable file starts an empty log.
    explicit ScoreLog(std::filesystem::path file);

    // The log file of the program folder.
    static std::filesystem::path defaultFile();

    const std::string& text() const { return text_; }
    const std::filesystem::path& file() const { return file_; }

    // The line written when the practice window opens (with its CR LF).
    void addStartLine(const ClockTime& now);
    // A run result (the CR LF is added here).
    void addLine(std::string_view line);
    // The line written when the practice window is left; its CR LF comes with the file write.
    void addEndLine(const ClockTime& now);

    // Writes the log to its file, replacing the old one in one step so that the file always holds
    // either the previous or the new log. False when the file could not be written.
    bool write() const;

    // The viewer's clear: the log becomes a fresh heading and is written.
    bool clear();
    // The viewer's save: the log becomes the edited text and is written.
    bool replace(std::string text);

    // A viewer shows at most limit bytes of a long log: its newest whole lines. This is where the
    // shown part begins (0 when the whole log fits).
    std::size_t shownFrom(std::size_t limit) const;
    // The viewer's save of the shown part only: the older lines before `from` stay as they are.
    bool replaceFrom(std::size_t from, std::string shownText);

  private:
    std::filesystem::path file_;
    std::string text_;
};

// The text of the cleared log.
inline constexpr std::string_view kClearedLog = "看看孩子今天的成绩";

// The message shown when a file could not be written.
std::string notSavedMessage(const std::filesystem::path& file);

} // namespace kalvora::records
