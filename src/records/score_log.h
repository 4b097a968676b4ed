#pragma once

#include "core/text_file.h"
#include "core/texts.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::records {

// The score log of the standard practice ("cjb.txt" in the program folder) while a window has it
// open: the newest part of the file (at most kShownTextLimit bytes of it are read) and the lines
// this session added. The file holds the log's text plus a CR LF. Leaving adds only this session's
// lines to the file as it is on disk at that moment, so two programs that have the log open at once
// both keep their lines; the bytes of the file are never rewritten unless a viewer saves an edit.
class ScoreLog {
  public:
    // Reads the end of the log file; a missing or unreadable file starts an empty log.
    explicit ScoreLog(std::filesystem::path file);

    // The log file of the program folder.
    static std::filesystem::path defaultFile();

    // The part of the log this window has: the end of the file and this session's lines.
    const std::string& text() const { return text_; }
    const std::filesystem::path& file() const { return file_; }
    // Whether text() begins at the file's start; when not, the older lines stay only in the file.
    bool whole() const { return from_ == 0; }

    // The line written when the practice window opens (with its CR LF).
    void addStartLine(const ClockTime& now);
    // A run result (the CR LF is added here).
    void addLine(std::string_view line);
    // The line written when the practice window is left; its CR LF comes with the file write.
    void addEndLine(const ClockTime& now);

    // Adds this session's lines (those not yet written) to the file, in one step so that the file
    // holds either its previous content or that content and every new line. After a failed
    // viewer's save, that save is tried again instead. False when the file could not be written.
    bool write();

    // The viewer's clear: the log becomes a fresh heading and is written.
    bool clear();
    // The viewer's save: the log becomes the edited text and is written.
    bool replace(std::string text);

    // A viewer shows at most limit bytes of a long log: its newest whole lines, or the end of its
    // last line when that alone is longer. This is where the shown part begins (0 when it all fits).
    std::size_t shownFrom(std::size_t limit) const;

    // The viewer's save of the shown part only: what comes before `from` stays as it is, and so do
    // the bytes of the lines the edit left as they were. Changed (and nothing written) when
    // another program wrote the file since this log read or wrote it, unless evenIfChanged.
    SaveResult replaceFrom(std::size_t from, std::string shownText, bool evenIfChanged = false);

  private:
    SaveResult replaceText(std::string text, bool evenIfChanged);

    std::filesystem::path file_;
    std::string text_;
    std::uint64_t from_ = 0;      // where text_ begins in the file
    std::string read_;            // the file's bytes from from_ as this log last read or wrote them
    std::string unwritten_;       // the lines added since the file was last written
    FileStamp stamp_;             // the file as this log last read or wrote it
    bool endInFile_ = false;      // the file's last CR LF is not in text_ (the log wrote it)
    bool replacePending_ = false; // a viewer's save that the disk refused
};

// The text of the cleared log.
inline constexpr std::string_view kClearedLog = "看看孩子今天的成绩";

// The message shown when a file could not be written.
std::string notSavedMessage(const std::filesystem::path& file);

} // namespace kalvora::records
