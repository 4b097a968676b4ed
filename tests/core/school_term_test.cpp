/*
 * Checks the school-term model. parseTerm must read the short and the full written form of each
 * term, with surrounding spaces and a line end allowed, and must reject everything else. Each
 * window's term table must start at Preschool, rise strictly and give a start for every term.
 * reviewStarts must list earlier starts newest first, factsInPlay must open new facts term by
 * term, and termStartLine must give one report line per window and term.
 */
#include "core/school_term.h"

#include <gtest/gtest.h>

#include <set>

namespace kalvora {
namespace {

TEST(SchoolTerm, BothWrittenFormsReadBackAndNothingElseDoes)
{
    struct Case {
        std::string_view text;
        std::optional<SchoolTerm> term;
    };
    // The rejected rows cover an empty text, a grade past six, a grade without a half, a short
    // form with the full suffix, a doubled term and Latin text.
    const Case cases[] = {
        {"一上", SchoolTerm::Grade1First},
        {"一年级上册", SchoolTerm::Grade1First},
        {"二下", SchoolTerm::Grade2Second},
        {" 二年级下册\r\n", SchoolTerm::Grade2Second},
        {"六下", SchoolTerm::Grade6Second},
        {"六年级下册", SchoolTerm::Grade6Second},
        {"还没上学", SchoolTerm::Preschool},
        {"学前", SchoolTerm::Preschool},
        {"", std::nullopt},
        {"七上", std::nullopt},
        {"二年级", std::nullopt},
        {"二上册", std::nullopt},
        {"一上一上", std::nullopt},
        {"none", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTerm(c.text), c.term) << c.text;
    // The round trip ties termName and termShortName to parseTerm, so a term added to allTerms
    // without a readable form fails here.
    for (SchoolTerm term : allTerms()) {
        EXPECT_EQ(parseTerm(termName(term)), term);
        EXPECT_EQ(parseTerm(termShortName(term)), term);
    }
}

TEST(SchoolTerm, EveryWindowHasAStartForEveryTermThatOnlyGrowsOrChanges)
{
    std::set<std::string_view> windows;
    // Each window may appear once, and its steps must begin at Preschool with strictly rising from
    // terms, so every term falls on or after the first step.
    for (const WindowTerms& row : termTable()) {
        EXPECT_TRUE(windows.insert(row.window).second) << row.window << " twice";
        ASSERT_FALSE(row.steps.empty()) << row.window;
        EXPECT_EQ(row.steps.front().from, SchoolTerm::Preschool) << row.window;
        for (std::size_t i = 1; i < row.steps.size(); ++i)
            EXPECT_LT(row.steps[i - 1].from, row.steps[i].from) << row.window;
        for (SchoolTerm term : allTerms()) {
            const auto start = termStart(row.window, term);
            ASSERT_TRUE(start) << row.window;
            // A start must say something: a positive range, some content or some kinds for this
            // term.
            EXPECT_TRUE(start->range > 0 || !start->content.empty() || !start->thisTerm.empty())
                << row.window;
            // A larger range never comes before a smaller one.
            for (const TermStart& earlier : reviewStarts(row.window, term))
                EXPECT_LE(earlier.range, start->range) << row.window;
        }
    }
    // windowsWithoutTermStart names windows that have no row in the table; a window in both lists
    // would contradict itself.
    for (std::string_view window : windowsWithoutTermStart())
        EXPECT_FALSE(windows.count(window)) << window << " is in both lists";
    EXPECT_FALSE(termStart("nowhere", SchoolTerm::Grade2First));
}

TEST(SchoolTerm, ReviewListsTheEarlierStartsNewestFirst)
{
    // For Form1 at Grade2Second there are two earlier starts, the newer (range 100) before the
    // older (range 20); Grade1First has none.
    const auto review = reviewStarts("Form1", SchoolTerm::Grade2Second);
    ASSERT_EQ(review.size(), 2u);
    EXPECT_EQ(review[0].range, 100);
    EXPECT_EQ(review[0].content, "加减练习");
    EXPECT_EQ(review[1].range, 20);
    EXPECT_TRUE(reviewStarts("Form1", SchoolTerm::Grade1First).empty());
}

TEST(SchoolTerm, FactsInPlayGrowWithTheTerms)
{
    // Preschool sums reach 10, borrowing arrives in Grade1Second, the tables up to 9 in
    // Grade2First and division in Grade2Second.
    EXPECT_EQ(factsInPlay(SchoolTerm::Preschool).sumsUpTo, 10);
    EXPECT_FALSE(factsInPlay(SchoolTerm::Grade1First).borrowing);
    EXPECT_TRUE(factsInPlay(SchoolTerm::Grade1Second).borrowing);
    EXPECT_EQ(factsInPlay(SchoolTerm::Grade1Second).tablesUpTo, 0);
    EXPECT_EQ(factsInPlay(SchoolTerm::Grade2First).tablesUpTo, 9);
    EXPECT_FALSE(factsInPlay(SchoolTerm::Grade2First).division);
    EXPECT_TRUE(factsInPlay(SchoolTerm::Grade2Second).division);
}

TEST(SchoolTerm, TheReportLineNamesRangeContentAndThisTermsKinds)
{
    const auto& table = termTable();
    const auto row = [&](std::string_view window) {
        return *std::find_if(table.begin(), table.end(),
                             [&](const WindowTerms& r) { return r.window == window; });
    };
    // The line joins the window's label, the range and the content; for xjw at Preschool it also
    // lists this term's kinds after 本学期.
    EXPECT_EQ(termStartLine(row("Form1"), SchoolTerm::Grade2First), "标准练习：100以内，低位乘除");
    EXPECT_EQ(termStartLine(row("znlxFORM"), SchoolTerm::Grade2First), "智能练习：20以内加减和表内乘法");
    EXPECT_EQ(termStartLine(row("xjw"), SchoolTerm::Preschool),
              "试卷生成：20以内，本学期：加法试卷、减法试卷");
}

} // namespace
} // namespace kalvora
