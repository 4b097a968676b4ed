/*
 * Describes the school terms from preschool to sixth grade and, for each practice window, where it
 * starts in each term. The terms are listed in kTerms with parallel full and short names, indexed
 * by the term's enum value. The window table is built once on first use and shared by every
 * lookup. Each row holds steps in term order, and the step in force for a term is the latest one
 * starting at or before it; termStart, reviewStarts and termStartLine each resolve that step
 * first.
 */
#include "school_term.h"

#include <algorithm>

namespace kalvora {

namespace {

using enum SchoolTerm;

// Position k in each of the three arrays belongs to the same term, so a term added to one must go
// to the same place in all.
constexpr std::array<SchoolTerm, kTermCount> kTerms = {
    Preschool,   Grade1First,  Grade1Second, Grade2First,  Grade2Second, Grade3First,  Grade3Second,
    Grade4First, Grade4Second, Grade5First,  Grade5Second, Grade6First,  Grade6Second,
};

constexpr std::array<std::string_view, kTermCount> kNames = {
    "还没上学",   "一年级上册", "一年级下册", "二年级上册", "二年级下册", "三年级上册", "三年级下册",
    "四年级上册", "四年级下册", "五年级上册", "五年级下册", "六年级上册", "六年级下册",
};

constexpr std::array<std::string_view, kTermCount> kShortNames = {
    "学前", "一上", "一下", "二上", "二下", "三上", "三下", "四上", "四下", "五上", "五下", "六上", "六下",
};

// Assumes each enumerator's value equals its position in kTerms; the name arrays are indexed with
// it unchecked.
std::size_t slot(SchoolTerm term)
{
    return static_cast<std::size_t>(term);
}

// The table itself: each window's starts as the terms bring new ranges and contents. The
// contents and kinds are written exactly as the windows name them.
std::vector<WindowTerms> makeTable()
{
    // Each row's steps must stay in ascending term order, because stepFor takes the last step that
    // has started. A range of 0 and an empty content or kind list are left out of termStartLine.
    // Trailing spaces in kinds are trimmed there.
    return {
        {"Form1",
         "标准练习",
         {{Preschool, {20, "加减练习", {}}},
          {Grade1Second, {100, "加减练习", {}}},
          {Grade2First, {100, "低位乘除", {}}},
          {Grade3First, {1000, "低位乘除", {}}},
          {Grade3Second, {1000, "乘除练习", {}}},
          {Grade4First, {10000, "乘除练习", {}}}}},
        {"tkFORM",
         "填空题特训",
         {{Preschool, {20, "加减练习", {}}},
          {Grade1Second, {100, "加减练习", {}}},
          {Grade2First, {100, "低位乘除", {}}},
          {Grade2Second, {100, "四则混合", {}}},
          {Grade3First, {1000, "低位乘除", {}}},
          {Grade3Second, {1000, "乘除练习", {}}},
          {Grade4First, {10000, "乘除练习", {}}},
          {Grade4Second, {10000, "四则混合", {}}}}},
        {"UUJS",
         "竖式计算黑板练习",
         {{Preschool, {100, "加法练习", {}}},
          {Grade1Second, {100, "减法练习", {}}},
          {Grade3First, {1000, "乘法练习", {}}},
          {Grade3Second, {1000, "除法练习", {}}},
          {Grade4First, {10000, "乘法练习", {}}},
          {Grade4Second, {10000, "除法练习", {}}}}},
        {"LXYS",
         "连续运算",
         {{Preschool, {100, {}, {}}}, {Grade3First, {1000, {}, {}}}, {Grade4First, {10000, {}, {}}}}},
        {"GVLVTMUU",
         "找规律填空",
         {{Preschool, {100, {}, {}}}, {Grade3First, {1000, {}, {}}}, {Grade4First, {10000, {}, {}}}}},
        {"ZVDATMUU",
         "最大填数",
         {{Preschool, {100, {}, {}}}, {Grade3First, {1000, {}, {}}}, {Grade4First, {10000, {}, {}}}}},
        {"mnkc",
         "模拟考场",
         {{Preschool, {20, "加法", {"加法", "减法"}}},
          {Grade1First, {20, "加减法", {"加减法", "加法", "减法"}}},
          {Grade1Second, {100, "加减法", {"加减法", "减法", "++、++", "+−、+−"}}},
          {Grade2First, {100, "简单乘法", {"简单乘法", "++、++", "+−、+−"}}},
          {Grade2Second, {100, "简单除法", {"简单除法", "×+、÷+", "×−、÷−", "−÷、−×"}}},
          {Grade3First, {1000, "乘法", {"乘法", "加减法"}}},
          {Grade3Second, {1000, "除法", {"除法", "乘除法"}}},
          {Grade4First, {10000, "乘除法", {"乘除法", "××、÷÷"}}},
          {Grade4Second, {10000, "混合", {"混合", "复杂算式"}}},
          {Grade5First, {10000, "求未知数", {"求未知数"}}},
          {Grade6First, {10000, "复杂算式", {"复杂算式", "求未知数"}}}}},
        {"xjw",
         "试卷生成",
         {{Preschool, {20, {}, {"加法试卷", "减法试卷"}}},
          {Grade1First,
           {20,
            {},
            {"加法试卷", "加法(进位)试卷", "减法试卷", "连加试卷 A+B+C ", "连减试卷 A-B-C ",
             "简单加法应用题A（趣味版）", "简单减法应用题A（趣味版）"}}},
          {Grade1Second,
           {100,
            {},
            {"减法(进位)试卷", "加减法混合试卷", "求未知数试卷(加法部分) ", "求未知数试卷(减法部分) ",
             "简单加减法综合应用题A（趣味版）"}}},
          {Grade2First,
           {100,
            {},
            {"二步加减试卷", "连加试卷 A+B+C+D ", "连减试卷 A-B-C-D ", "乘法试卷",
             "简单乘法应用题A（趣味版）"}}},
          {Grade2Second,
           {100,
            {},
            {"除法试卷", "二步乘加试卷", "二步乘减试卷", "二步除加试卷", "二步除减试卷", "二步乘除试卷",
             "乘加混合试卷 A×B+C ", "加乘综合试卷 （A+B）×C ", "找规律出题 ", "简单除法应用题A（趣味版）",
             "简单乘除法综合应用题A（趣味版）"}}},
          {Grade3First,
           {1000,
            {},
            {"乘法(进位)试卷", "二步乘加(进位)试卷", "二步乘减(进位)试卷", "连乘试卷 A×B×C×D ",
             "求未知数试卷(乘法部分) "}}},
          {Grade3Second,
           {1000,
            {},
            {"除法(进位)试卷", "二步除加(进位)试卷", "二步除减(进位)试卷", "二步乘除(进位)试卷",
             "除除加混合试卷 A÷B÷C+D ", "求未知数试卷(除法部分) "}}},
          {Grade4First,
           {10000,
            {},
            {"乘乘加混合试卷 A×B×C+D ", "乘乘减混合试卷 A×B×C-D ", "乘加乘混合试卷 A×B+C×D ",
             "乘加综合试卷 A×（B+C） ", "乘减综合试卷 A×（B-C） "}}},
          {Grade4Second,
           {10000,
            {},
            {"四则简便算法试卷 ", "四则运算问答式出题 ", "加减乘综合试卷 A+（B-C）×D ",
             "乘减减综合试卷 A×B-（C-D） ", "简单四则综合应用题A（趣味版）"}}},
          {Grade5First,
           {10000,
            {},
            {"求未知数1 A×B×C-x=D ", "求未知数2 A×B×x-C=D ", "求未知数3 A×x+B=C ", "求未知数4 A×x-(B-C)=D ",
             "多边形面积计算题试卷 "}}},
          {Grade5Second,
           {10000, {}, {"求未知数5 (A×x+B)÷C=D ", "求未知数5 x÷A÷B+C=D ", "填空计算题全面练习试卷 "}}},
          {Grade6First,
           {10000,
            {},
            {"除加乘综合试卷 （A÷B+C）×D ", "乘加除综合试卷 （A×B+C）÷D ", "乘除减综合试卷 A×（B÷C-D） ",
             "费波那契数列填空"}}},
          {Grade6Second, {10000, {}, {"26类型随机混合出题 ", "求未知数随机试卷 "}}}}},
        {"fzTXform",
         "分支题型练习场",
         {{Preschool, {20, "加减", {}}},
          {Grade1Second, {100, "加减", {}}},
          {Grade2Second, {100, "乘除", {}}},
          {Grade3First, {1000, "乘除", {}}},
          {Grade4First, {10000, "乘除", {}}}}},
        {"FFuu1",
         "分数比较加强练习",
         {{Preschool, {0, "真分数", {}}},
          {Grade5Second, {0, "假分数", {}}},
          {Grade6First, {0, "综合比较", {}}}}},
        {"tebxFRM",
         "分数加减练习",
         {{Preschool, {0, "分数同分母加减练习", {}}},
          {Grade5Second, {0, "分数异分母加减练习", {}}},
          {Grade6First, {0, "同分母带分数加减练习", {}}}}},
        {"znlxFORM",
         "智能练习",
         {{Preschool, {0, "10以内加减", {}}},
          {Grade1First, {0, "20以内进位加法、不退位减法", {}}},
          {Grade1Second, {0, "20以内加减", {}}},
          {Grade2First, {0, "20以内加减和表内乘法", {}}},
          {Grade2Second, {0, "20以内加减和表内乘除", {}}}}},
    };
}

// Menus, tools, records and the windows whose start stays their own.
constexpr std::string_view kWithoutTermStart[] = {
    "BIJCGAME", "ClassFRM", "ESEMPIO",  "Form3",       "Form4",       "GAMESTART", "GCTx",
    "NJTIBLBK", "PrnPrn",   "PrnPrv",   "ProfilesFRM", "RFUIUIJM",    "SZTCS",     "TermFRM",
    "UIJMVRHR", "XRZEfrm",  "ctbFORM",  "daojforM",    "dlFORM",      "grliFRM",   "hd",
    "jbtFORM",  "kstuFRM",  "miniFRM1", "start",       "xrzeFRMwzxy", "xzFORM",    "zmYx",
};

// A linear search by exact window name. The pointer refers into the static table and stays valid
// for the program's life; an unknown window gives nullptr.
const WindowTerms* rowOf(std::string_view window)
{
    const auto& table = termTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const WindowTerms& row) { return row.window == window; });
    return found == table.end() ? nullptr : &*found;
}

// The step in force for a term: the last one that starts at or before it.
const TermStep* stepFor(const WindowTerms& row, SchoolTerm term)
{
    // Every step is scanned, so the last match is the latest start: Form1 at Grade2Second gets its
    // Grade2First step. A term before the first step gives nullptr.
    const TermStep* inForce = nullptr;
    for (const TermStep& step : row.steps)
        if (step.from <= term)
            inForce = &step;
    return inForce;
}

std::string_view trimmed(std::string_view text)
{
    // Only ASCII blanks are trimmed; a full-width space stays part of the text.
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

std::span<const SchoolTerm> allTerms()
{
    return kTerms;
}

std::string_view termName(SchoolTerm term)
{
    return kNames[slot(term)];
}

std::string_view termShortName(SchoolTerm term)
{
    return kShortNames[slot(term)];
}

std::optional<SchoolTerm> parseTerm(std::string_view text)
{
    // Either the full or the short name matches exactly; any other text gives nullopt.
    text = trimmed(text);
    for (SchoolTerm term : kTerms)
        if (text == termName(term) || text == termShortName(term))
            return term;
    return std::nullopt;
}

FactsInPlay factsInPlay(SchoolTerm term)
{
    FactsInPlay facts;
    // Each fact compares the term with a threshold in enum order. Preschool has sums to 10, no
    // borrowing and no tables; borrowing starts at Grade1Second, tables to 9 at Grade2First, and
    // division at Grade2Second.
    facts.sumsUpTo = term == Preschool ? 10 : 20;
    facts.borrowing = term >= Grade1Second;
    facts.tablesUpTo = term >= Grade2First ? 9 : 0;
    facts.division = term >= Grade2Second;
    return facts;
}

const std::vector<WindowTerms>& termTable()
{
    // A function-local static is initialized once, and thread-safely, on the first call.
    static const std::vector<WindowTerms> table = makeTable();
    return table;
}

std::span<const std::string_view> windowsWithoutTermStart()
{
    return kWithoutTermStart;
}

std::optional<TermStart> termStart(std::string_view window, SchoolTerm term)
{
    // A window not in the table, or a term before the row's first step, gives nullopt.
    const WindowTerms* row = rowOf(window);
    const TermStep* step = row ? stepFor(*row, term) : nullptr;
    if (!step)
        return std::nullopt;
    return step->start;
}

std::vector<TermStart> reviewStarts(std::string_view window, SchoolTerm term)
{
    std::vector<TermStart> starts;
    const WindowTerms* row = rowOf(window);
    const TermStep* now = row ? stepFor(*row, term) : nullptr;
    if (!now)
        return starts;
    // Walks back from the step before the current one, so starts come newest first and leave out
    // the current step. UUJS at Grade3Second gives its Grade3First, Grade1Second and Preschool
    // starts.
    for (const TermStep* step = now; step != row->steps.data();) {
        --step;
        starts.push_back(step->start);
    }
    return starts;
}

std::string termStartLine(const WindowTerms& row, SchoolTerm term)
{
    // Without a step only the title and colon are written.
    const TermStep* step = stepFor(row, term);
    std::vector<std::string> parts;
    // mnkc at Grade1First gives 模拟考场：20以内，加减法，本学期：加减法、加法、减法. A range of 0, as in FFuu1, leaves out
    // the range part.
    if (step && step->start.range > 0)
        parts.push_back(std::to_string(step->start.range) + "以内");
    if (step && !step->start.content.empty())
        parts.emplace_back(step->start.content);
    if (step && !step->start.thisTerm.empty()) {
        std::string kinds = "本学期：";
        for (std::size_t i = 0; i < step->start.thisTerm.size(); ++i)
            kinds += (i ? "、" : "") + std::string(trimmed(step->start.thisTerm[i]));
        parts.push_back(std::move(kinds));
    }
    std::string line = std::string(row.title) + "：";
    for (std::size_t i = 0; i < parts.size(); ++i)
        line += (i ? "，" : "") + parts[i];
    return line;
}

} // namespace kalvora
