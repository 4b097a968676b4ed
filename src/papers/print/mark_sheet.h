#pragma once

#include "class_layout.h"

#include "papers/mark_sheet_table.h"

#include <string_view>
#include <vector>

// The mark sheet of a class set on paper: one table, a row per name, the heads 序号, 姓名, the
// problem ranges and 得分, with empty cells to fill by hand.
namespace kalvora::print {

inline constexpr int kMarkSheetTextSize = 12;
// Rows are never lower than 12 pt text needs; up to this many names go on one sheet.
inline constexpr double kMarkSheetSmallestRow = 0.56; // cm

// The sheet(s) of the table. The rows share the sheet's height (no higher than a comfortable row,
// no lower than kMarkSheetSmallestRow: a longer roster goes on over more sheets); the name column
// is as wide as the widest name, and the range and score cells share the rest of a table that
// widens into the side margins when the names are long.
std::vector<LayoutPage> markSheetLayout(const papers::MarkSheetTable& table, std::string_view title,
                                        std::string_view date, const MeasureText& measure);

} // namespace kalvora::print
