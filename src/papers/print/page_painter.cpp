#include "page_painter.h"

#include <QImage>

#include "pdf_text_map.h"
#include "print_layout.h"

#include "papers/paper_fonts.h"

#include "core/text_file.h"

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>

namespace kalvora::print {

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The classic fill styles: 0 solid, 1 transparent, 2-7 hatches.
Qt::BrushStyle brushStyle(int fillStyle)
{
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::FDiagPattern;
    case 5:
        return Qt::BDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// Colour numbers hold blue, green and red in their three low bytes.
QColor colourOf(long number)
{
    return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                  static_cast<int>((number >> 16) & 0xFF));
}

// Drawing state while a page's items are applied.
struct PenState {
    std::string fontName = "Arial";
    int sizePt = 10;
    bool bold = false;
    double x = 0;
    double y = 0;
    int fillStyle = 1;
    QColor fillColour = Qt::black;
    QColor drawColour = Qt::black;
};

// The picture loaded last; a missing picture file draws this one instead.
QPixmap& lastPicture()
{
    static QPixmap picture;
    return picture;
}

void drawText(QPainter& p, const PenState& s, const std::string& text, bool rightAligned)
{
    const QFont font = printFont(s.fontName, s.sizePt, s.bold);
    p.setFont(font);
    p.setPen(s.drawColour);
    const QFontMetricsF metrics(font);
    const QString shown = qs(text);
    double left = s.x;
    if (rightAligned)
        left -= metrics.horizontalAdvance(shown);
    p.drawText(QPointF(left, s.y + metrics.ascent()), shown);
}

void drawLine(QPainter& p, const PenState& s, const PrintItem& item)
{
    const QColor colour = item.lineColour ? colourOf(*item.lineColour) : s.drawColour;
    QPen pen(colour);
    pen.setWidthF(15); // one screen pixel at 100 %, a fine rule on paper
    p.setPen(pen);
    const QRectF box = QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)).normalized();
    if (item.text == "BF") {
        p.setBrush(colour);
        p.drawRect(box);
    } else if (item.text == "B") {
        p.setBrush(QBrush(s.fillColour, brushStyle(s.fillStyle)));
        p.drawRect(box);
    } else {
        p.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

QFont printFont(std::string_view fontName, int sizePt, bool bold)
{
    // The paper's own fonts print in the face that shows them on screen. The header's and footer's
    // Latin face (Arial) and unknown names print in the CJK sans face, which also carries Latin
    // letters, so the Chinese texts of the header and footer never depend on a fallback face.
    const bool paperFont = std::any_of(papers::kPaperFonts.begin(), papers::kPaperFonts.end(),
                                       [&](const papers::PaperFont& font) { return font.name == fontName; });
    QFont font = paperFont ? papers::paperDisplayFont(fontName, std::max(1, sizePt))
                           : QFont(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(std::max(1, sizePt * 20));
    if (bold)
        font.setBold(true);
    return font;
}

double measureTwips(std::string_view text, std::string_view fontName, int sizePt, bool bold)
{
    return QFontMetricsF(printFont(fontName, sizePt, bold)).horizontalAdvance(qs(text));
}

void paintPage(QPainter& p, const PrintPage& page)
{
    using Kind = PrintItem::Kind;
    PenState s;
    p.save();
    // Whatever a page holds, nothing is drawn beyond the sheet.
    p.setClipRect(QRectF(0, 0, kPageWidthTwips, kPageHeightTwips), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const PrintItem& item : page.items) {
        switch (item.kind) {
        case Kind::FontName:
            s.fontName = item.text;
            break;
        case Kind::FontSize:
            s.sizePt = static_cast<int>(item.value);
            break;
        case Kind::FontBold:
            s.bold = item.value != 0;
            break;
        case Kind::X:
            s.x = item.value;
            break;
        case Kind::Y:
            s.y = item.value;
            break;
        case Kind::TextLeft:
        case Kind::TextCentred:
            drawText(p, s, item.text, false);
            break;
        case Kind::TextRight:
            drawText(p, s, item.text, true);
            break;
        case Kind::Fill:
            s.fillStyle = static_cast<int>(item.value);
            break;
        case Kind::Colour:
            s.fillColour = colourOf(static_cast<long>(item.value));
            break;
        case Kind::Line:
            drawLine(p, s, item);
            break;
        case Kind::Image: {
            QPixmap picture;
            if (picture.load(QString::fromStdString(item.text)))
                lastPicture() = picture;
            if (!lastPicture().isNull())
                p.drawPixmap(QRectF(item.x1, item.y1, item.x2, item.y2), lastPicture(), lastPicture().rect());
            break;
        }
        }
    }
    p.restore();
}

bool paintPages(QPagedPaintDevice& device, const std::vector<PrintPage>& pages, int first, int last,
                const std::function<void(int, int)>& progress)
{
    std::vector<const PrintPage*> chosen;
    for (const PrintPage& page : pages)
        if (page.number >= first && page.number <= last)
            chosen.push_back(&page);
    if (chosen.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter works in twips from the sheet's corner, whatever the device's resolution.
    const double scale = device.logicalDpiX() / 1440.0;
    const int total = static_cast<int>(chosen.size());
    for (int i = 0; i < total; ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, device.logicalDpiY() / 1440.0);
        paintPage(painter, *chosen[i]);
        painter.restore();
        if (progress)
            progress(i + 1, total);
    }
    return painter.end();
}

bool writePdf(const std::string& commands, const QString& path, std::string_view title)
{
    const std::vector<PrintPage> pages = readPages(commands);
    if (pages.empty())
        return false;
    // The PDF is made in memory, so it can be checked and its text mended before a byte reaches
    // the target; the target then gets it whole or not at all.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Kalvora"));
        writer.setTitle(qs(title));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(1440);
        if (!paintPages(writer, pages, pages.front().number, pages.back().number))
            return false;
    }
    const QByteArray pdf = withEverydayCharacters(buffer.data());
    return isCompletePdf(pdf) &&
           writeBytes(QFile::encodeName(path).toStdString(),
                      std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

ReportBlock paintedBlock(const QString& path, double heightCm, std::vector<std::string> lines,
                         const std::function<void(QPainter&, const QRectF&)>& paint)
{
    constexpr double kPixelsPerCm = 60;
    constexpr double kResolution = 2.0;
    const double width = (kSheetRight - kSheetLeft) * kPixelsPerCm;
    const double height = heightCm * kPixelsPerCm;
    QImage picture(static_cast<int>(width * kResolution), static_cast<int>(height * kResolution),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(kResolution);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(painter, QRectF(0, 0, width, height));
    }
    if (!picture.save(path, "PNG"))
        return {std::move(lines), {}, 0};
    return {std::move(lines), path.toStdString(), heightCm};
}

} // namespace kalvora::print
