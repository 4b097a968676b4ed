#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kalvora::records {

// File texts end their lines with CR LF; text boxes work with plain line feeds.
inline QString forTextBox(std::string_view crLfText)
{
    return QString::fromUtf8(crLfText.data(), static_cast<qsizetype>(crLfText.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline std::string fromTextBox(QString text)
{
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

} // namespace kalvora::records
