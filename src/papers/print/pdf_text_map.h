#pragma once

#include <QByteArray>
#include <QString>

namespace kalvora::print {

// Qt maps each embedded glyph back to the lowest character code that uses it. The CJK faces draw
// many everyday characters (页, 金, 鱼, 长, 门 ...) with the same glyph as a radical sign of a
// lower code, so a PDF's text would read back as radicals and searching for "页" would fail. This
// puts the everyday character back into the PDF's text maps (same length, so nothing else moves).
QByteArray withEverydayCharacters(QByteArray pdf);

// Whether the bytes are a whole PDF: its header, and its trailer at the very end.
bool isCompletePdf(const QByteArray& pdf);

// The same mending for a PDF file that another writer (the printer's "print to file") made: only a
// regular file of a sane size is read, and the mended file replaces it atomically. False when the
// file could not be read or written.
bool repairPdfText(const QString& path);

} // namespace kalvora::print
