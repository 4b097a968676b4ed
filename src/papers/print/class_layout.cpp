#include "class_layout.h"

#include "compact_key.h"
#include "mark_sheet.h"

#include "core/texts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kalvora::print {

namespace {

constexpr double kTitleY = 1.2;
constexpr int kTitleSize = 16;
constexpr double kNameY = 2.2;
constexpr int kNameSize = 12;
constexpr double kHeadingY = 3.0;
constexpr double kHeadingStep = 0.6;
constexpr int kHeadingSize = 11;
constexpr double kColumnGap = 0.5;
constexpr double kLineFactor = 1.45;        // line height over the font's size
constexpr double kSmallestGapFactor = 0.35; // the least room between rows, in lines
constexpr double kLargestGap = 3.0;         // cm: a short paper's rows stay near each other
constexpr double kCmPerPoint = 2.54 / 72.0;

constexpr int kNormalSizes[] = {18, 16, 14, 13, 12, 11, 10, 9};
constexpr int kLargeSizes[] = {26, 24, 22, 20, 18, 16};
constexpr int kMostColumns = 4;
constexpr int kMostLargeColumns = 3;

double lineHeightOf(int sizePt)
{
    return sizePt * kCmPerPoint * kLineFactor;
}

double cmOf(double twips)
{
    return twips / kTwipsPerCm;
}

std::string numbered(std::size_t index, std::string_view text)
{
    return "(" + std::to_string(index + 1) + ") " + std::string(text);
}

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

std::size_t utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Breaks a line that is wider than the column into lines that fit, character by character.
std::vector<std::string> wrapped(const std::string& line, double widthCm, int sizePt,
                                 const MeasureText& measure)
{
    const auto width = [&](std::string_view text) {
        return cmOf(measure(text, kDefaultPaperFont, sizePt, false));
    };
    if (width(line) <= widthCm)
        return {line};
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length =
            std::min(utf8Length(static_cast<unsigned char>(line[at])), line.size() - at);
        std::string next = current + line.substr(at, length);
        if (!current.empty() && width(next) > widthCm) {
            lines.push_back(std::move(current));
            next = line.substr(at, length);
        }
        current = std::move(next);
        at += length;
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

double problemsTop(const papers::ClassPaper& paper)
{
    return kHeadingY + kHeadingStep * static_cast<double>(paper.heading.size()) + 0.2;
}

// The rows of a grid in their order, each as the count of lines of its tallest cell.
std::vector<std::size_t> rowLines(const ProblemGrid& grid)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < grid.paperLines.size(); ++i) {
        const std::size_t row = i / static_cast<std::size_t>(grid.columns);
        if (rows.size() <= row)
            rows.push_back(0);
        rows[row] = std::max({rows[row], grid.paperLines[i].size(), grid.answerLines[i].size()});
    }
    return rows;
}

// The rows that go on each sheet, filling each with rows at the least spacing.
std::vector<std::size_t> rowsPerPage(const std::vector<std::size_t>& rows, double lineHeight, double height)
{
    std::vector<std::size_t> pages;
    double used = 0;
    std::size_t onPage = 0;
    for (const std::size_t lines : rows) {
        const double need = (static_cast<double>(lines) + kSmallestGapFactor) * lineHeight;
        if (onPage > 0 && used + need > height + 1e-9) {
            pages.push_back(onPage);
            used = 0;
            onPage = 0;
        }
        used += need;
        ++onPage;
    }
    if (onPage > 0 || pages.empty())
        pages.push_back(onPage);
    return pages;
}

// A cell's lines with their widths at the reference size; a width at another size is in
// proportion, so each text is measured once however many sizes are tried.
constexpr int kReferenceSize = 10;
struct MeasuredLine {
    std::string text;
    double width = 0; // cm at the reference size
};
using MeasuredCell = std::vector<MeasuredLine>;

MeasuredCell measuredCell(const std::string& text, const MeasureText& measure)
{
    MeasuredCell cell;
    for (std::string& line : linesOf(text)) {
        const double width = cmOf(measure(line, kDefaultPaperFont, kReferenceSize, false));
        cell.push_back({std::move(line), width});
    }
    return cell;
}

double scaled(double width, int sizePt)
{
    return width * sizePt / kReferenceSize;
}

double columnWidthOf(int columns)
{
    return (kSheetRight - kSheetLeft - kColumnGap * static_cast<double>(columns - 1)) /
           static_cast<double>(columns);
}

// How many lines a cell takes in a column: a line wider than the column is broken.
std::size_t lineCount(const MeasuredCell& cell, int sizePt, double columnWidth)
{
    std::size_t count = 0;
    for (const MeasuredLine& line : cell)
        count += std::max<std::size_t>(
            1, static_cast<std::size_t>(std::ceil(scaled(line.width, sizePt) / columnWidth)));
    return count;
}

std::vector<std::string> cellLines(const MeasuredCell& cell, int sizePt, double columnWidth,
                                   const MeasureText& measure)
{
    std::vector<std::string> lines;
    for (const MeasuredLine& line : cell) {
        if (scaled(line.width, sizePt) <= columnWidth) {
            lines.push_back(line.text);
            continue;
        }
        for (std::string& part : wrapped(line.text, columnWidth, sizePt, measure))
            lines.push_back(std::move(part));
    }
    return lines;
}

// Whether the paper's rows fit one sheet at that size and column count.
bool fitsOneSheet(const std::vector<MeasuredCell>& problems, const std::vector<MeasuredCell>& answers,
                  int sizePt, int columns, double height)
{
    const double columnWidth = columnWidthOf(columns);
    const double lineHeight = lineHeightOf(sizePt);
    double used = 0;
    std::size_t tallest = 0;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        tallest = std::max(tallest, lineCount(problems[i], sizePt, columnWidth));
        if (i < answers.size())
            tallest = std::max(tallest, lineCount(answers[i], sizePt, columnWidth));
        const bool rowEnds = (i + 1) % static_cast<std::size_t>(columns) == 0 || i + 1 == problems.size();
        if (rowEnds) {
            used += (static_cast<double>(tallest) + kSmallestGapFactor) * lineHeight;
            tallest = 0;
        }
    }
    return used <= height + 1e-9;
}

ProblemGrid gridAt(const papers::ClassPaper& paper, const std::vector<MeasuredCell>& problems,
                   const std::vector<MeasuredCell>& answers, int sizePt, int columns,
                   const MeasureText& measure)
{
    ProblemGrid grid;
    grid.sizePt = sizePt;
    grid.columns = columns;
    grid.lineHeight = lineHeightOf(sizePt);
    grid.top = problemsTop(paper);
    const double columnWidth = columnWidthOf(columns);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        grid.paperLines.push_back(cellLines(problems[i], sizePt, columnWidth, measure));
        grid.answerLines.push_back(i < answers.size() ? cellLines(answers[i], sizePt, columnWidth, measure)
                                                      : std::vector<std::string>{});
    }
    return grid;
}

// Places the rows: each sheet's rows share its spare height evenly, the last sheet no more
// loosely than the one before it.
void placeRows(ProblemGrid& grid)
{
    const double height = kProblemsBottom - grid.top;
    const std::vector<std::size_t> rows = rowLines(grid);
    const std::vector<std::size_t> perPage = rowsPerPage(rows, grid.lineHeight, height);
    grid.pages = static_cast<int>(perPage.size());
    std::vector<double> rowTop(rows.size(), 0);
    std::vector<int> rowPage(rows.size(), 0);
    const double columnWidth = (kSheetRight - kSheetLeft - kColumnGap * (grid.columns - 1)) / grid.columns;
    std::size_t row = 0;
    double previousGap = kLargestGap;
    for (std::size_t page = 0; page < perPage.size(); ++page) {
        double used = 0;
        for (std::size_t k = 0; k < perPage[page]; ++k)
            used += static_cast<double>(rows[row + k]) * grid.lineHeight;
        const double count = static_cast<double>(std::max<std::size_t>(1, perPage[page]));
        const double gap = std::min({(height - used) / count, kLargestGap, previousGap});
        previousGap = gap;
        double y = grid.top;
        for (std::size_t k = 0; k < perPage[page]; ++k, ++row) {
            rowTop[row] = y;
            rowPage[row] = static_cast<int>(page);
            y += static_cast<double>(rows[row]) * grid.lineHeight + gap;
        }
    }
    grid.places.clear();
    for (std::size_t i = 0; i < grid.paperLines.size(); ++i) {
        const std::size_t r = i / static_cast<std::size_t>(grid.columns);
        const int column = static_cast<int>(i % static_cast<std::size_t>(grid.columns));
        grid.places.push_back({rowPage[r], static_cast<int>(r), column,
                               kSheetLeft + column * (columnWidth + kColumnGap), rowTop[r]});
    }
}

} // namespace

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

std::vector<LayoutPage> gridPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                  std::string_view title, std::string_view secondLine, bool answers,
                                  std::string_view date)
{
    std::vector<LayoutPage> pages;
    for (int page = 0; page < grid.pages; ++page) {
        LayoutPage frame = pageFrame(title, date, page + 1, grid.pages);
        frame.texts.push_back({kSheetLeft, kNameY, std::string(secondLine), kNameSize, false, false});
        if (!answers)
            for (std::size_t h = 0; h < paper.heading.size(); ++h)
                frame.texts.push_back({kSheetLeft, kHeadingY + kHeadingStep * static_cast<double>(h),
                                       paper.heading[h], kHeadingSize, false, false});
        pages.push_back(std::move(frame));
    }
    const auto& cells = answers ? grid.answerLines : grid.paperLines;
    for (std::size_t i = 0; i < grid.places.size(); ++i) {
        const ProblemGrid::Place& place = grid.places[i];
        for (std::size_t line = 0; line < cells[i].size(); ++line)
            pages[static_cast<std::size_t>(place.page)].texts.push_back(
                {place.x, place.y + static_cast<double>(line) * grid.lineHeight, cells[i][line], grid.sizePt,
                 false, false});
    }
    return pages;
}

} // namespace

std::string nameLine(std::string_view name)
{
    if (name.empty())
        return std::string(kNameLine);
    std::string line = "姓名 ";
    line += name;
    line += std::string(kNameLine.substr(kNameLine.find(' ')));
    return line;
}

std::string pageOfPages(int page, int pageCount)
{
    return "第 " + std::to_string(page) + " 页 共 " + std::to_string(pageCount) + " 页";
}

ProblemGrid problemGrid(const papers::ClassPaper& paper, bool largePrint, const MeasureText& measure)
{
    const auto sizes = largePrint ? std::vector<int>(std::begin(kLargeSizes), std::end(kLargeSizes))
                                  : std::vector<int>(std::begin(kNormalSizes), std::end(kNormalSizes));
    const int mostColumns = largePrint ? kMostLargeColumns : kMostColumns;
    const double height = kProblemsBottom - problemsTop(paper);
    std::vector<MeasuredCell> problems;
    std::vector<MeasuredCell> answers;
    double widest = 0; // at the reference size
    for (std::size_t i = 0; i < paper.problems.size(); ++i) {
        problems.push_back(measuredCell(numbered(i, paper.problems[i]), measure));
        if (i < paper.answers.size())
            answers.push_back(measuredCell(numbered(i, paper.answers[i]), measure));
        for (const auto* cell : {&problems.back(), i < answers.size() ? &answers[i] : nullptr})
            if (cell)
                for (const MeasuredLine& line : *cell)
                    widest = std::max(widest, line.width);
    }
    // The widest cell at a size says how many columns the sheet can hold.
    const auto columnsFitting = [&](int size) {
        const double cell = scaled(widest, size);
        const auto fitting = static_cast<int>((kSheetRight - kSheetLeft + kColumnGap) / (cell + kColumnGap));
        return std::clamp(fitting, 1, mostColumns);
    };
    for (const int size : sizes)
        for (int columns = 1; columns <= columnsFitting(size); ++columns)
            if (fitsOneSheet(problems, answers, size, columns, height)) {
                ProblemGrid grid = gridAt(paper, problems, answers, size, columns, measure);
                placeRows(grid);
                return grid;
            }
    ProblemGrid grid = gridAt(paper, problems, answers, sizes.back(), columnsFitting(sizes.back()), measure);
    placeRows(grid);
    return grid;
}

std::vector<LayoutPage> paperPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                   std::string_view date)
{
    return gridPages(paper, grid, paper.title, nameLine(paper.name), false, date);
}

std::vector<LayoutPage> keyPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                 std::string_view date)
{
    const std::string title = papers::keyTitle(paper);
    if (paper.answers.empty()) {
        LayoutPage page = pageFrame(title, date, 1, 1);
        page.texts.push_back({kSheetLeft, kNameY, std::string(kAnswersInPaper), kNameSize, false, false});
        return {std::move(page)};
    }
    const std::string second = paper.name.empty() ? std::string("答案") : "答案　" + paper.name;
    return gridPages(paper, grid, title, second, true, date);
}

std::vector<LayoutPage> reportPages(std::string_view title, std::string_view date,
                                    const std::vector<ReportBlock>& blocks)
{
    constexpr double kTop = kNameY;
    constexpr double kBlockGap = 0.3;
    const double lineHeight = lineHeightOf(kReportTextSize);
    std::vector<LayoutPage> pages(1);
    double y = kTop;
    const auto fits = [&](double height) { return y == kTop || y + height <= kProblemsBottom + 1e-9; };
    const auto newPage = [&] {
        pages.emplace_back();
        y = kTop;
    };
    for (const ReportBlock& block : blocks) {
        const bool drawn = !block.picture.empty() && block.height > 0;
        const double linesHeight = lineHeight * static_cast<double>(block.lines.size());
        const double height = drawn ? std::min(block.height, kProblemsBottom - kTop - linesHeight) : 0;
        if (drawn && !fits(linesHeight + height))
            newPage();
        for (const std::string& line : block.lines) {
            if (!fits(lineHeight))
                newPage();
            if (!line.empty())
                pages.back().texts.push_back(
                    {kSheetLeft, y, line, kReportTextSize, line.starts_with("【"), false});
            y += lineHeight;
        }
        if (drawn && height > 0) {
            pages.back().pictures.push_back({kSheetLeft, y, kSheetRight - kSheetLeft, height, block.picture});
            y += height + kBlockGap;
        }
    }
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        LayoutPage frame = pageFrame(title, date, i + 1, count);
        frame.texts.insert(frame.texts.end(), pages[static_cast<std::size_t>(i)].texts.begin(),
                           pages[static_cast<std::size_t>(i)].texts.end());
        frame.pictures = std::move(pages[static_cast<std::size_t>(i)].pictures);
        pages[static_cast<std::size_t>(i)] = std::move(frame);
    }
    return pages;
}

void writeLayoutPages(PrintTarget& target, const std::vector<LayoutPage>& pages)
{
    for (const LayoutPage& page : pages) {
        target.printHeader(page.headerLeft, page.headerRight);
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

void writeClassDocument(PrintTarget& target, const papers::ClassDocument& document,
                        const MeasureText& measure)
{
    // A single paper keeps its key laid out as the paper; a set shares sheets for its keys.
    const bool singlePaper = document.papers.size() == 1 && !document.markSheet;
    std::optional<ProblemGrid> singleGrid;
    for (const papers::ClassPaper& paper : document.papers) {
        ProblemGrid grid = problemGrid(paper, document.largePrint, measure);
        writeLayoutPages(target, paperPages(paper, grid, document.date));
        if (singlePaper)
            singleGrid = std::move(grid);
    }
    if (singleGrid) {
        std::vector<LayoutPage> key = keyPages(document.papers.front(), *singleGrid, document.date);
        for (LayoutPage& page : key)
            fitPageTitle(page, measure);
        writeLayoutPages(target, key);
    } else if (!document.papers.empty()) {
        writeLayoutPages(target, compactKeyPages(document, measure));
    }
    if (document.markSheet && !document.papers.empty())
        writeLayoutPages(target, markSheetLayout(papers::markSheetTable(document), document.title,
                                                 document.date, measure));
}

std::string classDocumentCommands(const papers::ClassDocument& document, const MeasureText& measure)
{
    TextTarget target(measure);
    writeClassDocument(target, document, measure);
    return target.text();
}

} // namespace kalvora::print
