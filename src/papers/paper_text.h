#pragma once

// Small helpers that the paper generators share.

#include "core/random.h"
#include "core/texts.h"

#include <string>
#include <string_view>

namespace kalvora::papers {

// A uniform whole number from lo to hi (lo when hi < lo).
//
// Generators redraw until their conditions hold; drawing each number only from the span its
// conditions allow (rather than from 1..R) accepts the same problems with the same chances and
// wastes far fewer draws.
inline long long draw(Random& random, long long lo, long long hi)
{
    return lo - 1 + random.U(static_cast<int>(hi - lo + 1));
}

// The number of characters (code points) of a UTF-8 text.
std::size_t charCount(std::string_view utf8);

// Appends blanks to the text until it holds `width` characters.
void padTo(std::string& text, std::size_t width);

} // namespace kalvora::papers
