#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <optional>

namespace kalvora::art {

// While one of these lives, the backgrounds and picture buttons that the art module paints are
// also kept in the user's cache folder and read back from there the next time, so the window that
// opens at every start shows at once instead of painting its pictures again. The folder is named
// after the program's build and the fonts it found, so a picture painted by another build is never
// shown. Each picture's key carries the device pixel ratio it was painted at and its size in device
// pixels must match, so a picture made for another window size is never shown; a kept file that is
// damaged is painted anew.
class KeepOnDisk {
  public:
    KeepOnDisk();
    ~KeepOnDisk();
    KeepOnDisk(const KeepOnDisk&) = delete;
    KeepOnDisk& operator=(const KeepOnDisk&) = delete;
};

bool keepingOnDisk();

// The kept picture for a key, when there is a sound one of that size (in logical pixels) painted at
// that device pixel ratio.
std::optional<QPixmap> readKeptPicture(const QString& generation, const QString& key, QSize size,
                                       qreal ratio);
// Keeps a picture: half a second after the last one, the pictures kept meanwhile are written by a
// thread of their own, so showing the window is not held up. A quit during the write leaves each
// file whole or not there (a temporary file is renamed over it).
void keepPicture(const QString& generation, const QString& key, const QPixmap& picture);
// Writes the pictures that wait for their write at once and waits until every kept picture is on
// disk (before the program starts itself again; for tests).
void writeKeptPicturesNow();

} // namespace kalvora::art
