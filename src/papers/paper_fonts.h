#pragma once

// The seven fonts the paper generator offers for its paper box, each mapped to an installed face and
// offered by the name Chinese users know it by.

#include <QFont>
#include <QString>

#include <array>
#include <string_view>

namespace kalvora::papers {

struct PaperFont {
    std::string_view caption; // the font label's text
    std::string_view name;    // the font's own name (what the print module is given)
};

inline constexpr std::array<PaperFont, 7> kPaperFonts = {{
    {"宋体", "宋体"},
    {"隶书", "隶书"},
    {"楷体", "楷体_GB2312"},
    {"黑体", "黑体"},
    {"仿宋体", "仿宋_GB2312"},
    {"思源宋体", "思源宋体"},
    {"思源黑体", "思源黑体"},
}};

// An installed face that stands in for the named font at that point size. The Chinese names map
// to the installed CJK faces so that each of them looks different where such faces exist.
QFont paperDisplayFont(std::string_view name, int pointSize);

} // namespace kalvora::papers
