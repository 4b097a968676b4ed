#include "papers/class_paper.h"
#include "papers/paper.h"
#include "papers/print/class_layout.h"

#include "core/gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kalvora::print {
namespace {

using papers::ClassDocument;
using papers::ClassPaper;

// Every character a tenth of a centimetre wide per point of size over ten: wide enough that the
// column count depends on the texts.
double fakeMeasure(std::string_view text, std::string_view, int sizePt, bool)
{
    return static_cast<double>(text.size()) * sizePt * 6.0;
}

ClassPaper generated(papers::PaperList list, int index, std::uint64_t seed, bool withAnswers = false)
{
    const papers::PaperEntry* entry = papers::findPaper(list, index);
    Random random(seed);
    papers::PaperSettings settings;
    settings.withAnswers = withAnswers;
    const papers::Paper paper = entry->generate(settings, random);
    return papers::classPaperFromText(std::string(entry->text), paper.text, paper.answers);
}

// Lines of at most `width` characters, counted as glyphs whatever their bytes.
std::vector<std::string> brokenAt(std::string_view text, std::size_t width)
{
    return breakLine(text, [&](std::size_t from, std::size_t to) {
        std::size_t glyphs = 0;
        for (std::size_t at = from; at < to; ++at)
            glyphs += (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        return glyphs <= width;
    });
}

TEST(PrintClassLayout, LinesBreakAtBlanksCommasAndChineseButNeverInsideANumber)
{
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
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(brokenAt(c.text, c.width), c.lines);
    }
}

TEST(PrintClassLayout, EveryKindSplitsIntoOneProblemPerAnswer)
{
    for (const papers::PaperEntry& entry : papers::paperTable()) {
        if (!entry.generate)
            continue;
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            Random random(seed);
            const papers::Paper paper = entry.generate({}, random);
            const ClassPaper split = papers::classPaperFromText("t", paper.text, paper.answers);
            SCOPED_TRACE(entry.text);
            ASSERT_FALSE(split.problems.empty());
            EXPECT_EQ(split.problems.size(), split.answers.size());
            for (std::size_t k = 0; k < split.problems.size(); ++k) {
                const std::string number = std::to_string(k + 1);
                for (const std::string& own :
                     {number + "、 ", number + " 、", number + ":", "第" + number + "题"})
                    EXPECT_FALSE(split.problems[k].starts_with(own)) << split.problems[k];
            }
        }
    }
}

TEST(PrintClassLayout, ProblemsLoseTheirOwnNumbersAndHeadingsStayAbove)
{
    const ClassPaper common = generated(papers::PaperList::Common, 0, 4);
    ASSERT_EQ(common.problems.size(), 100U);
    EXPECT_TRUE(common.heading.empty());
    EXPECT_TRUE(common.problems.front().ends_with("=_____")) << common.problems.front();
    const ClassPaper unknown = generated(papers::PaperList::Extended, 27, 4);
    ASSERT_EQ(unknown.heading.size(), 1U);
    EXPECT_TRUE(unknown.heading.front().starts_with("求未知数加法部分"));
    EXPECT_EQ(unknown.problems.front().find("1、"), std::string::npos);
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
    EXPECT_TRUE(inPaper.answers.empty());
}

// The numbered texts of a page ("(n) ...") by number, with their positions.
std::map<int, std::pair<double, double>> numberedPlaces(const PrintPage& page)
{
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

TEST(PrintClassLayout, KeyPutsEveryAnswerWhereItsProblemIs)
{
    ClassDocument document;
    document.date = "2026年03月07日";
    document.papers = {generated(papers::PaperList::Common, 6, 1), generated(papers::PaperList::Word, 0, 1)};
    document.papers[0].problems.resize(40); // a sheet's worth with room to write
    document.papers[0].answers.resize(40);
    document.papers[0].title = "乘法试卷　第1份";
    document.papers[1].title = "应用题　第2份";
    const std::vector<PrintPage> pages = readPages(classDocumentCommands(document, fakeMeasure));
    const ProblemGrid common = problemGrid(document.papers[0], false, fakeMeasure);
    const ProblemGrid word = problemGrid(document.papers[1], false, fakeMeasure);
    ASSERT_EQ(common.pages, 1);
    ASSERT_GT(word.pages, 1) << "a hundred word problems need more than a sheet";
    const std::size_t paperPages = static_cast<std::size_t>(common.pages + word.pages);
    ASSERT_EQ(pages.size(), 2 * paperPages);
    for (std::size_t p = 0; p < paperPages; ++p) {
        const PrintPage& paper = pages[p];
        const PrintPage& key = pages[paperPages + p];
        const auto problems = numberedPlaces(paper);
        EXPECT_FALSE(problems.empty());
        EXPECT_EQ(problems, numberedPlaces(key)) << "page " << p + 1;
        const std::vector<std::string> texts = pageTexts(paper);
        EXPECT_TRUE(holds(texts, kNameLine)) << "the name line on every page of a paper";
        EXPECT_FALSE(holds(texts, "打印预览"));
        EXPECT_FALSE(holds(texts, "单张打印"));
        EXPECT_TRUE(holds(texts, document.date));
        const int within = p == 0 ? 1 : static_cast<int>(p);
        const int of = p == 0 ? 1 : word.pages;
        EXPECT_TRUE(holds(texts, pageOfPages(within, of))) << p;
        EXPECT_TRUE(holds(pageTexts(key), pageOfPages(within, of))) << p;
    }
    EXPECT_EQ(pageOfPages(2, 3), "第 2 页 共 3 页");
    // The numbers run 1..100 over the paper's pages, in reading order: row by row.
    std::vector<int> numbers;
    for (std::size_t p = 1; p < paperPages; ++p)
        for (const auto& [number, place] : numberedPlaces(pages[p]))
            numbers.push_back(number);
    ASSERT_EQ(numbers.size(), 100U);
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(numbers[static_cast<std::size_t>(n)], n + 1);
    EXPECT_TRUE(holds(pageTexts(pages[paperPages]), "答案　乘法试卷　第1份"));
}

TEST(PrintClassLayout, RowsFillTheSheetAndShortPapersPrintLarger)
{
    const ClassPaper hundred = generated(papers::PaperList::Common, 0, 2);
    ClassPaper full = hundred; // about a full sheet
    full.problems.resize(60);
    full.answers.resize(60);
    const ProblemGrid grid = problemGrid(full, false, fakeMeasure);
    ASSERT_EQ(grid.pages, 1);
    const double height = kProblemsBottom - grid.top;
    const double lastBottom = grid.places.back().y + grid.lineHeight;
    EXPECT_GE((lastBottom - grid.places.front().y) / height, 0.8);
    EXPECT_LE(lastBottom, kProblemsBottom + 1e-9);
    for (const ProblemGrid::Place& place : grid.places)
        EXPECT_LE(place.x, kSheetRight);

    ClassPaper ten = hundred;
    ten.problems.resize(10);
    ten.answers.resize(10);
    const ProblemGrid shortGrid = problemGrid(ten, false, fakeMeasure);
    EXPECT_GT(shortGrid.sizePt, grid.sizePt) << "a short paper prints larger";
    const ProblemGrid large = problemGrid(hundred, true, fakeMeasure);
    EXPECT_GE(large.sizePt, 16) << "大字";
    EXPECT_GT(large.pages, 1);
    EXPECT_LE(large.columns, 3);
}

TEST(PrintClassLayout, NamedPapersCarryTheNameOnPaperAndKey)
{
    EXPECT_EQ(nameLine(""), "姓名＿＿＿＿ 班级＿＿＿＿ 日期＿＿＿＿ 得分＿＿＿＿");
    EXPECT_EQ(nameLine("王小明"), "姓名 王小明 班级＿＿＿＿ 日期＿＿＿＿ 得分＿＿＿＿");
    ClassDocument document;
    document.title = "加法试卷";
    document.markSheet = true;
    for (const char* name : {"王小明", "李红", "王小明"}) {
        ClassPaper paper = generated(papers::PaperList::Common, 0, 3);
        paper.problems.resize(30); // one sheet each
        paper.answers.resize(30);
        paper.title = "加法试卷";
        paper.name = name;
        document.papers.push_back(std::move(paper));
    }
    const std::vector<PrintPage> pages = readPages(classDocumentCommands(document, fakeMeasure));
    ASSERT_EQ(pages.size(), 7U) << "three papers, three keys, one mark sheet";
    EXPECT_TRUE(holds(pageTexts(pages[1]), nameLine("李红")));
    EXPECT_TRUE(holds(pageTexts(pages[4]), "答案　加法试卷　李红"));
    // The mark sheet: a row per name in roster order, a cell per ten problems and the score.
    const std::vector<std::string> sheet = pageTexts(pages[6]);
    for (const char* text : {"序号", "姓名", "1-10", "21-30", "得分", "王小明（1）", "李红", "王小明（2）"})
        EXPECT_TRUE(holds(sheet, text)) << text;
    const auto firstRow = std::find(sheet.begin(), sheet.end(), "王小明（1）");
    EXPECT_EQ(*(firstRow + 2), "李红");
    EXPECT_EQ(*(firstRow + 4), "王小明（2）");
}

TEST(PrintClassLayout, MarkSheetRowsEqualTheRosterOverSeveralSheets)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 75; ++i)
        names.push_back("学生" + std::to_string(i));
    const std::vector<LayoutPage> sheets = markSheetPages(names, 25, "加法试卷", "2026年03月07日");
    ASSERT_GT(sheets.size(), 1U);
    std::vector<std::string> rows;
    for (const LayoutPage& page : sheets)
        for (const PlacedText& text : page.texts)
            if (text.text.starts_with("学生"))
                rows.push_back(text.text);
    EXPECT_EQ(rows, names);
    EXPECT_EQ(sheets.back().footerRight,
              pageOfPages(static_cast<int>(sheets.size()), static_cast<int>(sheets.size())));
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
    EXPECT_EQ(papers::readRoster("\xEF\xBB\xBF  张伟 \n张伟\n　李娜　\n").names,
              (std::vector<std::string>{"张伟", "张伟", "李娜"}))
        << "UTF-8 with its mark, blanks trimmed, duplicates kept";

    std::string many;
    for (int i = 1; i <= 201; ++i)
        many += "n" + std::to_string(i) + "\n";
    std::string twoHundred;
    for (int i = 1; i <= 200; ++i)
        twoHundred += "n" + std::to_string(i) + "\n";
    EXPECT_EQ(papers::readRoster(twoHundred).names.size(), 200U);
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "长";
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "长";
    EXPECT_TRUE(papers::readRoster(twenty).error.empty());
    const std::vector<std::pair<std::string, std::string>> bad = {
        {many, "超过200个名字"},
        {"张伟\n" + thirty + "\n", "第2行"},
        {std::string("PK\x03\x04\x00\x00binary", 12), "不是文本"},
        {"\n \r\n\n", "没有名字"},
        {"", "没有名字"},
        {"\xFF\xFF\xFF\n", "不是UTF-8或GBK"},
    };
    for (const auto& [bytes, says] : bad) {
        const papers::Roster roster = papers::readRoster(bytes);
        EXPECT_TRUE(roster.names.empty());
        EXPECT_NE(roster.error.find(says), std::string::npos) << roster.error;
        EXPECT_EQ(roster.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(papers::readRosterFile("/no/such/roster.txt").error.find("打不开"), std::string::npos);
}

} // namespace
} // namespace kalvora::print
