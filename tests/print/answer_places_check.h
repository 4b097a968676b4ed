#pragma once

#include "papers/class_paper.h"
#include "papers/print/class_layout.h"

#include <string_view>

namespace kalvora::print {

// Every byte a tenth of a centimetre wide per point of size over ten, as in the layout's tests.
double fakeMeasure(std::string_view text, std::string_view font, int sizePt, bool bold);

struct Rect {
    double left, top, right, bottom;
};
// The box a placed text covers at the fake measure: its width, and the glyphs' em high.
Rect rectOf(const PlacedText& text);

// Lays the paper out at the fake measure and checks its answer places: on the printable area, at
// least 0.8 cm high, wide enough for the answer and a digit more, in reading order, over no placed
// text; and no text on its pages below the smallest print (16 pt for 大字) or past the right margin.
void checkAnswerPlaces(const papers::ClassPaper& paper, bool large);

} // namespace kalvora::print
