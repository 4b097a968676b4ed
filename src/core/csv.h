#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// Tables saved for spreadsheet programs: UTF-8 starting with its byte-order mark (so that they
// read the Chinese right), fields parted by commas, records ending in CR LF.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A CSV field: quoted when it holds a comma, a quote or a line end, its quotes doubled. A text a
// user typed that begins like a formula gets an apostrophe first, so a spreadsheet shows it and
// runs nothing.
std::string csvField(std::string field, bool typedByUser);

} // namespace kalvora
