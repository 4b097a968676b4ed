#include "desktop_entry.h"

#include "ui/art/art.h"
#include "core/program_folder.h"
#include "core/text_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kalvora {

namespace {
constexpr const char* kMarker = "desktop-entry.done";
}

QString desktopEntryText(const QString& programPath, const QString& iconPath)
{
    // Exec takes the path quoted, so blanks in it are safe.
    QString quoted = programPath;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Kalvora\n"
                          "Name[zh_CN]=Kalvora 快乐口算\n"
                          "Comment=Arithmetic practice for primary-school children\n"
                          "Comment[zh_CN]=小学生口算练习、模拟考试与试卷生成\n"
                          "Exec=\"%1\"\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "Categories=Education;Math;\n")
        .arg(quoted, iconPath);
}

void installDesktopEntryOnce()
{
    const QString marker = QString::fromStdString((ProgramFolder::root() / kMarker).string());
    if (QFile::exists(marker))
        return;
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (applications.isEmpty() || !QDir().mkpath(applications))
        return;
    const QString icon = QString::fromStdString((ProgramFolder::root() / "kalvora.png").string());
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    art::button({.caption = {}, .size = QSize(128, 128), .theme = art::Theme::Sunny, .emoji = QStringLiteral("🧮"), .round = true},
                false)
        .save(&pngBuffer, "PNG");
    writeBytes(QFile::encodeName(icon).toStdString(), png.toStdString());
    const QString entry = applications + QStringLiteral("/kalvora.desktop");
    if (writeBytes(QFile::encodeName(entry).toStdString(),
                   desktopEntryText(QCoreApplication::applicationFilePath(), icon).toUtf8().toStdString()))
        writeBytes(marker.toStdString(), "done\n");
}

} // namespace kalvora
