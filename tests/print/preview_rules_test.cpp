/*
 * Checks the rules behind the print preview without any window: PreviewState loading, paging and
 * zoom, the scroll range arithmetic, the page range question, the choice of printable lines from a
 * paper's text, and how paperPageCommands spreads lines over pages. Pages are built from
 * headerCommands and footerCommands, which together open and close one page, so pages(n) gives n
 * complete but empty pages. The layout tests pass a width function that returns 100 for every
 * text, so positions do not depend on real fonts.
 */
#include "papers/print/print_layout.h"

#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

std::string pages(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += headerCommands("l", "r") + footerCommands("l", "r");
    return text;
}

TEST(PreviewState, LoadingWithoutPagesFails)
{
    PreviewState state;
    // An empty text and a header with no footer both give no complete page, so load fails and the
    // state stays empty.
    EXPECT_FALSE(state.load(""));
    EXPECT_FALSE(state.load(headerCommands("l", "r"))); // a page that never ends
    EXPECT_EQ(state.pageCount(), 0);
    EXPECT_EQ(state.currentPage(), 0);
    // With no pages, page() is null and both page moves return false instead of moving.
    EXPECT_EQ(state.page(), nullptr);
    EXPECT_FALSE(state.nextPage());
    EXPECT_FALSE(state.previousPage());
}

TEST(PreviewState, PageUpAndDownStopAtTheEnds)
{
    PreviewState state;
    ASSERT_TRUE(state.load(pages(3)));
    // Pages count from 1; previousPage on the first page returns false and leaves the page as it
    // is.
    EXPECT_EQ(state.currentPage(), 1);
    EXPECT_FALSE(state.previousPage());
    EXPECT_EQ(state.currentPage(), 1);
    EXPECT_TRUE(state.nextPage());
    EXPECT_TRUE(state.nextPage());
    EXPECT_EQ(state.currentPage(), 3);
    EXPECT_FALSE(state.nextPage());
    EXPECT_EQ(state.currentPage(), 3);
    EXPECT_EQ(state.page()->number, 3);
    // The status text joins the current page, the page count and the zoom percent.
    EXPECT_EQ(state.statusText(), "第3页，共3页    缩放：100%");
    // Loading again starts at page 1.
    ASSERT_TRUE(state.load(pages(2)));
    EXPECT_EQ(state.currentPage(), 1);
}

TEST(PreviewState, ZoomStepsStopAt25And200)
{
    PreviewState state;
    EXPECT_EQ(state.zoom(), 100);
    std::vector<int> seen;
    // Zoom moves in steps of 25 between 25 and 200: from 100, three steps down reach 25 and seven
    // steps up reach 200, and a step beyond either end returns false.
    while (state.zoomOut())
        seen.push_back(state.zoom());
    EXPECT_EQ(seen, (std::vector<int>{75, 50, 25}));
    EXPECT_EQ(state.zoom(), 25);
    seen.clear();
    while (state.zoomIn())
        seen.push_back(state.zoom());
    EXPECT_EQ(seen, (std::vector<int>{50, 75, 100, 125, 150, 175, 200}));
    EXPECT_FALSE(state.zoomIn());
    // At 200 % the drawing surface is twice the page size in twips.
    EXPECT_DOUBLE_EQ(state.surfaceWidth(), 2 * kPageWidthTwips);
    EXPECT_DOUBLE_EQ(state.surfaceHeight(), 2 * kPageHeightTwips);
}

TEST(PreviewState, ScrollRangesReachTheWholeSurface)
{
    // For content 2000 and view 500 the maximum is 2000 − 500 = 1500; the large step 375 is three
    // quarters of the view, and the small step is 20.
    const ScrollRange range = scrollRange(2000, 500);
    EXPECT_EQ(range.maximum, 1500);
    EXPECT_EQ(range.smallStep, 20);
    EXPECT_EQ(range.largeStep, 375);
    // A view larger than its content (800 for 500) gives a maximum of 0, not a negative one.
    const ScrollRange none = scrollRange(500, 800);
    EXPECT_EQ(none.maximum, 0);
    // At 200 % the last scroll position shows the bottom edge of the page.
    const ScrollRange page = scrollRange(2 * kPageHeightTwips, 9000);
    // Maximum plus view height must reach the doubled page height, so the last position shows the
    // bottom edge.
    EXPECT_GE(page.maximum + 9000, 2 * kPageHeightTwips);
}

TEST(RangeQuestion, BackwardRangePrintsTheStartPage)
{
    struct Case {
        // start and end are the range as chosen; first and last are the pages the question settles
        // on.
        int start, end, first, last;
        std::string text;
    };
    // A backward range 2 to 1 is asked and printed as page 2 alone, with the same single-page
    // wording as 2 to 2.
    for (const Case& c : {Case{2, 1, 2, 2, "打印第2页吗？"}, Case{1, 3, 1, 3, "打印第1页至第3页吗？"},
                          Case{2, 2, 2, 2, "打印第2页吗？"}}) {
        const RangeQuestion q = rangeQuestion(c.start, c.end);
        EXPECT_EQ(q.text, c.text);
        EXPECT_EQ(q.first, c.first);
        EXPECT_EQ(q.last, c.last);
    }
}

TEST(PaperPrintLines, EmptyLinesAndTheUnfinishedLastLineAreLeftOut)
{
    // Blank lines are dropped, and text after the last CR LF counts as unfinished and is left out,
    // so a string with no line end yields nothing.
    EXPECT_EQ(paperPrintLines("1、 a\r\n\r\n2、 b\r\n"), (std::vector<std::string>{"1、 a", "2、 b"}));
    EXPECT_EQ(paperPrintLines("1、 a\r\n7 + 5 =  8 - 2 =  "), (std::vector<std::string>{"1、 a"}));
    EXPECT_TRUE(paperPrintLines("").empty());
    EXPECT_TRUE(paperPrintLines("only one line").empty());
}

TEST(PaperPage, FortyEightLinesEndAboveTheFooterRule)
{
    // 48 lines in a 9 pt font, every text 100 twips wide, must fit on one page.
    PaperPrint paper{std::vector<std::string>(48, "x"), "宋体", 9};
    const auto pages = readPages(paperPageCommands(paper, [](auto, auto, int, bool) { return 100.0; }));
    ASSERT_EQ(pages.size(), 1u);
    double lastY = 0;
    // A Y item followed two places later by the text "x" placed a paper line (Y, X, then the
    // text); the last such Y is the position of the last line.
    for (std::size_t i = 0; i + 2 < pages[0].items.size(); ++i)
        if (pages[0].items[i].kind == PrintItem::Kind::Y && pages[0].items[i + 2].text == "x")
            lastY = pages[0].items[i].value;
    // The 48th line sits at 25.5 cm, 25.5 × 567 = 14458.5 twips, still above the footer rule at 26
    // cm.
    EXPECT_DOUBLE_EQ(lastY, 25.5 * 567);
    EXPECT_LT(lastY, 26 * 567);
}

TEST(PaperPage, LongPapersGoOnAsManyPagesAsTheyNeed)
{
    const auto fixed = [](auto, auto, int, bool) { return 100.0; };
    struct Case {
        int lines;
        int pages;
    };
    // 48 lines fill one page and a 49th starts a second; 100 lines need 3 pages and 200 need 5.
    for (const Case c : {Case{25, 1}, Case{48, 1}, Case{49, 2}, Case{100, 3}, Case{200, 5}}) {
        std::vector<std::string> lines;
        for (int l = 0; l < c.lines; ++l)
            lines.push_back("line " + std::to_string(l));
        const auto pages = readPages(paperPageCommands(PaperPrint{lines, "宋体", 9}, fixed));
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.lines;
        std::vector<int> seen(lines.size(), 0);
        for (const PrintPage& page : pages) {
            // y keeps the latest Y item, so each text is judged at the height it was placed.
            double y = 0;
            int titles = 0;
            std::string headerRight;
            for (const PrintItem& item : page.items) {
                if (item.kind == PrintItem::Kind::Y)
                    y = item.value;
                // A right-aligned text above 1 cm (567 twips) is the header's right text.
                if (item.kind == PrintItem::Kind::TextRight && y < 567)
                    headerRight = item.text;
                if (item.kind == PrintItem::Kind::TextCentred)
                    ++titles;
                if (item.kind == PrintItem::Kind::TextLeft && item.text.starts_with("line ")) {
                    // The number after "line " indexes seen, so every line's print count is
                    // tracked; each count must end at 1, none lost and none printed twice.
                    ++seen[std::stoul(item.text.substr(5))];
                    EXPECT_LE(y, 25.5 * 567) << "a line below the footer rule on page " << page.number;
                }
            }
            // Only page 1 carries the centred title; the header's right text is 单张打印 on a single
            // page and "第 n 页 / 共 m 页" on longer papers.
            EXPECT_EQ(titles, page.number == 1 ? 1 : 0);
            EXPECT_EQ(headerRight, c.pages == 1 ? std::string("单张打印")
                                                : "第 " + std::to_string(page.number) + " 页 / 共 " +
                                                      std::to_string(c.pages) + " 页");
        }
        for (std::size_t l = 0; l < seen.size(); ++l)
            EXPECT_EQ(seen[l], 1) << "line " << l << " of " << c.lines;
    }
}

} // namespace
} // namespace kalvora::print
