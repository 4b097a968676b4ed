#include "papers/class_set.h"
#include "papers/paper_command.h"
#include "papers/print/class_set_pages.h"
#include "papers/print/print_commands.h"

#include "support/command_run.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace kalvora::papers {
namespace {

using Outcome = kalvora::test::CommandOutcome;

Outcome run(const std::vector<std::string>& args)
{
    return kalvora::test::runCommand(paperCommand, args);
}

// Splits a class-set text at its form-feed lines; every part must end with one.
std::vector<std::string> splitAtFormFeeds(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find("\f\r\n"); at != std::string::npos; at = text.find("\f\r\n", start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 3;
    }
    EXPECT_EQ(start, text.size()) << "text after the last form feed";
    return parts;
}

// The products of a multiplication paper, read back from its cells ("12 × 7 =").
std::vector<long long> productsOf(const std::string& paper)
{
    static const std::regex cell(R"((\d+) × (\d+) =)");
    std::vector<long long> products;
    for (auto it = std::sregex_iterator(paper.begin(), paper.end(), cell); it != std::sregex_iterator(); ++it)
        products.push_back(std::stoll((*it)[1]) * std::stoll((*it)[2]));
    return products;
}

std::vector<long long> numbersPerLine(const std::string& answers)
{
    std::vector<long long> numbers;
    std::size_t start = 0;
    for (std::size_t at = answers.find("\r\n"); at != std::string::npos; at = answers.find("\r\n", start)) {
        numbers.push_back(std::stoll(answers.substr(start, at - start)));
        start = at + 2;
    }
    return numbers;
}

TEST(PapersClassSet, TextsAreDifferentAndEachAnswerFitsItsPaper)
{
    const auto folder = kalvora::test::freshFolder("class-set");
    const std::string answerFile = (folder / "answers.txt").string();
    // Kind 6 of the common list is the multiplication paper.
    const Outcome set =
        run({"common", "6", "--range", "100", "--count", "12", "--seed", "5", "--answer-file", answerFile});
    ASSERT_EQ(set.status, 0) << set.err;
    const std::vector<std::string> papers = splitAtFormFeeds(set.out);
    const std::vector<std::string> answers = splitAtFormFeeds(kalvora::test::fileBytes(answerFile));
    ASSERT_EQ(papers.size(), 12U);
    ASSERT_EQ(answers.size(), 12U);
    EXPECT_EQ(std::set<std::string>(papers.begin(), papers.end()).size(), 12U) << "every paper different";
    for (std::size_t i = 0; i < papers.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<long long> products = productsOf(papers[i]);
        EXPECT_EQ(products.size(), 100U);
        EXPECT_EQ(numbersPerLine(answers[i]), products);
    }

    // The same seed gives the same bytes, another seed another set.
    EXPECT_EQ(run({"common", "6", "--range", "100", "--count", "12", "--seed", "5"}).out, set.out);
    EXPECT_NE(run({"common", "6", "--range", "100", "--count", "12", "--seed", "6"}).out, set.out);
    // The set is the papers the generator gives in turn from one seed.
    Random random(5);
    const std::vector<Paper> generated =
        classSet(*findPaper(PaperList::Common, 6), {100, false, true}, random, 12);
    std::vector<std::string> texts;
    for (const Paper& paper : generated)
        texts.push_back(paper.text);
    EXPECT_EQ(joinWithFormFeeds(texts), set.out);
}

TEST(PapersClassSet, CountMustBeAWholeNumberInReach)
{
    for (const char* count : {"0", "-3", "x", "2.5", "100001", ""}) {
        SCOPED_TRACE(count);
        const Outcome refused = run({"common", "6", "--count", count});
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find("--count"), std::string::npos);
    }
    const Outcome one = run({"common", "0", "--count", "1", "--seed", "2"});
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.out, run({"common", "0", "--seed", "2"}).out + "\f\r\n");
}

TEST(PapersClassSet, AnEntryThatCanComeOutOneWayIsNotDrawnForever)
{
    int calls = 0;
    static int* counter = nullptr;
    counter = &calls;
    const PaperEntry fixed{PaperList::Common, 0, "固定", [](const PaperSettings&, Random&) {
                               ++*counter;
                               return Paper{.text = "1 + 1 =\r\n"};
                           }};
    Random random(1);
    const std::vector<Paper> papers = classSet(fixed, {}, random, 3);
    ASSERT_EQ(papers.size(), 3U);
    EXPECT_LT(calls, 30);
}

TEST(PapersClassSet, PagesPutEachPaperAndEachKeyOnPagesOfTheirOwn)
{
    const std::vector<std::string> papers = {"1 + 1 =\r\n2 + 2 =\r\n",
                                             std::string(60, 'x') + "\r\n" +
                                                 [] {
                                                     std::string long_;
                                                     for (int i = 0; i < 60; ++i)
                                                         long_ += "3 + 3 =\r\n";
                                                     return long_;
                                                 }(),
                                             "5 + 5 = 10\r\n"};
    const std::vector<std::string> answers = {"2\r\n4\r\n", "6\r\n", ""};
    // The keys: "(1) 2  (2) 4" packed on one line.
    const auto measure = [](std::string_view text, std::string_view, int, bool) {
        return static_cast<double>(text.size()) * 60;
    };
    const std::string commands = print::classSetPageCommands(papers, answers, "宋体", 9, measure);
    const std::vector<print::PrintPage> pages = print::readPages(commands);
    // One page, two pages (61 lines), one page; then a key page for each.
    ASSERT_EQ(pages.size(), 7U);
    std::vector<std::string> titles;
    for (std::size_t at = commands.find("#txt_c\r\n"); at != std::string::npos;
         at = commands.find("#txt_c\r\n", at + 1)) {
        const std::size_t start = at + 8;
        titles.push_back(commands.substr(start, commands.find("\r\n", start) - start));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{classSetTitle(1), classSetTitle(2), classSetTitle(3),
                                                classSetAnswerTitle(1), classSetAnswerTitle(2),
                                                classSetAnswerTitle(3)}));
    EXPECT_EQ(titles[1], "Kalvora生成试卷　第2份");
    EXPECT_NE(commands.find(std::string(print::kAnswersInPaper)), std::string::npos)
        << "a paper with its answers written in says so in the key";
}

} // namespace
} // namespace kalvora::papers

namespace kalvora::print {
namespace {

TEST(PapersClassSet, AnswerKeyPacksShortAnswersFiveToALine)
{
    std::string hundred;
    for (int i = 1; i <= 100; ++i)
        hundred += std::to_string(i * 7) + "\r\n";
    const std::vector<std::string> packed = answerKeyLines(hundred);
    ASSERT_EQ(packed.size(), 20U);
    EXPECT_EQ(packed.front(),
              "(1) 7             (2) 14            (3) 21            (4) 28            (5) 35");
    EXPECT_EQ(packed.back().substr(0, 9), "(96) 672 ");
    EXPECT_EQ(answerKeyLines("12\r\n一共有35个苹果\r\n"),
              (std::vector<std::string>{"(1) 12", "(2) 一共有35个苹果"}));
    EXPECT_TRUE(answerKeyLines("").empty());
}

} // namespace
} // namespace kalvora::print
