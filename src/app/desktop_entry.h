#pragma once

#include <QString>

namespace kalvora {

// The menu entry that an installed Kalvora ships in <prefix>/share/applications.
inline constexpr const char* kInstalledEntryName = "cn.kalvora.Kalvora.desktop";

// On the first start for this user, puts Kalvora into the desktop's application menu (a .desktop
// file and an icon) and remembers that it did so with a marker file in the data folder. Every
// error is ignored: the program runs the same without a menu entry. An installed program
// (<prefix>/bin beside its entry in <prefix>/share/applications) already has its menu entry and
// writes none.
void installDesktopEntryOnce(const QString& programPath);

// The same for the running program.
void installDesktopEntryOnce();

// Whether the program at this path sits in an installed tree that has its own menu entry.
bool isInstalledWithMenuEntry(const QString& programPath);

// The text of the menu entry for a program at the given path.
QString desktopEntryText(const QString& programPath, const QString& iconPath);

} // namespace kalvora
