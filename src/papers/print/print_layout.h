#pragma once

#include "print_commands.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the paper generator prints, and the rules of the preview that shows it.
namespace kalvora::print {

// Where the page writers go: the print engine (command file and preview) or a plain text.
class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    virtual void printHeader(std::string_view left, std::string_view right) = 0;
    virtual void printFooter(std::string_view left, std::string_view right) = 0;
    virtual void printInCen(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                            bool bold) = 0;
    virtual void printInLef(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                            bool bold) = 0;
    // A thin straight rule, for tables.
    virtual void printLine(double x1, double y1, double x2, double y2) = 0;
    // A picture file drawn into a box, for the drawings of a report.
    virtual void printPicture(double x, double y, double width, double height, std::string_view path) = 0;
    // A solid black box, for the corner marks and the code that let a scanned page be read.
    virtual void printFilledBox(double x, double y, double width, double height) = 0;
};

// Collects the commands as text; a centred text that does not fit is left out and counted.
class TextTarget final : public PrintTarget {
  public:
    explicit TextTarget(MeasureText measure) : measure_(std::move(measure)) {}
    void printHeader(std::string_view left, std::string_view right) override;
    void printFooter(std::string_view left, std::string_view right) override;
    void printInCen(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                    bool bold) override;
    void printInLef(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                    bool bold) override;
    void printLine(double x1, double y1, double x2, double y2) override;
    void printPicture(double x, double y, double width, double height, std::string_view path) override;
    void printFilledBox(double x, double y, double width, double height) override;
    const std::string& text() const { return text_; }
    // Hands over the commands written so far and starts afresh.
    std::string takeText() { return std::exchange(text_, {}); }
    int centredFailures() const { return centredFailures_; }

  private:
    MeasureText measure_;
    std::string text_;
    int centredFailures_ = 0;
};

// The header, title and footer texts of a printed paper.
inline constexpr std::string_view kHeaderLeft = "打印预览";
inline constexpr std::string_view kHeaderRight = "单张打印";
inline constexpr std::string_view kPaperTitle = "Kalvora生成试卷";
inline constexpr std::string_view kFooterLeft = "Kalvora 快乐口算";
inline constexpr std::string_view kFooterRight = "Kalvora 开发小组 制作";

// The paper text box's font when the generator window opens; papers printed without the window
// use it.
inline constexpr std::string_view kDefaultPaperFont = "宋体";
inline constexpr double kDefaultPaperSize = 9;

// A paper as it goes to the printer: its lines and the font of the paper's text box.
struct PaperPrint {
    std::vector<std::string> lines;
    std::string fontName;
    double fontSize = 9;
    std::string title{kPaperTitle}; // the centred title line of the first page
};

// The print lines of a paper text: every non-empty line except the last one (a generated paper
// ends with a line break, so its last line is empty; hand-built text after it is not printed).
std::vector<std::string> paperPrintLines(std::string_view paperText);

// Lines are placed every 0.5 cm from 2 cm down; 48 of them end above the footer rule at 26 cm.
inline constexpr int kLinesPerPage = 48;

// How many pages a paper of that many lines needs (at least one, for the title).
int paperPageCount(std::size_t lineCount);

// The header's right text: "单张打印" on a paper of one page, else "第 n 页 / 共 m 页".
std::string pageHeaderRight(int page, int pageCount);

// Writes a paper's pages: each with the header, its lines every 0.5 cm and the footer; the centred
// title on page 1. A paper that needs no more than one page prints as a single page.
void writePaperPages(PrintTarget& target, const PaperPrint& paper);

// The whole command text of a paper's pages.
std::string paperPageCommands(const PaperPrint& paper, const MeasureText& measure);

// The A4 page in twips and the preview's zoom steps in percent.
inline constexpr double kPageWidthTwips = 11907.0;
inline constexpr double kPageHeightTwips = 16839.9;
inline constexpr std::array<int, 8> kZoomSteps = {25, 50, 75, 100, 125, 150, 175, 200};

// A scroll bar's range and steps for a surface shown in a smaller visible area (all in twips).
struct ScrollRange {
    int maximum = 0;
    int smallStep = 0;
    int largeStep = 0;
};
ScrollRange scrollRange(double surface, double visible);

// The preview's state: the loaded pages, the page shown and the zoom.
class PreviewState {
  public:
    // Reads the pages of a command text and selects page 1; false when there is no complete page.
    bool load(std::string_view commands);

    const std::vector<PrintPage>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The number of the page shown (1-based position in the page list; 0 when nothing is loaded).
    int currentPage() const { return pages_.empty() ? 0 : index_ + 1; }
    const PrintPage* page() const { return pages_.empty() ? nullptr : &pages_[index_]; }
    int zoom() const { return kZoomSteps[zoomIndex_]; }

    // Each returns whether anything changed.
    bool zoomIn();
    bool zoomOut();
    bool nextPage();
    bool previousPage();
    bool selectPage(int number);

    double surfaceWidth() const { return kPageWidthTwips * zoom() / 100.0; }
    double surfaceHeight() const { return kPageHeightTwips * zoom() / 100.0; }
    std::string statusText() const;

  private:
    std::vector<PrintPage> pages_;
    int index_ = 0;
    std::size_t zoomIndex_ = 3; // 100 %
};

// The question asked before printing pages start..end; a range of one page, or one that runs
// backwards, prints the start page only.
struct RangeQuestion {
    int first = 1;
    int last = 1;
    std::string text;
};
RangeQuestion rangeQuestion(int start, int end);

inline constexpr std::string_view kNoPages = "No pages to print!";
inline constexpr std::string_view kNoPagesTitle = "Preview non available";
inline constexpr std::string_view kCoordsError = "Error in coords!!!!";
inline constexpr std::string_view kCoordsErrorTitle = "PrintInCen";

} // namespace kalvora::print
