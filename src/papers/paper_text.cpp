#include "paper_text.h"

namespace kalvora::papers {

std::size_t charCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

void padTo(std::string& text, std::size_t width)
{
    const std::size_t have = charCount(text);
    if (have < width)
        text.append(width - have, ' ');
}

} // namespace kalvora::papers
