/*
 * Lays out the mark sheet. columnsFor measures every head and name once to fix the column edges.
 * markSheetLayout then splits the roster evenly over as few sheets as the smallest row allows. For
 * each sheet it frames the page, rules the table and places the heads, running numbers and names.
 * The same Columns serve every sheet, so a name size reduced to fit is the same on all of them.
 */
#include "mark_sheet.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace kalvora::print {

namespace {

// Table bounds in cm from the sheet's top; the 23.7 cm between them is shared by the head row and
// the name rows.
constexpr double kTableTop = 2.0;
constexpr double kTableBottom = 25.7; // above the footer rule
constexpr double kLargestRow = 0.8;
constexpr double kPadding = 0.3;     // room left and right of a cell's text, together
constexpr double kWritingCell = 1.3; // the least room to write a mark in
// With kWidestRight this lets the table span at most 19 cm before names are set smaller.
constexpr double kWidestLeft = 1.0;  // how far the table may reach into the margins
constexpr double kWidestRight = 20.0;
constexpr int kSmallestNameSize = 8; // only for names longer than a roster allows
constexpr double kCmPerPoint = 2.54 / 72.0;

struct Columns {
    std::vector<double> edges;
    int nameSize = kMarkSheetTextSize;
};

// The column edges: as narrow as the texts allow, then spread to the sheet's width.
Columns columnsFor(const papers::MarkSheetTable& table, const std::vector<std::string>& heads,
                   const MeasureText& measure)
{
    // measure gives twips; dividing by kTwipsPerCm turns widths into cm, the unit of every edge
    // here.
    const auto width = [&](std::string_view text, int size, bool bold) {
        return measure(text, kDefaultPaperFont, size, bold) / kTwipsPerCm;
    };
    // Wide enough for the bold head or for the roster's count, the widest running number shown,
    // e.g. "38" for 38 names.
    const double numberWidth =
        std::max(width(heads.front(), kMarkSheetTextSize, true),
                 width(std::to_string(table.names.size()), kMarkSheetTextSize, false)) +
        kPadding;
    const auto nameWidthAt = [&](int size) {
        double widest = width(heads[1], kMarkSheetTextSize, true);
        for (const std::string& name : table.names)
            widest = std::max(widest, width(name, size, false));
        return widest + kPadding;
    };
    // The range and score cells: each as wide as its head needs, and room to write a mark.
    std::vector<double> cells;
    for (std::size_t c = 2; c < heads.size(); ++c)
        cells.push_back(std::max(kWritingCell, width(heads[c], kMarkSheetTextSize, true) + kPadding));
    const double cellsWidth = std::accumulate(cells.begin(), cells.end(), 0.0);

    Columns columns;
    double nameWidth = nameWidthAt(columns.nameSize);
    // Names shrink one point at a time until the table fits in 19 cm, but never below 8 pt; past
    // that the table stays as wide as it needs.
    while (numberWidth + nameWidth + cellsWidth > kWidestRight - kWidestLeft &&
           columns.nameSize > kSmallestNameSize)
        nameWidth = nameWidthAt(--columns.nameSize);
    const double needed = numberWidth + nameWidth + cellsWidth;
    // A table narrower than the space between the sheet margins is widened to it and centred. Only
    // the range and score cells take the surplus, split evenly, while the number and name columns
    // keep their measured widths. cells is never empty because the score head is always last.
    const double tableWidth = std::max(kSheetRight - kSheetLeft, needed);
    const double left = (kSheetLeft + kSheetRight - tableWidth) / 2;
    const double spread = (tableWidth - needed) / static_cast<double>(cells.size());
    // The edges hold one entry more than there are heads, so column c lies between edges[c] and
    // edges[c + 1].
    columns.edges = {left, left + numberWidth, left + numberWidth + nameWidth};
    for (const double cell : cells)
        columns.edges.push_back(columns.edges.back() + cell + spread);
    return columns;
}

} // namespace

std::vector<LayoutPage> markSheetLayout(const papers::MarkSheetTable& table, std::string_view title,
                                        std::string_view date, const MeasureText& measure)
{
    std::vector<std::string> heads = {std::string(papers::kMarkSheetNumberHead),
                                      std::string(papers::kMarkSheetNameHead)};
    heads.insert(heads.end(), table.ranges.begin(), table.ranges.end());
    heads.emplace_back(papers::kMarkSheetScoreHead);
    const Columns columns = columnsFor(table, heads, measure);

    const double height = kTableBottom - kTableTop;
    // 23.7 / 0.56 gives 42 rows, one of them the head row, so 41 names fit on a sheet.
    const auto fitting = static_cast<std::size_t>(height / kMarkSheetSmallestRow) - 1; // names on a sheet
    // Rounded up, and at least one sheet, so an empty roster still gets a table of heads alone.
    const std::size_t sheets = std::max<std::size_t>(1, (table.names.size() + fitting - 1) / fitting);
    // The names are then split evenly: 50 names need 2 sheets of 25 rather than 41 and 9.
    const std::size_t perSheet = (table.names.size() + sheets - 1) / sheets;
    // Rows fill the height, up to 0.8 cm. 25 names plus the head row would get 0.91 cm and are
    // capped at 0.8, while 41 names get 23.7 / 42 ≈ 0.56 cm.
    const double rowHeight =
        std::min(kLargestRow, height / static_cast<double>(std::max<std::size_t>(perSheet, 1) + 1));
    // The drop that centres text of a point size in a row: 12 pt is about 0.42 cm, so in a 0.8 cm
    // row the text drops 0.19 cm.
    const auto textDrop = [&](int size) { return (rowHeight - size * kCmPerPoint) / 2; };

    const std::string fullTitle = std::string(papers::kMarkSheetTitle) + "　" + std::string(title);
    std::vector<LayoutPage> pages;
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        LayoutPage page = pageFrame(fullTitle, date, static_cast<int>(sheet) + 1, static_cast<int>(sheets));
        const std::size_t first = sheet * perSheet;
        const std::size_t end = std::min(table.names.size(), first + perSheet);
        // One row for the heads and one for each name on this sheet.
        ruleTable(page, columns.edges, kTableTop, rowHeight, end - first + 1);
        for (std::size_t c = 0; c < heads.size(); ++c)
            page.texts.push_back({(columns.edges[c] + columns.edges[c + 1]) / 2,
                                  kTableTop + textDrop(kMarkSheetTextSize), heads[c], kMarkSheetTextSize,
                                  true, true});
        for (std::size_t n = first; n < end; ++n) {
            // Row 0 is the head row, so the sheet's first name goes one row down.
            const double top = kTableTop + rowHeight * static_cast<double>(n - first + 1);
            // Running numbers continue across sheets, so the second of two 25-name sheets starts
            // at 26.
            page.texts.push_back({(columns.edges[0] + columns.edges[1]) / 2,
                                  top + textDrop(kMarkSheetTextSize), std::to_string(n + 1),
                                  kMarkSheetTextSize, false, true});
            // Names start half the padding inside their column's left edge, at the size columnsFor
            // settled on.
            page.texts.push_back({columns.edges[1] + kPadding / 2, top + textDrop(columns.nameSize),
                                  table.names[n], columns.nameSize, false, false});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace kalvora::print
