#pragma once

// The mark sheet of a class set as a table: a row per roster name, a cell for each range of
// problems and one for the score, to fill in by hand or in a spreadsheet. The PDF's sheet and the
// CSV file beside it are the same table.

#include "class_paper.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::papers {

inline constexpr std::string_view kMarkSheetTitle = "成绩登记表";
inline constexpr std::string_view kMarkSheetNumberHead = "序号";
inline constexpr std::string_view kMarkSheetNameHead = "姓名";
inline constexpr std::string_view kMarkSheetScoreHead = "得分";

struct MarkSheetTable {
    std::vector<std::string> ranges; // "1-25", "26-50", ...: the problems each cell counts
    std::vector<std::string> names;  // as markSheetNames shows them, in roster order
    // Filled in by marking: for each name (in order) its range cells and then its score; a name
    // without a row here keeps its cells empty.
    std::vector<std::vector<std::string>> cells;
};

// The ranges of a paper of that many problems: at most four cells, each of the smallest of 5, 10,
// 20, 25, 50, 100, ... problems that keeps to four, so that every head is short enough for its cell.
std::vector<std::string> markSheetRanges(std::size_t problemCount);

MarkSheetTable markSheetTable(const std::vector<std::string>& names, std::size_t problemCount);

// The table of a class document: its papers' names and the first paper's problem count.
MarkSheetTable markSheetTable(const ClassDocument& document);

// The table as CSV: UTF-8 with its byte-order mark, CR LF; 序号, 姓名, the ranges, 得分, and the
// cells as filled (empty when not).
std::string markSheetCsv(const MarkSheetTable& table);

// Writes the document's table as CSV to the path; false when it could not be written.
bool writeMarkSheetCsv(const ClassDocument& document, const std::string& path);

// Where the CSV goes when no path is asked for: beside the PDF, "class.pdf" -> "class-成绩登记表.csv".
std::string markSheetCsvPath(std::string_view pdfPath);

} // namespace kalvora::papers
