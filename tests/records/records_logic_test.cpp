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

namespace kalvora::records {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

void writeRaw(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(RecordsScoreLog, StartsFromTheFileOrEmpty)
{
    const fs::path folder = test::freshFolder("log-start");
    EXPECT_EQ(ScoreLog(folder / "cjb.txt").text(), "") << "a missing file starts an empty log";

    writeRaw(folder / "cjb.txt", toGbk("看看孩子今天的成绩\r\n") + "\xFF\xFE" + "\r\n");
    const ScoreLog damaged(folder / "cjb.txt");
    EXPECT_EQ(damaged.text().substr(0, std::string("看看孩子今天的成绩\r\n").size()),
              "看看孩子今天的成绩\r\n");
    EXPECT_NE(damaged.text().find("\xEF\xBF\xBD"), std::string::npos)
        << "invalid bytes read as replacement characters";

    fs::create_directory(folder / "folder.txt"); // a log that cannot be read as a file
    EXPECT_EQ(ScoreLog(folder / "folder.txt").text(), "");
}

TEST(RecordsScoreLog, ClearedThenLeftPutsTheEndLineOnTheSameLine)
{
    const fs::path file = test::freshFolder("log-clear") / "cjb.txt";
    ScoreLog log(file);
    log.addStartLine({2026, 1, 2, 3, 4, 5});
    ASSERT_TRUE(log.clear());
    EXPECT_EQ(fileBytes(file), toGbk("看看孩子今天的成绩\r\n"));
    log.addEndLine({2026, 1, 2, 3, 9, 0});
    ASSERT_TRUE(log.write());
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
        const test::ReadOnlyFolder readOnly(folder);
        EXPECT_FALSE(log.write());
    }
    {
        const test::FullDisk full;
        EXPECT_FALSE(log.write());
    }
    EXPECT_EQ(fileBytes(file), written);
    EXPECT_NE(log.text().find("第2次"), std::string::npos);
    EXPECT_NE(notSavedMessage(file).find(file.string()), std::string::npos);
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
        writeRaw(root / "ttlss" / "broken.txt", "ok " + std::string("\x81"));
        fs::create_directories(root / "ttlss" / "inner");
        appendText(root / "mnki" / "exam.txt", "模拟考场\r\n");
        appendText(root / "cjb.txt", "outside\r\n");
    }
    fs::path root;
};

TEST_F(SavedWorkFixture, ListsReadsAndSwitchesCategories)
{
    SavedWork work(root);
    EXPECT_EQ(work.contentLabel(), "当前显示内容：zedar-标准练习保存内容");
    EXPECT_EQ(work.folder(), root / "ttlss");
    EXPECT_EQ(work.files(), (std::vector<std::string>{"broken.txt", "练习2026年01月02日03时04分05秒.txt",
                                                      "错题2026年01月02日03时04分05秒.txt"}));
    EXPECT_EQ(work.read("练习2026年01月02日03时04分05秒.txt"), "练习试卷\r\n12+5=17√\r\n\r\n");
    EXPECT_EQ(work.contentLabel(), "练习2026年01月02日03时04分05秒.txt");
    EXPECT_EQ(work.read("broken.txt"), "ok \xEF\xBF\xBD") << "a bad byte does not stop the reading";

    work.choose(1);
    EXPECT_EQ(work.contentLabel(), "当前显示内容：zedar-模拟考场保存内容");
    EXPECT_EQ(work.files(), std::vector<std::string>{"exam.txt"});
    work.choose(9);
    EXPECT_EQ(work.folder(), root / "fubj");
    EXPECT_TRUE(work.files().empty()) << "a missing folder lists nothing";
    EXPECT_FALSE(fs::exists(root / "fubj")) << "and is not created by looking at it";
}

TEST_F(SavedWorkFixture, DeletesOnlyListedFilesOfTheCurrentFolder)
{
    SavedWork work(root);
    const char* outside[] = {"../cjb.txt", "../mnki/exam.txt", "/etc/hostname", "", ".", "..",
                             "inner",      "missing.txt"};
    for (const char* name : outside) {
        EXPECT_FALSE(work.remove(name)) << name;
        EXPECT_FALSE(work.read(name)) << name;
    }
    EXPECT_TRUE(fs::exists(root / "cjb.txt"));
    EXPECT_TRUE(fs::exists(root / "mnki" / "exam.txt"));
    EXPECT_TRUE(fs::is_directory(root / "ttlss" / "inner"));

    EXPECT_TRUE(work.remove("错题2026年01月02日03时04分05秒.txt"));
    EXPECT_FALSE(fs::exists(root / "ttlss" / "错题2026年01月02日03时04分05秒.txt"));
    EXPECT_EQ(work.files().size(), 2u);
    EXPECT_FALSE(work.remove("exam.txt")) << "a file of another category is not deleted from here";
}

TEST(RecordsSavedWork, CategoryTableMatchesTheSavedWorkFolders)
{
    std::vector<std::string_view> folders;
    for (const SavedWorkCategory& c : kSavedWorkCategories)
        folders.push_back(c.folder);
    std::sort(folders.begin(), folders.end());
    std::vector<std::string_view> expected(kSavedWorkFolders.begin(), kSavedWorkFolders.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folders, expected);
}

} // namespace
} // namespace kalvora::records
