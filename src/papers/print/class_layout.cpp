/*
 * Lays out class papers, their keys and reports as sheets of placed texts, rules, filled boxes and
 * pictures, and writes them to a print target. problemGrid picks the print size and column count:
 * it tries sizes from largest down and column counts from one up, keeps the first pair whose rows
 * fit one sheet, and otherwise spreads the smallest size over several sheets. It wraps each
 * problem into lines that carry box marks and places the boxes and squared areas. paperPages and
 * keyPages turn a ProblemGrid into sheets, and stamped adds corner marks and a code to each one.
 * writeClassDocument runs this for every paper, then the key and the mark sheet, and returns the
 * box places that marking reads. gridPages takes answerPlaces in the order placeRows added them,
 * so the two must walk cells, lines and marks in the same order.
 */
#include "class_layout.h"

#include "marking/page_code.h"

#include "answer_boxes.h"
#include "compact_key.h"
#include "mark_sheet.h"

#include "core/texts.h"
#include "papers/paper_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kalvora::print {

namespace {

// Positions and lengths are in centimetres on the sheet and print sizes are in points; kCmPerPoint
// converts points to centimetres, since one point is 2.54/72 cm.
constexpr double kTitleY = 1.2;
constexpr int kTitleSize = 16;
constexpr double kNameY = 2.2;
constexpr double kColumnGap = 0.5;
constexpr double kLineFactor = 1.45;        // line height over the font's size
constexpr double kSmallestGapFactor = 0.35; // the least room between rows, in lines
constexpr double kLargestGap = 3.0;         // cm: a short paper's rows stay near each other
constexpr double kCmPerPoint = 2.54 / 72.0;
constexpr double kHandDigit = 1.8; // a handwritten digit takes about this many printed ones
constexpr double kBoxPad = 0.12;   // cm on each side of a box, away from the text
constexpr double kBoxGap = 0.2;    // cm between the boxes of two lines
constexpr int kColumnRows = 4;     // squares down: two numbers, the carry, the result

// The sizes are tried in this order, largest first, and problemGrid keeps the first one at which
// the whole paper fits a sheet; the last entry is the fallback for a paper that never fits.
constexpr int kNormalSizes[] = {18, 16, 14, 13, 12};
constexpr int kLargeSizes[] = {26, 24, 22, 20, 18, 16};
// Upper bounds for columnsFitting's clamp; large print allows one column fewer.
constexpr int kMostColumns = 4;
constexpr int kMostLargeColumns = 3;

// The height of one text line, for example 12 pt × (2.54/72) × 1.45 ≈ 0.61 cm.
double lineHeightOf(int sizePt)
{
    return sizePt * kCmPerPoint * kLineFactor;
}

// The measure callback returns widths in twips; dividing by kTwipsPerCm gives centimetres.
double cmOf(double twips)
{
    return twips / kTwipsPerCm;
}

// Counts from one, so index 0 with "3+4=" gives "(1) 3+4=".
std::string numbered(std::size_t index, std::string_view text)
{
    return "(" + std::to_string(index + 1) + ") " + std::string(text);
}

// Splits on '\n' and always returns at least one line: an empty text gives one empty line, and a
// trailing newline gives a trailing empty line.
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find('\n', at);
        lines.emplace_back(text.substr(at, end == std::string_view::npos ? text.npos : end - at));
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// The byte length of a UTF-8 character from its lead byte. A stray continuation byte (0x80–0xBF)
// counts as 2, and glyphsOf clamps the length at the text's end.
std::size_t utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The pieces of a line between its box marks.
std::vector<std::string_view> piecesOf(std::string_view line)
{
    // n marks give n + 1 pieces, which marksIn relies on: a line with no mark is one piece, the
    // whole line. Two adjacent marks give an empty piece between them.
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t mark = line.find(kBoxMark);
        pieces.push_back(line.substr(0, mark));
        if (mark == std::string_view::npos)
            return pieces;
        line.remove_prefix(mark + kBoxMark.size());
    }
}

std::size_t marksIn(std::string_view line)
{
    return piecesOf(line).size() - 1;
}

// Never lower than kAnswerBoxHeight. At large print the box grows with the type, for example 18 pt
// × 0.0353 × 1.6 ≈ 1.02 cm.
double boxHeightAt(int sizePt)
{
    return std::max(kAnswerBoxHeight, sizePt * kCmPerPoint * 1.6);
}

// A box for an answer: a handwritten digit's width for each digit (two for a wide character) and
// one more, and never narrower than it is high.
double boxWidthAt(double digits, double digitWidth, int sizePt)
{
    // Example: "116" has 3 digits; with a printed digit 0.2 cm wide the box is (3 + 1) × 1.8 × 0.2
    // = 1.44 cm, unless the box height is larger.
    return std::max(boxHeightAt(sizePt), (digits + 1) * kHandDigit * digitWidth);
}

// ASCII characters count 1 and any multi-byte character counts 2. For example "3……2" is 1 + 2 + 2
// + 1 = 6.
double digitsOf(std::string_view answer)
{
    double digits = 0;
    for (std::size_t at = 0; at < answer.size(); at += utf8Length(static_cast<unsigned char>(answer[at])))
        digits += static_cast<unsigned char>(answer[at]) < 0x80 ? 1 : 2;
    return digits;
}

// The widths a text takes at one size, its boxes included.
struct Widths {
    // Holds a reference to the caller's measure callback, so a Widths must not outlive it.
    const MeasureText& measure;
    int sizePt;
    double digit; // a printed digit, cm

    // An empty piece is zero wide, with no call to measure.
    double text(std::string_view piece) const
    {
        return piece.empty() ? 0 : cmOf(measure(piece, kDefaultPaperFont, sizePt, false));
    }
    // A box with the room around it.
    double box(const std::string& answer) const
    {
        return boxWidthAt(digitsOf(answer), digit, sizePt) + 2 * kBoxPad;
    }
    // A line whose marks are the boxes from `first` on.
    double line(std::string_view shown, const std::vector<std::string>& boxes, std::size_t first) const
    {
        // The text of each piece, plus one padded box for each mark. A mark beyond the last box
        // adds no width.
        double width = 0;
        const std::vector<std::string_view> pieces = piecesOf(shown);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            width += text(pieces[k]);
            if (k + 1 < pieces.size())
                width += first + k < boxes.size() ? box(boxes[first + k]) : 0;
        }
        return width;
    }
};

// The printed digit width is measured once from "0" at this size; box widths are reckoned from it.
Widths widthsAt(int sizePt, const MeasureText& measure)
{
    return {measure, sizePt, cmOf(measure("0", kDefaultPaperFont, sizePt, false))};
}

// Breaks a line that is wider than the column into lines that fit (a box is one character);
// `first` is the line's first box.
std::vector<std::string> wrapped(const std::string& line, double widthCm, const Widths& widths,
                                 const std::vector<std::string>& boxes, std::size_t first)
{
    // A line that already fits is returned whole, with no glyph-by-glyph search.
    if (widths.line(line, boxes, first) <= widthCm)
        return {line};
    const std::string_view text(line);
    // breakLine asks about byte ranges of the line. A part's first box is `first` plus the marks
    // before `from` in the whole line, so every part is measured with its own boxes.
    return breakLine(text, [&](std::size_t from, std::size_t to) {
        return widths.line(text.substr(from, to - from), boxes, first + marksIn(text.substr(0, from))) <=
               widthCm;
    });
}

// A problem as the paper shows it: its lines with a mark for each box, the boxes' answers, and
// the squared area under it.
struct ShownProblem {
    // text holds the problem with a mark for each box and may have several lines; squaresAcross 0
    // means no squared area.
    std::string text;
    std::vector<std::string> boxes;
    int squaresAcross = 0;
};

// The longest run of ASCII digits, for example 3 for "125 + 37"; a full-width digit breaks a run.
int longestNumber(std::string_view text)
{
    int longest = 0;
    int run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Decides where the boxes from boxedAnswers go. For a word or 简便 problem the boxes go on an added
// working line. When there are as many blanks as boxes, each blank becomes a mark. A single box
// with no matching blank goes at the end. Any other case drops the boxes, so the text's marks and
// the boxes always agree in number.
ShownProblem shownProblem(std::string_view problem, std::string_view answer, ProblemWork work)
{
    ShownProblem shown;
    shown.boxes = boxedAnswers(problem, answer);
    std::string text(problem);
    const auto blanks = blanksIn(problem);
    const std::string mark(kBoxMark);
    // The working line has room for one box only, so an answer with several boxes gets none there.
    if (work == ProblemWork::Sentence || work == ProblemWork::Steps) {
        const std::string_view line = work == ProblemWork::Sentence ? kSentenceLine : kStepsLine;
        if (shown.boxes.size() > 1)
            shown.boxes.clear();
        text += "\n" + std::string(line) + (shown.boxes.empty() ? "" : mark);
    } else if (!shown.boxes.empty() && blanks.size() == shown.boxes.size()) {
        for (auto blank = blanks.rbegin(); blank != blanks.rend(); ++blank)
            text.replace(blank->first, blank->second, mark);
    } else if (shown.boxes.size() == 1) {
        text += " " + mark;
    } else {
        shown.boxes.clear();
    }
    // Two squares more than the longest number. For example "125 + 37" gives 3 + 2 = 5 squares
    // across.
    if (work == ProblemWork::Column)
        shown.squaresAcross = longestNumber(problem) + 2;
    shown.text = std::move(text);
    return shown;
}

// A cell's lines with their widths at the reference size; a width at another size is in
// proportion, so each text is measured once however many sizes are tried. Boxes are apart: their
// widths do not grow with the print.
constexpr int kReferenceSize = 10;
// One line of a cell: its text with marks, the marks' boxes, and its text width measured once at
// the reference size.
struct MeasuredLine {
    std::string text;
    double width = 0; // cm at the reference size, without the boxes
    std::vector<std::string> boxes;
};
struct MeasuredCell {
    std::vector<MeasuredLine> lines;
    std::vector<std::string> boxes;
    int squaresAcross = 0;
};

// Strips the marks to measure each line's text at the reference size. It hands the cell's boxes to
// the lines in mark order, one per mark, until the boxes run out.
MeasuredCell measuredCell(const ShownProblem& shown, const MeasureText& measure)
{
    MeasuredCell cell;
    cell.boxes = shown.boxes;
    cell.squaresAcross = shown.squaresAcross;
    std::size_t box = 0;
    for (std::string& line : linesOf(shown.text)) {
        std::string plain;
        for (const std::string_view piece : piecesOf(line))
            plain += piece;
        MeasuredLine measured{
            std::move(line), cmOf(measure(plain, kDefaultPaperFont, kReferenceSize, false)), {}};
        for (std::size_t k = marksIn(measured.text); k > 0 && box < shown.boxes.size(); --k)
            measured.boxes.push_back(shown.boxes[box++]);
        cell.lines.push_back(std::move(measured));
    }
    return cell;
}

// Text width grows in proportion to the size: 5 cm at 10 pt becomes 6 cm at 12 pt.
double scaled(double width, int sizePt)
{
    return width * sizePt / kReferenceSize;
}

// The sheet's width less one kColumnGap between each pair of columns, shared out evenly. For
// example three columns lose two gaps, 1 cm.
double columnWidthOf(int columns)
{
    return (kSheetRight - kSheetLeft - kColumnGap * static_cast<double>(columns - 1)) /
           static_cast<double>(columns);
}

// What a size gives a paper: the distance between its lines, room for the boxes when it has any.
double pitchOf(int sizePt, bool boxes)
{
    return boxes ? std::max(lineHeightOf(sizePt), boxHeightAt(sizePt) + kBoxGap) : lineHeightOf(sizePt);
}

// Four rows of squares plus 0.2 cm of room; zero across means no squares and no height.
double squaresHeight(int across)
{
    return across > 0 ? kColumnRows * kSquareSide + 0.2 : 0;
}

// How many lines a cell takes in a column: a line wider than the column is broken.
std::size_t lineCount(const MeasuredCell& cell, int sizePt, double digit, double columnWidth)
{
    std::size_t count = 0;
    for (const MeasuredLine& line : cell.lines) {
        double width = scaled(line.width, sizePt);
        for (const std::string& box : line.boxes)
            width += boxWidthAt(digitsOf(box), digit, sizePt) + 2 * kBoxPad;
        count += std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(width / columnWidth)));
    }
    return count;
}

// `first` carries the index of the cell's next box from one source line to the next, so wrapped
// measures every part with its own boxes.
std::vector<std::string> cellLines(const MeasuredCell& cell, double columnWidth, const Widths& widths)
{
    std::vector<std::string> lines;
    std::size_t first = 0;
    for (const MeasuredLine& line : cell.lines) {
        for (std::string& part : wrapped(line.text, columnWidth, widths, cell.boxes, first))
            lines.push_back(std::move(part));
        first += marksIn(line.text);
    }
    return lines;
}

// The names and blanks of the name line, on as few lines as the sheet's width allows.
std::vector<std::string> nameLinesAt(std::string_view full, const Widths& widths)
{
    std::vector<std::string> lines;
    std::string current;
    std::string_view rest = full;
    while (!rest.empty()) {
        // The blanks "班级＿＿＿＿" are parted by a blank; a name may hold none.
        std::size_t cut = rest.find(" ", rest.starts_with("姓名 ") ? std::string_view("姓名 ").size() : 0);
        const std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        const std::string joined = current.empty() ? std::string(part) : current + " " + std::string(part);
        // A new line starts only when the current one is not empty, so a part wider than the sheet
        // on its own still becomes a line.
        if (!current.empty() && widths.text(joined) > kSheetRight - kSheetLeft) {
            lines.push_back(std::move(current));
            current = std::string(part);
        } else {
            current = joined;
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

// The title and the key's title at the largest print, from 16 pt down, at which both fit the
// sheet's width; a title too wide even then is broken over lines.
void fitTitles(ProblemGrid& grid, const papers::ClassPaper& paper, const MeasureText& measure)
{
    const std::string key = papers::keyTitle(paper);
    const double width = kSheetRight - kSheetLeft;
    grid.titleSize = kTitleSize;
    while (grid.titleSize > kSmallestPrint &&
           std::max(widthsAt(grid.titleSize, measure).text(key),
                    widthsAt(grid.titleSize, measure).text(paper.title)) > width)
        --grid.titleSize;
    const Widths widths = widthsAt(grid.titleSize, measure);
    grid.titleLines = wrapped(paper.title, width, widths, {}, 0);
    grid.keyTitleLines = wrapped(key, width, widths, {}, 0);
}

// The top of the name line, of the heading and of the problems.
double nameTop(const ProblemGrid& grid)
{
    // Never above kNameY. It moves down when a title wraps, and it counts the longer of the two
    // titles so the paper and the key place their name lines at the same height.
    const auto titleLines = std::max(grid.titleLines.size(), grid.keyTitleLines.size());
    return std::max(kNameY, kTitleY + static_cast<double>(titleLines) * lineHeightOf(grid.titleSize) + 0.1);
}

double headingTop(const ProblemGrid& grid)
{
    // Starts below the name lines, with 0.2 cm between them.
    return nameTop(grid) + static_cast<double>(grid.nameLines.size()) * lineHeightOf(grid.headSize) + 0.2;
}

// The problems start below the heading's lines, with another 0.2 cm of room.
double problemsTopOf(const ProblemGrid& grid, std::size_t headingLines)
{
    return headingTop(grid) + lineHeightOf(grid.headSize) * static_cast<double>(headingLines) + 0.2;
}

// The heights of a paper's rows at a size and column count: its tallest cell, paper or key.
std::vector<double> rowHeights(const std::vector<MeasuredCell>& problems,
                               const std::vector<MeasuredCell>& answers, int sizePt, int columns,
                               double digit, double pitch)
{
    const double columnWidth = columnWidthOf(columns);
    std::vector<double> rows;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const std::size_t row = i / static_cast<std::size_t>(columns);
        if (rows.size() <= row)
            rows.push_back(0);
        double height = static_cast<double>(lineCount(problems[i], sizePt, digit, columnWidth)) * pitch +
                        squaresHeight(problems[i].squaresAcross);
        if (i < answers.size())
            height = std::max(height,
                              static_cast<double>(lineCount(answers[i], sizePt, digit, columnWidth)) * pitch);
        rows[row] = std::max(rows[row], height);
    }
    return rows;
}

// The rows that go on each sheet, filling each with rows at the least spacing.
std::vector<std::size_t> rowsPerPage(const std::vector<double>& rows, double gap, double height)
{
    std::vector<std::size_t> pages;
    double used = 0;
    std::size_t onPage = 0;
    for (const double row : rows) {
        const double need = row + gap;
        // A row is added to an empty sheet even when it is taller than the sheet, so one oversized
        // row still gets a sheet of its own. The 1e-9 absorbs rounding.
        if (onPage > 0 && used + need > height + 1e-9) {
            pages.push_back(onPage);
            used = 0;
            onPage = 0;
        }
        used += need;
        ++onPage;
    }
    // With no rows at all there is still one sheet, holding no rows, so pages is never empty when
    // the even share is reckoned.
    if (onPage > 0 || pages.empty())
        pages.push_back(onPage);
    // As many rows on each sheet as the others where they fit, so that no sheet is packed while
    // the last is nearly empty.
    const std::size_t even = (rows.size() + pages.size() - 1) / pages.size();
    std::vector<std::size_t> evened;
    for (std::size_t first = 0; first < rows.size(); first += even) {
        const std::size_t count = std::min(even, rows.size() - first);
        double used = 0;
        for (std::size_t k = first; k < first + count; ++k)
            used += rows[k] + gap;
        if (used > height + 1e-9)
            return pages;
        evened.push_back(count);
    }
    return evened.size() == pages.size() ? evened : pages;
}

// The height of all the rows as if on one sheet, each with its gap; problemGrid compares it with
// one sheet's problem area.
double heightOf(const std::vector<double>& rows, double gap)
{
    double used = 0;
    for (const double row : rows)
        used += row + gap;
    return used;
}

// Places the rows: each sheet's rows share its spare height evenly, the last sheet no more
// loosely than the one before it; then the boxes and squares in their problems' places.
void placeRows(ProblemGrid& grid, const std::vector<MeasuredCell>& cells, double leastGap,
               const Widths& widths)
{
    const double height = kProblemsBottom - grid.top;
    std::vector<double> rows;
    for (std::size_t i = 0; i < grid.paperLines.size(); ++i) {
        const std::size_t row = i / static_cast<std::size_t>(grid.columns);
        if (rows.size() <= row)
            rows.push_back(0);
        const double paper = static_cast<double>(grid.paperLines[i].size()) * grid.lineHeight +
                             squaresHeight(cells[i].squaresAcross);
        const double key = static_cast<double>(grid.answerLines[i].size()) * grid.lineHeight;
        rows[row] = std::max({rows[row], paper, key});
    }
    const std::vector<std::size_t> perPage = rowsPerPage(rows, leastGap, height);
    grid.pages = static_cast<int>(perPage.size());
    std::vector<double> rowTop(rows.size(), 0);
    std::vector<int> rowPage(rows.size(), 0);
    const double columnWidth = columnWidthOf(grid.columns);
    std::size_t row = 0;
    // Starting from kLargestGap means only the spare height and the largest gap limit the first
    // sheet.
    double previousGap = kLargestGap;
    for (std::size_t page = 0; page < perPage.size(); ++page) {
        double used = 0;
        for (std::size_t k = 0; k < perPage[page]; ++k)
            used += rows[row + k];
        // A sheet with no rows divides by one instead of zero.
        const double count = static_cast<double>(std::max<std::size_t>(1, perPage[page]));
        const double gap = std::min({(height - used) / count, kLargestGap, previousGap});
        previousGap = gap;
        double y = grid.top;
        for (std::size_t k = 0; k < perPage[page]; ++k, ++row) {
            rowTop[row] = y;
            rowPage[row] = static_cast<int>(page);
            y += rows[row] + gap;
        }
    }
    grid.places.clear();
    grid.answerPlaces.clear();
    grid.squares.clear();
    // Each box sits after the text before its mark, inset by kBoxPad and centred in its line's
    // height. The next piece starts after the box and its padding.
    const double boxHeight = boxHeightAt(grid.sizePt);
    for (std::size_t i = 0; i < grid.paperLines.size(); ++i) {
        const std::size_t r = i / static_cast<std::size_t>(grid.columns);
        const int column = static_cast<int>(i % static_cast<std::size_t>(grid.columns));
        const ProblemGrid::Place place{rowPage[r], static_cast<int>(r), column,
                                       kSheetLeft + column * (columnWidth + kColumnGap), rowTop[r]};
        grid.places.push_back(place);
        // Counts boxes across all of the cell's lines. answerPlaces ends up in cell, line and mark
        // order, which gridPages follows when it places the text pieces.
        std::size_t box = 0;
        for (std::size_t line = 0; line < grid.paperLines[i].size(); ++line) {
            const double lineTop = place.y + static_cast<double>(line) * grid.lineHeight;
            double x = place.x;
            const std::vector<std::string_view> pieces = piecesOf(grid.paperLines[i][line]);
            for (std::size_t k = 0; k + 1 < pieces.size() && box < cells[i].boxes.size(); ++k, ++box) {
                x += widths.text(pieces[k]);
                const std::string& answer = cells[i].boxes[box];
                const double width = widths.box(answer) - 2 * kBoxPad;
                grid.answerPlaces.push_back({static_cast<int>(i), place.page, x + kBoxPad,
                                             lineTop + (grid.lineHeight - boxHeight) / 2, width, boxHeight,
                                             answer});
                x += width + 2 * kBoxPad;
            }
        }
        // The squared area starts 0.3 cm in from the column's left edge and 0.1 cm below the
        // problem's last line.
        if (cells[i].squaresAcross > 0)
            grid.squares.push_back(
                {static_cast<int>(i), place.page, place.x + 0.3,
                 place.y + static_cast<double>(grid.paperLines[i].size()) * grid.lineHeight + 0.1,
                 cells[i].squaresAcross, kColumnRows});
    }
}

} // namespace

// A sheet with the title and date in the header, "page of pages" in the footer, and the title
// printed bold and centred at kTitleY.
LayoutPage pageFrame(std::string_view title, std::string_view date, int page, int pages)
{
    LayoutPage frame;
    frame.headerLeft = std::string(title);
    frame.headerRight = std::string(date);
    frame.footerRight = pageOfPages(page, pages);
    frame.texts.push_back(
        {(kSheetLeft + kSheetRight) / 2, kTitleY, std::string(title), kTitleSize, true, true});
    return frame;
}

// Draws rows + 1 horizontal rules from the first edge to the last, and one vertical rule at each
// edge; `edges` must not be empty. Two edges and one row make a plain rectangle.
void ruleTable(LayoutPage& page, const std::vector<double>& edges, double top, double rowHeight,
               std::size_t rows)
{
    const double bottom = top + rowHeight * static_cast<double>(rows);
    for (std::size_t r = 0; r <= rows; ++r) {
        const double y = top + rowHeight * static_cast<double>(r);
        page.rules.push_back({edges.front(), y, edges.back(), y});
    }
    for (const double x : edges)
        page.rules.push_back({x, top, x, bottom});
}

namespace {

// The text of a line is set in the middle of its height when the lines are spaced for boxes.
double textDrop(const ProblemGrid& grid)
{
    return std::max(0.0, (grid.lineHeight - lineHeightOf(grid.sizePt)) / 2);
}

// Builds one frame per sheet. It replaces pageFrame's single title with the wrapped title lines,
// adds the name or answer lines, and, on the paper only, adds the heading on every sheet. Each
// cell's lines then go at its place. On the paper, the pieces between the marks are placed using
// the answer places in order, with one counter shared by all cells.
std::vector<LayoutPage> gridPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                  std::string_view title, const std::vector<std::string>& titleLines,
                                  const std::vector<std::string>& secondLines, bool answers,
                                  std::string_view date)
{
    std::vector<LayoutPage> pages;
    const double headStep = lineHeightOf(grid.headSize);
    for (int page = 0; page < grid.pages; ++page) {
        LayoutPage frame = pageFrame(title, date, page + 1, grid.pages);
        frame.texts.clear();
        for (std::size_t t = 0; t < titleLines.size(); ++t)
            frame.texts.push_back({(kSheetLeft + kSheetRight) / 2,
                                   kTitleY + lineHeightOf(grid.titleSize) * static_cast<double>(t),
                                   titleLines[t], grid.titleSize, true, true});
        for (std::size_t n = 0; n < secondLines.size(); ++n)
            frame.texts.push_back({kSheetLeft, nameTop(grid) + headStep * static_cast<double>(n),
                                   secondLines[n], grid.headSize, false, false});
        if (!answers)
            for (std::size_t h = 0; h < paper.heading.size(); ++h)
                frame.texts.push_back({kSheetLeft, headingTop(grid) + headStep * static_cast<double>(h),
                                       paper.heading[h], grid.headSize, false, false});
        pages.push_back(std::move(frame));
    }
    // The key's cells are built from answers with no boxes, so their lines are printed whole.
    const auto& cells = answers ? grid.answerLines : grid.paperLines;
    const double drop = textDrop(grid);
    std::size_t box = 0;
    for (std::size_t i = 0; i < grid.places.size(); ++i) {
        const ProblemGrid::Place& place = grid.places[i];
        LayoutPage& page = pages[static_cast<std::size_t>(place.page)];
        for (std::size_t line = 0; line < cells[i].size(); ++line) {
            const double y = place.y + static_cast<double>(line) * grid.lineHeight + drop;
            if (answers) {
                page.texts.push_back({place.x, y, cells[i][line], grid.sizePt, false, false});
                continue;
            }
            // The pieces between boxes: each starts where the box before it ends.
            double x = place.x;
            const std::vector<std::string_view> pieces = piecesOf(cells[i][line]);
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                if (!pieces[k].empty())
                    page.texts.push_back({x, y, std::string(pieces[k]), grid.sizePt, false, false});
                if (k + 1 < pieces.size() && box < grid.answerPlaces.size()) {
                    const AnswerPlace& drawn = grid.answerPlaces[box++];
                    // The next piece starts kBoxPad after the box's right edge, which matches the
                    // room placeRows left after each box.
                    x = drawn.x + drawn.width + kBoxPad;
                }
            }
        }
    }
    // Boxes and squared areas are ruled on the paper only; the key shows its answers as text.
    if (!answers) {
        for (const AnswerPlace& place : grid.answerPlaces) {
            LayoutPage& page = pages[static_cast<std::size_t>(place.page)];
            ruleTable(page, {place.x, place.x + place.width}, place.y, place.height, 1);
        }
        for (const ProblemGrid::Squares& squares : grid.squares) {
            std::vector<double> edges;
            // across + 1 vertical edges, one square side apart, give `across` squares.
            for (int k = 0; k <= squares.across; ++k)
                edges.push_back(squares.x + kSquareSide * k);
            ruleTable(pages[static_cast<std::size_t>(squares.page)], edges, squares.y, kSquareSide,
                      static_cast<std::size_t>(squares.down));
        }
    }
    return pages;
}

} // namespace

namespace {

// A character of a line, as its bytes.
struct Glyph {
    // The byte offset of the character within the line, and its bytes.
    std::size_t at;
    std::string_view bytes;
    bool is(std::string_view other) const { return bytes == other; }
    bool digit() const { return bytes.size() == 1 && bytes[0] >= '0' && bytes[0] <= '9'; }
    // Decodes a 3-byte UTF-8 character to its code point and checks it against two ideograph
    // ranges. Any 4-byte character counts as Chinese; 1- and 2-byte characters never do, because
    // their code stays 0.
    bool chinese() const
    {
        char32_t code = 0;
        if (bytes.size() == 3)
            code = (char32_t(bytes[0] & 0x0F) << 12) | (char32_t(bytes[1] & 0x3F) << 6) |
                   char32_t(bytes[2] & 0x3F);
        else if (bytes.size() == 4)
            return true; // the ideographs beyond the first plane
        return (code >= 0x3400 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF);
    }
};

// A character cut short at the text's end becomes a shorter glyph instead of reading past the end.
std::vector<Glyph> glyphsOf(std::string_view text)
{
    std::vector<Glyph> glyphs;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length =
            std::min(utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        glyphs.push_back({at, text.substr(at, length)});
        at += length;
    }
    return glyphs;
}

// Whether the break before glyph k would cut a number ("125", "3.5", "3/4") or "……" in two.
bool insideNumber(const std::vector<Glyph>& g, std::size_t k)
{
    const Glyph& before = g[k - 1];
    const Glyph& after = g[k];
    if ((before.digit() && after.digit()) || (before.is("…") && after.is("…")))
        return true;
    const auto joins = [](const Glyph& glyph) { return glyph.is(".") || glyph.is("/"); };
    return (before.digit() && joins(after) && k + 1 < g.size() && g[k + 1].digit()) ||
           (joins(before) && after.digit() && k >= 2 && g[k - 2].digit());
}

// Whether the line breaks well before glyph k: after a blank or a comma, or between Chinese characters.
bool goodBreak(const std::vector<Glyph>& g, std::size_t k)
{
    static constexpr std::string_view kAfter[] = {" ", "\t", "　", ",", "，", "、", "。"};
    const Glyph& before = g[k - 1];
    return std::any_of(std::begin(kAfter), std::end(kAfter),
                       [&](std::string_view s) { return before.is(s); }) ||
           (before.chinese() && g[k].chinese());
}

} // namespace

// Fills each line glyph by glyph, asking fits whether the bytes from the line's start up to and
// including glyph k still fit. When glyph k overflows, the line ends at the nearest good break
// back to the line's start, else at the nearest point outside a number, else just before k. For
// example, when the glyph after "，" overflows, the cut falls right after the comma. An empty text
// gives one empty line.
std::vector<std::string> breakLine(std::string_view text,
                                   const std::function<bool(std::size_t from, std::size_t to)>& fits)
{
    const std::vector<Glyph> g = glyphsOf(text);
    const auto offset = [&](std::size_t k) { return k < g.size() ? g[k].at : text.size(); };
    std::vector<std::string> lines;
    std::size_t start = 0; // the first glyph of the line being filled
    for (std::size_t k = 1; k < g.size();) {
        if (fits(offset(start), offset(k + 1))) {
            ++k;
            continue;
        }
        // Glyph k overflows the line: the line ends at the last good break, else the last one
        // outside a number, else before glyph k.
        std::size_t cut = 0;
        // b stays above start, which is at least 0, so a cut found here is never 0, and 0 can
        // stand for none found.
        for (std::size_t b = k; b > start && cut == 0; --b)
            if (goodBreak(g, b))
                cut = b;
        for (std::size_t b = k; b > start && cut == 0; --b)
            if (!insideNumber(g, b))
                cut = b;
        if (cut == 0)
            cut = k;
        lines.emplace_back(text.substr(offset(start), offset(cut) - offset(start)));
        start = cut;
        if (start == k) // a glyph alone on a line stays there, however wide
            ++k;
    }
    if (offset(start) < text.size() || lines.empty())
        lines.emplace_back(text.substr(offset(start)));
    return lines;
}

// Writes the name and the class after their labels, in place of their underline blanks, each
// preceded by a space. An empty value leaves the blank for handwriting. The label length is taken
// from "姓名" for both labels; "班级" has the same byte length.
std::string nameLine(std::string_view name, std::string_view className)
{
    std::string line(kNameLine);
    const auto fill = [&line](std::string_view blank, std::string_view with) {
        if (with.empty())
            return;
        const std::size_t at = line.find(blank);
        const std::size_t label = std::string_view("姓名").size();
        line.replace(at + label, blank.size() - label, " " + std::string(with));
    };
    fill("姓名＿＿＿＿", name);
    fill("班级＿＿＿＿", className);
    return line;
}

// For example page 2 of 3 gives "第 2 页 共 3 页".
std::string pageOfPages(int page, int pageCount)
{
    return "第 " + std::to_string(page) + " 页 共 " + std::to_string(pageCount) + " 页";
}

// Fixes the head first: the titles, the name lines at the smallest print, and the top of the
// problems. Next it builds the paper's cells and the key's cells and finds the widest line. Then
// it tries each size, largest first, with one column up to as many as fit, and takes the first
// whose rows fit one sheet. If none does, it lays out the smallest size with as many columns as
// fit, over several sheets.
ProblemGrid problemGrid(const papers::ClassPaper& paper, bool largePrint, const MeasureText& measure,
                        std::string_view className)
{
    const auto sizes = largePrint ? std::vector<int>(std::begin(kLargeSizes), std::end(kLargeSizes))
                                  : std::vector<int>(std::begin(kNormalSizes), std::end(kNormalSizes));
    const int mostColumns = largePrint ? kMostLargeColumns : kMostColumns;
    ProblemGrid head;
    head.headSize = largePrint ? kSmallestLargePrint : kSmallestPrint;
    fitTitles(head, paper, measure);
    head.nameLines = nameLinesAt(nameLine(paper.name, className), widthsAt(head.headSize, measure));
    head.top = problemsTopOf(head, paper.heading.size());
    const double height = kProblemsBottom - head.top;

    const ProblemWork work = problemWorkOf(paper.title);
    std::vector<MeasuredCell> problems;
    std::vector<MeasuredCell> answers;
    double widest = 0;      // at the reference size, without boxes
    double widestBoxes = 0; // digits of the boxes of the widest line
    bool boxes = false;
    for (std::size_t i = 0; i < paper.problems.size(); ++i) {
        // A problem with no answer of its own gets an empty answer string.
        const std::string answer = i < paper.answers.size() ? paper.answers[i] : std::string();
        // When the paper has no answers at all, its problems are shown as written, with no boxes
        // and no blanks replaced.
        ShownProblem shown = paper.answers.empty() ? ShownProblem{paper.problems[i], {}, 0}
                                                   : shownProblem(paper.problems[i], answer, work);
        shown.text = numbered(i, shown.text);
        boxes = boxes || !shown.boxes.empty();
        problems.push_back(measuredCell(shown, measure));
        if (i < paper.answers.size())
            answers.push_back(measuredCell({numbered(i, answer), {}, 0}, measure));
        // Lines are ranked by their reference width plus one more than each box's digits. Both
        // parts of the widest line are kept, so columnsFitting can scale the text and size the
        // boxes separately.
        for (const auto* cell : {&problems.back(), i < answers.size() ? &answers[i] : nullptr})
            if (cell)
                for (const MeasuredLine& line : cell->lines) {
                    double digits = 0;
                    for (const std::string& box : line.boxes)
                        digits += digitsOf(box) + 1;
                    if (line.width + digits > widest + widestBoxes) {
                        widest = line.width;
                        widestBoxes = digits;
                    }
                }
    }
    // The widest cell at a size says how many columns the sheet can hold.
    const auto columnsFitting = [&](int size) {
        const Widths widths = widthsAt(size, measure);
        // The widest line at this size, with its boxes' digits in handwritten widths and 4 ×
        // kBoxPad of room.
        const double cell = scaled(widest, size) + widestBoxes * kHandDigit * widths.digit + 4 * kBoxPad;
        // n cells and n − 1 gaps fit when n × (cell + gap) ≤ width + gap. For example an 18 cm
        // width, a 0.5 cm gap and a 5.5 cm cell give 18.5 / 6 ≈ 3.08, so 3 columns, then held
        // between 1 and the cap.
        const auto fitting = static_cast<int>((kSheetRight - kSheetLeft + kColumnGap) / (cell + kColumnGap));
        return std::clamp(fitting, 1, mostColumns);
    };
    // Breaks every cell into its real lines at the chosen size and columns, then places rows,
    // boxes and squares on a copy of the head.
    const auto laidOut = [&](int size, int columns, double leastGap) {
        ProblemGrid grid = head;
        grid.sizePt = size;
        grid.columns = columns;
        grid.lineHeight = pitchOf(size, boxes);
        const Widths widths = widthsAt(size, measure);
        const double columnWidth = columnWidthOf(columns);
        for (std::size_t i = 0; i < problems.size(); ++i) {
            grid.paperLines.push_back(cellLines(problems[i], columnWidth, widths));
            grid.answerLines.push_back(i < answers.size() ? cellLines(answers[i], columnWidth, widths)
                                                          : std::vector<std::string>{});
        }
        placeRows(grid, problems, leastGap, widths);
        return grid;
    };
    for (const int size : sizes) {
        const double digit = widthsAt(size, measure).digit;
        const double pitch = pitchOf(size, boxes);
        for (int columns = 1; columns <= columnsFitting(size); ++columns) {
            // Rows are tested at the least gap; placeRows later spreads any spare height.
            const double gap = kSmallestGapFactor * pitch;
            if (heightOf(rowHeights(problems, answers, size, columns, digit, pitch), gap) <= height + 1e-9)
                return laidOut(size, columns, gap);
        }
    }
    // Nothing fit one sheet, so the smallest size is used with as many columns as fit, and
    // rowsPerPage spreads the rows over several sheets.
    const int smallest = sizes.back();
    return laidOut(smallest, columnsFitting(smallest), kSmallestGapFactor * pitchOf(smallest, boxes));
}

// Lays out the paper only to read where its boxes fall, without building sheets.
std::vector<AnswerPlace> answerPlaces(const papers::ClassPaper& paper, bool largePrint,
                                      const MeasureText& measure)
{
    return problemGrid(paper, largePrint, measure).answerPlaces;
}

// The paper's sheets: its wrapped title, name lines and heading, with boxes and squares ruled.
std::vector<LayoutPage> paperPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                   std::string_view date)
{
    return gridPages(paper, grid, paper.title, grid.titleLines, grid.nameLines, false, date);
}

std::vector<LayoutPage> keyPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                 std::string_view date)
{
    const std::string title = papers::keyTitle(paper);
    const std::string second = paper.name.empty() ? std::string("答案") : "答案　" + paper.name;
    // With no answers, the key is one sheet with no places, carrying the kAnswersInPaper line
    // instead.
    if (paper.answers.empty()) {
        ProblemGrid none = grid;
        none.pages = 1;
        none.places.clear();
        return gridPages(paper, none, title, grid.keyTitleLines, {std::string(kAnswersInPaper)}, true, date);
    }
    return gridPages(paper, grid, title, grid.keyTitleLines, {second}, true, date);
}

namespace {

bool isReportHeading(std::string_view line)
{
    return line.starts_with("【");
}

// How many lines after a heading go with it to its sheet: its first lines, up to the end of its
// part (a blank line or the next heading).
std::size_t linesKeptWithHeading(const std::vector<std::string>& lines, std::size_t heading)
{
    constexpr std::size_t kKeptLines = 2;
    std::size_t kept = 0;
    for (std::size_t i = heading + 1; i < lines.size() && kept < kKeptLines; ++i, ++kept)
        if (lines[i].empty() || isReportHeading(lines[i]))
            break;
    return kept;
}

} // namespace

// Lays out the blocks from the top down, each block's lines followed by its picture, and starts a
// new sheet when the next piece does not fit. A second pass wraps each sheet's content in a frame
// with "page of pages" once the sheet count is known.
std::vector<LayoutPage> reportPages(std::string_view title, std::string_view date,
                                    const std::vector<ReportBlock>& blocks)
{
    constexpr double kTop = kNameY;
    constexpr double kBlockGap = 0.3;
    const double lineHeight = lineHeightOf(kReportTextSize);
    std::vector<LayoutPage> pages(1);
    double y = kTop;
    // Anything fits at the top of a sheet, so an item taller than a sheet is placed there instead
    // of starting one empty sheet after another.
    const auto fits = [&](double height) { return y == kTop || y + height <= kProblemsBottom + 1e-9; };
    const auto newPage = [&] {
        pages.emplace_back();
        y = kTop;
    };
    for (const ReportBlock& block : blocks) {
        const bool drawn = !block.picture.empty() && block.height > 0;
        const double linesHeight = lineHeight * static_cast<double>(block.lines.size());
        // A picture is shrunk to at most what a sheet holds below its block's lines, so the block
        // fits a fresh sheet.
        const double height = drawn ? std::min(block.height, kProblemsBottom - kTop - linesHeight) : 0;
        // A block whose lines and picture do not fit together starts a new sheet, so the picture
        // stays with its lines.
        if (drawn && !fits(linesHeight + height))
            newPage();
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            const std::string& line = block.lines[i];
            const bool heading = isReportHeading(line);
            // A heading never ends a sheet alone: it starts the next one with its first lines.
            const std::size_t kept = heading ? linesKeptWithHeading(block.lines, i) : 0;
            if (!fits(lineHeight * static_cast<double>(1 + kept)))
                newPage();
            // A blank line between parts is not carried over to the top of a sheet.
            if (line.empty() && y == kTop && pages.size() > 1)
                continue;
            if (!line.empty())
                pages.back().texts.push_back({kSheetLeft, y, line, kReportTextSize, heading, false});
            y += lineHeight;
        }
        if (drawn && height > 0) {
            pages.back().pictures.push_back({kSheetLeft, y, kSheetRight - kSheetLeft, height, block.picture});
            y += height + kBlockGap;
        }
    }
    const int count = static_cast<int>(pages.size());
    // The frame's title goes first in each sheet's texts, followed by the report's texts; the
    // pictures are moved over.
    for (int i = 0; i < count; ++i) {
        LayoutPage frame = pageFrame(title, date, i + 1, count);
        frame.texts.insert(frame.texts.end(), pages[static_cast<std::size_t>(i)].texts.begin(),
                           pages[static_cast<std::size_t>(i)].texts.end());
        frame.pictures = std::move(pages[static_cast<std::size_t>(i)].pictures);
        pages[static_cast<std::size_t>(i)] = std::move(frame);
    }
    return pages;
}

// Adds the corner marks as filled squares and draws the code's dark modules in a square of
// kCodeSide. Each module is kCodeSide divided by the module count: for example a 2.5 cm side with
// 25 modules gives 0.1 cm.
void stampPage(LayoutPage& page, std::string_view codeText)
{
    for (const marking::Square& mark : marking::cornerMarks())
        page.boxes.push_back({mark.x, mark.y, mark.side, mark.side});
    const std::vector<std::vector<bool>> modules = marking::qrModules(codeText);
    const double cell = marking::kCodeSide / static_cast<double>(modules.size());
    // A run of dark cells in a row is one box: fewer items on the page, no seams between cells.
    for (std::size_t row = 0; row < modules.size(); ++row) {
        const std::vector<bool>& cells = modules[row];
        for (std::size_t start = 0; start < cells.size();) {
            if (!cells[start]) {
                ++start;
                continue;
            }
            std::size_t end = start;
            while (end < cells.size() && cells[end])
                ++end;
            page.boxes.push_back({marking::kCodeLeft + cell * static_cast<double>(start),
                                  marking::kCodeTop + cell * static_cast<double>(row),
                                  cell * static_cast<double>(end - start), cell});
            start = end;
        }
    }
}

// On each sheet: the header, then filled boxes, pictures, rules and texts, then the footer. Texts
// are printed after rules and boxes.
void writeLayoutPages(PrintTarget& target, const std::vector<LayoutPage>& pages)
{
    for (const LayoutPage& page : pages) {
        target.printHeader(page.headerLeft, page.headerRight);
        for (const PlacedBox& box : page.boxes)
            target.printFilledBox(box.x, box.y, box.width, box.height);
        for (const PlacedPicture& picture : page.pictures)
            target.printPicture(picture.x, picture.y, picture.width, picture.height, picture.path);
        for (const PlacedRule& rule : page.rules)
            target.printLine(rule.x1, rule.y1, rule.x2, rule.y2);
        for (const PlacedText& text : page.texts) {
            if (text.centred)
                target.printInCen(text.x, text.y, text.text, kDefaultPaperFont, text.sizePt, text.bold);
            else
                target.printInLef(text.x, text.y, text.text, kDefaultPaperFont, text.sizePt, text.bold);
        }
        target.printFooter(kClassFooterLeft, page.footerRight);
    }
}

// Joins the document's title, class, date and large-print flag with every paper's title, name,
// heading, problems and answers, using '\n' between fields and '\f' before each paper. The digest
// of this text identifies the set, so the same content always gives the same id.
std::string classSetId(const papers::ClassDocument& document)
{
    std::string all = document.title + '\n' + document.className + '\n' + document.date +
                      (document.largePrint ? "\nL" : "\n");
    for (const papers::ClassPaper& paper : document.papers) {
        all += '\f' + paper.title + '\n' + paper.name;
        for (const auto* lines : {&paper.heading, &paper.problems, &paper.answers})
            for (const std::string& line : *lines)
                all += '\n' + line;
    }
    return marking::digestOf(all);
}

namespace {

// Sets the sheet count and each sheet's number in its own copy of the code before stamping, so
// every sheet's code carries page n of the total.
std::vector<LayoutPage> stamped(std::vector<LayoutPage> pages, marking::PageCode code)
{
    code.pages = static_cast<int>(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        code.page = static_cast<int>(p) + 1;
        stampPage(pages[p], marking::codeText(code));
    }
    return pages;
}

// Copies the paper's box places and answers into the form marking reads, with its number, name,
// sheet count and problem count.
marking::SetPaper setPaperOf(const papers::ClassPaper& paper, const ProblemGrid& grid, int number)
{
    marking::SetPaper out{number, paper.name, grid.pages, static_cast<int>(paper.problems.size()), {}};
    for (const AnswerPlace& place : grid.answerPlaces)
        out.boxes.push_back(
            {place.problem, place.page, place.x, place.y, place.width, place.height, place.answer});
    return out;
}

} // namespace

// Prints each paper on its own stamped sheets and records where its boxes are. Then comes the key:
// the single paper's own grid when the document has one paper and no mark sheet, else a shared
// compact key. The mark sheet comes last when asked for. Returns the recorded set.
marking::ClassSetFile writeClassDocument(PrintTarget& target, const papers::ClassDocument& document,
                                         const MeasureText& measure)
{
    marking::ClassSetFile set{classSetId(document), document.title, {}};
    // A single paper keeps its key laid out as the paper; a set shares sheets for its keys.
    const bool singlePaper = document.papers.size() == 1 && !document.markSheet;
    std::optional<ProblemGrid> singleGrid;
    for (std::size_t i = 0; i < document.papers.size(); ++i) {
        const papers::ClassPaper& paper = document.papers[i];
        const int number = static_cast<int>(i) + 1;
        ProblemGrid grid = problemGrid(paper, document.largePrint, measure, document.className);
        set.papers.push_back(setPaperOf(paper, grid, number));
        writeLayoutPages(target,
                         stamped(paperPages(paper, grid, document.date), {set.id, number, false, 1, 1}));
        if (singlePaper)
            singleGrid = std::move(grid);
    }
    // The key's page titles are fitted to the sheet before the key is stamped.
    if (singleGrid) {
        std::vector<LayoutPage> key = keyPages(document.papers.front(), *singleGrid, document.date);
        for (LayoutPage& page : key)
            fitPageTitle(page, measure);
        writeLayoutPages(target, stamped(std::move(key), {set.id, 1, true, 1, 1}));
    } else if (!document.papers.empty()) {
        // The shared key holds many papers' answers and is never marked, so it carries no code.
        writeLayoutPages(target, compactKeyPages(document, measure));
    }
    // The mark sheet is left out when there are no papers.
    if (document.markSheet && !document.papers.empty())
        writeLayoutPages(target, markSheetLayout(papers::markSheetTable(document), document.title,
                                                 document.date, measure));
    return set;
}

// Writes the whole document into a text target and returns its text. When `set` is given, the set
// file written along the way is moved into it.
std::string classDocumentCommands(const papers::ClassDocument& document, const MeasureText& measure,
                                  marking::ClassSetFile* set)
{
    TextTarget target(measure);
    marking::ClassSetFile written = writeClassDocument(target, document, measure);
    if (set)
        *set = std::move(written);
    return target.text();
}

} // namespace kalvora::print
