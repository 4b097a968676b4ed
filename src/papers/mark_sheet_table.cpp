/*
 * Builds the mark sheet of a class set as a table and writes it as CSV. markSheetRanges splits
 * problems 1..N into at most four ranges, using the step that rangeStep picks. markSheetTable
 * pairs those ranges with the names as markSheetNames shows them. markSheetCsv writes a head
 * record, then one row per name with any filled cells. writeMarkSheetCsv chains these into a file,
 * and markSheetCsvPath gives the default path beside a PDF.
 */
#include "mark_sheet_table.h"

#include "core/csv.h"
#include "core/text_file.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace kalvora::papers {

namespace {

constexpr std::size_t kMostRanges = 4;

// Steps a teacher counts in; a longer paper doubles the last.
constexpr std::size_t kSteps[] = {5, 10, 20, 25, 50, 100, 200, 250, 500, 1000};

// Takes the first step in kSteps whose rounded-up count of cells is at most kMostRanges. For 100
// problems, 5, 10 and 20 give 20, 10 and 5 cells, so 25 is taken. Above 4000 problems, 1000 is
// doubled until the count fits: for 5000 problems, 1000 gives 5 cells and 2000 gives 3. For 0
// problems it returns 5.
std::size_t rangeStep(std::size_t problemCount)
{
    for (const std::size_t step : kSteps)
        if ((problemCount + step - 1) / step <= kMostRanges)
            return step;
    std::size_t step = kSteps[std::size(kSteps) - 1];
    while ((problemCount + step - 1) / step > kMostRanges)
        step *= 2;
    return step;
}

} // namespace

std::vector<std::string> markSheetRanges(std::size_t problemCount)
{
    const std::size_t step = rangeStep(problemCount);
    std::vector<std::string> ranges;
    // With 0 problems the loop never runs and no ranges are returned. For 7 problems the step is
    // 5, giving "1-5" and "6-7". A range of a single problem shows only its number, as "6" for 6
    // problems.
    for (std::size_t first = 1; first <= problemCount; first += step) {
        const std::size_t last = std::min(problemCount, first + step - 1);
        ranges.push_back(last == first ? std::to_string(first)
                                       : std::to_string(first) + "-" + std::to_string(last));
    }
    return ranges;
}

MarkSheetTable markSheetTable(const std::vector<std::string>& names, std::size_t problemCount)
{
    return {markSheetRanges(problemCount), markSheetNames(names)};
}

MarkSheetTable markSheetTable(const ClassDocument& document)
{
    std::vector<std::string> names;
    for (const ClassPaper& paper : document.papers)
        names.push_back(paper.name);
    // Only the first paper's problem count sizes the ranges. A document without papers gives no
    // ranges and no names.
    return markSheetTable(names, document.papers.empty() ? 0 : document.papers.front().problems.size());
}

std::string markSheetCsv(const MarkSheetTable& table)
{
    std::string text(kUtf8ByteOrderMark);
    // Marks field typedField through csvField's second argument. The head record passes
    // heads.size(), which matches no field, so none is marked there.
    const auto addRecord = [&](const std::vector<std::string>& fields, std::size_t typedField) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i ? "," : "") + csvField(fields[i], i == typedField);
        text += "\r\n";
    };
    std::vector<std::string> heads = {std::string(kMarkSheetNumberHead), std::string(kMarkSheetNameHead)};
    heads.insert(heads.end(), table.ranges.begin(), table.ranges.end());
    heads.emplace_back(kMarkSheetScoreHead);
    addRecord(heads, heads.size());
    for (std::size_t n = 0; n < table.names.size(); ++n) {
        // Each row has as many fields as the head. Fields with no cell stay empty, and cells
        // beyond the head's width are dropped by the c + 2 bound.
        std::vector<std::string> row(heads.size());
        row[0] = std::to_string(n + 1);
        row[1] = table.names[n];
        if (n < table.cells.size())
            for (std::size_t c = 0; c < table.cells[n].size() && c + 2 < row.size(); ++c)
                row[c + 2] = table.cells[n][c];
        addRecord(row, 1); // the names come from the teacher's roster
    }
    return text;
}

bool writeMarkSheetCsv(const ClassDocument& document, const std::string& path)
{
    return writeBytes(path, markSheetCsv(markSheetTable(document)));
}

std::string markSheetCsvPath(std::string_view pdfPath)
{
    // stem() drops the extension and the parent directory is kept. A bare file name has an empty
    // parent, so the result is just the new file name.
    const std::filesystem::path pdf{std::string(pdfPath)};
    std::filesystem::path csv =
        pdf.parent_path() / (pdf.stem().string() + "-" + std::string(kMarkSheetTitle) + ".csv");
    return csv.string();
}

} // namespace kalvora::papers
