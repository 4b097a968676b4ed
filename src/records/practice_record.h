#pragma once

#include "core/calendar.h"
#include "core/profiles.h"
#include "core/texts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::records {

// The practice record: one line for every run a child practised in any window, and one line for
// each problem the child got wrong in it. It lives in the child's folder ("lxjl"), one file a month
// ("2026-12.txt"), GBK with CR LF like the program's other files, and is only ever added to.

// How a run ended.
enum class RunEnd {
    Finished, // the run came to its own end (time up, every problem answered, the paper marked)
    Stopped,  // the child stopped it before its end
    Left,     // the window was left in the middle of it
};

// Where a run came from.
enum class RunSource {
    Practice, // practised in a window of this version
    ScoreLog, // taken over from the score log or a saved exam paper of an earlier version
    Scan,     // a paper done on paper and marked from its scan
};

// A problem answered wrong: as the window showed it, what the child answered, the right answer.
struct MissedProblem {
    std::string problem; // "7+8=", "36÷（　）=4"
    std::string given;   // "" when the child gave none
    std::string answer;
    bool operator==(const MissedProblem&) const = default;
};

struct PracticeRun {
    ClockTime start;
    long long seconds = 0;   // how long the run took
    std::string window;      // the window's Chinese name: "标准练习"
    std::string content;     // what was chosen: "计算练习 20以内"
    int answered = 0;        // problems answered (right + wrong)
    int right = 0;
    int wrong = 0;
    std::optional<long long> score; // the score the window showed, when it shows one
    std::optional<int> stars;       // the stars it showed, when it shows them
    RunEnd end = RunEnd::Finished;
    RunSource source = RunSource::Practice;
    std::vector<MissedProblem> missed;

    Day day() const { return {start.year, start.month, start.day}; }
    // A run that came to its end: only such runs make best and average scores. Every run counts
    // as practice time.
    bool whole() const { return end == RunEnd::Finished; }
    bool operator==(const PracticeRun&) const = default;
};

// The first line of every month's file: names the format and its version.
inline constexpr std::string_view kRecordHeading = "快乐口算练习记录\t第1版";
inline constexpr std::string_view kRecordFolder = "lxjl";
// The window whose runs are the exams (the reports list them apart).
inline constexpr std::string_view kExamWindow = "模拟考场";

// The lines of one run (its run line, then one line per missed problem), each ended by CR LF.
std::string runLines(const PracticeRun& run);

// The runs of a record's text, in the order they stand. A line that cannot be read is skipped and
// counted; the heading line may stand anywhere.
struct RecordRead {
    std::vector<PracticeRun> runs;
    int damagedLines = 0;
};
void readRunLines(std::string_view text, RecordRead& into);

// The folder of the record in a child's folder, and the file of one month.
std::filesystem::path recordFolderIn(const std::filesystem::path& childFolder);
std::filesystem::path recordFileIn(const std::filesystem::path& childFolder, int year, int month);

// Adds a run to its month's file in a child's folder (the heading first when the file is new),
// through the program's one safe save. Another program adding at the same moment loses nothing:
// the run is added to the file as it is then. False when it could not be written.
bool addRunIn(const std::filesystem::path& childFolder, const PracticeRun& run);
// The same for the child practising now.
bool addRun(const PracticeRun& run);

// The runs of a child from the first day to the last, both included, oldest first. Only the
// months of those days are read. Runs of the score log and saved exams that are not yet taken
// over into the record are among them, marked as RunSource::ScoreLog.
RecordRead readRunsIn(const std::filesystem::path& childFolder, const Day& first, const Day& last);

// Takes the runs of the child's score log (standard practice) and saved exam papers into the
// record, once: each month's runs in one save, a month that already holds taken-over runs is
// passed over, and a marker file says when all is done. Safe to run again and to kill at any
// moment. False when a file could not be written (the rest is tried at the next call).
bool takeOverScoreLogIn(const std::filesystem::path& childFolder);
// The runs a take-over would add now: every run of the score log (its last part, as far as any
// reader of the log reads it) and of the saved exams.
std::vector<PracticeRun> scoreLogRunsIn(const std::filesystem::path& childFolder);
std::filesystem::path takeOverMarkerIn(const std::filesystem::path& childFolder);

// Makes a child the one practising from now on, with the score log taken over into the record.
void useChild(const Profile& profile);

// The one piece a practising window keeps: it notes the run as the child practises and adds it to
// the record when the run ends. A run with no answer is not written unless it came to its end.
class RunRecorder {
  public:
    explicit RunRecorder(std::string window, const Clock& clock = SystemClock::instance());

    // A new run starts now with this content; an open run is left behind unwritten.
    void begin(std::string content);
    // One answer marked, with what a wrong one was.
    void right();
    void wrong(std::string problem, std::string given, std::string answer);
    void mark(bool correct, std::string problem, std::string given, std::string answer);

    // The run ends: writes it and closes it. Does nothing when no run is open.
    void finish(std::optional<long long> score = {}, std::optional<int> stars = {});
    void stop(std::optional<long long> score = {}, std::optional<int> stars = {});
    // The window is left: an open run with at least one answer is written as left.
    void leave(std::optional<long long> score = {}, std::optional<int> stars = {});

    bool open() const { return open_; }
    const PracticeRun& run() const { return run_; }
    // Whether the last run closed was written (tests).
    bool lastWritten() const { return lastWritten_; }

  private:
    void close(RunEnd end, std::optional<long long> score, std::optional<int> stars);

    const Clock& clock_;
    PracticeRun run_;
    bool open_ = false;
    bool lastWritten_ = false;
};

// Seconds from one clock time to another (local times, as the clocks give them).
long long secondsBetween(const ClockTime& from, const ClockTime& to);

} // namespace kalvora::records
