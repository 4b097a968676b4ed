/*
 * Holds the layout and the text of the marks a class page carries. cornerMarks places the four
 * squares from the sheet constants, codeText writes a page's QR text and readCodeText reads that
 * layout back. digestOf names a set by hashing its text, and qrModules renders a text as QR
 * modules through ZXing. readCodeText returns nullopt for any text that is not four
 * space-separated words in that layout, so a foreign code is rejected rather than misread.
 */
#include "page_code.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace kalvora::marking {

namespace {

constexpr std::string_view kTag = "KV1";

// Only a whole run of digits worth at least 1 passes: "3" and "03" give 3, while "", "0", "-2",
// "3a" and out-of-range values give nullopt.
std::optional<int> number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

// Splits on spaces and drops empty pieces, so "a  b" gives two words; when no space is left, end
// becomes the size and at passes it, which ends the loop.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

} // namespace

std::array<Square, 4> cornerMarks()
{
    // Example: the right squares start at 21 - 0.8 - 0.6 = 19.6 cm and the bottom ones at 29.7 -
    // 1.4 - 0.6 = 27.7 cm.
    const double left = kMarkInset, right = kSheetWidth - kMarkInset - kMarkSide;
    const double top = kMarkInset, bottom = kSheetHeight - kMarkInsetBottom - kMarkSide;
    return {Square{left, top, kMarkSide}, Square{right, top, kMarkSide}, Square{right, bottom, kMarkSide},
            Square{left, bottom, kMarkSide}};
}

std::string codeText(const PageCode& code)
{
    // Set "abc", paper 3, not a key, page 1 of 2 gives "KV1 abc P3 1/2".
    return std::string(kTag) + " " + code.setId + " " + (code.key ? "K" : "P") + std::to_string(code.paper) +
           " " + std::to_string(code.page) + "/" + std::to_string(code.pages);
}

std::optional<PageCode> readCodeText(std::string_view text)
{
    const std::vector<std::string_view> parts = words(text);
    // The third word needs its letter and at least one digit.
    if (parts.size() != 4 || parts[0] != kTag || parts[1].empty() || parts[2].size() < 2)
        return std::nullopt;
    PageCode code;
    code.setId = std::string(parts[1]);
    if (parts[2][0] != 'P' && parts[2][0] != 'K')
        return std::nullopt;
    code.key = parts[2][0] == 'K';
    const auto paper = number(parts[2].substr(1));
    const std::size_t slash = parts[3].find('/');
    if (!paper || slash == std::string_view::npos)
        return std::nullopt;
    const auto page = number(parts[3].substr(0, slash));
    const auto pages = number(parts[3].substr(slash + 1));
    // A page beyond the paper's count, as in "3/2", is rejected.
    if (!page || !pages || *page > *pages)
        return std::nullopt;
    code.paper = *paper;
    code.page = *page;
    code.pages = *pages;
    return code;
}

std::string digestOf(std::string_view text)
{
    // FNV-1a: stable across runs and machines, which is all a set's name needs.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    // Keeps the first 12 of the 16 hex digits, the hash's top 48 bits.
    return std::string(out, 12);
}

std::vector<std::vector<bool>> qrModules(std::string_view text)
{
    // Level M survives a smudge or a fold line without making the code larger than it needs to be.
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0).setEccLevel(2);
    // Asking for one pixel gives the code at one pixel per module.
    const ZXing::BitMatrix matrix = writer.encode(std::string(text), 1, 1);
    // Rows are indexed by y, then x, and true marks a dark module; with the margin set to 0 there
    // is no quiet zone.
    std::vector<std::vector<bool>> rows(static_cast<std::size_t>(matrix.height()),
                                        std::vector<bool>(static_cast<std::size_t>(matrix.width())));
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = matrix.get(x, y);
    return rows;
}

} // namespace kalvora::marking
