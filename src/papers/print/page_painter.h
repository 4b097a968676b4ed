#pragma once

#include "class_layout.h"
#include "print_layout.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <map>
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

// A drawing of a report, painted in logical pixels (about 60 to the centimetre, as on screen) into
// the area it is given.
using Drawing = std::function<void(QPainter&, const QRectF&)>;

// Drawings by the name a page's picture item carries: such an item is painted straight onto the
// page as lines and text, so it is sharp at any resolution and needs no picture file.
using Drawings = std::map<std::string, Drawing, std::less<>>;

// Draws one page's items; the painter's coordinates are twips from the page's top-left corner.
void paintPage(QPainter& painter, const PrintPage& page, const Drawings& drawings = {});

// Sends pages first..last (page numbers) to a paged device, one device page each; progress is
// called after each page with the count done so far. False when the device could not be painted.
bool paintPages(QPagedPaintDevice& device, const std::vector<PrintPage>& pages, int first, int last,
                const std::function<void(int done, int total)>& progress = {}, const Drawings& drawings = {});

// Writes the pages of a command text as an A4 PDF with real, searchable text; the title is the
// document's title that a PDF reader shows. Picture items named in `drawings` are drawn as such.
bool writePdf(const std::string& commands, const QString& path, std::string_view title = kPaperTitle,
              const Drawings& drawings = {});

// Writes pages to a PDF as they come: `write` is called with the target, and every page it ends
// goes to the PDF at once, so a document of any length holds only one page at a time. False when
// the file could not be written (nothing is left at the path then).
bool writePdfPages(const std::function<void(PrintTarget&)>& write, const QString& path,
                   std::string_view title = kPaperTitle);

// A drawing of a report across the sheet, `heightCm` tall, painted at a printing resolution into
// the picture file `path`, under the block's lines; the lines alone when it could not be saved.
// For the preview, which reads its pages back from the command file.
ReportBlock paintedBlock(const QString& path, double heightCm, std::vector<std::string> lines,
                         const Drawing& paint);

} // namespace kalvora::print
