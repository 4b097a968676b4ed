/*
 * Lays out class papers with a fake text measure and checks where the answer boxes land.
 * fakeMeasure makes widths grow with byte count and point size, and rectOf turns a placed text
 * into the box it covers in centimetres. checkAnswerPlaces uses both to test each box against the
 * sheet edges, the problem area and every text on its page.
 */
#include "print/answer_places_check.h"

#include "papers/paper_text.h"
#include "papers/print/answer_boxes.h"

#include <gtest/gtest.h>

namespace kalvora::print {

namespace {

double widthCm(std::string_view text, int sizePt)
{
    // fakeMeasure returns twips, and dividing by kTwipsPerCm gives centimetres.
    return fakeMeasure(text, {}, sizePt, false) / kTwipsPerCm;
}

bool overlap(const Rect& a, const Rect& b)
{
    // The 1e-6 margins let boxes that only share an edge pass.
    return a.left < b.right - 1e-6 && b.left < a.right - 1e-6 && a.top < b.bottom - 1e-6 &&
           b.top < a.bottom - 1e-6;
}

} // namespace

double fakeMeasure(std::string_view text, std::string_view, int sizePt, bool)
{
    // Font and boldness are ignored: each byte is 6 twips per point, e.g. 60 twips for "0" at 10
    // pt.
    return static_cast<double>(text.size()) * sizePt * 6.0;
}

Rect rectOf(const PlacedText& text)
{
    const double width = widthCm(text.text, text.sizePt);
    // Converts points to centimetres: 18 pt is 18 × 2.54 / 72 = 0.635 cm.
    const double height = text.sizePt * 2.54 / 72.0; // the glyphs' em
    // A centred text's x marks its middle.
    const double left = text.centred ? text.x - width / 2 : text.x;
    return {left, text.y, left + width, text.y + height};
}

void checkAnswerPlaces(const papers::ClassPaper& paper, bool large)
{
    const ProblemGrid grid = problemGrid(paper, large, fakeMeasure);
    const std::vector<LayoutPage> pages = paperPages(paper, grid, "2026年03月07日");
    const int smallest = large ? kSmallestLargePrint : kSmallestPrint;
    for (const LayoutPage& page : pages)
        for (const PlacedText& text : page.texts) {
            EXPECT_GE(text.sizePt, smallest) << text.text;
            EXPECT_LE(rectOf(text).right, kSheetRight + 1e-6) << text.text;
        }
    const double digit = widthCm("0", grid.sizePt);
    int lastProblem = -1;
    for (const AnswerPlace& place : grid.answerPlaces) {
        SCOPED_TRACE(paper.problems[static_cast<std::size_t>(place.problem)]);
        // Problem numbers must not decrease, which keeps the boxes in reading order; one problem
        // may have several boxes.
        EXPECT_GE(place.problem, lastProblem);
        lastProblem = place.problem;
        EXPECT_FALSE(place.answer.empty());
        EXPECT_GE(place.height, 0.8);
        // Each box must hold the answer plus one digit, so "116" needs four digit widths.
        EXPECT_GE(place.width + 1e-9, static_cast<double>(papers::charCount(place.answer) + 1) * digit);
        EXPECT_GE(place.x, kSheetLeft);
        EXPECT_LE(place.x + place.width, kSheetRight + 1e-9);
        EXPECT_GE(place.y, grid.top - 1e-9);
        EXPECT_LE(place.y + place.height, kProblemsBottom + 1e-9);
        ASSERT_LT(place.page, static_cast<int>(pages.size()));
        const Rect box{place.x, place.y, place.x + place.width, place.y + place.height};
        for (const PlacedText& text : pages[static_cast<std::size_t>(place.page)].texts)
            EXPECT_FALSE(overlap(box, rectOf(text))) << text.text << " over box " << place.answer;
    }
    EXPECT_FALSE(grid.answerPlaces.empty());
    // answerPlaces() must find as many places as the grid holds.
    EXPECT_EQ(grid.answerPlaces.size(), answerPlaces(paper, large, fakeMeasure).size());
}

} // namespace kalvora::print
