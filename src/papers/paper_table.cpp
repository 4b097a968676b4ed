#include "paper.h"

#include <algorithm>

// One row per list entry: list, index, exact entry text, generator (nullptr = not built yet).
// Every entry of the extended list ends in one blank.

namespace kalvora::papers {

namespace {

using enum PaperList;

constexpr PaperEntry kTable[] = {
    {Common, 0, "加法试卷", nullptr},
    {Common, 1, "加法(进位)试卷", nullptr},
    {Common, 2, "减法试卷", nullptr},
    {Common, 3, "减法(进位)试卷", nullptr},
    {Common, 4, "加减法混合试卷", nullptr},
    {Common, 5, "二步加减试卷", nullptr},
    {Common, 6, "乘法试卷", nullptr},
    {Common, 7, "乘法(进位)试卷", nullptr},
    {Common, 8, "除法试卷", nullptr},
    {Common, 9, "除法(进位)试卷", nullptr},
    {Common, 10, "二步除加试卷", nullptr},
    {Common, 11, "二步除加(进位)试卷", nullptr},
    {Common, 12, "二步乘减试卷", nullptr},
    {Common, 13, "二步乘减(进位)试卷", nullptr},
    {Common, 14, "二步除减试卷", nullptr},
    {Common, 15, "二步除减(进位)试卷", nullptr},
    {Common, 16, "二步乘加试卷", nullptr},
    {Common, 17, "二步乘加(进位)试卷", nullptr},
    {Common, 18, "二步乘除试卷", nullptr},
    {Common, 19, "二步乘除(进位)试卷", nullptr},

    {Extended, 0, "连加试卷 A+B+C+D ", nullptr},
    {Extended, 1, "连加试卷 A+B+C ", nullptr},
    {Extended, 2, "连减试卷 A-B-C-D ", nullptr},
    {Extended, 3, "连减试卷 A-B-C ", nullptr},
    {Extended, 4, "乘加混合试卷 A×B+C ", nullptr},
    {Extended, 5, "乘加乘混合试卷 A×B+C×D ", nullptr},
    {Extended, 6, "乘乘加混合试卷 A×B×C+D ", nullptr},
    {Extended, 7, "乘乘减混合试卷 A×B×C-D ", nullptr},
    {Extended, 8, "连乘试卷 A×B×C×D ", nullptr},
    {Extended, 9, "除除加混合试卷 A÷B÷C+D ", nullptr},
    {Extended, 10, "加乘综合试卷 （A+B）×C ", nullptr},
    {Extended, 11, "加除综合试卷 （A+B）÷C ", nullptr},
    {Extended, 12, "减乘综合试卷 （A-B）×C ", nullptr},
    {Extended, 13, "减除综合试卷 （A-B）÷C ", nullptr},
    {Extended, 14, "乘加综合试卷 A×（B+C） ", nullptr},
    {Extended, 15, "除加综合试卷 A÷（B+C） ", nullptr},
    {Extended, 16, "乘减综合试卷 A×（B-C） ", nullptr},
    {Extended, 17, "除减综合试卷 A÷（B-C） ", nullptr},
    {Extended, 18, "除加乘综合试卷 （A÷B+C）×D ", nullptr},
    {Extended, 19, "乘加除综合试卷 （A×B+C）÷D ", nullptr},
    {Extended, 20, "乘除减综合试卷 A×（B÷C-D） ", nullptr},
    {Extended, 21, "加减乘综合试卷 A+（B-C）×D ", nullptr},
    {Extended, 22, "乘减减综合试卷 A×B-（C-D） ", nullptr},
    {Extended, 23, "加减乘综合试卷 A+（B-C）×D ", nullptr},
    {Extended, 24, "26类型随机混合出题 ", nullptr},
    {Extended, 25, "找规律出题 ", nullptr},
    {Extended, 26, "四则运算问答式出题 ", nullptr},
    {Extended, 27, "求未知数试卷(加法部分) ", nullptr},
    {Extended, 28, "求未知数试卷(减法部分) ", nullptr},
    {Extended, 29, "求未知数试卷(乘法部分) ", nullptr},
    {Extended, 30, "求未知数试卷(除法部分) ", nullptr},
    {Extended, 31, "四则简便算法试卷 ", nullptr},
    {Extended, 32, "多边形面积计算题试卷 ", nullptr},
    {Extended, 33, "填空计算题全面练习试卷 ", nullptr},
    {Extended, 34, "求未知数1 A×B×C-x=D ", nullptr},
    {Extended, 35, "求未知数2 A×B×x-C=D ", nullptr},
    {Extended, 36, "求未知数3 A×x+B=C ", nullptr},
    {Extended, 37, "求未知数4 A×x-(B-C)=D ", nullptr},
    {Extended, 38, "求未知数5 (A×x+B)÷C=D ", nullptr},
    {Extended, 39, "求未知数5 x÷A÷B+C=D ", nullptr},
    {Extended, 40, "求未知数随机试卷 ", nullptr},

    {Word, 0, "简单加法应用题A（趣味版）", nullptr},
    {Word, 1, "简单减法应用题A（趣味版）", nullptr},
    {Word, 2, "简单加减法综合应用题A（趣味版）", nullptr},
    {Word, 3, "简单乘法应用题A（趣味版）", nullptr},
    {Word, 4, "简单除法应用题A（趣味版）", nullptr},
    {Word, 5, "简单乘除法综合应用题A（趣味版）", nullptr},
    {Word, 6, "简单四则综合应用题A（趣味版）", nullptr},
    {Word, 7, "费波那契数列填空", nullptr},
};

} // namespace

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

std::optional<PaperList> listFromName(std::string_view name)
{
    for (PaperList list : {Common, Extended, Word})
        if (listName(list) == name)
            return list;
    return std::nullopt;
}

std::span<const PaperEntry> paperTable()
{
    return kTable;
}

std::vector<PaperEntry> paperList(PaperList list)
{
    std::vector<PaperEntry> entries;
    std::copy_if(std::begin(kTable), std::end(kTable), std::back_inserter(entries),
                 [list](const PaperEntry& e) { return e.list == list; });
    return entries;
}

const PaperEntry* findPaper(PaperList list, int index)
{
    const auto it = std::find_if(std::begin(kTable), std::end(kTable),
                                 [&](const PaperEntry& e) { return e.list == list && e.index == index; });
    return it == std::end(kTable) ? nullptr : it;
}

} // namespace kalvora::papers
