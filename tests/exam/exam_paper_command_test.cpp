/*
 * Runs examPaperCommand through runCommand with lists of words, and checks its standard output,
 * its error output and its status. A paper prints one line per problem: number, problem and answer
 * separated by tabs, ending with a newline and containing no carriage returns. The options --range
 * and --seed may come in either order. Any bad word gives status 2, no standard output and a
 * single error line.
 */
#include "exam/exam_paper_command.h"

#include "core/texts.h"
#include "support/command_run.h"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvora::exam {
namespace {

using Outcome = kalvora::test::CommandOutcome;

Outcome run(const std::vector<std::string>& args)
{
    return kalvora::test::runCommand(examPaperCommand, args);
}

TEST(ExamPaperCommand, PrintsOneNumberedLinePerProblem)
{
    // Kind 2 with no --range uses 50, so both addends stay within 25.
    const Outcome grid1 = run({"2", "--seed", "5"});
    ASSERT_EQ(grid1.status, 0);
    EXPECT_TRUE(grid1.err.empty());
    const auto rows = splitLines(grid1.out);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_TRUE(grid1.out.ends_with("\n"));
    EXPECT_EQ(grid1.out.find('\r'), std::string::npos);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // "1\t12 + 7\t19": the row as shown and its answer, default range 50.
        std::istringstream row(rows[i]);
        std::string number, problem, answer;
        std::getline(row, number, '\t');
        std::getline(row, problem, '\t');
        std::getline(row, answer);
        EXPECT_EQ(number, std::to_string(i + 1));
        int a = 0, b = 0;
        char plus = 0;
        std::istringstream parts(problem);
        parts >> a >> plus >> b;
        EXPECT_EQ(plus, '+');
        EXPECT_EQ(problem, std::to_string(a) + " + " + std::to_string(b));
        EXPECT_EQ(answer, std::to_string(a + b));
        EXPECT_LE(a, 25);
        EXPECT_LE(b, 25);
    }

    // Kind 16 rows are equations in x, and kind 12 and 16 papers have 10 problems each.
    const auto special = splitLines(run({"16", "--range", "1000", "--seed", "1"}).out);
    ASSERT_EQ(special.size(), 10u);
    for (const auto& row : special)
        EXPECT_NE(row.find("x"), std::string::npos) << row;
    EXPECT_EQ(splitLines(run({"12", "--seed", "1"}).out).size(), 10u);
}

TEST(ExamPaperCommand, SameSeedSamePaperAndOptionsInAnyOrder)
{
    const Outcome a = run({"17", "--seed", "42", "--range", "500"});
    const Outcome b = run({"17", "--range", "500", "--seed", "42"});
    // A different seed must change the paper, which shows that the seed reaches the generator.
    const Outcome c = run({"17", "--range", "500", "--seed", "43"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

TEST(ExamPaperCommand, RefusesBadWordsWithStatusTwoAndOneLine)
{
    // Each case breaks one rule: no kind, a kind outside 1 to 17, a kind that is not a plain whole
    // number, a range not offered such as 30, an option without a good value, an unknown option,
    // or an extra word.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"0"},
        {"18"},
        {"abc"},
        {"3x"},
        {"-1"},
        {"3", "--range", "30"},
        {"3", "--range"},
        {"3", "--range", "fifty"},
        {"3", "--seed", "-4"},
        {"3", "--seed", "1e5"},
        {"3", "--colour", "red"},
        {"3", "50"},
    };
    for (const auto& args : bad) {
        const Outcome r = run(args);
        std::string joined;
        for (const auto& word : args)
            joined += word + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_TRUE(r.out.empty()) << joined;
        EXPECT_EQ(splitLines(r.err).size(), 1u) << joined;
        EXPECT_TRUE(r.err.ends_with("\n")) << joined;
    }
}

} // namespace
} // namespace kalvora::exam
