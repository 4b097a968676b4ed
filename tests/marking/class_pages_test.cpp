/*
 * Checks the printed pages of a marked class set. readPages parses classDocumentCommands for the
 * fixture set, and filled rectangles ("BF" line items) are turned back into boxes in cm. These
 * show that each paper page carries the corner marks and the code, that no text overlaps them, and
 * that the shared key and mark sheet carry no filled boxes. Further tests check that the
 * ClassSetFile filled during layout matches answerPlaces, that a plain paper print draws no filled
 * box, and that classSetId changes with the printed names and answers.
 */
#include "class_fixture.h"

#include "marking/page_code.h"
#include "papers/print/class_layout.h"
#include "papers/print/page_painter.h"
#include "papers/print/print_commands.h"
#include "papers/print/print_layout.h"

#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

struct Box {
    double x, y, width, height; // cm
};

// The solid boxes of a page, in cm, as the painter will draw them (the pen's half width back).
std::vector<Box> solidBoxes(const PrintPage& page)
{
    std::vector<Box> out;
    // The pen's half width is added on every side, so a box drawn from x1 = 1000 twips starts at
    // 992.5 twips.
    constexpr double halfPen = 7.5;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Line && item.text == "BF")
            out.push_back({(item.x1 - halfPen) / kTwipsPerCm, (item.y1 - halfPen) / kTwipsPerCm,
                           (item.x2 - item.x1 + 2 * halfPen) / kTwipsPerCm,
                           (item.y2 - item.y1 + 2 * halfPen) / kTwipsPerCm});
    return out;
}

bool overlaps(const Box& a, const Box& b)
{
    // Strict comparisons mean boxes that only touch do not count as overlapping.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(MarkingClassPages, PapersAndKeysCarryMarksAndCodeClearOfTheirTexts)
{
    const papers::ClassDocument document = test::smallClassSet();
    marking::ClassSetFile set;
    // classDocumentCommands fills set as it lays out the pages.
    const std::vector<PrintPage> pages = readPages(classDocumentCommands(document, measureTwips, &set));
    // Paper 1 on one sheet, paper 2 on several, then the shared key and the mark sheet.
    ASSERT_EQ(set.papers.size(), 2u);
    EXPECT_EQ(set.id, classSetId(document));
    EXPECT_EQ(set.papers[0].pages, 1);
    EXPECT_GT(set.papers[1].pages, 1);
    // Pages up to this count belong to the two papers; the pages after them are the shared key and
    // the mark sheet.
    const auto stamped = static_cast<std::size_t>(set.papers[0].pages + set.papers[1].pages);
    ASSERT_GT(pages.size(), stamped);

    const Box code{marking::kCodeLeft, marking::kCodeTop, marking::kCodeSide, marking::kCodeSide};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<Box> boxes = solidBoxes(pages[p]);
        if (p >= stamped) {
            EXPECT_TRUE(boxes.empty()) << "the shared key and the mark sheet are never scanned";
            continue;
        }
        std::vector<Box> marks;
        for (const marking::Square& m : marking::cornerMarks())
            marks.push_back({m.x, m.y, m.side, m.side});
        for (const Box& mark : marks) {
            const bool drawn = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                // A mark counts as drawn only when a filled box matches its position and size to
                // within 0.01 cm.
                return std::abs(b.x - mark.x) < 0.01 && std::abs(b.y - mark.y) < 0.01 &&
                       std::abs(b.width - mark.width) < 0.01 && std::abs(b.height - mark.height) < 0.01;
            });
            EXPECT_TRUE(drawn) << mark.x << "," << mark.y;
        }
        // Everything else solid is a cell of the code, inside its square.
        std::size_t cells = 0;
        for (const Box& b : boxes)
            if (b.x >= code.x - 0.01 && b.y >= code.y - 0.01 && b.x + b.width <= code.x + code.width + 0.01 &&
                b.y + b.height <= code.y + code.height + 0.01)
                ++cells;
        // Every filled box on a paper page is either one of the four corner marks or a code cell.
        EXPECT_EQ(cells + 4, boxes.size());
        EXPECT_GT(cells, 20u);
        // No text of the page runs into a mark or the code.
        marks.push_back(code);
        // X, Y and FontSize items set the position and size for the text items that follow them;
        // the size starts at 10.
        double x = 0, y = 0, size = 10;
        for (const PrintItem& item : pages[p].items) {
            if (item.kind == PrintItem::Kind::X)
                x = item.value;
            else if (item.kind == PrintItem::Kind::Y)
                y = item.value;
            else if (item.kind == PrintItem::Kind::FontSize)
                size = item.value;
            else if (item.kind == PrintItem::Kind::TextLeft || item.kind == PrintItem::Kind::TextRight ||
                     item.kind == PrintItem::Kind::TextCentred) {
                const double width = measureTwips(item.text, "宋体", static_cast<int>(size), false);
                // Right-aligned text ends at x, centred text is centred on x, and other text
                // starts at x.
                const double left = item.kind == PrintItem::Kind::TextRight     ? x - width
                                    : item.kind == PrintItem::Kind::TextCentred ? x - width / 2
                                                                                : x;
                // The text height is the font size in points times 20 twips per point.
                const Box text{left / kTwipsPerCm, y / kTwipsPerCm, width / kTwipsPerCm,
                               size * 20 / kTwipsPerCm};
                for (const Box& mark : marks)
                    EXPECT_FALSE(overlaps(text, mark)) << item.text;
            }
        }
    }
    // The set holds every paper's answer boxes as the layout places them.
    for (std::size_t i = 0; i < document.papers.size(); ++i) {
        // The set's boxes must match answerPlaces one to one, in order, in answer and position.
        const std::vector<AnswerPlace> places = answerPlaces(document.papers[i], false, measureTwips);
        ASSERT_EQ(set.papers[i].boxes.size(), places.size());
        EXPECT_EQ(set.papers[i].name, document.papers[i].name);
        for (std::size_t b = 0; b < places.size(); ++b) {
            EXPECT_EQ(set.papers[i].boxes[b].answer, places[b].answer);
            EXPECT_DOUBLE_EQ(set.papers[i].boxes[b].x, places[b].x);
            EXPECT_DOUBLE_EQ(set.papers[i].boxes[b].y, places[b].y);
        }
    }
}

TEST(MarkingClassPages, APlainPrintOfThePaperGeneratorIsUnchanged)
{
    const PaperPrint paper{paperPrintLines("1、12 + 7 =\r\n2、3 + 4 =\r\n"), std::string(kDefaultPaperFont),
                           9};
    const std::string commands = paperPageCommands(paper, measureTwips);
    // The plain generator print must contain no "BF" command, so its pages have no filled boxes.
    EXPECT_EQ(commands.find("BF"), std::string::npos);
    for (const PrintPage& page : readPages(commands))
        EXPECT_TRUE(solidBoxes(page).empty());
}

TEST(MarkingClassPages, TheSetIdFollowsWhatIsPrinted)
{
    papers::ClassDocument document = test::smallClassSet();
    const std::string id = classSetId(document);
    // The same document gives the same id, while changing a name or a single answer changes it.
    EXPECT_EQ(classSetId(test::smallClassSet()), id);
    document.papers[1].name = "李虹";
    EXPECT_NE(classSetId(document), id);
    document = test::smallClassSet();
    document.papers[0].answers[3] = "99";
    EXPECT_NE(classSetId(document), id);
}

} // namespace
} // namespace kalvora::print
