/*
 * Writes and reads the printer command text. Each item is a keyword line followed by a fixed
 * number of value lines, every line ending in CR LF, with positions in twips. The writers take
 * centimetres and convert them through numberText. headerCommands opens a page with #startpage and
 * footerCommands closes it with #endpage, so page content belongs between the two calls. readPages
 * parses the same format back into pages: it skips unknown keywords and items outside a page, and
 * clamps numbers so later conversions to whole numbers stay in range.
 */
#include "print_commands.h"

#include "core/texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace kalvora::print {

namespace {

std::string line(std::string_view text)
{
    std::string out(text);
    out += kCrLf;
    return out;
}

std::string item(std::string_view keyword, std::string_view value)
{
    return line(keyword) + line(value);
}

std::string twips(double cm)
{
    return numberText(cm * kTwipsPerCm);
}

// The font items and the position that every text writer puts before its text.
std::string textCommands(std::string_view keyword, double xTwips, double y, std::string_view text,
                         std::string_view fontName, int sizePt, bool bold)
{
    // Font items, then y, then x, then the text. y is converted from centimetres here, while x
    // arrives already in twips because centred text shifts it by a width in twips.
    return item("#fontname", fontName) + item("#fontsize", std::to_string(sizePt)) +
           item("#fontbold", bold ? "-1" : "0") + item("#y", twips(y)) + item("#x", numberText(xTwips)) +
           item(keyword, text);
}

// The thin horizontal rule of the header and the footer: a box 0.01 cm high.
std::string ruleCommands(double y)
{
    // A filled #line box from 2 cm to 18 cm and 0.01 cm high, with an empty colour line and style
    // B. That makes six value lines, matching what readPages reads for #line.
    return item("#fill", "1") + item("#color", "0") + line("#line") + line(twips(2)) + line(twips(y)) +
           line(twips(18)) + line(twips(y + 0.01)) + line("") + line("B");
}

constexpr std::string_view kArial = "Arial";
constexpr int kRuleTextSize = 8;

// A trailing CR is stripped as well, so CR LF lines read back cleanly; a leading CR is kept.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// What a value read back may be: positions and sizes stay on an A4 sheet (its long side in twips),
// so that no later conversion to a whole number can overflow.
constexpr double kPageExtent = 16840;
constexpr double kLargestFontSize = 400;
constexpr double kLargestColour = 0xFFFFFF;

// Kinds not listed, such as X and Y, fall to the page extent.
double clampedValue(PrintItem::Kind kind, double value)
{
    using Kind = PrintItem::Kind;
    switch (kind) {
    case Kind::FontSize:
        return std::clamp(value, 1.0, kLargestFontSize);
    case Kind::Fill:
        return std::clamp(value, -1.0, 8.0); // 0-7 are the fill styles; anything else is transparent
    case Kind::Colour:
        return std::clamp(value, 0.0, kLargestColour);
    default:
        return std::clamp(value, 0.0, kPageExtent);
    }
}

// Used for line ends and for image positions and sizes.
double onPage(double value)
{
    return std::clamp(value, 0.0, kPageExtent);
}

} // namespace

// Rounds to two decimals and trims trailing zeros: 1.5 prints as 1.50 and becomes 1.5, and 3
// becomes 3. A value such as -0.004 rounds to negative zero; it is mapped to 0.0 so it prints 0
// rather than -0.
std::string numberText(double value)
{
    const double rounded = std::round(value * 100.0) / 100.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded == 0.0 ? 0.0 : rounded);
    std::string text(buffer);
    // %.2f always leaves a point, so the trimming stops there at the latest.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Accepts a comma as the decimal point and a leading plus, which from_chars alone rejects. The
// whole trimmed text must be consumed and the value must be finite: " 1,5\r" gives 1.5, while
// "12abc", "+" and "inf" give nothing.
std::optional<double> readNumber(std::string_view text)
{
    std::string plain(trimmed(text));
    for (char& c : plain)
        if (c == ',')
            c = '.';
    if (plain.empty())
        return std::nullopt;
    double value = 0;
    const char* first = plain.data();
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string headerCommands(std::string_view left, std::string_view right)
{
    // The rule sits at 0.9 cm, with the texts above it at 0.55 cm: the left text starts at 2 cm
    // and the right text ends at 18 cm, the rule's two ends.
    return line("#startpage") + ruleCommands(0.9) +
           leftTextCommands(2, 0.55, left, kArial, kRuleTextSize, false) +
           rightTextCommands(18, 0.55, right, kArial, kRuleTextSize, false);
}

std::string footerCommands(std::string_view left, std::string_view right)
{
    // The footer rule sits at 26 cm with its texts just below at 26.1 cm, and #endpage closes the
    // page.
    return ruleCommands(26) + leftTextCommands(2, 26.1, left, kArial, kRuleTextSize, false) +
           rightTextCommands(18, 26.1, right, kArial, kRuleTextSize, false) + line("#endpage");
}

std::string lineCommands(double x1, double y1, double x2, double y2)
{
    // Colour 0 and an empty style line make a plain line.
    return line("#line") + line(twips(x1)) + line(twips(y1)) + line(twips(x2)) + line(twips(y2)) + line("0") +
           line("");
}

std::string filledBoxCommands(double x, double y, double width, double height)
{
    // The painter's rules are 15 twips wide and drawn on the box's edge.
    constexpr double halfPen = 7.5 / kTwipsPerCm;
    // Each corner is pulled inward by half a pen, 7.5 twips, so that the 15-twip edge stays within
    // the box's outline.
    return line("#line") + line(twips(x + halfPen)) + line(twips(y + halfPen)) +
           line(twips(x + width - halfPen)) + line(twips(y + height - halfPen)) + line("0") + line("BF");
}

std::string pictureCommands(double x, double y, double width, double height, std::string_view path)
{
    // The path comes first, then x, y, width and height: five value lines, as readPages expects.
    return line("#img") + line(path) + line(twips(x)) + line(twips(y)) + line(twips(width)) +
           line(twips(height));
}

std::string leftTextCommands(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                             bool bold)
{
    return textCommands("#txt_l", x * kTwipsPerCm, y, text, fontName, sizePt, bold);
}

std::string rightTextCommands(double x, double y, std::string_view text, std::string_view fontName,
                              int sizePt, bool bold)
{
    return textCommands("#txt_r", x * kTwipsPerCm, y, text, fontName, sizePt, bold);
}

std::optional<std::string> centredTextCommands(double x, double y, std::string_view text,
                                               std::string_view fontName, int sizePt, bool bold,
                                               const MeasureText& measure)
{
    // The width is in twips; with no measure it is 0 and the text starts at the centre. For x = 10
    // cm and a width of 1001 twips, left is 10 cm in twips minus 500.
    const double width = measure ? measure(text, fontName, sizePt, bold) : 0.0;
    const double left = x * kTwipsPerCm - std::floor(width / 2);
    // Text that would start left of the sheet's edge is refused.
    if (left < 0)
        return std::nullopt;
    return textCommands("#txt_c", left, y, text, fontName, sizePt, bold);
}

std::vector<PrintPage> readPages(std::string_view commands)
{
    using Kind = PrintItem::Kind;
    // Keyword -> its kind and how many value lines follow it.
    static const std::map<std::string_view, std::pair<Kind, int>> keywords = {
        {"#fontname", {Kind::FontName, 1}},
        {"#fontsize", {Kind::FontSize, 1}},
        {"#fontbold", {Kind::FontBold, 1}},
        {"#x", {Kind::X, 1}},
        {"#y", {Kind::Y, 1}},
        {"#txt_l", {Kind::TextLeft, 1}},
        {"#txt_r", {Kind::TextRight, 1}},
        {"#txt_c", {Kind::TextCentred, 1}},
        {"#fill", {Kind::Fill, 1}},
        {"#color", {Kind::Colour, 1}},
        {"#line", {Kind::Line, 6}},
        {"#img", {Kind::Image, 5}},
    };

    const std::vector<std::string> lines = splitLines(commands);
    std::vector<PrintPage> pages;
    std::optional<PrintPage> open;
    // Page numbers count every #startpage. A second #startpage before #endpage replaces the open
    // page, so that page is dropped and the numbering skips it.
    int started = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view keyword = trimmed(lines[i]);
        if (keyword == "#startpage") {
            open = PrintPage{++started, {}};
            continue;
        }
        if (keyword == "#endpage") {
            if (open)
                pages.push_back(std::move(*open));
            open.reset();
            continue;
        }
        const auto found = keywords.find(keyword);
        if (found == keywords.end())
            continue;
        const auto [kind, count] = found->second;
        // Parsing stops when value lines would run past the end; pages already closed are kept.
        if (i + count >= lines.size())
            break; // the text ends inside an item
        std::vector<std::string_view> values;
        for (int k = 1; k <= count; ++k)
            values.push_back(lines[i + k]);
        // Value lines are consumed even outside a page, so they are never read as keywords.
        i += count;
        if (!open)
            continue;

        PrintItem entry{kind, {}, 0, 0, 0, 0, 0, std::nullopt};
        bool valid = true;
        switch (kind) {
        case Kind::FontName:
        case Kind::TextLeft:
        case Kind::TextRight:
        case Kind::TextCentred:
            entry.text = std::string(values[0]);
            break;
        case Kind::FontBold:
            // Only an exact 0 means not bold; the writer emits -1 for bold.
            entry.value = trimmed(values[0]) == "0" ? 0 : 1;
            break;
        case Kind::FontSize:
        case Kind::X:
        case Kind::Y:
        case Kind::Fill:
        case Kind::Colour: {
            const auto number = readNumber(values[0]);
            // An item with an unreadable number is dropped; clamping still runs but the result is
            // discarded.
            valid = number.has_value();
            entry.value = clampedValue(kind, number.value_or(0));
            break;
        }
        case Kind::Line: {
            const auto x1 = readNumber(values[0]), y1 = readNumber(values[1]);
            const auto x2 = readNumber(values[2]), y2 = readNumber(values[3]);
            valid = x1 && y1 && x2 && y2;
            if (valid) {
                entry.x1 = onPage(*x1), entry.y1 = onPage(*y1), entry.x2 = onPage(*x2),
                entry.y2 = onPage(*y2);
                // An unreadable colour keeps the line with no colour set; only the four
                // coordinates decide whether the item is valid.
                if (const auto colour = readNumber(values[4]))
                    entry.lineColour = static_cast<long>(clampedValue(Kind::Colour, *colour));
                entry.text = std::string(trimmed(values[5]));
            }
            break;
        }
        case Kind::Image: {
            const auto x = readNumber(values[1]), y = readNumber(values[2]);
            const auto w = readNumber(values[3]), h = readNumber(values[4]);
            valid = x && y && w && h;
            if (valid) {
                entry.text = std::string(values[0]);
                // For images, x2 and y2 hold the width and height, not a second corner.
                entry.x1 = onPage(*x), entry.y1 = onPage(*y), entry.x2 = onPage(*w), entry.y2 = onPage(*h);
            }
            break;
        }
        }
        if (valid)
            open->items.push_back(std::move(entry));
    }
    // A page still open when the text ends is not returned.
    return pages;
}

} // namespace kalvora::print
