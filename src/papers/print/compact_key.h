#pragma once

#include "class_layout.h"

#include "papers/class_paper.h"

#include <vector>

// The key of a class set on as few sheets as it can be read from: every paper's answers in a block
// of its own, headed "第n份" and the child's name, numbered as on the paper and set in narrow
// columns, the blocks one after another over shared sheets.
namespace kalvora::print {

inline constexpr int kCompactKeySize = 12;
inline constexpr int kCompactKeyHeadSize = 12;

// The block's head for paper number (1-based): "第3份　张伟", or "第3份" for a blank name; a
// block that goes on from the sheet before adds "（续）".
std::string compactKeyHead(int number, std::string_view name, bool continued);

// What the key shows of an answer: an answer that repeats its problem shows only what it adds, the
// result its working ends in ("17 + 92 = 17 + 100 - 8 = 109" -> "109") or what fills its blank
// ("……面积是（28）平方厘米。" -> "28"); any other answer as it is.
std::string compactAnswer(std::string_view problem, std::string_view answer);

std::vector<LayoutPage> compactKeyPages(const papers::ClassDocument& document, const MeasureText& measure);

// Makes a page's title (the first text pageFrame places) fit between the margins: smaller, down to
// 10 pt, and then over two or more lines, so that a long title and name never lose it.
void fitPageTitle(LayoutPage& page, const MeasureText& measure);

} // namespace kalvora::print
