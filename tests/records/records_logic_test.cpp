/*
 * Tests two record keepers against real files in temporary folders. ScoreLog decodes the GBK score
 * log into UTF-8 text, adds start, result and end lines, and writes them back; the tests check
 * that failed writes lose nothing, that programs writing at once each add only their own lines,
 * that a viewer is warned before overwriting a changed log, and that huge logs are read only at
 * their end. SavedWork lists, reads and deletes saved files in one category folder at a time; the
 * tests check that only listed names of the current folder can be read or deleted.
 */
#include "records/saved_work.h"
#include "records/score_log.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvora::records {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

// Writes the bytes exactly as given, without the GBK encoding the code under test uses, so a test
// can plant invalid or UTF-8 bytes; the temporary stream closes at the end of the statement, so
// the file is complete before the next line reads it.
void writeRaw(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(RecordsScoreLog, StartsFromTheFileOrEmpty)
{
    const fs::path folder = test::freshFolder("log-start");
    EXPECT_EQ(ScoreLog(folder / "cjb.txt").text(), "") << "a missing file starts an empty log";

    // A valid GBK first line followed by bytes that are not valid GBK: the good prefix must come
    // back intact and the bad bytes must become U+FFFD, which is EF BF BD in UTF-8.
    writeRaw(folder / "cjb.txt", toGbk("看看孩子今天的成绩\r\n") + "\xFF\xFE" + "\r\n");
    const ScoreLog damaged(folder / "cjb.txt");
    EXPECT_EQ(damaged.text().substr(0, std::string("看看孩子今天的成绩\r\n").size()),
              "看看孩子今天的成绩\r\n");
    EXPECT_NE(damaged.text().find("\xEF\xBF\xBD"), std::string::npos)
        << "invalid bytes read as replacement characters";

    // A directory at the log's path makes the read fail, which must also give an empty log rather
    // than an error.
    fs::create_directory(folder / "folder.txt"); // a log that cannot be read as a file
    EXPECT_EQ(ScoreLog(folder / "folder.txt").text(), "");
}

TEST(RecordsScoreLog, ClearedThenLeftPutsTheEndLineOnTheSameLine)
{
    const fs::path file = test::freshFolder("log-clear") / "cjb.txt";
    ScoreLog log(file);
    // The fields are year, month, day, hour, minute and second, formatted with two-digit padding
    // as Visit::lines shows.
    log.addStartLine({2026, 1, 2, 3, 4, 5});
    ASSERT_TRUE(log.clear());
    EXPECT_EQ(fileBytes(file), toGbk("看看孩子今天的成绩\r\n"));
    log.addEndLine({2026, 1, 2, 3, 9, 0});
    ASSERT_TRUE(log.write());
    // After clear the file holds only the header line, yet the end line is joined to it rather
    // than starting a new line.
    EXPECT_EQ(fileBytes(file), toGbk("看看孩子今天的成绩2026年01月02日03时09分00秒退出本软件\r\n"));

    ASSERT_TRUE(log.replace(""));
    EXPECT_EQ(fileBytes(file), "\r\n") << "an emptied log leaves only a line end";
}

TEST(RecordsScoreLog, AFailedWriteKeepsTheOldFileAndTheBuffer)
{
    const fs::path folder = test::freshFolder("log-fail");
    const fs::path file = folder / "cjb.txt";
    ScoreLog log(file);
    log.addLine("第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：36分");
    ASSERT_TRUE(log.write());
    const std::string written = fileBytes(file);
    log.addLine("第2次练习成绩：目前类型：计算练习，出题范围：20以内，得分：4分");
    {
        // The folder is unwritable only for this scope, and the disk is full only for the next
        // one.
        const test::ReadOnlyFolder readOnly(folder);
        EXPECT_FALSE(log.write());
    }
    {
        const test::FullDisk full;
        EXPECT_FALSE(log.write());
    }
    // Neither failure may truncate or change the file already on disk.
    EXPECT_EQ(fileBytes(file), written);
    // The unwritten line stays in the buffer, so a later write can still save it.
    EXPECT_NE(log.text().find("第2次"), std::string::npos);
    EXPECT_NE(notSavedMessage(file).find(file.string()), std::string::npos);
}

// One visit of the standard practice: opens the log, runs, and leaves.
struct Visit {
    // The log is read when the Visit is built, so two Visits on one file each hold their own
    // snapshot; the start minute is the child number, so each child's lines differ.
    Visit(const fs::path& file, int child) : log(file), child(child)
    {
        log.addStartLine({2026, 3, 1, 8, child, 0});
    }
    void run(int score)
    {
        log.addLine("孩子" + std::to_string(child) + "：第1次练习成绩：得分：" + std::to_string(score) +
                    "分");
    }
    bool leave()
    {
        log.addEndLine({2026, 3, 1, 9, child, 0});
        return log.write();
    }
    // Builds the UTF-8 text one visit is expected to add, padding the minute to two digits, so
    // child 3 gives 08时03分 and 09时03分; callers encode it with toGbk before comparing bytes.
    std::string lines(int score) const
    {
        const std::string minute = child < 10 ? "0" + std::to_string(child) : std::to_string(child);
        return "2026年03月01日08时" + minute + "分00秒启动软件\r\n孩子" + std::to_string(child) +
               "：第1次练习成绩：得分：" + std::to_string(score) + "分\r\n2026年03月01日09时" + minute +
               "分00秒退出本软件\r\n";
    }
    ScoreLog log;
    int child;
};

// Both Visits read the file before either writes, so a write that saved its whole snapshot would
// drop the other session; the expected bytes require each write to add only its own lines after
// what is already there.
TEST(RecordsScoreLog, TwoProgramsLeavingInEitherOrderKeepBothSessions)
{
    for (const bool firstLeavesFirst : {true, false}) {
        SCOPED_TRACE(firstLeavesFirst);
        const fs::path file = test::freshFolder("two-programs") / "cjb.txt";
        const std::string old = toGbk("看看孩子今天的成绩\r\n");
        writeRaw(file, old);
        Visit first(file, 1);
        Visit second(file, 2);
        first.run(36);
        second.run(40);
        Visit& early = firstLeavesFirst ? first : second;
        Visit& late = firstLeavesFirst ? second : first;
        ASSERT_TRUE(early.leave());
        ASSERT_TRUE(late.leave());
        EXPECT_EQ(fileBytes(file), old + toGbk(early.lines(early.child == 1 ? 36 : 40)) +
                                       toGbk(late.lines(late.child == 1 ? 36 : 40)));
    }
}

TEST(RecordsScoreLog, ManyProgramsLeavingAtOnceLoseNoLine)
{
    const fs::path file = test::freshFolder("at-once") / "cjb.txt";
    toGbk(""); // the code page's tables are made once, before the programs split
    std::vector<pid_t> children;
    for (int child = 1; child <= 4; ++child) {
        // Four processes each run 25 visits on the same file, so their writes overlap in time.
        const pid_t pid = fork();
        if (pid == 0) {
            bool all = true;
            for (int visit = 0; visit < 25; ++visit) {
                Visit v(file, child);
                v.run(visit);
                all = v.leave() && all;
            }
            // _exit skips the parent's atexit handlers and stdio flushing in the child; the exit
            // code reports whether every one of the 25 writes succeeded.
            _exit(all ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = -1;
        // Each child must end normally with code 0, or at least one of its writes failed.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Each visit's three lines must appear as one unbroken block, so lines interleaved between
    // processes would fail the search; the temporary Visit only formats the expected text.
    const std::string log = fromGbk(fileBytes(file));
    for (int child = 1; child <= 4; ++child)
        for (int visit = 0; visit < 25; ++visit)
            EXPECT_NE(log.find(Visit(fs::path(), child).lines(visit)), std::string::npos)
                << child << " " << visit;
}

TEST(RecordsScoreLog, AViewersSaveMeetsALogChangedSinceItWasRead)
{
    const fs::path file = test::freshFolder("changed") / "cjb.txt";
    writeRaw(file, toGbk("旧的记录\r\n"));
    ScoreLog viewer(file);
    Visit other(file, 3);
    other.run(50);
    ASSERT_TRUE(other.leave());
    const std::string both = fileBytes(file);
    // The other program appended after the viewer read the file, so an unforced save reports
    // Changed and writes nothing.
    EXPECT_EQ(viewer.replaceFrom(0, "爸爸看过了"), SaveResult::Changed);
    EXPECT_EQ(fileBytes(file), both) << "nothing is replaced before the parent says so";
    // With the third argument true the save goes through and overwrites the other program's lines
    // as well.
    EXPECT_EQ(viewer.replaceFrom(0, "爸爸看过了", true), SaveResult::Saved);
    EXPECT_EQ(fileBytes(file), toGbk("爸爸看过了\r\n"));
    // Its own save is no change: the next edit is saved without a question.
    EXPECT_EQ(viewer.replaceFrom(0, "妈妈也看过了"), SaveResult::Saved);
}

TEST(RecordsScoreLog, BytesThatAreNotGbkStayAsTheyAre)
{
    const fs::path folder = test::freshFolder("junk");
    // A log of random bytes (2 MB) and a log some editor saved as UTF-8.
    std::string junk;
    // A fixed-seed multiply-add generator whose top byte is taken at each step, so the 2 MB of
    // junk is the same on every run.
    std::uint64_t state = 7;
    while (junk.size() < 2 * 1024 * 1024) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        junk += static_cast<char>(state >> 56);
        // A line end every 997 bytes keeps the junk split into lines.
        if (junk.size() % 997 == 0)
            junk += "\r\n";
    }
    // The final line end lets the appended lines start on a line of their own.
    junk += "\r\n";
    const std::string utf8 = "第1次练习成绩：得分：36分\r\n爸爸写的备注\r\n第2次练习成绩：得分：40分\r\n";
    for (const std::string& old : {junk, utf8}) {
        const fs::path file = folder / "cjb.txt";
        writeRaw(file, old);
        Visit visit(file, 1);
        visit.run(36);
        ASSERT_TRUE(visit.leave());
        EXPECT_EQ(fileBytes(file), old + toGbk(visit.lines(36))) << "a practice only adds its lines";
    }
    // A viewer's edit of one line keeps the bytes of the lines around it.
    const fs::path file = folder / "cjb.txt";
    writeRaw(file, utf8);
    ScoreLog viewer(file);
    std::string edited = viewer.text();
    // Offsets of the second and third lines in the decoded text; the second line is swapped for an
    // edit.
    const std::size_t second = edited.find("\r\n") + 2;
    const std::size_t third = edited.find("\r\n", second) + 2;
    edited.replace(second, third - second, "改过的一行\r\n");
    // The trailing line end is dropped because the save adds one, as the expected bytes show.
    ASSERT_EQ(viewer.replaceFrom(0, edited.substr(0, edited.size() - 2)), SaveResult::Saved);
    // The first and third lines keep their original UTF-8 bytes; only the edited line is written
    // as GBK.
    EXPECT_EQ(fileBytes(file),
              "第1次练习成绩：得分：36分\r\n" + toGbk("改过的一行\r\n") + "第2次练习成绩：得分：40分\r\n");
}

TEST(RecordsScoreLog, AHugeLogIsReadOnlyAtItsEndAndKeptWhole)
{
    const fs::path file = test::freshFolder("huge") / "cjb.txt";
    std::string old;
    // Builds a log over three times the shown limit, so only its end can be read.
    for (int i = 0; old.size() < 3 * kShownTextLimit; ++i)
        old += toGbk("第" + std::to_string(i) + "次练习成绩：目前类型：计算练习，得分：36分\r\n");
    writeRaw(file, old);
    Visit visit(file, 1);
    EXPECT_FALSE(visit.log.whole());
    // The text is encoded back to GBK so that its size is compared in disk bytes, with 200 bytes
    // of slack.
    EXPECT_LE(toGbk(visit.log.text()).size(), kShownTextLimit + 200) << "only the end is read";
    visit.run(36);
    ASSERT_TRUE(visit.leave());
    // The unread start of the file is still kept whole when the new lines are appended.
    EXPECT_EQ(fileBytes(file), old + toGbk(visit.lines(36)));

    // A last line longer than what is read: its end is still there to show.
    const std::string longLine = old + std::string(3 * kShownTextLimit, 'x') + toGbk("尾\r\n");
    writeRaw(file, longLine);
    const ScoreLog log(file);
    EXPECT_TRUE(log.text().ends_with("xx尾\r\n"));
    // Even with no line break in the last 1000 bytes, the shown part must be non-empty and at most
    // 1000 bytes long.
    const std::size_t from = log.shownFrom(1000);
    EXPECT_LT(from, log.text().size());
    EXPECT_LE(log.text().size() - from, 1000u);
}

// Three real files in "ttlss", one in "mnki", and an outside file that must stay out of reach.
struct SavedWorkFixture : testing::Test {
    void SetUp() override
    {
        root = test::freshFolder("saved-root");
        fs::create_directories(root / "ttlss");
        fs::create_directories(root / "mnki");
        appendText(root / "ttlss" / "练习2026年01月02日03时04分05秒.txt", "练习试卷\r\n12+5=17√\r\n\r\n");
        appendText(root / "ttlss" / "错题2026年01月02日03时04分05秒.txt", "错题内容\r\n30÷6=4×\r\n\r\n");
        // This file ends with a byte that cannot be decoded, to check that reading still returns
        // the rest.
        writeRaw(root / "ttlss" / "broken.txt", "ok " + std::string("\x81"));
        // A subfolder among the files, which remove must refuse.
        fs::create_directories(root / "ttlss" / "inner");
        appendText(root / "mnki" / "exam.txt", "模拟考场\r\n");
        // The log sits in the root, outside every category folder, and must stay out of reach of
        // SavedWork.
        appendText(root / "cjb.txt", "outside\r\n");
    }
    fs::path root;
};

TEST_F(SavedWorkFixture, ListsReadsAndSwitchesCategories)
{
    SavedWork work(root);
    EXPECT_EQ(work.contentLabel(), "当前显示内容：每日练习-标准练习保存内容");
    EXPECT_EQ(work.folder(), root / "ttlss");
    // The expected order is byte order: ASCII names come before names whose first byte is a UTF-8
    // lead byte.
    EXPECT_EQ(work.files(), (std::vector<std::string>{"broken.txt", "练习2026年01月02日03时04分05秒.txt",
                                                      "错题2026年01月02日03时04分05秒.txt"}));
    EXPECT_EQ(work.read("练习2026年01月02日03时04分05秒.txt"), "练习试卷\r\n12+5=17√\r\n\r\n");
    // Reading a file makes its name the content label.
    EXPECT_EQ(work.contentLabel(), "练习2026年01月02日03时04分05秒.txt");
    EXPECT_EQ(work.read("broken.txt"), "ok \xEF\xBF\xBD") << "a bad byte does not stop the reading";

    work.choose(1);
    EXPECT_EQ(work.contentLabel(), "当前显示内容：每日练习-模拟考场保存内容");
    EXPECT_EQ(work.files(), std::vector<std::string>{"exam.txt"});
    // Category 9 maps to a folder the fixture never creates.
    work.choose(9);
    EXPECT_EQ(work.folder(), root / "fubj");
    EXPECT_TRUE(work.files().empty()) << "a missing folder lists nothing";
    EXPECT_FALSE(fs::exists(root / "fubj")) << "and is not created by looking at it";
}

TEST_F(SavedWorkFixture, DeletesOnlyListedFilesOfTheCurrentFolder)
{
    SavedWork work(root);
    // Parent paths, an absolute path, empty and dot names, a subfolder and a missing file: none is
    // a listed file of the current folder.
    const char* outside[] = {"../cjb.txt", "../mnki/exam.txt", "/etc/hostname", "", ".", "..",
                             "inner",      "missing.txt"};
    for (const char* name : outside) {
        EXPECT_EQ(work.remove(name), SavedWork::Removal::Failed) << name;
        EXPECT_FALSE(work.read(name)) << name;
    }
    EXPECT_TRUE(fs::exists(root / "cjb.txt"));
    EXPECT_TRUE(fs::exists(root / "mnki" / "exam.txt"));
    EXPECT_TRUE(fs::is_directory(root / "ttlss" / "inner"));

    // Without a trash the file is deleted; with one it goes there; a trash that refuses means delete.
    EXPECT_EQ(work.remove("错题2026年01月02日03时04分05秒.txt"), SavedWork::Removal::Deleted);
    EXPECT_FALSE(fs::exists(root / "ttlss" / "错题2026年01月02日03时04分05秒.txt"));
    EXPECT_EQ(work.files().size(), 2u);
    EXPECT_EQ(work.remove("exam.txt"), SavedWork::Removal::Failed)
        << "a file of another category is not deleted from here";

    std::vector<fs::path> trashed;
    // The trash accepts only the first call; on the second it returns false, so remove falls back
    // to deleting the file.
    const auto trash = [&](const fs::path& path) {
        trashed.push_back(path);
        return trashed.size() == 1;
    };
    const std::vector<std::string> names = work.files();
    EXPECT_EQ(work.remove(names[0], trash), SavedWork::Removal::Trashed);
    // A real trash would move the file; this callback only records the path, so the file is still
    // there.
    EXPECT_TRUE(fs::exists(root / "ttlss" / names[0])) << "the trash, not the model, moves the file";
    EXPECT_EQ(work.remove(names[1], trash), SavedWork::Removal::Deleted);
    EXPECT_FALSE(fs::exists(root / "ttlss" / names[1]));
    ASSERT_EQ(trashed.size(), 2u);
    EXPECT_EQ(trashed[0], root / "ttlss" / names[0]);
}

TEST_F(SavedWorkFixture, OldGbkNamesAreShownDecodedAndStillReadAndDeleted)
{
    // The name is stored on disk as GBK bytes, as older saved files were.
    const std::string gbkName = toGbk("旧试卷.txt");
    writeRaw(root / "ttlss" / gbkName, toGbk("旧的内容\r\n"));
    SavedWork work(root);
    const std::vector<std::string> names = work.files();
    // files() returns the raw bytes, which read and remove accept; shownName only converts them
    // for display.
    ASSERT_NE(std::find(names.begin(), names.end(), gbkName), names.end()) << "listed by its bytes";
    EXPECT_EQ(SavedWork::shownName(gbkName), "旧试卷.txt");
    EXPECT_EQ(SavedWork::shownName("练习.txt"), "练习.txt") << "a UTF-8 name is shown as it is";
    EXPECT_EQ(work.read(gbkName), "旧的内容\r\n");
    EXPECT_EQ(work.contentLabel(), "旧试卷.txt");
    EXPECT_EQ(work.remove(gbkName), SavedWork::Removal::Deleted);
    EXPECT_FALSE(fs::exists(root / "ttlss" / gbkName));
}

TEST_F(SavedWorkFixture, AHugeFileShowsItsStartWithANoteAndStaysWhole)
{
    std::string lines;
    // The file is over one and a half times the limit, so reading must cut it short.
    for (int i = 0; lines.size() < 3 * kShownTextLimit / 2; ++i)
        lines += "第" + std::to_string(i) + "题：12+5=17√\r\n";
    ASSERT_TRUE(replaceText(root / "ttlss" / "big.txt", lines));
    const std::string bytes = fileBytes(root / "ttlss" / "big.txt");
    SavedWork work(root);
    const std::optional<std::string> shown = work.read("big.txt");
    ASSERT_TRUE(shown);
    // The limit applies to bytes read from the disk, so the shown text is encoded back to GBK
    // before it is measured.
    EXPECT_LT(toGbk(*shown).size(), kShownTextLimit + 200) << "the limit counts the bytes read from the disk";
    EXPECT_TRUE(shown->starts_with("第0题：12+5=17√\r\n"));
    // The cut falls after a whole line, followed by a blank line and the note.
    EXPECT_NE(shown->find("√\r\n\r\n……（文件太大"), std::string::npos) << "whole lines, then the note";
    // Reading a cut-down view leaves the file's bytes unchanged.
    EXPECT_EQ(fileBytes(root / "ttlss" / "big.txt"), bytes);
    EXPECT_EQ(work.read("练习2026年01月02日03时04分05秒.txt"), "练习试卷\r\n12+5=17√\r\n\r\n")
        << "no note on a small file";
}

TEST(RecordsScoreLog, AViewerShowsTheNewestLinesAndSavingKeepsTheOlderOnes)
{
    const fs::path file = test::freshFolder("log-long") / "cjb.txt";
    ScoreLog log(file);
    for (int i = 0; i < 100; ++i)
        log.addLine("第" + std::to_string(i) + "次练习成绩：得分：36分");
    // A window as large as the text shows it all, from offset 0.
    EXPECT_EQ(log.shownFrom(log.text().size()), 0u);
    // A 200-byte window must start after a line end and still include the newest line.
    const std::size_t from = log.shownFrom(200);
    ASSERT_GT(from, 0u);
    EXPECT_EQ(log.text()[from - 1], '\n') << "the shown part starts at a line";
    EXPECT_LE(log.text().size() - from, 200u);
    EXPECT_TRUE(log.text().substr(from).ends_with("第99次练习成绩：得分：36分\r\n"));
    const std::string older = log.text().substr(0, from);
    // Only the shown part from the offset is replaced, so the older lines before it stay in the
    // text and the file.
    ASSERT_EQ(log.replaceFrom(from, "爸爸看过了"), SaveResult::Saved);
    EXPECT_EQ(log.text(), older + "爸爸看过了");
    // On disk the saved text is GBK with a line end added after the edit.
    EXPECT_EQ(fileBytes(file), toGbk(older + "爸爸看过了\r\n"));
}

TEST(RecordsSavedWork, CategoryTableMatchesTheSavedWorkFolders)
{
    std::vector<std::string_view> folders;
    for (const SavedWorkCategory& c : kSavedWorkCategories)
        folders.push_back(c.folder);
    // Both lists are sorted so that only their contents are compared, not their order; a repeated
    // folder would still make them differ.
    std::sort(folders.begin(), folders.end());
    std::vector<std::string_view> expected(kSavedWorkFolders.begin(), kSavedWorkFolders.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folders, expected);
}

} // namespace
} // namespace kalvora::records
