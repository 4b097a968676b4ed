/*
 * Implements the plain-text print target and the layout rules of a printed paper. TextTarget
 * appends each writer's command text to a string; a centred text that does not fit is counted
 * instead of written. writePaperPages drives any PrintTarget through a paper's pages, so the same
 * layout feeds both the print engine and the text that paperPageCommands returns. The rest are
 * small pure rules: splitting paper text into print lines, the page count, the header's page text,
 * scroll ranges, bounded page and zoom moves of the preview, and the page-range question.
 */
#include "print_layout.h"

#include "core/texts.h"

#include <algorithm>
#include <cmath>

namespace kalvora::print {

void TextTarget::printHeader(std::string_view left, std::string_view right)
{
    text_ += headerCommands(left, right);
}

void TextTarget::printFooter(std::string_view left, std::string_view right)
{
    text_ += footerCommands(left, right);
}

void TextTarget::printInCen(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                            bool bold)
{
    // A text that fails is only counted; the rest of the page is still written.
    if (const auto commands = centredTextCommands(x, y, text, fontName, sizePt, bold, measure_))
        text_ += *commands;
    else
        ++centredFailures_;
}

void TextTarget::printInLef(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                            bool bold)
{
    text_ += leftTextCommands(x, y, text, fontName, sizePt, bold);
}

void TextTarget::printFilledBox(double x, double y, double width, double height)
{
    text_ += filledBoxCommands(x, y, width, height);
}

void TextTarget::printLine(double x1, double y1, double x2, double y2)
{
    text_ += lineCommands(x1, y1, x2, y2);
}

void TextTarget::printPicture(double x, double y, double width, double height, std::string_view path)
{
    text_ += pictureCommands(x, y, width, height, path);
}

std::vector<std::string> paperPrintLines(std::string_view paperText)
{
    std::vector<std::string> lines;
    // Empty text gives no lines; writePaperPages still prints one page with the title.
    if (paperText.empty())
        return lines;
    // Split at every CR LF, keeping a trailing empty line, then drop the last line.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Example: "a\r\nb\r\n" splits into "a", "b", "" and the empty last part is dropped. "a\r\nb"
    // splits into "a", "b" and loses "b".
    while (true) {
        const std::size_t end = paperText.find(kCrLf, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(paperText.substr(start));
            break;
        }
        parts.emplace_back(paperText.substr(start, end - start));
        start = end + kCrLf.size();
    }
    // The bound i + 1 skips the last part, and empty lines in between are dropped as well.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (!parts[i].empty())
            lines.push_back(parts[i]);
    return lines;
}

int paperPageCount(std::size_t lineCount)
{
    // Rounds up: 0 lines gives 0, raised to 1; 48 gives 1; 49 gives 2.
    return std::max(1, static_cast<int>((lineCount + kLinesPerPage - 1) / kLinesPerPage));
}

std::string pageHeaderRight(int page, int pageCount)
{
    if (pageCount <= 1)
        return std::string(kHeaderRight);
    // Example: page 2 of 3 gives "第 2 页 / 共 3 页".
    return "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(pageCount) + " 页";
}

void writePaperPages(PrintTarget& target, const PaperPrint& paper)
{
    // The text box's size is rounded to whole points: 9.4 gives 9, 9.5 gives 10.
    const int size = static_cast<int>(std::lround(paper.fontSize));
    const int pages = paperPageCount(paper.lines.size());
    for (int page = 1; page <= pages; ++page) {
        target.printHeader(kHeaderLeft, pageHeaderRight(page, pages));
        // The title is centred on x = 9 cm at 1.5 cm down, 12 pt bold, above the first line at 2
        // cm.
        if (page == 1)
            target.printInCen(9, 1.5, paper.title, paper.fontName, 12, true);
        // Page 2 starts at line index 48. Each line restarts at 2 cm, so a page's 48th line sits
        // at 25.5 cm.
        const std::size_t first = static_cast<std::size_t>(page - 1) * kLinesPerPage;
        const std::size_t end = std::min(paper.lines.size(), first + kLinesPerPage);
        for (std::size_t l = first; l < end; ++l)
            target.printInLef(2, 2 + 0.5 * static_cast<double>(l - first), paper.lines[l], paper.fontName,
                              size, false);
        target.printFooter(kFooterLeft, kFooterRight);
    }
}

std::string paperPageCommands(const PaperPrint& paper, const MeasureText& measure)
{
    // The measure is used only for the centred title.
    TextTarget target(measure);
    writePaperPages(target, paper);
    return target.text();
}

ScrollRange scrollRange(double surface, double visible)
{
    // No scrolling when the surface fits, or when it has no size.
    if (surface <= visible || surface <= 0)
        return {};
    const double range = surface - visible;
    ScrollRange result;
    // Example: surface 16840, visible 10000 gives range 6840, maximum 6840, largeStep 10000 × 6840
    // / 16840 = 4061.
    result.maximum = static_cast<int>(std::ceil(range));
    result.smallStep = 20;
    result.largeStep = std::max(1, static_cast<int>(visible * range / surface));
    return result;
}

bool PreviewState::load(std::string_view commands)
{
    // Each load goes back to the first page; the zoom is kept.
    pages_ = readPages(commands);
    index_ = 0;
    return !pages_.empty();
}

bool PreviewState::zoomIn()
{
    // Stops at the last step, 200 %.
    if (zoomIndex_ + 1 >= kZoomSteps.size())
        return false;
    ++zoomIndex_;
    return true;
}

bool PreviewState::zoomOut()
{
    if (zoomIndex_ == 0)
        return false;
    --zoomIndex_;
    return true;
}

bool PreviewState::nextPage()
{
    // With no pages loaded, 0 + 1 >= 0 holds, so nothing moves.
    if (index_ + 1 >= pageCount())
        return false;
    ++index_;
    return true;
}

bool PreviewState::previousPage()
{
    if (index_ == 0)
        return false;
    --index_;
    return true;
}

bool PreviewState::selectPage(int number)
{
    // Choosing the page already shown also returns false.
    if (number < 1 || number > pageCount() || number == index_ + 1)
        return false;
    index_ = number - 1;
    return true;
}

std::string PreviewState::statusText() const
{
    return "第" + std::to_string(currentPage()) + "页，共" + std::to_string(pageCount()) + "页    缩放：" +
           std::to_string(zoom()) + "%";
}

RangeQuestion rangeQuestion(int start, int end)
{
    // Example: (5, 3) asks about page 5 only, with first and last both 5.
    if (end <= start)
        return {start, start, "打印第" + std::to_string(start) + "页吗？"};
    return {start, end, "打印第" + std::to_string(start) + "页至第" + std::to_string(end) + "页吗？"};
}

} // namespace kalvora::print
