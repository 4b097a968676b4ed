#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// A whole number written in decimal digits (leading zeros allowed) as Chinese words, the way it is
// said: "0" 零, "10" 十, "110" 一百一十, "1001" 一千零一, "10010" 一万零一十. A number of more than
// twelve digits is said digit by digit.
std::string chineseNumber(std::string_view digits);

// The words a teacher says for a problem as a window shows it (UTF-8 in, UTF-8 out): numbers,
// decimals ("点"), fractions "3/4" (四分之三) and mixed numbers "3又1/4" (三又四分之一), negative
// numbers (负), the signs + - × ÷ = > < in their ASCII and full-width forms, a remainder "……"
// (余), percentages, and units and clock texts, whose Chinese words stay as they are ("2米" 两米).
// Pictures (emoji) are left out. An empty bracket "（　）", "□" or "__" is the number asked for: 多少 at the
// end of the problem, 几 inside it; a problem that ends in "=" asks for 多少 after it. A problem that asks
// ends in "？".
std::string readAloud(std::string_view shown);

} // namespace kalvora
