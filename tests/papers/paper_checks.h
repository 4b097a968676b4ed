#pragma once

// Helpers for reading generated papers back in tests.

#include "support/expression_check.h"
#include "support/files.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvora::papers::test {

using kalvora::test::evaluateExpression;
using kalvora::test::fileBytes;
using kalvora::test::numbersOf;
using kalvora::test::shapeOf;

// The lines of a text that must end in CR LF (every line, the last one included).
std::vector<std::string> crLfLines(const std::string& text);

// Characters (code points) of a UTF-8 text.
std::size_t chars(std::string_view text);

} // namespace kalvora::papers::test
