/*
 * Runs the file-saving functions through forks, kills, named pipes, devices and size limits. A
 * file must only ever show its old state or its old state plus the whole new text. The hidden
 * temporary files of writers are cleared by the next save of the same file, and targets that
 * cannot be written are refused at once. The tail-reading functions are also checked, and the
 * code-page tables are compared with iconv's CP936 converter.
 */
#include "core/gbk.h"
#include "core/text_file.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iconv.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kalvora;
namespace fs = std::filesystem;
using kalvora::test::fileBytes;

namespace {

// Writes with plain POSIX calls, so setting up a file never goes through the save code under test.
void writeRaw(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// The hidden temporary files beside a file.
int temporariesIn(const fs::path& folder)
{
    // Counts the names that isWriteTemporaryName recognises; zero means no save left a hidden file
    // behind.
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        found += isWriteTemporaryName(entry.path().filename().string());
    return found;
}

// A report as the drills save it, of about 43 KB.
std::string report()
{
    std::string text = "标准练习试卷\r\n";
    // Adds numbered sum lines until the text passes 43000 bytes.
    for (int i = 0; text.size() < 43000; ++i)
        text += "第" + std::to_string(i) + "题：" + std::to_string(i % 90 + 10) +
                "+7=" + std::to_string(i % 90 + 17) + " √\r\n";
    return text;
}

// A program killed at any moment of a report's save leaves the old content, or the old content and
// the whole report, never less and never a piece of it.
TEST(WholeAppend, KilledAtAnyMomentLeavesTheOldOrTheOldAndTheWholeReport)
{
    const fs::path dir = test::freshFolder("kills");
    const std::string text = report();
    const std::string added = toGbk(text);
    // The old content ends in bytes that are not valid text, so an append that rewrote or
    // re-encoded it would fail the prefix check.
    const std::string old = toGbk("以前保存的试卷\r\n") + "\xFF\xFE old bytes\r\n";
    int empty = 0, cut = 0, whole = 0;
    // Each of the 200 rounds kills one appending child; the counters tally files found empty, cut,
    // or holding at least one whole report.
    for (int kill = 0; kill < 200; ++kill) {
        // Half of the rounds save into a new file, half add to an old one.
        const fs::path file = dir / (kill % 2 ? "新文件.txt" : "旧文件.txt");
        const std::string before = kill % 2 ? "" : old;
        if (kill % 2)
            fs::remove(file);
        else
            writeRaw(file, old);
        // The pipe holds the parent back until the child is running, so the wait before the kill
        // starts from a known moment.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "r", 1);
            // The child appends without end, so when it is killed a save is either under way or
            // just finished.
            for (;;)
                appendText(file, text);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // The kill falls at a different moment of the save each round.
        for (int spin = 0; spin < (kill % 25) * 200; ++spin)
            sched_yield();
        ::kill(child, SIGKILL);
        int status = 0;
        // Only a death by the signal is expected, because the child never leaves its loop.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // A missing new file is the old state; an empty one never is.
        const std::string bytes = fileBytes(file);
        // An empty file is a fault unless this is the new file and it does not exist, which is the
        // allowed old state of that file.
        if (bytes.empty() && (!before.empty() || fs::exists(file))) {
            ++empty;
            continue;
        }
        // Anything that does not begin with the old bytes means they were changed.
        if (!bytes.starts_with(before)) {
            ++cut;
            continue;
        }
        std::string_view rest(bytes);
        rest.remove_prefix(before.size());
        // Strips each whole report after the old bytes, since the child may have finished earlier
        // loops; anything left is a partial report. For example, old content plus two reports and
        // half of a third leaves half a report, which is counted as cut.
        while (rest.starts_with(added))
            rest.remove_prefix(added.size());
        cut += !rest.empty();
        // whole counts kills that landed after at least one finished save; it is recorded, not
        // checked.
        whole += bytes.size() > before.size();
    }
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(cut, 0);
    // The next save of the same file clears what the killed writers left beside it.
    ASSERT_TRUE(appendText(dir / "旧文件.txt", "再存一次\r\n"));
    ASSERT_TRUE(appendText(dir / "新文件.txt", "再存一次\r\n"));
    EXPECT_EQ(temporariesIn(dir), 0);
    RecordProperty("whole reports at the kill", whole);
}

// Runs body in a child process and tells whether it ended by itself with status 0 within the
// bound (a save that blocks for ever is stopped and counts as failed).
bool childSucceeds(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        // alarm ends a child stuck in a blocking call after 60 seconds; a death by SIGALRM is not
        // a normal exit, so it counts as failed.
        alarm(60);
        _exit(body());
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WholeAppend, PipesDevicesAndReadOnlyFilesAreRefusedAtOnce)
{
    const fs::path dir = test::freshFolder("refused");
    const fs::path pipe = dir / "试卷.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // Nobody reads the pipe: opening it for writing would wait for ever.
    EXPECT_TRUE(childSucceeds([&] {
        // Each save must fail and the read must come back empty without the child blocking on the
        // pipe.
        return !appendText(pipe, "x\r\n") && !replaceText(pipe, "x") && !writeBytes(pipe, "x") &&
                       readText(pipe).empty()
                   ? 0
                   : 1;
    }));
    EXPECT_TRUE(fs::is_fifo(pipe)) << "the pipe is still there";
    // Neither device is a regular file, and appending to either is expected to fail.
    EXPECT_FALSE(appendText("/dev/null", "x"));
    EXPECT_FALSE(appendText("/dev/full", "x"));

    // A file its owner made read-only is refused, not replaced by a rename (the test may run as root).
    const fs::path answers = dir / "答案.txt";
    writeRaw(answers, "老师的答案\r\n");
    // Read-only for everyone, yet root can still open such a file. The refusal and the unchanged
    // permission bits are therefore both checked.
    fs::permissions(answers, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(writeBytes(answers, "new"));
    EXPECT_FALSE(appendText(answers, "new"));
    EXPECT_FALSE(replaceText(answers, "new"));
    EXPECT_EQ(fileBytes(answers), "老师的答案\r\n");
    EXPECT_EQ(fs::status(answers).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(temporariesIn(dir), 0);
}

TEST(WholeAppend, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram)
{
    const fs::path dir = test::freshFolder("size-limit");
    const fs::path file = dir / "成绩.txt";
    writeRaw(file, "old\r\n");
    EXPECT_TRUE(childSucceeds([&] {
        // With the default action, going past the limit would kill the process with SIGXFSZ, so a
        // child that returns 0 shows the save failed instead.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, to 4096 bytes, below the 5 old bytes plus 10000 new
        // ones.
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        return appendText(file, std::string(10000, 'x')) ? 1 : 0;
    }));
    EXPECT_EQ(fileBytes(file), "old\r\n");
    EXPECT_EQ(temporariesIn(dir), 0);
}

TEST(WholeAppend, ASaveRemovesWhatDeadWritersOfTheSameFileLeft)
{
    const fs::path dir = test::freshFolder("dead-writers");
    // The id of a child that has already exited stands for a writer that has ended.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    // Builds a name in the temporary pattern: a dot, the file's name, the marker, the owner's
    // process id and two more numbers.
    const auto temporary = [](std::string_view file, pid_t owner) {
        std::string name(".");
        name += file;
        name += ".kalvora-tmp-";
        name += std::to_string(owner);
        name += "-1-0";
        return name;
    };
    const std::string dead = temporary("paper.txt", gone);
    const std::string otherFile = temporary("notes.txt", gone);
    // getppid gives a process that is still running, so this temporary belongs to a live writer.
    const std::string alive = temporary("paper.txt", getppid());
    for (const std::string& name : {dead, otherFile, alive})
        writeRaw(dir / name, "half");
    ASSERT_TRUE(writeBytes(dir / "paper.txt", "paper"));
    EXPECT_FALSE(fs::exists(dir / dead));
    EXPECT_TRUE(fs::exists(dir / otherFile)) << "another file's temporaries wait for that file's save";
    EXPECT_TRUE(fs::exists(dir / alive)) << "a running writer's file is left alone";
}

TEST(WholeAppend, AppendKeepsTheOldBytesAsTheyAreAndMeetsAStaleStamp)
{
    const fs::path dir = test::freshFolder("stamps");
    const fs::path file = dir / "cjb.txt";
    // Arbitrary bytes, some of them not valid text, which an append must leave exactly as they
    // are.
    const std::string junk = "\x80\xFF\x81\x20 \xEF\xBB\xBF utf-8 \xE4\xB8\xAD\r\n";
    writeRaw(file, junk);
    // This stamp goes stale once appendText changes the file.
    const FileStamp read = fileStamp(file);
    ASSERT_TRUE(appendText(file, "加\r\n"));
    EXPECT_EQ(fileBytes(file), junk + "\xBC\xD3\r\n");
    FileStamp written;
    // With a stale expected stamp, saveBytes reports Changed and writes nothing.
    EXPECT_EQ(saveBytes(file, "x", {.keep = 0, .expected = &read}), SaveResult::Changed);
    EXPECT_EQ(fileBytes(file), junk + "\xBC\xD3\r\n") << "a changed file is not replaced";
    // keep = 3 keeps the first three old bytes and puts the new bytes after them; written receives
    // the stamp of the file just saved.
    EXPECT_EQ(saveBytes(file, "new", {.keep = 3, .written = &written}), SaveResult::Saved);
    EXPECT_EQ(fileBytes(file), junk.substr(0, 3) + "new");
    EXPECT_EQ(written, fileStamp(file));
    // The stamp returned by the last save is current, so a save that expects it goes through.
    EXPECT_EQ(saveBytes(file, "!", {.expected = &written}), SaveResult::Saved);
}

TEST(WholeAppend, AFileWrittenPieceByPieceAppearsOnlyWhole)
{
    const fs::path dir = test::freshFolder("pieces");
    const fs::path file = dir / "answers.txt";
    writeRaw(file, "old");
    {
        // A NewFile that goes out of scope without commit discards what was added.
        NewFile dropped(file);
        ASSERT_TRUE(dropped.add("half of a"));
        EXPECT_EQ(fileBytes(file), "old") << "nothing shows before the commit";
    }
    EXPECT_EQ(fileBytes(file), "old");
    EXPECT_EQ(temporariesIn(dir), 0) << "a dropped file leaves nothing behind";
    NewFile whole(file);
    for (int piece = 0; piece < 1000; ++piece)
        ASSERT_TRUE(whole.add("piece " + std::to_string(piece) + "\n"));
    ASSERT_TRUE(whole.commit());
    EXPECT_TRUE(fileBytes(file).ends_with("piece 999\n"));
    EXPECT_EQ(temporariesIn(dir), 0);
    // add already fails on /dev/full, and commit then fails as well.
    NewFile intoDevice("/dev/full");
    EXPECT_FALSE(intoDevice.add("x"));
    EXPECT_FALSE(intoDevice.commit());
}

TEST(ReadEnd, ReadsOnlyTheEndFromALineOrACharacter)
{
    const fs::path dir = test::freshFolder("ends");
    const std::string lines = toGbk("一二\r\n三四\r\n五六\r\n");
    writeRaw(dir / "lines.txt", lines);
    struct Case {
        std::size_t limit;
        const char* shown;
    };
    // Each character here takes two bytes, so each line is 6. A limit of 13 fits two lines (12)
    // but not three (18). A limit of 7 fits one line, and the spare byte is dropped rather than
    // starting mid-line.
    for (const Case c : {Case{100, "一二\r\n三四\r\n五六\r\n"}, Case{13, "三四\r\n五六\r\n"},
                         Case{6, "五六\r\n"}, Case{7, "五六\r\n"}}) {
        const FileEnd end = readEnd(dir / "lines.txt", c.limit);
        EXPECT_EQ(fromGbk(end.bytes), c.shown) << c.limit;
        // from is the offset of the first returned byte, so from plus the size of the bytes
        // reaches the end of the file.
        EXPECT_EQ(end.from + end.bytes.size(), lines.size()) << c.limit;
        EXPECT_LE(end.bytes.size(), c.limit);
    }
    // A last line longer than the limit: its end, from a character's start.
    std::string longLine = toGbk("开头\r\n");
    for (int i = 0; i < 1000; ++i)
        longLine += toGbk("长行" + std::to_string(i % 10));
    longLine += "\r\n";
    writeRaw(dir / "long.txt", longLine);
    // 101 bytes cannot hold the whole last line, so the text starts inside it at a character's
    // start, and complete is false.
    const TextPart shown = readTextEnd(dir / "long.txt", 101);
    EXPECT_FALSE(shown.complete);
    EXPECT_TRUE(shown.text.ends_with("长行9\r\n")) << shown.text;
    EXPECT_EQ(shown.text.find("\xEF\xBF\xBD"), std::string::npos) << "no character is cut";
    EXPECT_LE(toGbk(shown.text).size(), 101u);
    // A missing file gives empty text rather than an error.
    EXPECT_TRUE(readTextEnd(dir / "missing.txt", 10).text.empty());
}

// Converts with the system's converter; nullopt when it refuses the input.
std::optional<std::string> systemConverts(iconv_t cd, std::string_view in)
{
    char out[16];
    char* src = const_cast<char*>(in.data());
    char* dst = out;
    std::size_t inLeft = in.size(), outLeft = sizeof out;
    // Resets the converter's shift state so that each call starts fresh.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Both a refusal and leftover input count as no answer.
    if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return std::string(out, dst);
}

// The code page's tables say what the system's converter says, for every two-byte sequence and
// every character of the Basic Multilingual Plane.
TEST(Gbk, TablesAgreeWithTheSystemConverter)
{
    iconv_t decoder = iconv_open("UTF-8", "CP936");
    iconv_t encoder = iconv_open("CP936", "UTF-8");
    ASSERT_NE(decoder, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(encoder, reinterpret_cast<iconv_t>(-1));
    int readDiffers = 0, writeDiffers = 0;
    // Every lead byte from 0x81 to 0xFE is paired with every trail byte from 0x40 to 0xFF; pairs
    // the system refuses are skipped, not counted.
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFF; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const auto expected = systemConverts(decoder, std::string_view(pair, 2));
            readDiffers += expected && fromGbk(std::string_view(pair, 2)) != *expected;
        }
    for (std::uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
        // Surrogates have no UTF-8 form of their own.
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        // Hand-built UTF-8: three bytes from 0x800 up, two below it; 0x800 gives E0 A0 80 and 0x80
        // gives C2 80.
        char bytes[3] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (cp & 0x3F))};
        if (cp < 0x800) {
            bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        const std::string_view utf8(bytes, cp < 0x800 ? 2 : 3);
        // Where the system refuses a character, the expected result is a single '?', which toGbk
        // must give as well.
        writeDiffers += toGbk(utf8) != systemConverts(encoder, utf8).value_or("?");
    }
    iconv_close(decoder);
    iconv_close(encoder);
    EXPECT_EQ(readDiffers, 0);
    EXPECT_EQ(writeDiffers, 0);
}

} // namespace
