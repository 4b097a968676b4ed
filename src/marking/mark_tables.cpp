/*
 * Turns a marking run into CSV text for a spreadsheet. marksCsv writes a header and then one
 * record per answer of every paper in the run. filledMarkSheetCsv lays out the set's mark sheet
 * through papers::markSheetTable and gives each paper of the set a row: a right count per range,
 * then a count over the whole paper. It hands that table to papers::markSheetCsv. Any range or
 * total that holds an undecided answer shows 待查 instead of a number.
 */
#include "mark_tables.h"

#include "papers/mark_sheet_table.h"

#include "core/csv.h"

#include <algorithm>
#include <charconv>

namespace kalvora::marking {

namespace {

// A field whose index lies past the end of typed gets false, so the header row can pass an empty
// vector; each record ends with CR LF.
void addRecord(std::string& text, const std::vector<std::string>& fields, const std::vector<bool>& typed)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i ? "," : "") + csvField(fields[i], i < typed.size() && typed[i]);
    text += "\r\n";
}

// The first and last problem (1-based) of a mark sheet range, "26-50" or "7".
std::pair<int, int> rangeBounds(std::string_view range)
{
    int first = 0, last = 0;
    const std::size_t dash = range.find('-');
    // from_chars stops at the dash, so "26-50" gives first 26 and then last 50, while "7" gives
    // {7, 7}; text that does not start with digits leaves 0.
    std::from_chars(range.data(), range.data() + range.size(), first);
    if (dash == std::string_view::npos)
        return {first, first};
    std::from_chars(range.data() + dash + 1, range.data() + range.size(), last);
    return {first, last};
}

// The right answers among the problems from first to last, or 待查 when one of them is undecided.
std::string rightCount(const MarkedPaper& paper, int first, int last)
{
    int right = 0;
    for (const MarkedAnswer& answer : paper.answers) {
        if (answer.problem < first || answer.problem > last)
            continue;
        // One Check anywhere in the range decides the cell: four Right and one Check among
        // problems 1-5 give 待查, not 4.
        if (answer.verdict == Verdict::Check)
            return std::string(verdictText(Verdict::Check));
        right += answer.verdict == Verdict::Right;
    }
    return std::to_string(right);
}

} // namespace

std::string marksCsv(const MarkRun& run)
{
    std::string text(kUtf8ByteOrderMark);
    addRecord(text, {"第几份", "姓名", "题号", "读到的答案", "正确答案", "判定"}, {});
    // The name comes from the teacher's roster and the reading from a child's hand: neither may
    // start a formula in a spreadsheet.
    const std::vector<bool> typed = {false, true, false, true, false, false};
    for (const MarkedPaper& paper : run.papers)
        for (const MarkedAnswer& answer : paper.answers)
            addRecord(text,
                      {std::to_string(paper.number), paper.name, std::to_string(answer.problem), answer.read,
                       answer.right, std::string(verdictText(answer.verdict))},
                      typed);
    return text;
}

std::string filledMarkSheetCsv(const MarkRun& run, const ClassSetFile& set)
{
    std::vector<std::string> names;
    for (const SetPaper& paper : set.papers)
        names.push_back(paper.name);
    papers::MarkSheetTable table = papers::markSheetTable(
        names, set.papers.empty() ? 0 : static_cast<std::size_t>(set.papers[0].problems));
    for (const SetPaper& setPaper : set.papers) {
        std::vector<std::string> cells;
        const auto marked = std::find_if(run.papers.begin(), run.papers.end(), [&](const MarkedPaper& p) {
            return p.setId == set.id && p.number == setPaper.number;
        });
        // A set paper that no page of the run showed still gets a row, with no cells.
        if (marked != run.papers.end()) {
            for (const std::string& range : table.ranges) {
                const auto [first, last] = rangeBounds(range);
                cells.push_back(rightCount(*marked, first, last));
            }
            // The total runs over problems 1 to the number of answers, with the same 待查 rule as
            // each range.
            cells.push_back(rightCount(*marked, 1, marked->total()));
        }
        table.cells.push_back(std::move(cells));
    }
    return papers::markSheetCsv(table);
}

} // namespace kalvora::marking
