#pragma once

#include "class_layout.h"
#include "print_layout.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace kalvora::print {

// The installed face that stands for a font name of the paper generator; sizes are given so that
// one pixel of the font is one twip (the painter works in twips).
QFont printFont(std::string_view fontName, int sizePt, bool bold);

// Width of a text in twips, as the page painter will draw it.
double measureTwips(std::string_view text, std::string_view fontName, int sizePt, bool bold);

// Draws one page's items; the painter's coordinates are twips from the page's top-left corner.
void paintPage(QPainter& painter, const PrintPage& page);

// Sends pages first..last (page numbers) to a paged device, one device page each; progress is
// called after each page with the count done so far. False when the device could not be painted.
bool paintPages(QPagedPaintDevice& device, const std::vector<PrintPage>& pages, int first, int last,
                const std::function<void(int done, int total)>& progress = {});

// Writes the pages of a command text as an A4 PDF with real, searchable text; the title is the
// document's title that a PDF reader shows.
bool writePdf(const std::string& commands, const QString& path, std::string_view title = kPaperTitle);

// A drawing of a report across the sheet, `heightCm` tall, painted at a printing resolution into
// the picture file `path`, under the block's lines; the lines alone when it could not be saved.
ReportBlock paintedBlock(const QString& path, double heightCm, std::vector<std::string> lines,
                         const std::function<void(QPainter&, const QRectF&)>& paint);

} // namespace kalvora::print
