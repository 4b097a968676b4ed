#pragma once

#include <string>
#include <string_view>

// The marks that stand beside a number on screen: a tick for a right answer, a cross for a wrong
// one, and the note that tells a wrong answer's right value. They are drawn marks (✓ ✗), never the
// square-root or times sign, so "✓37" cannot be read as a calculation. Plain texts, so the models
// can write them; the windows colour them with markedHtml (ui/mark_labels.h).
namespace kalvora::ui {

inline constexpr std::string_view kTickMark = "✓";
inline constexpr std::string_view kCrossMark = "✗";

inline constexpr std::string_view mark(bool right)
{
    return right ? kTickMark : kCrossMark;
}

// What a wrong answer should have been: "应是 18".
inline std::string shouldBe(std::string_view right)
{
    return "应是 " + std::string(right);
}

} // namespace kalvora::ui
