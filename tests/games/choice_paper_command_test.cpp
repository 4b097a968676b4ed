/*
 * Runs the choice-paper command through the test helper runCommand and compares its output with
 * writeChoicePaper for the same seed, content and range. It checks the default range and how the
 * seed is used, the GBK option, that each malformed argument list exits with status 2 and one line
 * on the error stream, and that runCommandLine sends the word choice-paper to the same command.
 */
#include "cli/choice_paper_command.h"
#include "cli/command_line.h"
#include "core/gbk.h"
#include "games/choice_paper.h"
#include "support/command_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kalvora::cli {
namespace {

using Outcome = kalvora::test::CommandOutcome;

// Returns the exit status together with the text written to the output and error streams, so two
// runs can be compared directly.
Outcome run(const std::vector<std::string>& args)
{
    return kalvora::test::runCommand(choicePaperCommand, args);
}

TEST(ChoicePaperCommand, PrintsThePaperOfTheToolForEveryContentAndRange)
{
    // Contents 1 to 4 with the three ranges all succeed. A fresh Random seeded with 41 must
    // reproduce the command's bytes exactly, so the output depends only on the seed, the content
    // and the range.
    for (int content = 1; content <= 4; ++content) {
        for (int range : {100, 1000, 10000}) {
            const Outcome printed =
                run({std::to_string(content), "--range", std::to_string(range), "--seed", "41"});
            ASSERT_EQ(printed.status, 0) << printed.err;
            EXPECT_EQ(printed.err, "");
            Random random(41);
            EXPECT_EQ(printed.out,
                      games::writeChoicePaper(random, static_cast<games::ChoiceContent>(content), range));
        }
    }
    // The range is 100 unless given; the same seed gives the same paper, another seed another one.
    const Outcome plain = run({"4", "--seed", "8"});
    // The words may come in any order, and a range of 100 given outright prints the same paper as
    // leaving it out.
    EXPECT_EQ(plain.out, run({"--seed", "8", "4", "--range", "100"}).out);
    EXPECT_NE(plain.out, run({"4", "--seed", "9"}).out);
    EXPECT_TRUE(plain.out.starts_with("长方体表面积选择试题：\r\n第1题：\r\n"));
    EXPECT_NE(plain.out.find("\r\n第100题：\r\n"), std::string::npos);
    // Lines are joined with CRLF, and the last line of the paper has no line end after it.
    EXPECT_FALSE(plain.out.ends_with("\n"));
    EXPECT_EQ(run({"4", "--seed", "8", "--gbk"}).out, toGbk(plain.out));
}

TEST(ChoicePaperCommand, BadWordsExitWithTwoAndOneLine)
{
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"0"},
        {"5"},
        {"x"},
        {"1", "2"},
        {"1", "--range"},
        {"1", "--range", "500"},
        {"1", "--range", "10000x"},
        {"1", "--seed", "-3"},
        {"1", "--seed"},
        {"1", "--answers"},
        {"--gbk"},
    };
    for (const auto& args : bad) {
        const Outcome outcome = run(args);
        std::string words;
        for (const auto& w : args)
            words += w + " ";
        EXPECT_EQ(outcome.status, 2) << words;
        EXPECT_EQ(outcome.out, "") << words;
        ASSERT_FALSE(outcome.err.empty()) << words;
        // The only newline is the last character, so each error message is exactly one line.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << words << outcome.err;
    }
}

TEST(ChoicePaperCommand, IsReachedFromTheCommandLine)
{
    std::ostringstream out, err;
    const auto status = runCommandLine({"choice-paper", "3", "--seed", "2"}, out, err);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(out.str(), run({"3", "--seed", "2"}).out);
}

} // namespace
} // namespace kalvora::cli
