#pragma once

// Reading PDF files back with poppler's tools, as a reader would see them.

#include <QString>
#include <QStringList>

namespace kalvora::test {

// The text of a PDF file as poppler reads it, without any white space.
QString pdfText(const QString& path);

// The text of each page, as pdfText reads the whole file.
QStringList pdfPageTexts(const QString& path);

// The number of pages of a PDF file, or -1 when it cannot be read.
int pdfPageCount(const QString& path);

} // namespace kalvora::test
