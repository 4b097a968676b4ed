/*
 * Formats practice runs into tab-separated record lines and parses them back, storing them as one
 * GBK file per month under a child's folder. runLines writes exactly the twelve fields readRunLine
 * demands, so every written run reads back as one run followed by its missed-problem lines. Saves
 * go through addToMonth, which tries again with the file as it is now when the file changed
 * between stamping and saving. takeOverScoreLogIn and readRunsIn share the marker file and the
 * ScoreLog source to count old score-log runs once: either as lines in a month's file or, until
 * the marker exists, merged in at read time. RunRecorder collects one run at a time and writes it
 * when the run closes.
 */
#include "practice_record.h"

#include "records/score_history.h"

#include "core/gbk.h"
#include "core/profiles.h"
#include "core/text_file.h"

#include <algorithm>
#include <array>
#include <set>
#include <system_error>

namespace kalvora::records {

namespace fs = std::filesystem;

namespace {

// The tags that stand in field 0 and tell a run line from a missed-problem line; readRunLines
// decides by them which reader to try.
constexpr std::string_view kRunTag = "练习";
constexpr std::string_view kMissedTag = "错题";
constexpr char kTab = '\t';

// The words of the end and source fields, and the placeholders of the score and star fields;
// runLines and readRunLine must use the same strings or written lines come back counted as
// damaged.
constexpr std::string_view kFinished = "完成";
constexpr std::string_view kStopped = "中止";
constexpr std::string_view kLeft = "离开";
constexpr std::string_view kFromPractice = "当场练习";
constexpr std::string_view kFromScoreLog = "成绩记录导入";
constexpr std::string_view kFromScan = "扫描批改";
constexpr std::string_view kNoScore = "无得分";
constexpr std::string_view kNoStars = "无星";

// The window, the exam and the content of a taken-over run.
constexpr std::string_view kStandardPractice = "标准练习";
constexpr std::string_view kExamRoom = "模拟考场";
// The seconds given to a taken-over standard run that did not end early, since the score log holds
// no duration.
constexpr long long kWholeStandardRun = 300;

// How many times a run is tried again when another program added to the file in between.
constexpr int kSaveTries = 20;

// A field as it can stand between tabs: tabs, line ends and other control bytes become blanks.
std::string field(std::string_view text)
{
    std::string clean(text);
    // Compared as unsigned so bytes of multi-byte characters (0x80 and up) are kept; only ASCII
    // control bytes and DEL are blanked, which keeps a field from adding a tab or line break to
    // the record.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return clean;
}

std::string_view endWord(RunEnd end)
{
    switch (end) {
    case RunEnd::Finished:
        return kFinished;
    case RunEnd::Stopped:
        return kStopped;
    case RunEnd::Left:
        return kLeft;
    }
    // Reached only for a value outside the enumerators; such a run is written as finished.
    return kFinished;
}

std::string_view sourceWord(RunSource source)
{
    switch (source) {
    case RunSource::Practice:
        return kFromPractice;
    case RunSource::ScoreLog:
        return kFromScoreLog;
    case RunSource::Scan:
        return kFromScan;
    }
    // Reached only for a value outside the enumerators; such a run is written as practised.
    return kFromPractice;
}

// The fields of a line split at its tabs: at most kMostFields are kept, and `count` says how many
// the line has (a line with more is read as damaged). No allocation: a month's file of many
// thousand lines is read in a few milliseconds.
constexpr std::size_t kMostFields = 12;
struct Fields {
    std::array<std::string_view, kMostFields> at;
    std::size_t count = 0;
    std::string_view operator[](std::size_t i) const { return at[i]; }
    std::size_t size() const { return count; }
};

// Example: "a\t\tb" gives count 3 with the views "a", "" and "b"; a line with no tab gives count
// 1, so at[0] is always set.
Fields fields(std::string_view line)
{
    Fields parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find(kTab, from);
        // Fields past kMostFields are counted but not stored, so count can exceed the stored views
        // and readRunLine rejects such a line on its count alone.
        if (parts.count < kMostFields)
            parts.at[parts.count] =
                line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
        ++parts.count;
        if (tab == std::string_view::npos)
            return parts;
        from = tab + 1;
    }
}

// "前缀<number>后缀" as the whole field.
std::optional<long long> numberBetween(std::string_view text, std::string_view before, std::string_view after,
                                       bool signedNumber = false)
{
    // Example: the seconds field "用时125秒" read with its prefix and unit gives 125; a missing
    // number or any text after the unit gives nullopt.
    if (!take(text, before))
        return std::nullopt;
    const auto number = takeNumber(text, signedNumber);
    if (!number || text != after)
        return std::nullopt;
    return number;
}

std::optional<int> count(std::string_view text, std::string_view before, std::string_view after)
{
    const auto number = numberBetween(text, before, after);
    // The cap keeps the cast to int in range; a larger count makes the whole field unreadable.
    if (!number || *number > 1'000'000)
        return std::nullopt;
    return static_cast<int>(*number);
}

// "yyyy年mm月dd日hh时mm分ss秒" as the whole text.
std::optional<ClockTime> readStamp(std::string_view text)
{
    const std::optional<Day> day = readDay(text);
    if (!day)
        return std::nullopt;
    // Drops the date part up to and including the first day sign, leaving the three two-digit
    // clock parts.
    text.remove_prefix(std::min(text.size(), text.find("日") + std::string_view("日").size()));
    int parts[3] = {};
    const std::string_view units[3] = {"时", "分", "秒"};
    const int limits[3] = {23, 59, 59};
    for (int i = 0; i < 3; ++i) {
        // Each part must be exactly two digits within its limit: "08时05分30秒" gives 8, 5 and 30,
        // while "8时" or "24时" is refused, and so is any text after the seconds sign.
        if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
            return std::nullopt;
        parts[i] = (text[0] - '0') * 10 + (text[1] - '0');
        text.remove_prefix(2);
        if (parts[i] > limits[i] || !take(text, units[i]))
            return std::nullopt;
    }
    if (!text.empty())
        return std::nullopt;
    return ClockTime{day->year, day->month, day->day, parts[0], parts[1], parts[2]};
}

// Reads a run line into `run` (a fresh run); false when the line is not one.
bool readRunLine(const Fields& f, PracticeRun& run)
{
    // A run line needs exactly twelve fields, as runLines writes them; the content field may be
    // empty but the window field may not.
    if (f.size() != kMostFields || f[0] != kRunTag)
        return false;
    const auto start = readStamp(f[1]);
    const auto seconds = numberBetween(f[2], "用时", "秒");
    const auto answered = count(f[5], "共", "题");
    const auto right = count(f[6], "对", "题");
    const auto wrong = count(f[7], "错", "题");
    if (!start || !seconds || !answered || !right || !wrong || f[3].empty())
        return false;
    run.start = *start;
    run.seconds = *seconds;
    run.window = std::string(f[3]);
    run.content = std::string(f[4]);
    run.answered = *answered;
    run.right = *right;
    run.wrong = *wrong;
    // The score field is either the no-score word or the prefix followed by a signed number that
    // must end the field, since the suffix passed is empty.
    if (f[8] != kNoScore) {
        run.score = numberBetween(f[8], "得分", "", true);
        if (!run.score)
            return false;
    }
    // Stars use count with no prefix, so they are unsigned and capped like the other counts.
    if (f[9] != kNoStars) {
        run.stars = count(f[9], "", "颗星");
        if (!run.stars)
            return false;
    }
    // An unknown word in the end field or the source field makes the whole line damaged rather
    // than falling back to a default.
    if (f[10] == kFinished)
        run.end = RunEnd::Finished;
    else if (f[10] == kStopped)
        run.end = RunEnd::Stopped;
    else if (f[10] == kLeft)
        run.end = RunEnd::Left;
    else
        return false;
    if (f[11] == kFromPractice)
        run.source = RunSource::Practice;
    else if (f[11] == kFromScoreLog)
        run.source = RunSource::ScoreLog;
    else if (f[11] == kFromScan)
        run.source = RunSource::Scan;
    else
        return false;
    return true;
}

std::optional<MissedProblem> readMissedLine(const Fields& f)
{
    // The given answer may be empty after its prefix, for a problem the child left unanswered; the
    // problem text may not.
    if (f.size() != 4 || f[0] != kMissedTag || f[1].empty())
        return std::nullopt;
    std::string_view given = f[2];
    std::string_view answer = f[3];
    if (!take(given, "答") || !take(answer, "应是"))
        return std::nullopt;
    return MissedProblem{std::string(f[1]), std::string(given), std::string(answer)};
}

std::string twoDigits(int n)
{
    // Pads the month in file names: 3 becomes "03".
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// Every (year, month) from the month of `first` to the month of `last`.
std::vector<std::pair<int, int>> monthsOf(const Day& first, const Day& last)
{
    std::vector<std::pair<int, int>> months;
    int year = first.year;
    int month = first.month;
    // Example: from a November to the February after it gives four pairs, with the year stepping
    // up after December; a last month before the first gives none.
    while (year < last.year || (year == last.year && month <= last.month)) {
        months.emplace_back(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

bool inPeriod(const Day& day, const Day& first, const Day& last)
{
    // Both ends count: a day equal to first or to last is inside.
    return !(day < first) && !(last < day);
}

bool startsEarlier(const PracticeRun& a, const PracticeRun& b)
{
    // Compares start times as tuples, so the year decides first, then the month, and so on down to
    // the second.
    const auto key = [](const ClockTime& t) {
        return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
    };
    return key(a.start) < key(b.start);
}

bool holdsTakenOverRuns(std::string_view text)
{
    // Parses the whole file text only to look for a run whose source is the score log; the
    // damaged-line count is not used.
    RecordRead read;
    readRunLines(text, read);
    return std::any_of(read.runs.begin(), read.runs.end(),
                       [](const PracticeRun& run) { return run.source == RunSource::ScoreLog; });
}

} // namespace

long long secondsBetween(const ClockTime& from, const ClockTime& to)
{
    // Counts seconds from the calendar's day numbers with no time-zone shift: 10:00:00 to 10:02:05
    // on one day gives 125, and a later `from` gives a negative result.
    const auto moment = [](const ClockTime& t) {
        return asDays(Day{t.year, t.month, t.day}).time_since_epoch().count() * 86400LL + t.hour * 3600LL +
               t.minute * 60LL + t.second;
    };
    return moment(to) - moment(from);
}

std::string runLines(const PracticeRun& run)
{
    std::string text;
    // Each field is followed by a tab; the source is appended without one, so a run line holds
    // eleven tabs and twelve fields.
    const auto add = [&](std::string_view part) {
        text += part;
        text += kTab;
    };
    add(kRunTag);
    add(clockStamp(run.start));
    // A negative duration is written as zero, keeping the field readable by readRunLine.
    add("用时" + decimal(std::max(0LL, run.seconds)) + "秒");
    // Free text goes through field so a tab or line break inside it cannot change the field count.
    add(field(run.window));
    add(field(run.content));
    add("共" + decimal(run.answered) + "题");
    add("对" + decimal(run.right) + "题");
    add("错" + decimal(run.wrong) + "题");
    add(run.score ? "得分" + decimal(*run.score) : std::string(kNoScore));
    add(run.stars ? decimal(*run.stars) + "颗星" : std::string(kNoStars));
    add(endWord(run.end));
    text += sourceWord(run.source);
    text += kCrLf;
    for (const MissedProblem& missed : run.missed) {
        text += std::string(kMissedTag) + kTab + field(missed.problem) + kTab + "答" + field(missed.given) + kTab +
                "应是" + field(missed.answer);
        text += kCrLf;
    }
    return text;
}

void readRunLines(std::string_view text, RecordRead& into)
{
    // A run's line is about a hundred bytes: room for the runs at once, not grown step by step.
    into.runs.reserve(into.runs.size() + text.size() / 128);
    bool afterRun = false; // a missed problem belongs to the run line above it
    while (!text.empty()) {
        // Lines end at LF and a CR before it is dropped, so CR LF and bare LF both read, and a
        // last line without an end is read as well.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The heading is skipped wherever it stands, so texts of several files can be read one
        // after another into the same RecordRead.
        if (line.empty() || line == kRecordHeading)
            continue;
        const Fields f = fields(line);
        if (f[0] == kRunTag) {
            // Read into its place in the list; taken back when the line is not a run.
            if (readRunLine(f, into.runs.emplace_back())) {
                afterRun = true;
                continue;
            }
            into.runs.pop_back();
        }
        // A line that is neither a run nor, after some run, a missed problem counts as damaged;
        // afterRun starts false on each call, so missed lines before the first run of a text are
        // damaged too.
        if (afterRun)
            if (auto missed = readMissedLine(f)) {
                into.runs.back().missed.push_back(std::move(*missed));
                continue;
            }
        ++into.damagedLines;
    }
}

fs::path recordFolderIn(const fs::path& childFolder)
{
    return childFolder / kRecordFolder;
}

fs::path recordFileIn(const fs::path& childFolder, int year, int month)
{
    // Example: month 3 gives a file name ending in "-03.txt" inside the record folder.
    return recordFolderIn(childFolder) / (std::to_string(year) + "-" + twoDigits(month) + ".txt");
}

namespace {

// Adds text to a month's file as it is on disk when the save happens, the heading first when the
// file is new. A take-over adds nothing to a month that already holds taken-over runs.
bool addToMonth(const fs::path& path, std::string_view utf8, bool takeOver)
{
    // Each try takes a fresh stamp; saveBytes reports Changed when the file no longer matches it,
    // and the loop starts over with the file as it is now. After kSaveTries changed tries the save
    // counts as failed.
    for (int attempt = 0; attempt < kSaveTries; ++attempt) {
        const FileStamp stamp = fileStamp(path);
        std::string bytes;
        // A size of zero stands for a new or empty file, which gets the heading before the text.
        if (stamp.size == 0)
            bytes = toGbk(std::string(kRecordHeading) + std::string(kCrLf));
        else if (takeOver && holdsTakenOverRuns(readText(path)))
            return true;
        // The text is kept as UTF-8 in memory and turned into GBK only as it is saved.
        bytes += toGbk(utf8);
        SaveWay way;
        way.expected = &stamp;
        switch (saveBytes(path, bytes, way)) {
        case SaveResult::Saved:
            return true;
        case SaveResult::Failed:
            return false;
        case SaveResult::Changed:
            break;
        }
    }
    return false;
}

} // namespace

bool addRunIn(const fs::path& childFolder, const PracticeRun& run)
{
    // The month comes from the run's start, so a run that passes midnight into a new month goes to
    // the month it began in.
    return addToMonth(recordFileIn(childFolder, run.start.year, run.start.month), runLines(run), false);
}

bool addRun(const PracticeRun& run)
{
    // Uses the folder of the child currently set in Profiles.
    return addRunIn(Profiles::childFolder(), run);
}

fs::path takeOverMarkerIn(const fs::path& childFolder)
{
    return recordFolderIn(childFolder) / "cjb-taken-over.txt";
}

std::vector<PracticeRun> scoreLogRunsIn(const fs::path& childFolder)
{
    std::vector<PracticeRun> runs;
    // Only the end of the score log, up to kShownTextLimit, is read.
    for (const RunScore& old : readRunScores(readTextEnd(Profiles::scoreLogIn(childFolder), kShownTextLimit).text)) {
        PracticeRun run;
        // The score log keeps only the day, so these runs start at midnight; an early-ended run
        // gets no time and counts as stopped, any other gets the whole standard run time and
        // counts as finished.
        run.start = {old.day.year, old.day.month, old.day.day, 0, 0, 0};
        run.seconds = old.early ? 0 : kWholeStandardRun;
        run.window = std::string(kStandardPractice);
        run.content = old.kind;
        run.score = old.score;
        run.end = old.early ? RunEnd::Stopped : RunEnd::Finished;
        run.source = RunSource::ScoreLog;
        runs.push_back(std::move(run));
    }
    for (const ExamScore& exam : readExamScores(childFolder / "mnki")) {
        PracticeRun run;
        std::string_view time = exam.time;
        int hms[3] = {};
        // The exam time holds three numbers, each followed by a three-byte unit sign (one Chinese
        // character in UTF-8); a missing number gives zero, and the unit is skipped anyway.
        for (int& part : hms) {
            const auto number = takeNumber(time);
            part = number ? static_cast<int>(*number) : 0;
            time.remove_prefix(std::min(time.size(), std::size_t{3})); // the unit sign
        }
        // Exam runs keep the default zero seconds, finished end, and no answers or missed
        // problems.
        run.start = {exam.day.year, exam.day.month, exam.day.day, hms[0], hms[1], hms[2]};
        run.window = std::string(kExamRoom);
        run.content = std::string(kExamRoom);
        run.score = exam.score;
        run.source = RunSource::ScoreLog;
        runs.push_back(std::move(run));
    }
    // The sort is stable, so runs with the same start keep score-log runs ahead of exam runs.
    std::stable_sort(runs.begin(), runs.end(), startsEarlier);
    return runs;
}

bool takeOverScoreLogIn(const fs::path& childFolder)
{
    std::error_code error;
    // Once the marker exists nothing is read again; an error while checking counts as no marker,
    // so the take-over is tried.
    if (fs::exists(takeOverMarkerIn(childFolder), error))
        return true;
    std::vector<std::pair<int, int>> order;
    std::vector<std::string> texts;
    // Runs come sorted by start, so each month forms one consecutive group and one text.
    for (const PracticeRun& run : scoreLogRunsIn(childFolder)) {
        const std::pair month(run.start.year, run.start.month);
        if (order.empty() || order.back() != month) {
            order.push_back(month);
            texts.emplace_back();
        }
        texts.back() += runLines(run);
    }
    bool all = true;
    // addToMonth stands before && so every month is still tried after an earlier one failed.
    for (std::size_t i = 0; i < order.size(); ++i)
        all = addToMonth(recordFileIn(childFolder, order[i].first, order[i].second), texts[i], true) &&
              all;
    // The marker is written only when every month succeeded; otherwise the next call runs the
    // take-over again and addToMonth passes over the months already done.
    return all && replaceText(takeOverMarkerIn(childFolder), "成绩记录已导入练习记录。\r\n");
}

void useChild(const Profile& profile)
{
    // The take-over runs after the switch so Profiles::childFolder names the new child; its result
    // is not used here.
    Profiles::use(profile);
    takeOverScoreLogIn(Profiles::childFolder());
}

RecordRead readRunsIn(const fs::path& childFolder, const Day& first, const Day& last)
{
    RecordRead read;
    // A reversed period gives an empty read with no damaged lines.
    if (last < first)
        return read;
    std::set<std::pair<int, int>> takenOver; // months whose file already holds the old runs
    // Month files are read whole, so runs outside the period are read here and dropped below.
    for (const auto& [year, month] : monthsOf(first, last)) {
        const std::size_t before = read.runs.size();
        readRunLines(readText(recordFileIn(childFolder, year, month)), read);
        // Only the runs this month's file added, from index `before` on, are checked.
        if (std::any_of(read.runs.begin() + static_cast<std::ptrdiff_t>(before), read.runs.end(),
                        [](const PracticeRun& run) { return run.source == RunSource::ScoreLog; }))
            takenOver.emplace(year, month);
    }
    std::error_code error;
    // Without the marker, score-log runs are merged in only for months whose files hold none yet,
    // so an unfinished take-over neither hides them nor counts them twice.
    if (!fs::exists(takeOverMarkerIn(childFolder), error))
        for (PracticeRun& run : scoreLogRunsIn(childFolder))
            if (!takenOver.contains({run.start.year, run.start.month}) && inPeriod(run.day(), first, last))
                read.runs.push_back(std::move(run));
    // Trims to the period, dropping the days of the first and last months that fall outside it.
    std::erase_if(read.runs, [&](const PracticeRun& run) { return !inPeriod(run.day(), first, last); });
    // Runs are added as they end, so a record is nearly always in order already.
    if (!std::is_sorted(read.runs.begin(), read.runs.end(), startsEarlier))
        std::stable_sort(read.runs.begin(), read.runs.end(), startsEarlier);
    return read;
}

RunRecorder::RunRecorder(std::string window, const Clock& clock) : clock_(clock)
{
    // The window name lasts for the recorder's life; begin carries it over into each new run.
    run_.window = std::move(window);
}

void RunRecorder::begin(std::string content)
{
    // A fresh run resets the counts, score, stars and missed problems while keeping the window; a
    // still-open run is dropped without being written.
    PracticeRun fresh;
    fresh.window = std::move(run_.window);
    fresh.content = std::move(content);
    fresh.start = clock_.now();
    run_ = std::move(fresh);
    open_ = true;
}

void RunRecorder::right()
{
    // Answers before begin or after a close are ignored.
    if (!open_)
        return;
    ++run_.answered;
    ++run_.right;
}

void RunRecorder::wrong(std::string problem, std::string given, std::string answer)
{
    if (!open_)
        return;
    ++run_.answered;
    ++run_.wrong;
    run_.missed.push_back({std::move(problem), std::move(given), std::move(answer)});
}

void RunRecorder::mark(bool correct, std::string problem, std::string given, std::string answer)
{
    // The problem texts are kept only for a wrong answer.
    if (correct)
        right();
    else
        wrong(std::move(problem), std::move(given), std::move(answer));
}

void RunRecorder::finish(std::optional<long long> score, std::optional<int> stars)
{
    close(RunEnd::Finished, score, stars);
}

void RunRecorder::stop(std::optional<long long> score, std::optional<int> stars)
{
    close(RunEnd::Stopped, score, stars);
}

void RunRecorder::leave(std::optional<long long> score, std::optional<int> stars)
{
    close(RunEnd::Left, score, stars);
}

void RunRecorder::close(RunEnd end, std::optional<long long> score, std::optional<int> stars)
{
    // A second close does nothing, so a run is written at most once even when leave follows
    // finish.
    if (!open_)
        return;
    open_ = false;
    run_.end = end;
    run_.score = score;
    run_.stars = stars;
    // A clock set back during the run gives zero seconds rather than a negative time.
    run_.seconds = std::max(0LL, secondsBetween(run_.start, clock_.now()));
    // Reset first, so a run that is not written reports false.
    lastWritten_ = false;
    // Example: a run left or stopped with no answer is not written, while a finished run is
    // written even with no answer.
    if (run_.answered == 0 && end != RunEnd::Finished)
        return;
    // Written through addRun, so the run goes to the child currently set in Profiles.
    lastWritten_ = addRun(run_);
}

} // namespace kalvora::records
