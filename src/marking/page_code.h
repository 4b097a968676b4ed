#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What makes a class page readable again after printing: four filled corner squares that fix the
// sheet's geometry, and a small QR code naming the page. Positions are in centimetres from the
// A4 sheet's top-left corner, like every other place on a class page.
namespace kalvora::marking {

inline constexpr double kSheetWidth = 21.0;
inline constexpr double kSheetHeight = 29.7;

// The corner squares stay clear of the header and footer texts and well inside a printer's margin.
inline constexpr double kMarkSide = 0.6;
inline constexpr double kMarkInset = 0.8;       // from the sheet's sides and top to a square
inline constexpr double kMarkInsetBottom = 1.4; // printers keep a wider margin at the bottom

struct Square {
    double x = 0, y = 0, side = 0; // top-left corner and side
};
// Top-left, top-right, bottom-right, bottom-left: the order the finder hands the squares back.
std::array<Square, 4> cornerMarks();

// The code sits under the footer's right end, beside the bottom-right square, so that where it is
// found tells which way up the page lies.
inline constexpr double kCodeSide = 1.6;
inline constexpr double kCodeLeft = 17.4;
inline constexpr double kCodeTop = 26.85;

// What a page's code says: which set, which paper of it (1-based), a paper page or a key page, and
// page n of m of that paper.
struct PageCode {
    std::string setId;
    int paper = 1;
    bool key = false;
    int page = 1;
    int pages = 1;
    bool operator==(const PageCode&) const = default;
};

// "KV1 <set> P3 1/2": short, so the code stays small and is read at 150 dpi.
std::string codeText(const PageCode& code);
// nullopt when the text is not one of ours.
std::optional<PageCode> readCodeText(std::string_view text);

// The set's id: a digest of its text, twelve hex digits.
std::string digestOf(std::string_view text);

// The QR code of a text as its dark modules, row by row, without the quiet zone.
std::vector<std::vector<bool>> qrModules(std::string_view text);

} // namespace kalvora::marking
