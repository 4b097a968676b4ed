/*
 * Runs the paper command through runCommand with argument lists and checks its exit status,
 * standard output and standard error. --list must print the paper table in order. A generation run
 * must print exactly what the generator writes for the same seed and options, and must write the
 * answers to the answer file. Options must reach the generator, a message box must become one
 * error line, bad arguments must exit with 2, and an answer file that cannot be written must exit
 * with 1 and leave an existing file as it was.
 */
#include "paper_checks.h"

#include "core/gbk.h"
#include "core/text_file.h"
#include "papers/common_papers.h"
#include "papers/paper_command.h"
#include "support/command_run.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace kalvora::papers {
namespace {

using Outcome = kalvora::test::CommandOutcome;

Outcome run(const std::vector<std::string>& args)
{
    return kalvora::test::runCommand(paperCommand, args);
}

TEST(PaperCommand, ListPrintsEveryEntryOfTheTableInOrder)
{
    const Outcome listed = run({"--list"});
    ASSERT_EQ(listed.status, 0);
    std::istringstream lines(listed.out);
    std::string line;
    std::size_t row = 0;
    // Each output line is "list name<TAB>index<TAB>text", one per table entry in table order; the
    // two searches below pin single entries, including a trailing blank in a text.
    const auto table = paperTable();
    while (std::getline(lines, line)) {
        ASSERT_LT(row, table.size());
        const PaperEntry& entry = table[row++];
        EXPECT_EQ(line, std::string(listName(entry.list)) + "\t" + std::to_string(entry.index) + "\t" +
                            std::string(entry.text));
    }
    EXPECT_EQ(row, table.size());
    EXPECT_NE(listed.out.find("extended\t0\t连加试卷 A+B+C+D \n"), std::string::npos);
    EXPECT_NE(listed.out.find("word\t7\t费波那契数列填空\n"), std::string::npos);
}

TEST(PaperCommand, WritesTheGeneratorsPaperAndAnswers)
{
    const auto folder = kalvora::test::freshFolder("paper_command");
    const std::string answerFile = (folder / "answers.txt").string();
    const Outcome paper = run({"common", "6", "--range", "20", "--seed", "17", "--answer-file", answerFile});
    ASSERT_EQ(paper.status, 0) << paper.err;
    Random random(17);
    // Seed 17 with options {20, false, true} must reproduce the command's output, so by default
    // the command prints no answers and underlines.
    const Paper expected = commonPaper(6, {20, false, true}, random);
    EXPECT_EQ(paper.out, expected.text);
    // The answer file holds the answer text byte for byte.
    EXPECT_EQ(test::fileBytes(answerFile), expected.answers);
    EXPECT_EQ(paper.err, "");
    // The same seed gives the same paper; another seed another one.
    EXPECT_EQ(run({"common", "6", "--range", "20", "--seed", "17"}).out, paper.out);
    EXPECT_NE(run({"common", "6", "--range", "20", "--seed", "18"}).out, paper.out);
}

TEST(PaperCommand, OptionsReachTheGenerator)
{
    const Outcome with = run({"extended", "1", "--answers", "--seed", "3"});
    ASSERT_EQ(with.status, 0);
    EXPECT_TRUE(test::crLfLines(with.out).front().starts_with("  1 、 ")) << with.out.substr(0, 40);
    // With --answers each line ends in a result, not in "=".
    EXPECT_NE(test::crLfLines(with.out).front().back(), '=');
    const Outcome plain = run({"common", "0", "--no-underline", "--seed", "3"});
    EXPECT_EQ(plain.out.find('_'), std::string::npos);
    EXPECT_NE(run({"common", "0", "--seed", "3"}).out.find("=_____"), std::string::npos);
    const Outcome gbk = run({"extended", "27", "--gbk", "--seed", "5"});
    // --gbk output is the UTF-8 output passed through toGbk, and it differs because the Chinese
    // text is re-encoded.
    EXPECT_EQ(gbk.out, toGbk(run({"extended", "27", "--seed", "5"}).out));
    EXPECT_NE(gbk.out, run({"extended", "27", "--seed", "5"}).out);
}

TEST(PaperCommand, AMessageBoxBecomesOneLineOnStandardError)
{
    const Outcome low = run({"extended", "40", "--range", "20", "--seed", "1"});
    EXPECT_EQ(low.status, 0);
    // The CR LF inside the generator's message becomes one blank, and the line ends with a single
    // newline.
    EXPECT_EQ(low.err,
              "此题型的产生过程须将范围定义在50以上，而您所定义的取值范围过低，容易在形成过程中产生错误。 "
              "为了防止您定义取值范围过低而产生算法上的错误，软件将自动为您定义取值范围在100以内。\n");
    // The paper is still written, using the adjusted range.
    EXPECT_EQ(test::crLfLines(low.out).size(), 100u);
}

TEST(PaperCommand, BadWordsExitTwoWithOneLine)
{
    // Covers a missing list or index, an unknown list, an index out of range, signed or
    // non-numeric indices, a range outside the accepted values, a missing or non-numeric option
    // value, an unknown option, and --list combined with other words or options.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"common"},
        {"lists", "0"},
        {"common", "20"},
        {"extended", "-1"},
        {"word", "x"},
        {"common", "0", "--range", "30"},
        {"common", "0", "--range"},
        {"common", "0", "--seed", "abc"},
        {"common", "0", "--colour"},
        {"--list", "common"},
        {"common", "-0"},
        {"common", "+3"},
        {"-0", "common"},
        {"--list", "--pdf", "list.pdf"},
        {"--list", "--seed", "1"},
    };
    for (const auto& args : bad) {
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(args);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // The rejected --pdf run must not have created its file in the working folder.
    EXPECT_FALSE(std::filesystem::exists("list.pdf"));
}

TEST(PaperCommand, AnAnswerFileThatCannotBeWrittenFails)
{
    const auto folder = kalvora::test::freshFolder("paper_command_bad");
    // A folder that does not exist makes the run exit with 1 and a "cannot write" error.
    const Outcome result = run({"common", "0", "--answer-file", (folder / "missing" / "a.txt").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot write"), std::string::npos);
    // An answer file its owner made read-only is refused, not replaced.
    const std::filesystem::path kept = folder / "kept.txt";
    ASSERT_TRUE(writeBytes(kept, "the teacher's answers"));
    // Read permission only, for everyone, so the file cannot be written.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"common", "0", "--answer-file", kept.string()},
          std::vector<std::string>{"common", "0", "--count", "5", "--answer-file", kept.string()}}) {
        const Outcome refused = run(args);
        EXPECT_EQ(refused.status, 1) << args.size();
        EXPECT_NE(refused.err.find("cannot write"), std::string::npos) << refused.err;
    }
    std::ifstream stillThere(kept);
    // The read-only file keeps its original content.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stillThere), {}), "the teacher's answers");
}

} // namespace
} // namespace kalvora::papers
