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
#include <stdexcept>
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

// The class documents the paper command hands over for a PDF, kept here instead of written.
std::vector<ClassDocument>& handedDocuments()
{
    static std::vector<ClassDocument> documents;
    return documents;
}

bool keepDocument(const ClassDocument& document, const std::string&)
{
    handedDocuments().push_back(document);
    return true;
}

ClassDocument classSetDocument(const std::vector<std::string>& args)
{
    handedDocuments().clear();
    setClassDocumentPdfWriter(keepDocument);
    const Outcome outcome = run(args);
    setClassDocumentPdfWriter(nullptr);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return handedDocuments().empty() ? ClassDocument{} : handedDocuments().front();
}

std::size_t repeatsOn(const std::vector<std::string>& problems)
{
    std::set<std::string> texts;
    for (const std::string& problem : problems)
        texts.insert(problemText(problem));
    return problems.size() - texts.size();
}

TEST(PapersClassSet, RepeatsAreReplacedAtTheirPlaceWithTheirAnswers)
{
    ClassPaper paper{.problems = {"1 + 1 =", "2 + 2 =", "1+1=", "3 + 3 =", "2 + 2 ="},
                     .answers = {"2", "4", "2", "6", "4"}};
    // The first further paper offers at the repeats' places one problem already on the paper and
    // one new; the second a new one for the place still repeated.
    std::vector<ClassPaper> further{
        {.problems = {"9 + 9 =", "8 + 8 =", "3 + 3 =", "7 + 7 =", "5 + 5 ="},
         .answers = {"18", "16", "6", "14", "10"}},
        {.problems = {"9 + 9 =", "8 + 8 =", "4 + 4 =", "7 + 7 =", "6 + 6 ="},
         .answers = {"18", "16", "8", "14", "12"}},
    };
    std::size_t drawn = 0;
    EXPECT_EQ(replaceRepeats(paper, [&] { return further.at(drawn++); }), 0U);
    EXPECT_EQ(drawn, 2U);
    EXPECT_EQ(paper.problems,
              (std::vector<std::string>{"1 + 1 =", "2 + 2 =", "4 + 4 =", "3 + 3 =", "5 + 5 ="}));
    EXPECT_EQ(paper.answers, (std::vector<std::string>{"2", "4", "8", "6", "10"}));

    // A range with too few different problems: the draws stop and the repeats stay.
    ClassPaper narrow{.problems = {"1 + 1 =", "1 + 1 ="}, .answers = {"2", "2"}};
    drawn = 0;
    EXPECT_EQ(replaceRepeats(narrow, [&] { return ++drawn, narrow; }), 1U);
    EXPECT_EQ(drawn, static_cast<std::size_t>(kMostFurtherPapers));
    EXPECT_EQ(narrow.problems, (std::vector<std::string>{"1 + 1 =", "1 + 1 ="}));

    // Lines that are not matched to answers one to one are not problems to replace.
    ClassPaper lines{.problems = {"一、", "一、", "1 + 1 ="}, .answers = {"2"}};
    EXPECT_EQ(replaceRepeats(lines, [&]() -> ClassPaper { throw std::logic_error("drawn"); }), 0U);
    EXPECT_EQ(lines.problems[1], "一、");

    // A choice problem repeats by its question, whatever its options.
    EXPECT_EQ(questionText("3 + 4=\nA. 7　B. 8"), questionText("3 + 4=\nA. 6　B. 7"));
    EXPECT_NE(problemText("3 + 4=\nA. 7　B. 8"), problemText("3 + 4=\nA. 6　B. 7"));
}

TEST(PapersClassSet, AClassSetAsAPdfHasNoProblemTwiceOnAPaper)
{
    const auto folder = kalvora::test::freshFolder("class-set-repeats");
    const std::vector<std::string> args{
        "common", "6",      "--range", "100",   "--count",
        "6",      "--seed", "5",       "--pdf", (folder / "set.pdf").string()};
    const ClassDocument document = classSetDocument(args);
    ASSERT_EQ(document.papers.size(), 6U);
    // The papers as drawn have repeats, so the fixture shows the fault.
    Random random(5);
    std::size_t drawnRepeats = 0;
    for (const Paper& paper : classSet(*findPaper(PaperList::Common, 6), {100, false, true}, random, 6))
        drawnRepeats += repeatsOn(classPaperFromText({}, paper.text, paper.answers).problems);
    EXPECT_GT(drawnRepeats, 0U);
    for (const ClassPaper& paper : document.papers) {
        SCOPED_TRACE(paper.title);
        ASSERT_EQ(paper.problems.size(), 100U);
        ASSERT_EQ(paper.answers.size(), 100U);
        EXPECT_EQ(repeatsOn(paper.problems), 0U);
        for (std::size_t i = 0; i < paper.problems.size(); ++i) {
            const std::vector<long long> product = productsOf(paper.problems[i]);
            ASSERT_EQ(product.size(), 1U) << paper.problems[i];
            EXPECT_EQ(paper.answers[i], std::to_string(product.front())) << paper.problems[i];
        }
    }
    // The replacements come from the seed's own stream: the same seed gives the same set.
    const ClassDocument again = classSetDocument(args);
    ASSERT_EQ(again.papers.size(), document.papers.size());
    for (std::size_t i = 0; i < again.papers.size(); ++i)
        EXPECT_EQ(again.papers[i].problems, document.papers[i].problems);
}

} // namespace
} // namespace kalvora::papers
