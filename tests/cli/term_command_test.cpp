/*
 * Tests the "term" command as the command line runs it: setting, showing and clearing a child's
 * school term, the data-folder fallback when no profiles exist, and refusals. Each test starts
 * from a fresh home folder. Every command goes through run(), which drops cached profiles
 * afterwards, so the next command must read back what was saved.
 */
#include "cli/term_command.h"

#include "core/profiles.h"
#include "core/school_term.h"
#include "support/command_run.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace kalvora::cli {
namespace {

using Outcome = test::CommandOutcome;

// Runs "term ..." as the command line hands it over, then forgets the profiles it read.
Outcome run(const std::vector<std::string>& words)
{
    // Skipping the first word drops "term" itself, so the command gets only its arguments, as it
    // would from the command line.
    Outcome outcome = test::runCommand(termCommand, {words.begin() + 1, words.end()});
    // Without this, later runs could read profiles cached in memory and a term that was never
    // saved would still show.
    Profiles::forget();
    return outcome;
}

// Points KALVORA_HOME at a new empty folder, unsets KALVORA_PROFILES and drops cached profiles, so
// nothing from an earlier test carries over.
void freshHome(const char* name)
{
    ::setenv("KALVORA_HOME", test::freshFolder(name).c_str(), 1);
    ::unsetenv("KALVORA_PROFILES");
    Profiles::forget();
}

std::size_t lineCount(const std::string& text)
{
    // Counts newline characters, so "a\nb\n" gives 2.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(TermCommand, SetsShowsAndClearsAChildsTermWithALinePerWindow)
{
    freshHome("term-cli-set");
    ASSERT_TRUE(Profiles::add("小红", "1", nullptr));
    ASSERT_TRUE(Profiles::add("小刚", "2", nullptr));

    const Outcome set = run({"term", "--profile", "小红", "--set", "二上"});
    EXPECT_EQ(set.status, 0);
    EXPECT_EQ(set.err, "");
    EXPECT_TRUE(set.out.starts_with("小红：二年级上册\n")) << set.out;
    // Output is one heading line plus one line per window row in termTable(); with 5 rows it would
    // be 6 lines.
    EXPECT_EQ(lineCount(set.out), 1 + termTable().size());
    EXPECT_NE(set.out.find("\n标准练习：100以内，低位乘除\n"), std::string::npos) << set.out;
    EXPECT_NE(set.out.find("\n智能练习：20以内加减和表内乘法\n"), std::string::npos) << set.out;

    // The long form sets it too; the other child is untouched.
    EXPECT_EQ(run({"term", "--profile", "小刚", "--set", "一年级下册"}).status, 0);
    EXPECT_TRUE(run({"term", "--profile", "小红"}).out.starts_with("小红：二年级上册\n"));
    EXPECT_TRUE(run({"term", "--profile", "小刚"}).out.starts_with("小刚：一年级下册\n"));

    // The word "none" clears the term rather than naming one.
    const Outcome cleared = run({"term", "--profile", "小红", "--set", "none"});
    EXPECT_EQ(cleared.status, 0);
    EXPECT_EQ(cleared.out, "小红：没有设置年级学期，每个练习从它自己的设置开始\n");
    EXPECT_EQ(run({"term", "--profile", "小红"}).out, cleared.out);
}

TEST(TermCommand, WithoutProfilesTheDataFolderKeepsTheTerm)
{
    freshHome("term-cli-folder");
    // With no profiles, no --profile is needed and the term is kept under the label 本机.
    const Outcome set = run({"term", "--set", "学前"});
    EXPECT_EQ(set.status, 0);
    EXPECT_TRUE(set.out.starts_with("本机：还没上学\n")) << set.out;
    EXPECT_TRUE(run({"term"}).out.starts_with("本机：还没上学\n"));
}

TEST(TermCommand, BadWordsTermsAndChildrenGetOneLineAndStatusTwo)
{
    freshHome("term-cli-bad");
    ASSERT_TRUE(Profiles::add("甲", "1", nullptr));
    ASSERT_TRUE(Profiles::add("乙", "2", nullptr));
    ASSERT_TRUE(run({"term", "--profile", "甲", "--set", "三下"}).status == 0);
    // Covers an unknown term, an empty term, an unknown child (with and without --set), no child
    // named when there are two, an unknown option, and --profile with no value.
    const std::vector<std::vector<std::string>> bad = {
        {"term", "--profile", "甲", "--set", "七上"},
        {"term", "--profile", "甲", "--set", ""},
        {"term", "--profile", "丙"},
        {"term", "--profile", "丙", "--set", "一上"},
        {"term"}, // two children: one must be named
        {"term", "--profile", "甲", "--grade"},
        {"term", "--profile"},
    };
    for (const auto& words : bad) {
        const Outcome outcome = run(words);
        // words.back() marks which case failed in the message.
        EXPECT_EQ(outcome.status, 2) << words.back();
        EXPECT_EQ(outcome.out, "") << words.back();
        EXPECT_EQ(lineCount(outcome.err), 1u) << outcome.err;
        EXPECT_TRUE(outcome.err.starts_with("kalvora term: ")) << outcome.err;
    }
    // Nothing refused changed the term.
    EXPECT_TRUE(run({"term", "--profile", "甲"}).out.starts_with("甲：三年级下册\n"));
}

} // namespace
} // namespace kalvora::cli
