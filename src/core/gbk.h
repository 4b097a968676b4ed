#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// Files on disk are in the Chinese code page (GBK, code page 936); the program works in UTF-8.

// UTF-8 to GBK. A character GBK cannot hold becomes "?"; malformed UTF-8 bytes become "?" too.
std::string toGbk(std::string_view utf8);

// Whether the bytes are well-formed UTF-8 (a file name written by this program, or an old name in GBK).
bool isUtf8(std::string_view bytes);

// UTF-8 to GBK for a text that was read from `before` (GBK) and perhaps changed: the lines at its
// start and at its end that read the same as the lines there in `before` keep their bytes as they
// are, so bytes that were never GBK survive a rewrite of the lines around them.
std::string toGbkKeeping(std::string_view utf8, std::string_view before);

// GBK to UTF-8. Never fails: a byte sequence that is not valid GBK becomes U+FFFD.
std::string fromGbk(std::string_view gbk);

} // namespace kalvora
