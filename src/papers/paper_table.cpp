/*
 * Ties each entry of the three paper lists to its exact text and its generator, and answers
 * lookups over that one table by list, by position or by text. kTable is a constexpr array kept in
 * list order and then index order. Every query scans it linearly and hands back copies of rows or
 * pointers into it, and those pointers stay valid for the whole run. listName and listFromName
 * turn a list into a lowercase name and back again.
 */
#include "paper.h"

#include "papers/common_papers.h"
#include "papers/equation_papers.h"
#include "papers/mixed_papers.h"
#include "papers/pattern_papers.h"
#include "papers/special_papers.h"
#include "papers/word_problems.h"

#include <algorithm>

// One row per list entry: list, index, exact entry text, generator (nullptr = not built yet).
// Every entry of the extended list ends in one blank.

namespace kalvora::papers {

namespace {

using enum PaperList;

// Indexes count from 0 within each list and follow row order. paperList copies rows in that order,
// so it returns each list sorted by index. findPaperNamed and namedPapers compare texts byte for
// byte, so a caller must pass an extended entry's trailing blank too.
constexpr PaperEntry kTable[] = {
    {Common, 0, "加法试卷", commonPaperOf<0>},
    {Common, 1, "加法(进位)试卷", commonPaperOf<1>},
    {Common, 2, "减法试卷", commonPaperOf<2>},
    {Common, 3, "减法(进位)试卷", commonPaperOf<3>},
    {Common, 4, "加减法混合试卷", commonPaperOf<4>},
    {Common, 5, "二步加减试卷", commonPaperOf<5>},
    {Common, 6, "乘法试卷", commonPaperOf<6>},
    {Common, 7, "乘法(进位)试卷", commonPaperOf<7>},
    {Common, 8, "除法试卷", commonPaperOf<8>},
    {Common, 9, "除法(进位)试卷", commonPaperOf<9>},
    {Common, 10, "二步除加试卷", commonPaperOf<10>},
    {Common, 11, "二步除加(进位)试卷", commonPaperOf<11>},
    {Common, 12, "二步乘减试卷", commonPaperOf<12>},
    {Common, 13, "二步乘减(进位)试卷", commonPaperOf<13>},
    {Common, 14, "二步除减试卷", commonPaperOf<14>},
    {Common, 15, "二步除减(进位)试卷", commonPaperOf<15>},
    {Common, 16, "二步乘加试卷", commonPaperOf<16>},
    {Common, 17, "二步乘加(进位)试卷", commonPaperOf<17>},
    {Common, 18, "二步乘除试卷", commonPaperOf<18>},
    {Common, 19, "二步乘除(进位)试卷", commonPaperOf<19>},

    {Extended, 0, "连加试卷 A+B+C+D ", mixedPaperOf<0>},
    {Extended, 1, "连加试卷 A+B+C ", mixedPaperOf<1>},
    {Extended, 2, "连减试卷 A-B-C-D ", mixedPaperOf<2>},
    {Extended, 3, "连减试卷 A-B-C ", mixedPaperOf<3>},
    {Extended, 4, "乘加混合试卷 A×B+C ", mixedPaperOf<4>},
    {Extended, 5, "乘加乘混合试卷 A×B+C×D ", mixedPaperOf<5>},
    {Extended, 6, "乘乘加混合试卷 A×B×C+D ", mixedPaperOf<6>},
    {Extended, 7, "乘乘减混合试卷 A×B×C-D ", mixedPaperOf<7>},
    {Extended, 8, "连乘试卷 A×B×C×D ", mixedPaperOf<8>},
    {Extended, 9, "除除加混合试卷 A÷B÷C+D ", mixedPaperOf<9>},
    {Extended, 10, "加乘综合试卷 （A+B）×C ", mixedPaperOf<10>},
    {Extended, 11, "加除综合试卷 （A+B）÷C ", mixedPaperOf<11>},
    {Extended, 12, "减乘综合试卷 （A-B）×C ", mixedPaperOf<12>},
    {Extended, 13, "减除综合试卷 （A-B）÷C ", mixedPaperOf<13>},
    {Extended, 14, "乘加综合试卷 A×（B+C） ", mixedPaperOf<14>},
    {Extended, 15, "除加综合试卷 A÷（B+C） ", mixedPaperOf<15>},
    {Extended, 16, "乘减综合试卷 A×（B-C） ", mixedPaperOf<16>},
    {Extended, 17, "除减综合试卷 A÷（B-C） ", mixedPaperOf<17>},
    {Extended, 18, "除加乘综合试卷 （A÷B+C）×D ", mixedPaperOf<18>},
    {Extended, 19, "乘加除综合试卷 （A×B+C）÷D ", mixedPaperOf<19>},
    {Extended, 20, "乘除减综合试卷 A×（B÷C-D） ", mixedPaperOf<20>},
    {Extended, 21, "加减乘综合试卷 A+（B-C）×D ", mixedPaperOf<21>},
    {Extended, 22, "乘减减综合试卷 A×B-（C-D） ", mixedPaperOf<22>},
    {Extended, 23, "加减乘综合试卷 A+（B-C）×D ", mixedPaperOf<23>},
    {Extended, 24, "26类型随机混合出题 ", mixedPaperOf<24>},
    {Extended, 25, "找规律出题 ", patternPaper},
    {Extended, 26, "四则运算问答式出题 ", questionFormPaper},
    {Extended, 27, "求未知数试卷(加法部分) ", equationPaperOf<27>},
    {Extended, 28, "求未知数试卷(减法部分) ", equationPaperOf<28>},
    {Extended, 29, "求未知数试卷(乘法部分) ", equationPaperOf<29>},
    {Extended, 30, "求未知数试卷(除法部分) ", equationPaperOf<30>},
    {Extended, 31, "四则简便算法试卷 ", simplificationPaper},
    {Extended, 32, "多边形面积计算题试卷 ", polygonAreaPaper},
    {Extended, 33, "填空计算题全面练习试卷 ", equationPaperOf<33>},
    {Extended, 34, "求未知数1 A×B×C-x=D ", equationPaperOf<34>},
    {Extended, 35, "求未知数2 A×B×x-C=D ", equationPaperOf<35>},
    {Extended, 36, "求未知数3 A×x+B=C ", equationPaperOf<36>},
    {Extended, 37, "求未知数4 A×x-(B-C)=D ", equationPaperOf<37>},
    {Extended, 38, "求未知数5 (A×x+B)÷C=D ", equationPaperOf<38>},
    {Extended, 39, "求未知数5 x÷A÷B+C=D ", equationPaperOf<39>},
    {Extended, 40, "求未知数随机试卷 ", equationPaperOf<40>},

    {Word, 0, "简单加法应用题A（趣味版）", additionWordPaper},
    {Word, 1, "简单减法应用题A（趣味版）", subtractionWordPaper},
    {Word, 2, "简单加减法综合应用题A（趣味版）", addSubtractWordPaper},
    {Word, 3, "简单乘法应用题A（趣味版）", multiplicationWordPaper},
    {Word, 4, "简单除法应用题A（趣味版）", divisionWordPaper},
    {Word, 5, "简单乘除法综合应用题A（趣味版）", multiplyDivideWordPaper},
    {Word, 6, "简单四则综合应用题A（趣味版）", fourOperationWordPaper},
    {Word, 7, "费波那契数列填空", fibonacciPaper},
};

} // namespace

// A value outside the three enumerators falls out of the switch and gets an empty view.
std::string_view listName(PaperList list)
{
    switch (list) {
    case Common:
        return "common";
    case Extended:
        return "extended";
    case Word:
        return "word";
    }
    return "";
}

// Compares each candidate with listName itself, so the two functions cannot drift apart. The match
// is case-sensitive: "Common" gives nullopt.
std::optional<PaperList> listFromName(std::string_view name)
{
    for (PaperList list : {Common, Extended, Word})
        if (listName(list) == name)
            return list;
    return std::nullopt;
}

// A read-only view over the static table, so it never dangles.
std::span<const PaperEntry> paperTable()
{
    return kTable;
}

// With the rows above, Common gives 20 entries, Extended gives 41 (indexes 0..40) and Word gives
// 8.
std::vector<PaperEntry> paperList(PaperList list)
{
    std::vector<PaperEntry> entries;
    std::copy_if(std::begin(kTable), std::end(kTable), std::back_inserter(entries),
                 [list](const PaperEntry& e) { return e.list == list; });
    return entries;
}

// The result follows the list's order, not the order of `named`. A name that matches no entry of
// this list is ignored. Repeating a name in `named` still yields its row only once.
std::vector<PaperEntry> namedPapers(PaperList list, std::span<const std::string_view> named)
{
    std::vector<PaperEntry> entries;
    for (const PaperEntry& entry : paperList(list))
        if (std::find(named.begin(), named.end(), entry.text) != named.end())
            entries.push_back(entry);
    return entries;
}

// Searches every list in table order. When several rows share a text, the earliest row is
// returned.
const PaperEntry* findPaperNamed(std::string_view text)
{
    const auto found = std::find_if(std::begin(kTable), std::end(kTable),
                                    [&](const PaperEntry& e) { return e.text == text; });
    return found == std::end(kTable) ? nullptr : &*found;
}

// Returns a pointer into the static table, or nullptr when the list has no such index, e.g. (Word,
// 8).
const PaperEntry* findPaper(PaperList list, int index)
{
    const auto it = std::find_if(std::begin(kTable), std::end(kTable),
                                 [&](const PaperEntry& e) { return e.list == list && e.index == index; });
    return it == std::end(kTable) ? nullptr : it;
}

} // namespace kalvora::papers
