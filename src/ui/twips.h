#pragma once

#include <QRect>
#include <QSize>

namespace kalvora::ui {

// Window layouts are given in twips: 15 twips make one logical pixel.
constexpr int px(int twips) { return (twips + 7) / 15; }

inline QSize twipsSize(int width, int height) { return {px(width), px(height)}; }

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

} // namespace kalvora::ui
