#include "page_painter.h"

#include "pdf_text_map.h"
#include "print_layout.h"

#include <algorithm>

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
    // Song, Fangsong, Kai and Li styles and serif Latin faces print in the serif CJK face; the
    // rest (黑体, Arial ...) in the sans face, which also carries Latin letters and digits.
    static const std::vector<std::string_view> serif = {"宋体",     "隶书", "楷体_GB2312", "仿宋_GB2312",
                                                        "MS Serif", "楷体", "仿宋",        "新宋体"};
    const bool isSerif = std::find(serif.begin(), serif.end(), fontName) != serif.end();
    QFont font(isSerif ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(isSerif ? QFont::Serif : QFont::SansSerif);
    font.setPixelSize(std::max(1, sizePt * 20));
    font.setBold(bold);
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

bool writePdf(const std::string& commands, const QString& path)
{
    const std::vector<PrintPage> pages = readPages(commands);
    if (pages.empty())
        return false;
    {
        QPdfWriter writer(path);
        writer.setCreator(QStringLiteral("Kalvora"));
        writer.setTitle(qs(kPaperTitle));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(1440);
        if (!paintPages(writer, pages, pages.front().number, pages.back().number))
            return false;
    }
    return repairPdfText(path);
}

} // namespace kalvora::print
