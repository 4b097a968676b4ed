/*
 * Puts the program into the user's desktop application menu once. It writes a 128-pixel round icon
 * into the hicolor icon theme and a .desktop entry into the user's applications folder. It then
 * writes a marker file in the program folder, whose presence stops later starts from doing this
 * again. A program whose tree already ships its own menu entry skips all of it, and a failed step
 * returns without writing the marker, so the next start tries again.
 */
#include "desktop_entry.h"

#include "core/program_folder.h"
#include "core/text_file.h"
#include "ui/art/art.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalvora {

namespace {
constexpr const char* kMarker = "desktop-entry.done";
}

QString desktopEntryText(const QString& programPath, const QString& iconPath)
{
    // Exec takes the path quoted, so blanks in it are safe.
    QString quoted = programPath;
    // Backslashes are doubled before quotes are escaped, so the backslash added for each quote is
    // not doubled again; for example, a path C:\x becomes C:\\x inside the quotes.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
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

bool isInstalledWithMenuEntry(const QString& programPath)
{
    const QDir bin = QFileInfo(programPath).absoluteDir();
    // This looks two levels from the program at share/applications: a program at /usr/bin/kalvora
    // checks for /usr/share/applications/cn.kalvora.Kalvora.desktop.
    return QFileInfo(
               bin.filePath(QStringLiteral("../share/applications/") + QLatin1String(kInstalledEntryName)))
        .isFile();
}

void installDesktopEntryOnce(const QString& programPath)
{
    if (isInstalledWithMenuEntry(programPath))
        return;
    const QString root = QString::fromStdString(ProgramFolder::root().string());
    const QString marker = root + QLatin1Char('/') + QLatin1String(kMarker);
    // An existing marker ends the work here, and so does a program folder that cannot be made,
    // since the marker could not be written in it.
    if (QFile::exists(marker) || !QDir().mkpath(root))
        return;
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (applications.isEmpty() || data.isEmpty() || !QDir().mkpath(applications))
        return;
    // The icon goes into the user's icon theme, where the desktop looks up the entry's icon name.
    const QString icons = data + QStringLiteral("/icons/hicolor/128x128/apps");
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    // Any failing step (making the icon folder, encoding the PNG or writing it) returns before the
    // entry and the marker are written.
    if (!QDir().mkpath(icons) ||
        !art::button({.caption = {},
                      .size = QSize(128, 128),
                      .theme = art::Theme::Sunny,
                      .emoji = QStringLiteral("🧮"),
                      .round = true},
                     false)
             .save(&pngBuffer, "PNG") ||
        !writeCacheBytes(QFile::encodeName(icons + QStringLiteral("/kalvora.png")).toStdString(),
                         png.toStdString()))
        return;
    const QString entry = applications + QStringLiteral("/kalvora.desktop");
    // Made again at any start that finds no marker, so none of them needs a disk sync.
    if (writeCacheBytes(QFile::encodeName(entry).toStdString(),
                        desktopEntryText(programPath, QStringLiteral("kalvora")).toUtf8().toStdString()))
        writeCacheBytes(marker.toStdString(), "done\n");
}

void installDesktopEntryOnce()
{
    // applicationFilePath gives the running executable's path.
    installDesktopEntryOnce(QCoreApplication::applicationFilePath());
}

} // namespace kalvora
