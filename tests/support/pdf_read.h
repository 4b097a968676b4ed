#pragma once

// Reading PDF files back with poppler's tools, as a reader would see them.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvora::test {

// The text of a PDF file as poppler reads it, without any white space.
QString pdfText(const QString& path);

// The text of each page, as pdfText reads the whole file.
QStringList pdfPageTexts(const QString& path);

// A word as poppler places it (pdftotext -bbox): its box in points from the page's top-left corner.
struct PdfWord {
    int page = 0; // 0-based
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
QList<PdfWord> pdfWords(const QString& path);

// The text of each page read row by row, left to right in a row, without white space: pages set
// in columns read as a reader's eye goes, which poppler's own order need not follow.
QStringList pdfPageRows(const QString& path);

// The number of pages of a PDF file, or -1 when it cannot be read.
int pdfPageCount(const QString& path);

} // namespace kalvora::test
