#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The drawing commands of a printed page: a plain text of keyword lines, each followed by a fixed
// number of value lines. The writers here build that text; the reader turns it back into pages.
namespace kalvora::print {

inline constexpr double kTwipsPerCm = 567.0;
inline constexpr std::string_view kCommandFileName = "_$$_TEMP.TMP";

// Width of a text in twips when drawn in the named font at a size in points.
using MeasureText =
    std::function<double(std::string_view text, std::string_view fontName, int sizePt, bool bold)>;

// A number as the command file stores it: plain decimal with at most two decimals, "." separator.
std::string numberText(double value);
// Reads a number, accepting "," or "." as the decimal separator; nullopt when it is not a number.
std::optional<double> readNumber(std::string_view text);

// The writers. Positions are in centimetres from the top-left corner of the page; every returned
// text is a run of complete lines ending in CR LF.
std::string headerCommands(std::string_view left, std::string_view right);
std::string footerCommands(std::string_view left, std::string_view right);
std::string leftTextCommands(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                             bool bold);
std::string rightTextCommands(double x, double y, std::string_view text, std::string_view fontName,
                              int sizePt, bool bold);
// A thin black rule from one point to another.
std::string lineCommands(double x1, double y1, double x2, double y2);
// A solid black box (its top-left corner, width and height), drawn exactly that size: the outline's
// pen is kept inside it, so that the cells of a printed code keep their size.
std::string filledBoxCommands(double x, double y, double width, double height);
// A picture file drawn into a box (its top-left corner, width and height).
std::string pictureCommands(double x, double y, double width, double height, std::string_view path);
// A text centred on x; nullopt when it would start left of the page edge.
std::optional<std::string> centredTextCommands(double x, double y, std::string_view text,
                                               std::string_view fontName, int sizePt, bool bold,
                                               const MeasureText& measure);

// One drawing step of a page, as read back from the command text.
struct PrintItem {
    enum class Kind {
        FontName,
        FontSize,
        FontBold,
        X,
        Y,
        TextLeft,
        TextRight,
        TextCentred,
        Fill,
        Colour,
        Line,
        Image
    };
    Kind kind;
    std::string text;               // font name, text, picture path, or the line's style ("", "B", "BF")
    double value = 0;               // size, position, fill style, colour, or 1/0 for bold
    double x1 = 0, y1 = 0;          // line start, or picture position
    double x2 = 0, y2 = 0;          // line end, or picture width and height
    std::optional<long> lineColour; // empty: the current drawing colour
};

struct PrintPage {
    int number = 0; // 1, 2, ... in the order the pages begin
    std::vector<PrintItem> items;
};

// The complete pages of a command text (a page counts once its "#endpage" is read). Unknown lines
// and values that are not numbers are skipped.
std::vector<PrintPage> readPages(std::string_view commands);

} // namespace kalvora::print
