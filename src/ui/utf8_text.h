#pragma once

#include <QString>

#include <string_view>

namespace kalvora::ui {

// A text of the program's models (UTF-8) as shown by Qt.
inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace kalvora::ui
