#include "papers/class_set.h"
#include "papers/paper_command.h"

#include "core/text_file.h"
#include "support/command_run.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <streambuf>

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
    // A PDF lays a set's pages out together: a set larger than it takes is refused at once.
    const auto folder = kalvora::test::freshFolder("class-set-pdf");
    const Outcome tooMany = run({"common", "6", "--count", std::to_string(kLargestPdfClassSet + 1), "--pdf",
                                 (folder / "set.pdf").string()});
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_EQ(std::count(tooMany.err.begin(), tooMany.err.end(), '\n'), 1) << tooMany.err;
    EXPECT_NE(tooMany.err.find(std::to_string(kLargestPdfClassSet)), std::string::npos) << tooMany.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "set.pdf"));
    const Outcome one = run({"common", "0", "--count", "1", "--seed", "2"});
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.out, run({"common", "0", "--seed", "2"}).out + "\f\r\n");
}

// A standard output that takes only so many bytes, as a full disk does.
class FullAfter : public std::streambuf {
  public:
    explicit FullAfter(std::size_t room) : room_(room) {}

  protected:
    int overflow(int c) override
    {
        if (c == traits_type::eof() || room_ == 0)
            return traits_type::eof();
        --room_;
        return c;
    }

  private:
    std::size_t room_;
};

TEST(PapersClassSet, AFullOutputStopsTheSetAndFailsAndTheAnswerFileStaysAsItWas)
{
    const auto folder = kalvora::test::freshFolder("class-set-full");
    const std::string answerFile = (folder / "answers.txt").string();
    ASSERT_TRUE(writeBytes(answerFile, "old answers"));
    FullAfter full(256 * 1024);
    std::ostream out(&full);
    std::ostringstream err;
    const int status = paperCommand(
        {"common", "6", "--count", "2000", "--seed", "1", "--answer-file", answerFile}, out, err);
    EXPECT_EQ(status, 1);
    const std::string said = err.str();
    EXPECT_NE(said.find("cannot write"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(kalvora::test::fileBytes(answerFile), "old answers") << "a set that was cut writes no answers";
    // Generating the answers paper by paper gives what the whole set gives.
    const Outcome set = run({"common", "6", "--count", "30", "--seed", "4", "--answer-file", answerFile});
    ASSERT_EQ(set.status, 0);
    Random random(4);
    std::vector<std::string> answers;
    for (const Paper& paper : classSet(*findPaper(PaperList::Common, 6), {}, random, 30))
        answers.push_back(paper.answers);
    EXPECT_EQ(kalvora::test::fileBytes(answerFile), joinWithFormFeeds(answers));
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

} // namespace
} // namespace kalvora::papers
