#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

// A child's school year and term, from before school to the second term of the sixth year.
enum class SchoolTerm {
    Preschool,
    Grade1First,
    Grade1Second,
    Grade2First,
    Grade2Second,
    Grade3First,
    Grade3Second,
    Grade4First,
    Grade4Second,
    Grade5First,
    Grade5Second,
    Grade6First,
    Grade6Second,
};
inline constexpr std::size_t kTermCount = 13;
std::span<const SchoolTerm> allTerms();

// "二年级上册" (the text the profile keeps and the picture buttons show), "还没上学" before school.
std::string_view termName(SchoolTerm term);
// "二上" (how a teacher writes it), "学前" before school.
std::string_view termShortName(SchoolTerm term);
// Either form, with blanks around it ignored; nullopt for anything else.
std::optional<SchoolTerm> parseTerm(std::string_view text);

// What a window starts with for a term. A range of 0 or an empty content leaves the window's own
// start; `thisTerm` lists the kinds the term brings, shown first (paper generator, exam room).
struct TermStart {
    int range = 0;
    std::string_view content;
    std::vector<std::string_view> thisTerm;
};

// The facts of the smart practice a term has met: sums up to `sumsUpTo` (and their subtractions,
// with borrowing only when `borrowing`), the times tables up to `tablesUpTo`, and their divisions
// only when `division`.
struct FactsInPlay {
    int sumsUpTo = 20;
    bool borrowing = true;
    int tablesUpTo = 9;
    bool division = true;
};
FactsInPlay factsInPlay(SchoolTerm term);

// One window's row of the table: its name in the window table, its Chinese name, and what it starts
// with from each term on (the first step is for before school; a step holds until the next one).
struct TermStep {
    SchoolTerm from;
    TermStart start;
};
struct WindowTerms {
    std::string_view window;
    std::string_view title;
    std::vector<TermStep> steps;
};

// Every window that starts differently by term, in the order the term report lists them.
const std::vector<WindowTerms>& termTable();
// The windows that start the same whatever the term (menus, tools, records).
std::span<const std::string_view> windowsWithoutTermStart();

// What a window starts with for a term; nullopt for a window not in the table.
std::optional<TermStart> termStart(std::string_view window, SchoolTerm term);
// The starts of the terms before, newest first, for review (each different start once).
std::vector<TermStart> reviewStarts(std::string_view window, SchoolTerm term);
// One line of the term report: "标准练习：100以内，低位乘除".
std::string termStartLine(const WindowTerms& row, SchoolTerm term);

} // namespace kalvora
