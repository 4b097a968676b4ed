/*
 * Tests the GBK conversion helpers, the GBK text-file helpers and ProgramFolder::prepare against
 * real files in temporary folders. Conversion must never fail: bytes it cannot map come out as a
 * replacement sequence or "?". appendText creates missing parent folders and writes GBK bytes. A
 * failed replaceText leaves the old content and no extra file. prepare removes leftover temporary
 * files that carry this process id and creates the sound and saved-work folders.
 */
#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <iterator>
#include <unistd.h>

using namespace kalvora;
namespace fs = std::filesystem;

namespace {
using kalvora::test::fileBytes;
} // namespace

TEST(Gbk, RoundTripAndKnownBytes)
{
    // "加" is B C C 3 in GBK, the full-width bracket A3 A8, "√" A1 CC.
    EXPECT_EQ(toGbk("加（√"), "\xBC\xD3\xA3\xA8\xA1\xCC");
    // Mixes full-width punctuation, ASCII digits and CRLF, so one round trip checks multibyte
    // characters and plain bytes together.
    const std::string text = "标准练习：12+7=19 √\r\n（12+x）×3=45\r\n";
    EXPECT_EQ(fromGbk(toGbk(text)), text);
    // ASCII and CRLF pass through unchanged, with no line-ending conversion.
    EXPECT_EQ(toGbk("abc\r\n"), "abc\r\n");
}

TEST(Gbk, BadInputNeverFails)
{
    // The literal is split because a hex escape takes every hex digit after it, and "\xFFb" would
    // be read as one escape.
    EXPECT_EQ(fromGbk("a\xFF"
                      "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(fromGbk("\xB0"), "\xEF\xBF\xBD"); // a lead byte cut off at the end
    EXPECT_EQ(toGbk("a\xC3"), "a?");            // malformed UTF-8
    EXPECT_EQ(toGbk("😀"), "?");                 // not in GBK
}

TEST(TextFile, AppendCreatesFolderAndWritesGbkBytes)
{
    const fs::path dir = test::freshFolder("append");
    // Both the "new" folder and the non-ASCII file name are missing at first, so the append has to
    // create the folder.
    const fs::path file = dir / "new" / "试卷.txt";
    ASSERT_TRUE(appendText(file, "一\r\n"));
    ASSERT_TRUE(appendText(file, "二\r\n"));
    // The second append lands after the first, and the CRLF bytes are written as given.
    EXPECT_EQ(fileBytes(file), "\xD2\xBB\r\n\xB6\xFE\r\n");
    EXPECT_EQ(readText(file), "一\r\n二\r\n");
}

TEST(TextFile, ReplaceKeepsOldContentWhenWriteFails)
{
    const fs::path dir = test::freshFolder("replace");
    const fs::path file = dir / "cjb.txt";
    ASSERT_TRUE(replaceText(file, "旧\r\n"));
    ASSERT_TRUE(replaceText(file, "新\r\n"));
    EXPECT_EQ(readText(file), "新\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file stays beside the target";

    {
        // The failing replace is made inside this scope, so the read below runs after the folder
        // is writable again and sees only what the failed call left.
        const test::ReadOnlyFolder readOnly(dir);
        EXPECT_FALSE(replaceText(file, "丢\r\n"));
    }
    EXPECT_EQ(readText(file), "新\r\n");
    // A folder standing where the file should be: the write fails and nothing else changes.
    fs::create_directories(dir / "blocked.txt" / "inner");
    EXPECT_FALSE(replaceText(dir / "blocked.txt", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "blocked.txt" / "inner"));
    // A missing file reads as an empty string, not as an error.
    EXPECT_EQ(readText(dir / "missing.txt"), "");
    EXPECT_EQ(readText(dir / "blocked.txt"), "") << "a folder reads as nothing, without throwing";
}

TEST(ProgramFolder, PrepareCreatesSoundAndSavedWorkFolders)
{
    const fs::path root = ProgramFolder::root();
    EXPECT_EQ(root, test::useTemporaryHome());
    // The name uses the current getpid, so it matches what prepare treats as a temporary file left
    // by a program with this id.
    const std::string leftover = ".cjb.txt.kalvora-tmp-" + std::to_string(getpid()) + "-1-1";
    fs::create_directories(root / "ttlss");
    ASSERT_TRUE(writeBytes(root / leftover, "cut"));
    ASSERT_TRUE(writeBytes(root / "ttlss" / leftover, "cut"));
    ProgramFolder::prepare();
    EXPECT_FALSE(fs::exists(root / leftover)) << "an earlier program with our id left it";
    EXPECT_FALSE(fs::exists(root / "ttlss" / leftover));
    EXPECT_TRUE(fs::is_directory(root / "sound"));
    for (std::string_view name : kSavedWorkFolders)
        EXPECT_TRUE(fs::is_directory(root / std::string(name))) << name;
}
