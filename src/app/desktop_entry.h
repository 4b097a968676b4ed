#pragma once

#include <QString>

namespace kalvora {

// On the first start for this user, puts Kalvora into the desktop's application menu (a .desktop
// file and an icon) and remembers that it did so with a marker file in the data folder. Every
// error is ignored: the program runs the same without a menu entry.
void installDesktopEntryOnce();

// The text of the menu entry for a program at the given path.
QString desktopEntryText(const QString& programPath, const QString& iconPath);

} // namespace kalvora
