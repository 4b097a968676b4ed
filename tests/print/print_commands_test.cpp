/*
 * Checks the text form of print commands: what paperPageCommands and centredTextCommands write,
 * how readNumber and numberText convert numbers, how readPages parses a command text into pages of
 * PrintItem values, and how CommandFile handles its temporary files. The format is one keyword or
 * value per line joined with CR LF, with positions in twips at 567 per cm. A page opens at
 * #startpage and counts only once #endpage closes it. Writers take a text-width function, so the
 * tests can fix every width and check the centring by hand.
 */
#include "papers/print/command_file.h"
#include "papers/print/print_commands.h"
#include "papers/print/print_layout.h"

#include "core/text_file.h"
#include "core/texts.h"
#include "support/temp_home.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

// Every text is 1000 twips wide, so a centred title at 9 cm starts at 9 × 567 − 500 = 4603.
double fixedWidth(std::string_view, std::string_view, int, bool)
{
    return 1000;
}

TEST(PrintCommands, PaperPageIsWrittenLineByLine)
{
    // Two lines at size 9.4; the expected vector below is the complete command stream for one
    // page, from the header rule to #endpage.
    const PaperPrint paper{{"1、 7 + 5 =", "2、 9 - 4 ="}, "宋体", 9.4};
    // The footer rule: fill 1, colour 0, from x 1134 to 10206 (2 cm to 18 cm) at 26 cm, 26 × 567 =
    // 14742, down to 26.01 cm, 14747.67, drawn as a box "B".
    const std::vector<std::string> rule26 = {"#fill", "1",     "#color",   "0", "#line", "1134",
                                             "14742", "10206", "14747.67", "",  "B"};
    // The header rule runs from 0.9 cm (510.3) to 0.91 cm (515.97); the header texts sit at 0.55
    // cm, 0.55 × 567 = 311.85, one at the left margin and one right-aligned at 18 cm.
    std::vector<std::string> expected = {
        "#startpage", "#fill", "1", "#color", "0", "#line", "1134", "510.3", "10206", "515.97", "", "B",
        // header texts, Arial 8 at 0.55 cm
        "#fontname", "Arial", "#fontsize", "8", "#fontbold", "0", "#y", "311.85", "#x", "1134", "#txt_l",
        "打印预览", "#fontname", "Arial", "#fontsize", "8", "#fontbold", "0", "#y", "311.85", "#x", "10206",
        "#txt_r", "单张打印",
        // the title, bold 12, centred on 9 cm at 1.5 cm
        "#fontname", "宋体", "#fontsize", "12", "#fontbold", "-1", "#y", "850.5", "#x", "4603", "#txt_c",
        "Kalvora生成试卷",
        // the lines at 2 cm and 2.5 cm in the paper's size rounded to whole points
        "#fontname", "宋体", "#fontsize", "9", "#fontbold", "0", "#y", "1134", "#x", "1134", "#txt_l",
        "1、 7 + 5 =", "#fontname", "宋体", "#fontsize", "9", "#fontbold", "0", "#y", "1417.5", "#x", "1134",
        "#txt_l", "2、 9 - 4 ="};
    // The footer rule follows the last paper line, then the footer texts at 26.1 cm (14798.7) and
    // #endpage.
    expected.insert(expected.end(), rule26.begin(), rule26.end());
    const std::vector<std::string> footer = {
        "#fontname", "Arial",   "#fontsize", "8",     "#fontbold", "0",
        "#y",        "14798.7", "#x",        "1134",  "#txt_l",    std::string(kFooterLeft),
        "#fontname", "Arial",   "#fontsize", "8",     "#fontbold", "0",
        "#y",        "14798.7", "#x",        "10206", "#txt_r",    std::string(kFooterRight),
        "#endpage"};
    expected.insert(expected.end(), footer.begin(), footer.end());

    const std::string text = paperPageCommands(paper, fixedWidth);
    // The whole stream is CR LF joined and also ends with a CR LF.
    EXPECT_EQ(text, joinCrLf(expected) + "\r\n");
}

TEST(PrintCommands, CentredTextLeftOfThePageIsRefused)
{
    EXPECT_FALSE(centredTextCommands(0.5, 1, "长标题", "宋体", 12, false, fixedWidth)); // 283.5 − 500 < 0
    // A start of exactly 0 is accepted, so the left edge itself is allowed.
    EXPECT_TRUE(centredTextCommands(500.0 / 567, 1, "长标题", "宋体", 12, false, fixedWidth)); // exactly 0

    // TextTarget writes through the same width function; a refused centred text adds nothing to
    // its text and is counted in centredFailures instead.
    TextTarget target(fixedWidth);
    target.printHeader("a", "b");
    const std::string before = target.text();
    target.printInCen(0.5, 1, "x", "宋体", 12, true);
    EXPECT_EQ(target.text(), before);
    EXPECT_EQ(target.centredFailures(), 1);
}

TEST(PrintCommands, NumbersReadWithCommaOrPoint)
{
    // A comma is read as the decimal mark and surrounding spaces are ignored; empty text or
    // trailing letters give no number.
    EXPECT_EQ(readNumber("1417,5"), 1417.5);
    EXPECT_EQ(readNumber(" 1417.5 "), 1417.5);
    EXPECT_EQ(readNumber("-1"), -1.0);
    EXPECT_FALSE(readNumber(""));
    EXPECT_FALSE(readNumber("12cm"));
    // numberText writes 0.91 × 567 as 515.97 and a whole value such as 2 × 567 without a decimal
    // part.
    EXPECT_EQ(numberText(0.91 * 567), "515.97");
    EXPECT_EQ(numberText(2 * 567), "1134");
}

TEST(PrintCommands, ReaderKeepsCompletePagesAndSkipsStrayLines)
{
    // Stray text before the first page and a non-keyword line inside it are skipped; the second
    // page never ends and is dropped with its text.
    const std::string text = joinCrLf({
                                 "junk before",
                                 "#startpage",
                                 "#fontname",
                                 "黑体",
                                 "#fontsize",
                                 "14",
                                 "#fontbold",
                                 "yes",
                                 "#x",
                                 "567,5",
                                 "#y",
                                 "100",
                                 "#txt_r",
                                 "右边",
                                 "not a keyword",
                                 "#fill",
                                 "0",
                                 "#color",
                                 "255",
                                 "#line",
                                 "1",
                                 "2",
                                 "3",
                                 "4",
                                 "",
                                 "BF",
                                 "#line",
                                 "1",
                                 "oops",
                                 "3",
                                 "4",
                                 "",
                                 "",
                                 "#img",
                                 "/nowhere/pic.png",
                                 "10",
                                 "20",
                                 "30",
                                 "40",
                                 "#endpage",
                                 // a second page that never ends
                                 "#startpage",
                                 "#txt_l",
                                 "lost",
                             }) +
                             "\r\n";
    const std::vector<PrintPage> pages = readPages(text);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].number, 1);
    const auto& items = pages[0].items;
    using K = PrintItem::Kind;
    // The line with "oops" among its numbers is dropped; every other item is kept in order.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].kind, K::FontName);
    EXPECT_EQ(items[0].text, "黑体");
    EXPECT_EQ(items[2].kind, K::FontBold);
    EXPECT_EQ(items[2].value, 1); // anything but "0" is bold
    // "567,5" reads as 567.5 under the comma rule.
    EXPECT_EQ(items[3].value, 567.5);
    EXPECT_EQ(items[5].kind, K::TextRight);
    EXPECT_EQ(items[5].text, "右边");
    EXPECT_EQ(items[7].value, 255);
    EXPECT_EQ(items[8].kind, K::Line);
    EXPECT_EQ(items[8].text, "BF");
    // The first line's colour value is empty, so lineColour stays unset.
    EXPECT_FALSE(items[8].lineColour.has_value());
    EXPECT_EQ(items[9].kind, K::Image);
    // The image item is kept although its file does not exist; x2 is its third number, 30.
    EXPECT_EQ(items[9].x2, 30);
}

TEST(PrintCommands, HostileNumbersAreClampedToThePageOrSkipped)
{
    using K = PrintItem::Kind;
    struct Case {
        const char* keyword;
        const char* value;
        std::optional<double> read; // nullopt: the item is skipped
    };
    // Font sizes clamp to 1..400, coordinates to 0..16840, fill to −1..8 and colour to
    // 0..0xFFFFFF; NaN and the infinities drop the item instead of being clamped.
    const Case cases[] = {
        {"#fontsize", "1e300", 400},  {"#fontsize", "-7", 1},
        {"#fontsize", "12", 12},      {"#x", "1e300", 16840},
        {"#y", "-1e300", 0},          {"#x", "nan", std::nullopt},
        {"#y", "inf", std::nullopt},  {"#x", "-infinity", std::nullopt},
        {"#fill", "99", 8},           {"#fill", "-5", -1},
        {"#color", "1e20", 0xFFFFFF}, {"#color", "-1", 0},
    };
    for (const Case& c : cases) {
        // Each case is a page holding one item, so the page's single item shows how the value was
        // read.
        const auto pages = readPages(joinCrLf({"#startpage", c.keyword, c.value, "#endpage"}) + "\r\n");
        ASSERT_EQ(pages.size(), 1u);
        SCOPED_TRACE(std::string(c.keyword) + " " + c.value);
        if (!c.read) {
            EXPECT_TRUE(pages[0].items.empty());
            continue;
        }
        ASSERT_EQ(pages[0].items.size(), 1u);
        EXPECT_EQ(pages[0].items[0].value, *c.read);
    }
    // Line: x1 1e300 clamps to 16840, y1 −1e300 to 0 and colour 1e300 to 0xFFFFFF; image: x1 1e300
    // to 16840, x2 −3 to 0 and y2 1e308 to 16840.
    const auto lines = readPages(joinCrLf({"#startpage", "#line", "1e300", "-1e300", "5", "6", "1e300", "B",
                                           "#img", "p.png", "1e300", "2", "-3", "1e308", "#endpage"}) +
                                 "\r\n");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].items.size(), 2u);
    const PrintItem& line = lines[0].items[0];
    EXPECT_EQ(line.kind, K::Line);
    EXPECT_EQ(line.x1, 16840);
    EXPECT_EQ(line.y1, 0);
    EXPECT_EQ(line.lineColour, 0xFFFFFF);
    const PrintItem& image = lines[0].items[1];
    EXPECT_EQ(image.x1, 16840);
    EXPECT_EQ(image.x2, 0);
    EXPECT_EQ(image.y2, 16840);
}

TEST(PrintCommands, PagesAreNumberedInTheOrderTheyStart)
{
    const std::string page = headerCommands("l", "r") + footerCommands("l", "r");
    // Three identical pages are numbered 1 to 3 in the order their #startpage appears.
    const auto pages = readPages(page + page + page);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].number, 3);
    // Empty input, a page with no end and an end with no start all give no pages.
    EXPECT_TRUE(readPages("").empty());
    EXPECT_TRUE(readPages("#startpage\r\n#txt_l\r\nx\r\n").empty());
    EXPECT_TRUE(readPages("#endpage\r\n").empty());
}

TEST(CommandFile, TempInitClearsOnlyItsOwnTemporaryFiles)
{
    const std::filesystem::path folder = test::freshFolder("print_temp");
    for (const char* name : {"_$$_TEMP.TMP", "_$$_OLD.TMP", "keep.txt", "_$$_notes.txt", "TEMP.TMP"})
        std::ofstream(folder / name) << "data";
    std::filesystem::create_directories(folder / "_$$_DIR.TMP");

    CommandFile file(folder);
    file.tempInit();
    EXPECT_TRUE(std::filesystem::exists(folder / "_$$_TEMP.TMP"));
    // _$$_TEMP.TMP remains as the command file itself, emptied to zero bytes.
    EXPECT_EQ(std::filesystem::file_size(folder / "_$$_TEMP.TMP"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "_$$_OLD.TMP"));
    for (const char* kept : {"keep.txt", "_$$_notes.txt", "TEMP.TMP", "_$$_DIR.TMP"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;

    // The command file is GBK on disk and reads back as the text written.
    file.append("#startpage\r\n#txt_l\r\n试卷\r\n");
    // Appending and reading back must give the same text.
    EXPECT_EQ(file.read(), "#startpage\r\n#txt_l\r\n试卷\r\n");
}

} // namespace
} // namespace kalvora::print
