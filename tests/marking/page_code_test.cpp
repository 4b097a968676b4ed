/*
 * Unit tests for the page code text, the digest, the QR module grid, the corner mark layout and
 * the class-set file. Each writer's output must read back to an equal value, and damaged or
 * foreign input must read back as empty.
 */
#include "marking/class_set_file.h"
#include "marking/page_code.h"

#include <gtest/gtest.h>

namespace kalvora::marking {
namespace {

TEST(MarkingPageCode, TextsReadBackOrAreRefused)
{
    // Fields by position: id, paper, key flag, page, pages.
    const std::vector<PageCode> codes = {{"0123456789ab", 1, false, 1, 1}, {"ffffffffffff", 40, true, 3, 4}};
    for (const PageCode& code : codes) {
        const std::string text = codeText(code);
        // The text is at most 26 bytes.
        EXPECT_LE(text.size(), 26u) << "short enough for a small code: " << text;
        EXPECT_EQ(readCodeText(text), code) << text;
    }
    // Refused: a wrong prefix, a wrong paper letter, paper 0, a page past the count, a missing
    // slash, trailing words and text that is not a page code at all.
    for (const char* foreign :
         {"", "hello", "KV2 0123456789ab P1 1/1", "KV1 0123456789ab X1 1/1", "KV1 0123456789ab P0 1/1",
          "KV1 0123456789ab P1 3/2", "KV1 0123456789ab P1 1-2", "KV1 0123456789ab P1 1/2 more",
          "https://example.org"})
        EXPECT_FALSE(readCodeText(foreign)) << foreign;
}

TEST(MarkingPageCode, DigestsDifferAndQrIsASquareCode)
{
    EXPECT_EQ(digestOf("加法试卷 1"), digestOf("加法试卷 1"));
    EXPECT_NE(digestOf("加法试卷 1"), digestOf("加法试卷 2"));
    // A digest is 12 characters, the length of the ids used above.
    EXPECT_EQ(digestOf("").size(), 12u);
    const auto modules = qrModules(codeText({"0123456789ab", 40, false, 3, 4}));
    // A side of 21 to 29 modules covers QR versions 1 to 3.
    ASSERT_GE(modules.size(), 21u);
    EXPECT_LE(modules.size(), 29u) << "cells stay large enough to read at 150 dpi";
    for (const auto& row : modules)
        EXPECT_EQ(row.size(), modules.size());
    // The finder pattern's dark top-left corner and its light ring.
    EXPECT_TRUE(modules[0][0]);
    EXPECT_FALSE(modules[1][1]);
    EXPECT_TRUE(modules[3][3]);
}

TEST(MarkingPageCode, CornerMarksLieInsideTheSheetApartFromTheCode)
{
    const auto marks = cornerMarks();
    for (const Square& mark : marks) {
        EXPECT_GE(mark.x, 0.5);
        EXPECT_GE(mark.y, 0.5);
        EXPECT_LE(mark.x + mark.side, kSheetWidth - 0.5);
        EXPECT_LE(mark.y + mark.side, kSheetHeight - 0.5);
        // A mark counts as apart when it lies wholly to one side of the code square on at least
        // one axis.
        const bool apart = mark.x + mark.side < kCodeLeft || mark.x > kCodeLeft + kCodeSide ||
                           mark.y + mark.side < kCodeTop || mark.y > kCodeTop + kCodeSide;
        EXPECT_TRUE(apart);
    }
    // Top-left, top-right, bottom-right, bottom-left.
    EXPECT_LT(marks[0].x, marks[1].x);
    EXPECT_EQ(marks[1].x, marks[2].x);
    EXPECT_LT(marks[1].y, marks[2].y);
    EXPECT_EQ(marks[3].y, marks[2].y);
}

TEST(MarkingSetFile, ReadsBackWhatItWroteAndRefusesDamage)
{
    ClassSetFile set{"0123456789ab", "加法试卷", {}};
    // Binary fractions such as 4.25 and 5.125 must come back exactly equal, and the "……" in an
    // answer must survive unchanged.
    set.papers.push_back(
        {1, "王小明", 2, 3, {{0, 0, 2.5, 4.25, 1.2, 0.9, "19"}, {2, 1, 10, 5.125, 2, 0.9, "3……2"}}});
    set.papers.push_back({2, "", 1, 1, {{0, 0, 2.5, 4.25, 1.2, 0.9, "B"}}});
    EXPECT_EQ(readSetFile(setFileText(set)), set);

    ClassSetFile tabbed = set;
    // Fields are tab-separated, so a tab inside a name is read back as a space while the boxes are
    // unaffected.
    tabbed.papers[0].name = "王\t小明";
    const auto read = readSetFile(setFileText(tabbed));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->papers[0].name, "王 小明");
    EXPECT_EQ(read->papers[0].boxes, set.papers[0].boxes);

    const std::string good = setFileText(set);
    // Refused: empty text, a header line alone with another number, the body without its header, a
    // box line with a non-number, and an unknown line.
    for (const std::string& bad :
         {std::string(), std::string("kalvora-set\t2\n"), good.substr(good.find('\n') + 1),
          good + "box\t1\t0\tx\t1\t1\t1\t5\n", good + "what\n"})
        EXPECT_FALSE(readSetFile(bad)) << bad;
}

} // namespace
} // namespace kalvora::marking
