/*
 * Checks how class paper sets are laid out: where problem text breaks into lines, how generated
 * papers split into numbered problems and their answers, the grid that places problems on sheets,
 * the answer key, mark sheet ranges and layout, the CSV export and the roster reader. Layout
 * checks measure text with fakeMeasure or a local measure, so widths depend only on the bytes and
 * the point size. Pages are read back either by parsing the print commands with readPages or from
 * the texts and rules of a LayoutPage. A few helpers turn a page's items into positions or plain
 * texts so expectations can be written as lookups.
 */
#include "papers/class_paper.h"
#include "papers/mark_sheet_table.h"
#include "papers/paper.h"
#include "papers/print/class_layout.h"
#include "papers/print/compact_key.h"
#include "papers/print/mark_sheet.h"

#include "core/gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace kalvora::print {
namespace {

using papers::ClassDocument;
using papers::ClassPaper;

// Every character a tenth of a centimetre wide per point of size over ten: wide enough that the
// column count depends on the texts.
double fakeMeasure(std::string_view text, std::string_view, int sizePt, bool)
{
    // A UTF-8 Chinese character has three bytes, so it measures three times a digit. For example,
    // "3 + 4 =" is 7 bytes and at 12 pt gives 7 × 12 × 6 = 504.
    return static_cast<double>(text.size()) * sizePt * 6.0;
}

ClassPaper generated(papers::PaperList list, int index, std::uint64_t seed, bool withAnswers = false)
{
    // The entry is used without a null check, so list and index must name a paper that exists and
    // has a generator.
    const papers::PaperEntry* entry = papers::findPaper(list, index);
    // The seed fixes the paper, which keeps the counts the tests expect, such as 100 problems,
    // repeatable.
    Random random(seed);
    papers::PaperSettings settings;
    settings.withAnswers = withAnswers;
    const papers::Paper paper = entry->generate(settings, random);
    // The first argument is the entry's text. The generated answers are passed alongside the text
    // so problems can be paired with answers.
    return papers::classPaperFromText(std::string(entry->text), paper.text, paper.answers);
}

// Lines of at most `width` characters, counted as glyphs whatever their bytes.
std::vector<std::string> brokenAt(std::string_view text, std::size_t width)
{
    // breakLine asks the predicate whether the byte range [from, to) fits on a line. Counting only
    // bytes that are not UTF-8 continuation bytes (10xxxxxx) gives the glyph count: "小明" is 6
    // bytes but 2 glyphs.
    return breakLine(text, [&](std::size_t from, std::size_t to) {
        std::size_t glyphs = 0;
        for (std::size_t at = from; at < to; ++at)
            glyphs += (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        return glyphs <= width;
    });
}

TEST(PrintClassLayout, LinesBreakAtBlanksCommasAndChineseButNeverInsideANumber)
{
    // Each case holds the text, the line width in glyphs and the lines expected. A trailing blank
    // stays on the earlier line, as "125 + " shows.
    const struct {
        std::string_view text;
        std::size_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"3 + 4 =", 20, {"3 + 4 ="}},
        // The pattern paper's last problem: the break falls at the blank, not inside 46.
        {"2, 10, 18, 26, 34, 46", 20, {"2, 10, 18, 26, 34, ", "46"}},
        {"125 + 376 = 501", 9, {"125 + ", "376 = 501"}},
        {"小明有12个苹果，吃了3个", 9, {"小明有12个苹果，", "吃了3个"}},
        {"小明有12个苹果", 4, {"小明", "有12个", "苹果"}},
        {"一、二、三、四", 5, {"一、二、", "三、四"}},
        {"甲。乙丙", 2, {"甲。", "乙丙"}},
        // Decimals, fractions and "……" stay whole, even with no good break near them.
        {"x=12.75+3", 6, {"x=", "12.75+", "3"}},
        {"a+3/4+b", 4, {"a+", "3/4+", "b"}},
        {"1，2，3，……，9", 7, {"1，2，3，", "……，9"}},
        // A number wider than a line is the one thing cut.
        {"123456789", 4, {"1234", "5678", "9"}},
    };
    // SCOPED_TRACE puts the failing text into the failure report, because the expectation alone
    // would show only the lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(brokenAt(c.text, c.width), c.lines);
    }
}

TEST(PrintClassLayout, EveryKindSplitsIntoOneProblemPerAnswer)
{
    // Entries without a generator are skipped. Each remaining entry is tried with three seeds, so
    // a problem number that happens to be absent in one paper still gets checked.
    for (const papers::PaperEntry& entry : papers::paperTable()) {
        if (!entry.generate)
            continue;
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            Random random(seed);
            const papers::Paper paper = entry.generate({}, random);
            const ClassPaper split = papers::classPaperFromText("t", paper.text, paper.answers);
            SCOPED_TRACE(entry.text);
            ASSERT_FALSE(split.problems.empty());
            // One problem per answer: the split pairs each answer line with one problem.
            EXPECT_EQ(split.problems.size(), split.answers.size());
            for (std::size_t k = 0; k < split.problems.size(); ++k) {
                const std::string number = std::to_string(k + 1);
                // None of the four ways a paper numbers its own problems may survive. A leftover
                // number would be printed after the layout's own "(n)".
                for (const std::string& own :
                     {number + "、 ", number + " 、", number + ":", "第" + number + "题"})
                    EXPECT_FALSE(split.problems[k].starts_with(own)) << split.problems[k];
            }
        }
    }
}

TEST(PrintClassLayout, ProblemsLoseTheirOwnNumbersAndHeadingsStayAbove)
{
    // The first Common paper has 100 problems, no heading, and each problem ends in its answer
    // blank "=_____".
    const ClassPaper common = generated(papers::PaperList::Common, 0, 4);
    ASSERT_EQ(common.problems.size(), 100U);
    EXPECT_TRUE(common.heading.empty());
    EXPECT_TRUE(common.problems.front().ends_with("=_____")) << common.problems.front();
    // Extended paper 27 keeps its instructions as one heading line above the grid, and its first
    // problem has lost its "1、".
    const ClassPaper unknown = generated(papers::PaperList::Extended, 27, 4);
    ASSERT_EQ(unknown.heading.size(), 1U);
    EXPECT_TRUE(unknown.heading.front().starts_with("求未知数加法部分"));
    EXPECT_EQ(unknown.problems.front().find("1、"), std::string::npos);
    // Numbers followed by 、, a colon or in the form 第n题： are dropped together with the blanks
    // around them, full-width ones included. "12 + 3 =" has no separator, and "第一题：" is not
    // written in digits, so both stay as they are.
    const std::map<std::string, std::string> numbers = {
        {"  12 、 3 + 4 =", "3 + 4 ="}, {"第7题： 61、62", "61、62"}, {"3:(   )、5", "(   )、5"},
        {"1、　一个数", "一个数"},      {"12 + 3 =", "12 + 3 ="},     {"第一题：", "第一题："}};
    for (const auto& [text, plain] : numbers)
        EXPECT_EQ(papers::withoutProblemNumber(text), plain) << text;
    // Papers and answers that do not pair up keep every line as it is.
    const ClassPaper odd = papers::classPaperFromText("t", "a  b\r\nc\r\n", "1\r\n");
    EXPECT_EQ(odd.problems, (std::vector<std::string>{"a  b", "c"}));
    // Answers written into the paper leave the key empty.
    const ClassPaper inPaper = generated(papers::PaperList::Common, 0, 4, true);
    EXPECT_EQ(inPaper.problems.size(), 100U);
    // With answers written into the paper, the answers are not split out, so the key has nothing
    // of its own.
    EXPECT_TRUE(inPaper.answers.empty());
}

// The numbered texts of a page ("(n) ...") by number, with their positions.
std::map<int, std::pair<double, double>> numberedPlaces(const PrintPage& page)
{
    // Items form a stream: X and Y items set the current position for the text items after them.
    // Because emplace keeps an existing key, a number seen twice on a page keeps its first
    // position.
    std::map<int, std::pair<double, double>> places;
    double x = 0, y = 0;
    for (const PrintItem& item : page.items) {
        if (item.kind == PrintItem::Kind::X)
            x = item.value;
        else if (item.kind == PrintItem::Kind::Y)
            y = item.value;
        else if (item.kind == PrintItem::Kind::TextLeft && item.text.starts_with("("))
            places.emplace(std::stoi(item.text.substr(1)), std::make_pair(x, y));
    }
    return places;
}

std::vector<std::string> pageTexts(const PrintPage& page)
{
    // Only the three text kinds are collected, in page order, so lookups see the same strings the
    // page prints.
    std::vector<std::string> texts;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::TextLeft || item.kind == PrintItem::Kind::TextRight ||
            item.kind == PrintItem::Kind::TextCentred)
            texts.push_back(item.text);
    return texts;
}

bool holds(const std::vector<std::string>& texts, std::string_view text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(PrintClassLayout, KeyOfASinglePaperPutsEveryAnswerWhereItsProblemIs)
{
    // A paper on one sheet and one over several: each alone, so its key is laid out as the paper.
    std::vector<ClassPaper> papers = {generated(papers::PaperList::Common, 6, 1),
                                      generated(papers::PaperList::Word, 0, 1)};
    papers[0].title = "乘法试卷";
    papers[1].title = "应用题";
    for (const ClassPaper& paper : papers) {
        SCOPED_TRACE(paper.title);
        ClassDocument document;
        document.date = "2026年03月07日";
        document.papers = {paper};
        // The paper's pages come first and the key's pages follow, so key page p sits at
        // paperPages + p.
        const std::vector<PrintPage> pages = readPages(classDocumentCommands(document, fakeMeasure));
        // Passing false asks for the normal size, not large print. grid.pages is the number of
        // sheets this paper should take.
        const ProblemGrid grid = problemGrid(paper, false, fakeMeasure);
        const auto paperPages = static_cast<std::size_t>(grid.pages);
        // The key takes as many sheets as the paper.
        ASSERT_EQ(pages.size(), 2 * paperPages);
        std::vector<int> numbers;
        for (std::size_t p = 0; p < paperPages; ++p) {
            const PrintPage& key = pages[paperPages + p];
            const auto problems = numberedPlaces(pages[p]);
            EXPECT_FALSE(problems.empty());
            // The same number-to-position map on a paper page and its key page means every answer
            // is printed exactly where its problem was.
            EXPECT_EQ(problems, numberedPlaces(key)) << "page " << p + 1;
            const std::vector<std::string> texts = pageTexts(pages[p]);
            EXPECT_TRUE(holds(texts, kNameLine)) << "the name line on every page of a paper";
            EXPECT_FALSE(holds(texts, "打印预览"));
            EXPECT_FALSE(holds(texts, "单张打印"));
            EXPECT_TRUE(holds(texts, document.date));
            const int within = static_cast<int>(p) + 1;
            // Each page must carry its own position within the paper, such as page 2 of 3, on both
            // the paper page and its key page.
            EXPECT_TRUE(holds(texts, pageOfPages(within, grid.pages))) << p;
            EXPECT_TRUE(holds(pageTexts(key), pageOfPages(within, grid.pages))) << p;
            for (const auto& [number, place] : problems)
                numbers.push_back(number);
        }
        // The numbers run 1..100 over the paper's pages, in reading order: row by row.
        ASSERT_EQ(numbers.size(), 100U);
        // The numbers are gathered page by page, and within a page in ascending map order.
        // Together they must read 1 to 100.
        for (int n = 0; n < 100; ++n)
            EXPECT_EQ(numbers[static_cast<std::size_t>(n)], n + 1);
        // The key's first page carries the paper's title, prefixed by 答案 and a full-width space.
        EXPECT_TRUE(holds(pageTexts(pages[paperPages]), "答案　" + paper.title));
    }
    EXPECT_EQ(pageOfPages(2, 3), "第 2 页 共 3 页");
}

TEST(PrintClassLayout, RowsFillTheSheetAndShortPapersPrintLarger)
{
    const ClassPaper hundred = generated(papers::PaperList::Common, 0, 2);
    ClassPaper full = hundred; // about a full sheet
    // Sixty problems fill about one sheet at the normal size, so the row spacing can be checked
    // against the printable height.
    full.problems.resize(60);
    full.answers.resize(60);
    const ProblemGrid grid = problemGrid(full, false, fakeMeasure);
    ASSERT_EQ(grid.pages, 1);
    // The usable height runs from the grid's top to kProblemsBottom. The last row ends at its y
    // plus one lineHeight.
    const double height = kProblemsBottom - grid.top;
    const double lastBottom = grid.places.back().y + grid.lineHeight;
    // The rows must cover at least 80% of that height without crossing the bottom, so they are
    // spread out rather than bunched at the top.
    EXPECT_GE((lastBottom - grid.places.front().y) / height, 0.8);
    EXPECT_LE(lastBottom, kProblemsBottom + 1e-9);
    for (const ProblemGrid::Place& place : grid.places)
        EXPECT_LE(place.x, kSheetRight);

    ClassPaper ten = hundred;
    ten.problems.resize(10);
    ten.answers.resize(10);
    const ProblemGrid shortGrid = problemGrid(ten, false, fakeMeasure);
    // A paper of ten problems gets a larger point size than one of sixty.
    EXPECT_GT(shortGrid.sizePt, grid.sizePt) << "a short paper prints larger";
    // Large print of 100 problems: at least 16 pt, so it needs more than one sheet, with no more
    // than three columns.
    const ProblemGrid large = problemGrid(hundred, true, fakeMeasure);
    EXPECT_GE(large.sizePt, 16) << "大字";
    EXPECT_GT(large.pages, 1);
    EXPECT_LE(large.columns, 3);
}

TEST(PrintClassLayout, NamedPapersCarryTheNameOnPaperKeyAndMarkSheet)
{
    // With an empty name all four fields are blanks. A given name replaces only the first blank.
    EXPECT_EQ(nameLine(""), "姓名＿＿＿＿ 班级＿＿＿＿ 日期＿＿＿＿ 得分＿＿＿＿");
    EXPECT_EQ(nameLine("王小明"), "姓名 王小明 班级＿＿＿＿ 日期＿＿＿＿ 得分＿＿＿＿");
    ClassDocument document;
    document.title = "加法试卷";
    document.markSheet = true;
    // The first and third names are the same, to check that repeated names are told apart.
    for (const char* name : {"王小明", "李红", "王小明"}) {
        ClassPaper paper = generated(papers::PaperList::Common, 0, 3);
        paper.problems.resize(30); // one sheet each
        paper.answers.resize(30);
        paper.title = "加法试卷";
        paper.name = name;
        document.papers.push_back(std::move(paper));
    }
    const std::vector<PrintPage> pages = readPages(classDocumentCommands(document, fakeMeasure));
    // Thirty problems fit on one sheet per paper, and all three keys share one sheet: 3 + 1 + 1 =
    // 5 pages.
    ASSERT_EQ(pages.size(), 5U) << "three papers, the key on one shared sheet, one mark sheet";
    // pages[1] is the second paper's page, so its name line carries the second name.
    EXPECT_TRUE(holds(pageTexts(pages[1]), nameLine("李红")));
    const std::vector<std::string> key = pageTexts(pages[3]);
    // Key blocks are headed with the copy number and the name, in roster order.
    for (const char* head : {"第1份　王小明", "第2份　李红", "第3份　王小明"})
        EXPECT_TRUE(holds(key, head)) << head;
    // The mark sheet: a row per name in roster order, three ranges of ten problems and the score.
    const std::vector<std::string> sheet = pageTexts(pages[4]);
    // Thirty problems give three ranges of ten, so "31-40" must be absent. A repeated name is
    // numbered on each of its rows.
    for (const char* text : {"序号", "姓名", "1-10", "21-30", "得分", "王小明（1）", "李红", "王小明（2）"})
        EXPECT_TRUE(holds(sheet, text)) << text;
    EXPECT_FALSE(holds(sheet, "31-40"));
    const auto firstRow = std::find(sheet.begin(), sheet.end(), "王小明（1）");
    ASSERT_NE(firstRow, sheet.end());
    // Each row's number text lies between consecutive names, so the next name is two texts further
    // on.
    EXPECT_EQ(*(firstRow + 2), "李红");
    EXPECT_EQ(*(firstRow + 4), "王小明（2）");
}

TEST(PrintClassLayout, CompactKeyShowsWhatAnAnswerAddsToItsProblem)
{
    // Each case gives the problem, the full answer, and what the compact key shows. A bare result
    // is kept. A worked line keeps its final result. An answer that repeats the problem shows only
    // what it adds. A filled blank "(   )" shows only its filling.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"12 × 7 =", "84", "84"},
        {"12 + 3 =", "15", "15"},
        {"35 ÷ 4 =", "8……3", "8……3"},
        {"17 + 92 =", "17 + 92 = 17 + 100 -8 = 109", "109"},
        {"问：一共有几个？", "问：一共有几个？ 答：12个", "答：12个"},
        {"底是14厘米，面积是（      ）平方厘米。", "底是14厘米，面积是（28）平方厘米。", "28"},
        {"3 + (   ) = 10", "3 + (7) = 10", "7"},
        {"(   ) + 25 = 125", "(100) + 25 = 125", "100"},
        {"120 - (   ) = 20", "120 - (100) = 20", "100"},
        {"1000 - 999 =", "1", "1"},
    };
    for (const auto& [problem, answer, shown] : cases)
        EXPECT_EQ(compactAnswer(problem, answer), shown) << problem << " | " << answer;
}

TEST(PrintClassLayout, CompactKeyHeadsEveryPaperAndKeepsItsTitle)
{
    ClassDocument document;
    // Two hundred bytes at 6 units per byte per point are wider than the sheet, so the title has
    // to wrap.
    document.title = std::string(200, 'T'); // wider than the sheet at any title size
    document.date = "2026年03月07日";
    for (int n = 1; n <= 12; ++n) {
        ClassPaper paper = generated(papers::PaperList::Common, 6, static_cast<std::uint64_t>(n));
        // Odd copies are unnamed and even copies are named.
        paper.name = n % 2 ? "" : "学生" + std::to_string(n);
        document.papers.push_back(std::move(paper));
    }
    // The fourth paper has no answers, so its block must show kAnswersInPaper instead.
    document.papers[3].answers.clear(); // a paper with its answers written in
    const std::vector<LayoutPage> pages = compactKeyPages(document, fakeMeasure);
    ASSERT_GE(pages.size(), 2U) << "twelve keys of a hundred answers run over sheets";
    std::vector<std::string> heads;
    std::map<std::string, std::vector<std::string>> answers; // the texts under each head
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].footerRight, pageOfPages(static_cast<int>(p) + 1, static_cast<int>(pages.size())));
        // The title, in as many lines as it takes, within the margins.
        std::string title;
        // current is reset on each page. Texts above the page's first head would land under the
        // empty key, which is why a block broken by a sheet's end is headed again.
        std::string current;
        for (const PlacedText& text : pages[p].texts) {
            // Texts above 2.0 are title lines. Each must be centred and fit between the margins,
            // and joined together they must give the whole title, so wrapping loses nothing.
            if (text.y < 2.0) {
                EXPECT_TRUE(text.centred);
                EXPECT_LE(fakeMeasure(text.text, {}, text.sizePt, text.bold) / kTwipsPerCm,
                          kSheetRight - kSheetLeft);
                title += text.text;
            } else if (text.bold) {
                heads.push_back(current = text.text);
            } else {
                answers[current].push_back(text.text);
            }
            EXPECT_LE(text.y, kProblemsBottom);
        }
        EXPECT_EQ(title, "答案　" + document.title);
    }
    // Every paper's block in order, a block broken by a sheet's end headed again.
    std::vector<std::string> firstHeads;
    // Heads ending in "（续）" repeat a block on a new sheet. Dropping them leaves exactly one head
    // per paper.
    for (const std::string& head : heads)
        if (!head.ends_with("（续）"))
            firstHeads.push_back(head);
    ASSERT_EQ(firstHeads.size(), 12U);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(firstHeads[static_cast<std::size_t>(n - 1)],
                  compactKeyHead(n, n % 2 ? "" : "学生" + std::to_string(n), false));
    EXPECT_EQ(answers["第4份　学生4"], std::vector<std::string>{std::string(kAnswersInPaper)});
    // The answers of a block, its continuation included, numbered 1..100 in order.
    std::vector<std::string> first = answers["第1份"];
    const auto& rest = answers["第1份（续）"];
    first.insert(first.end(), rest.begin(), rest.end());
    ASSERT_EQ(first.size(), 100U);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], "(" + std::to_string(i + 1) + ") " + document.papers[0].answers[i]);
}

TEST(PrintClassLayout, MarkSheetRangesStayFewAndCoverEveryProblem)
{
    // The cases pin how markSheetRanges splits a count into ranges of equal step, with a shorter
    // last range. For example, 48 problems use a step of 20: 1-20, 21-40, 41-48. At 100 the step
    // of 25 gives four ranges, while 101 uses 50 and gets three.
    const std::vector<std::pair<std::size_t, std::vector<std::string>>> cases = {
        {1, {"1"}},
        {9, {"1-5", "6-9"}},
        {20, {"1-5", "6-10", "11-15", "16-20"}},
        {21, {"1-10", "11-20", "21"}},
        {48, {"1-20", "21-40", "41-48"}},
        {100, {"1-25", "26-50", "51-75", "76-100"}},
        {101, {"1-50", "51-100", "101"}},
        {450, {"1-200", "201-400", "401-450"}},
    };
    for (const auto& [count, ranges] : cases)
        EXPECT_EQ(papers::markSheetRanges(count), ranges) << count;
}

// A name of twenty characters, all wide, different for every n below 100.
std::string longName(int n)
{
    // The tens and units digits of n become Chinese numerals after eighteen 长. For example, n = 40
    // gives "…长四零". Only the last two digits count, so names repeat from n = 100.
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string name;
    for (int i = 0; i < 18; ++i)
        name += "长";
    return name + kDigits[n / 10 % 10] + kDigits[n % 10];
}

TEST(PrintClassLayout, MarkSheetHoldsFortyLongNamesOnOneSheetInTheirColumn)
{
    // A wide character as wide as its size, a narrow one half that, as the paper font draws them:
    // a 20-character name at 12 pt is 8.5 cm.
    const MeasureText squareMeasure = [](std::string_view text, std::string_view, int sizePt, bool) {
        double halves = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            halves += byte < 0x80 ? 1 : (byte & 0xC0) == 0xC0 ? 2 : 0;
        }
        return halves * sizePt * 10.0;
    };
    std::vector<std::string> names;
    for (int n = 1; n <= 40; ++n)
        names.push_back(longName(n));
    // Forty-one rows. The repeated first name gets a number added, which makes it the longest
    // name.
    names.push_back(longName(1)); // a repeated name is numbered, and longer still
    const auto pages =
        markSheetLayout(papers::markSheetTable(names, 100), "加法试卷", "2026年03月07日", squareMeasure);
    ASSERT_EQ(pages.size(), 1U);
    const LayoutPage& sheet = pages.front();
    // The rules' bounding box marks the table. Vertical rules (x1 == x2) are the column edges.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    std::vector<double> edges;
    for (const PlacedRule& rule : sheet.rules) {
        left = std::min(left, rule.x1);
        right = std::max(right, rule.x2);
        top = std::min(top, rule.y1);
        bottom = std::max(bottom, rule.y2);
        if (rule.x1 == rule.x2)
            edges.push_back(rule.x1);
    }
    std::sort(edges.begin(), edges.end());
    // Eight edges bound the seven columns.
    ASSERT_EQ(edges.size(), 8U) << "序号, 姓名, four ranges, 得分";
    EXPECT_GE(left, 0.5);
    EXPECT_LE(right, 20.5);
    EXPECT_LE(bottom, 26.0) << "above the footer";
    // Forty-two rows: the head row and 41 names.
    const double rowHeight = (bottom - top) / 42;
    EXPECT_GE(rowHeight, 12 * 2.54 / 72) << "a row holds 12 pt text";
    for (const PlacedText& text : sheet.texts) {
        if (text.y < top)
            continue; // the title
        EXPECT_GE(text.sizePt, 12) << text.text;
        const double width = squareMeasure(text.text, {}, text.sizePt, text.bold) / kTwipsPerCm;
        // A centred text is centred on x, so it starts half its width to the left.
        const double from = text.centred ? text.x - width / 2 : text.x;
        // Each text lies inside one cell: between two neighbouring edges.
        const auto cell = std::upper_bound(edges.begin(), edges.end(), from);
        ASSERT_NE(cell, edges.begin()) << text.text;
        ASSERT_NE(cell, edges.end()) << text.text;
        EXPECT_LE(from + width, *cell + 1e-9) << text.text << " runs into the next cell";
        EXPECT_GE(text.y, top);
        // The height in cm is size × 2.54 / 72, so a 12 pt text needs about 0.42 cm above the
        // table's bottom.
        EXPECT_LE(text.y + text.sizePt * 2.54 / 72, bottom);
    }
}

TEST(PrintClassLayout, MarkSheetRowsEqualTheRosterOverSeveralSheets)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 75; ++i)
        names.push_back("学生" + std::to_string(i));
    const std::vector<LayoutPage> sheets =
        markSheetLayout(papers::markSheetTable(names, 25), "加法试卷", "2026年03月07日", fakeMeasure);
    ASSERT_EQ(sheets.size(), 2U);
    std::vector<std::string> rows;
    for (const LayoutPage& page : sheets)
        for (const PlacedText& text : page.texts)
            if (text.text.starts_with("学生"))
                rows.push_back(text.text);
    // Names read across both sheets must equal the roster exactly: none dropped, repeated or
    // reordered.
    EXPECT_EQ(rows, names);
    EXPECT_EQ(sheets.back().footerRight, pageOfPages(2, 2));
}

TEST(PrintClassLayout, MarkSheetCsvIsTheTableForASpreadsheet)
{
    const papers::MarkSheetTable table =
        papers::markSheetTable({"张伟", "=SUM(A1:A9)", "李,娜", "张伟", "-王"}, 40);
    // The CSV starts with the UTF-8 byte-order mark and ends each row in CRLF. Score cells are
    // empty. Cells starting with "=" or "-" get a leading apostrophe, a cell with a comma is
    // quoted, and repeated names are numbered.
    EXPECT_EQ(papers::markSheetCsv(table), "\xEF\xBB\xBF"
                                           "序号,姓名,1-10,11-20,21-30,31-40,得分\r\n"
                                           "1,张伟（1）,,,,,\r\n"
                                           "2,'=SUM(A1:A9),,,,,\r\n"
                                           "3,\"李,娜\",,,,,\r\n"
                                           "4,张伟（2）,,,,,\r\n"
                                           "5,'-王,,,,,\r\n");
    // The PDF's extension is replaced by the suffix. A path with no extension simply gets the
    // suffix appended.
    EXPECT_EQ(papers::markSheetCsvPath("/tmp/班/class.pdf"), "/tmp/班/class-成绩登记表.csv");
    EXPECT_EQ(papers::markSheetCsvPath("set"), "set-成绩登记表.csv");
}

TEST(PrintClassLayout, RostersAreReadOrRefusedWithOneLine)
{
    std::string forty;
    for (int i = 1; i <= 40; ++i)
        forty += "学生" + std::to_string(i) + "\r\n\r\n";
    const papers::Roster gbk = papers::readRoster(toGbk(forty));
    EXPECT_TRUE(gbk.error.empty()) << gbk.error;
    ASSERT_EQ(gbk.names.size(), 40U) << "blank lines are skipped";
    EXPECT_EQ(gbk.names[39], "学生40");
    // The UTF-8 mark is dropped and ASCII and full-width blanks are trimmed.
    EXPECT_EQ(papers::readRoster("\xEF\xBB\xBF  张伟 \n张伟\n　李娜　\n").names,
              (std::vector<std::string>{"张伟", "张伟", "李娜"}))
        << "UTF-8 with its mark, blanks trimmed, duplicates kept";

    std::string many;
    for (int i = 1; i <= 201; ++i)
        many += "n" + std::to_string(i) + "\n";
    std::string twoHundred;
    for (int i = 1; i <= 200; ++i)
        twoHundred += "n" + std::to_string(i) + "\n";
    // Two hundred names are read, and 201 are refused further down.
    EXPECT_EQ(papers::readRoster(twoHundred).names.size(), 200U);
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "长";
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "长";
    // A twenty-character name is accepted. The thirty-character one below is refused by its line
    // number.
    EXPECT_TRUE(papers::readRoster(twenty).error.empty());
    const std::vector<std::pair<std::string, std::string>> bad = {
        {many, "超过200个名字"},
        {"张伟\n" + thirty + "\n", "第2行"},
        {std::string("PK\x03\x04\x00\x00binary", 12), "不是文本"},
        {"\n \r\n\n", "没有名字"},
        {"", "没有名字"},
        {"\xFF\xFF\xFF\n", "不是UTF-8或GBK"},
    };
    // Every refusal returns no names, and an error that holds the expected phrase and fits on one
    // line.
    for (const auto& [bytes, says] : bad) {
        const papers::Roster roster = papers::readRoster(bytes);
        EXPECT_TRUE(roster.names.empty());
        EXPECT_NE(roster.error.find(says), std::string::npos) << roster.error;
        EXPECT_EQ(roster.error.find('\n'), std::string::npos);
    }
    // A path that cannot be opened is reported as an error, not as an empty roster.
    EXPECT_NE(papers::readRosterFile("/no/such/roster.txt").error.find("打不开"), std::string::npos);
}

// The text in UTF-16 with its byte-order mark, as "Unicode 文本" is saved.
std::string utf16(std::u16string_view text, bool littleEnd)
{
    // The mark comes first: FF FE for little end and FE FF for big end.
    std::string bytes = littleEnd ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        // Each UTF-16 unit is split into its bytes. A character outside the BMP, such as 𠀋,
        // arrives as two surrogate units and is written as four bytes.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEnd ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(PrintClassLayout, RostersSavedBySpreadsheetsGiveTheirNameColumn)
{
    using Names = std::vector<std::string>;
    // Each case names what it checks, gives the file's bytes and the names expected. The name
    // column is found by its head, or is the one column of text. Number columns, empty cells and
    // blank records are skipped, and quoted cells may hold commas, doubled quotes and line breaks.
    const std::vector<std::tuple<const char*, std::string, Names>> cases = {
        {"UTF-16 little end, one a line",
         utf16(u"张伟\r\n李娜\r\n\r\n王𠀋\r\n", true),
         {"张伟", "李娜", "王𠀋"}},
        {"UTF-16 big end", utf16(u"张伟\n李娜\n", false), {"张伟", "李娜"}},
        {"UTF-16 tab table",
         utf16(u"学号\t姓名\t性别\r\n1\t张伟\t男\r\n2\t李娜\t女\r\n", true),
         {"张伟", "李娜"}},
        {"CSV headed 姓名", "学号,姓名,性别\r\n1,张伟,男\r\n2,李娜,女\r\n", {"张伟", "李娜"}},
        {"CSV headed 学生姓名, GBK", toGbk("序号,学生姓名\r\n1,张伟\r\n2,李娜\r\n"), {"张伟", "李娜"}},
        {"quoted cells",
         "\"姓名\",\"备注\"\n\"张,伟\",\"说\"\"好\"\"\"\n\" 李娜 \",\"多行\n备注\"\n",
         {"张,伟", "李娜"}},
        {"no header: the one column of text", "1,张伟\n2,李娜\n3,\n", {"张伟", "李娜"}},
        {"a header over numbers is skipped", "学号,名字\n20240101,张伟\n20240102,李娜\n", {"张伟", "李娜"}},
        {"empty cells and blank records skipped", "姓名,学号\n张伟,1\n,2\n\n,,\n李娜,3\n", {"张伟", "李娜"}},
        {"UTF-8 with mark and tabs", "\xEF\xBB\xBF姓名\t分数\n张伟\t98\n", {"张伟"}},
    };
    for (const auto& [what, bytes, names] : cases) {
        const papers::Roster roster = papers::readRoster(bytes);
        EXPECT_EQ(roster.error, "") << what;
        EXPECT_EQ(roster.names, names) << what;
    }

    std::string longCell = "姓名\n张伟\n\"";
    for (int i = 0; i < 21; ++i)
        longCell += "长";
    longCell += "\"\n";
    // Each case names what it checks, the bytes and a phrase the one-line error must contain.
    const std::vector<std::tuple<const char*, std::string, std::string>> refused = {
        {"two columns of text, no 姓名", "张伟,男\n李娜,女\n", "请在名字那一列的第一行写上“姓名”"},
        {"only numbers", "1,2\n3,4\n", "没有名字"},
        {"a long name names its line", longCell, "第3行"},
        {"UTF-16 with a broken half", utf16(u"张伟\n", true) + std::string(1, '\0'), "不是UTF-8或GBK"},
    };
    for (const auto& [what, bytes, says] : refused) {
        const papers::Roster roster = papers::readRoster(bytes);
        EXPECT_TRUE(roster.names.empty()) << what;
        EXPECT_NE(roster.error.find(says), std::string::npos) << what << ": " << roster.error;
        EXPECT_EQ(roster.error.find('\n'), std::string::npos) << what;
    }
}

} // namespace
} // namespace kalvora::print
