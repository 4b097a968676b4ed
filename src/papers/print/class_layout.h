#pragma once

#include "print_layout.h"

#include "marking/class_set_file.h"
#include "papers/class_paper.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pages of papers that go to a class: the paper's title and date in the header, "第 n 页 共 m
// 页" in the footer, a name line under the title, numbered problems spread over the sheet, the key,
// and the mark sheet of a roster. Positions are in centimetres from
// the sheet's top-left corner, as the print commands take them.
namespace kalvora::print {

inline constexpr std::string_view kNameLine = "姓名＿＿＿＿ 班级＿＿＿＿ 日期＿＿＿＿ 得分＿＿＿＿";
inline constexpr std::string_view kClassFooterLeft = "Kalvora 快乐口算";

// The key's line for a paper whose answers are written into the paper itself.
inline constexpr std::string_view kAnswersInPaper = "答案已写在试卷中。";

// The area the problems may fill, below the title, the name line and the heading.
inline constexpr double kSheetLeft = 2.0;
inline constexpr double kSheetRight = 18.0;
inline constexpr double kProblemsBottom = 25.6;

// The name line of a paper: the blank line, with the child's name and the class's name in place
// of their blanks when they are known.
std::string nameLine(std::string_view name, std::string_view className = {});

// Breaks a line of a problem into lines for which fits(from, to) holds (the byte range of a line in
// text): after a blank, a comma, 、，。 or between two Chinese characters where it can, else at any
// place but inside a number ("125", "3.5", "3/4", "……"), and inside one only when that number alone
// is wider than a line.
std::vector<std::string> breakLine(std::string_view text,
                                   const std::function<bool(std::size_t from, std::size_t to)>& fits);

// "第 n 页 共 m 页"
std::string pageOfPages(int page, int pageCount);

struct PlacedText {
    double x = 0;
    double y = 0;
    std::string text;
    int sizePt = 12;
    bool bold = false;
    bool centred = false;
};

struct PlacedRule {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A picture in a box (cm), such as a report's chart: a picture file, or the name of a drawing that
// the PDF writer is given.
struct PlacedPicture {
    double x = 0, y = 0, width = 0, height = 0;
    std::string path;
};

// A solid black box (cm): the corner marks and the cells of a page's code.
struct PlacedBox {
    double x = 0, y = 0, width = 0, height = 0;
};

struct LayoutPage {
    std::string headerLeft;
    std::string headerRight;
    std::string footerRight;
    std::vector<PlacedText> texts;
    std::vector<PlacedRule> rules;
    std::vector<PlacedPicture> pictures;
    std::vector<PlacedBox> boxes;
};

// Puts the four corner marks and the code's cells on a page, so that a scan of it can be read back.
void stampPage(LayoutPage& page, std::string_view codeText);

// A page of a class document: the title and the date in the header and again as the page's
// heading, "第 n 页 共 m 页" in the footer.
LayoutPage pageFrame(std::string_view title, std::string_view date, int page, int pages);

// The rules of a table on a page: a line above every row and below the last, one at every column
// edge (left to right, in centimetres); rows of the same height from `top` down.
void ruleTable(LayoutPage& page, const std::vector<double>& edges, double top, double rowHeight,
               std::size_t rows);

// Where a child writes an answer on a paper: a box on one of the paper's pages, in centimetres
// from the sheet's top-left corner. The printing draws exactly these boxes and the reading of a
// scanned paper cuts them out, so both take them from here.
struct AnswerPlace {
    int problem = 0; // 0-based
    int page = 0;    // 0-based within the paper
    double x = 0, y = 0, width = 0, height = 0;
    std::string answer; // what belongs in the box (see answer_boxes.h for which answers get one)
};

// The least height of an answer box: room for a child's handwriting.
inline constexpr double kAnswerBoxHeight = 0.9; // cm
// The smallest print of a class paper, and with 大字.
inline constexpr int kSmallestPrint = 12;
inline constexpr int kSmallestLargePrint = 16;
// A word problem's line to write on; its answer box follows "答：".
inline constexpr std::string_view kSentenceLine = "列式：＿＿＿＿＿＿＿＿＿＿　答：";
// The working line of a 简便 problem, ending in its answer box.
inline constexpr std::string_view kStepsLine = "＝＿＿＿＿＿＿＿＿＿＿＿＝";

// Where a paper's problems go; the key puts each answer in its problem's place.
struct ProblemGrid {
    int sizePt = 12;
    int columns = 1;
    int pages = 1;
    double lineHeight = 0.6;             // cm from one line of a problem to the next
    double top = 3.0;                    // where the first row starts on every page
    int headSize = 12;                   // the name line's and the heading's print
    std::vector<std::string> nameLines;  // the name line, broken where it is wider than the sheet
    std::vector<std::string> titleLines; // the paper's title, and the key's, at titleSize
    std::vector<std::string> keyTitleLines;
    int titleSize = 16;
    struct Place {
        int page = 0; // 0-based within the paper
        int row = 0;  // 0-based within the paper
        int column = 0;
        double x = 0;
        double y = 0;
    };
    std::vector<Place> places;                         // one per problem
    std::vector<std::vector<std::string>> paperLines;  // the numbered problem, line by line
    std::vector<std::vector<std::string>> answerLines; // the numbered answer, line by line
    // A paper line's boxes stand in its text as kBoxMark, each the next of answerPlaces.
    std::vector<AnswerPlace> answerPlaces;
    // A squared area under a problem to work in columns: its top-left corner, squares across and down.
    struct Squares {
        int problem = 0;
        int page = 0;
        double x = 0, y = 0;
        int across = 0, down = 0;
    };
    std::vector<Squares> squares;
};

// Where a box stands in a paper line's text.
inline constexpr std::string_view kBoxMark = "\xEE\x80\x80";
// The side of a square of the area to work in columns.
inline constexpr double kSquareSide = 0.6; // cm

// Lays out a paper's problems: the largest print (up to 18 pt, or 26 pt for 大字) at which they fit one
// sheet, in as few columns as that allows; a paper too long for one sheet goes on at the smallest
// print (12 pt, 16 pt for 大字) over as many sheets as it needs, its rows spaced apart. Every
// problem answered in a box gets its box, sized for its answer's characters and one more.
ProblemGrid problemGrid(const papers::ClassPaper& paper, bool largePrint, const MeasureText& measure,
                        std::string_view className = {});

// The answer boxes of a paper as problemGrid places them.
std::vector<AnswerPlace> answerPlaces(const papers::ClassPaper& paper, bool largePrint,
                                      const MeasureText& measure);

// The pages of the paper, and of its key: the same rows and columns, the answers where the problems
// are, the key's title where the paper has its title.
std::vector<LayoutPage> paperPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                   std::string_view date);
std::vector<LayoutPage> keyPages(const papers::ClassPaper& paper, const ProblemGrid& grid,
                                 std::string_view date);

// A part of a report, top to bottom: lines of text, then a drawing across the sheet under them (a
// picture file, or a drawing the PDF writer is given by that name, of that height in cm), if any.
struct ReportBlock {
    std::vector<std::string> lines;
    std::string picture;
    double height = 0;
};

// A report's pages: its title and date in the header and as the first page's heading, then the
// blocks in their order. A block with a drawing stays on one sheet with its lines (it starts the
// next sheet when the rest of this one is too short); lines alone run on over as many sheets as
// they need. A heading line ("【各项练习】") stays on one sheet with its first two lines.
std::vector<LayoutPage> reportPages(std::string_view title, std::string_view date,
                                    const std::vector<ReportBlock>& blocks);
inline constexpr int kReportTextSize = 11;

// Writes laid-out pages to a print target in the paper font.
void writeLayoutPages(PrintTarget& target, const std::vector<LayoutPage>& pages);

// A whole class document: every paper, then the key (a single paper's laid out as the paper, a
// set's on shared sheets), then the mark sheet when asked for. The pages of each paper are written
// before the next paper is laid out. Every page of a paper, and a single paper's key, carries the
// corner marks and its code; the returned set holds what reading the pages back needs.
marking::ClassSetFile writeClassDocument(PrintTarget& target, const papers::ClassDocument& document,
                                         const MeasureText& measure);

// The set's id: a digest of everything printed on its papers.
std::string classSetId(const papers::ClassDocument& document);

// The same as a command text; the set, when asked for, is filled as writeClassDocument returns it.
std::string classDocumentCommands(const papers::ClassDocument& document, const MeasureText& measure,
                                  marking::ClassSetFile* set = nullptr);

} // namespace kalvora::print
