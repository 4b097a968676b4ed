#include "page_painter.h"

#include <QImage>

#include "pdf_text_map.h"
#include "print_layout.h"

#include "papers/paper_fonts.h"

#include "core/text_file.h"

#include <algorithm>
#include <memory>
#include <utility>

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

// Logical pixels of a drawing to the centimetre.
constexpr double kPixelsPerCm = 60;

// Paints a drawing into a box of a page (twips), its logical pixels scaled to the box.
void paintDrawing(QPainter& p, const QRectF& box, const Drawing& paint)
{
    const double scale = kTwipsPerCm / kPixelsPerCm;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.translate(box.topLeft());
    p.scale(scale, scale);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    paint(p, QRectF(0, 0, box.width() / scale, box.height() / scale));
    p.restore();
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

void paintPage(QPainter& p, const PrintPage& page, const Drawings& drawings)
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
            const QRectF box(item.x1, item.y1, item.x2, item.y2);
            if (const auto drawing = drawings.find(item.text); drawing != drawings.end()) {
                paintDrawing(p, box, drawing->second);
                break;
            }
            QPixmap picture;
            if (picture.load(QString::fromStdString(item.text)))
                lastPicture() = picture;
            if (!lastPicture().isNull())
                p.drawPixmap(box, lastPicture(), lastPicture().rect());
            break;
        }
        }
    }
    p.restore();
}

namespace {

// A painter on a paged device that takes pages one after another; the painter works in twips
// from the sheet's corner, whatever the device's resolution.
class PageSink {
  public:
    PageSink(QPagedPaintDevice& device, const Drawings& drawings) : device_(device), drawings_(drawings) {}

    bool add(const PrintPage& page)
    {
        if (pages_ == 0 ? !painter_.begin(&device_) : !device_.newPage())
            return false;
        ++pages_;
        painter_.save();
        painter_.scale(device_.logicalDpiX() / 1440.0, device_.logicalDpiY() / 1440.0);
        paintPage(painter_, page, drawings_);
        painter_.restore();
        return true;
    }

    // False when no page was painted or the device could not be finished.
    bool end() { return pages_ > 0 && painter_.end(); }

  private:
    QPagedPaintDevice& device_;
    const Drawings& drawings_;
    QPainter painter_;
    int pages_ = 0;
};

// An A4 PDF made in memory, so it can be checked and its text mended before a byte reaches the
// target; the target then gets it whole or not at all.
class PdfInMemory {
  public:
    PdfInMemory(std::string_view title, Drawings drawings) : drawings_(std::move(drawings))
    {
        buffer_.open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(&buffer_);
        writer_->setCreator(QStringLiteral("Kalvora"));
        writer_->setTitle(qs(title));
        writer_->setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer_->setResolution(1440);
        sink_ = std::make_unique<PageSink>(*writer_, drawings_);
    }

    // After a page that could not be painted the PDF takes no more and is not saved.
    void add(const PrintPage& page)
    {
        if (!failed_)
            failed_ = !sink_->add(page);
    }

    bool save(const QString& path)
    {
        if (failed_ || !sink_->end())
            return false;
        sink_.reset();
        writer_.reset();
        const QByteArray pdf = withEverydayCharacters(std::exchange(buffer_.buffer(), {}));
        return isCompletePdf(pdf) &&
               writeBytes(QFile::encodeName(path).toStdString(),
                          std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    }

  private:
    Drawings drawings_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PageSink> sink_;
    bool failed_ = false;
};

// Collects each page's commands and hands the page to the PDF as soon as its footer ends it.
class StreamingTarget final : public PrintTarget {
  public:
    explicit StreamingTarget(PdfInMemory& pdf) : pdf_(pdf) {}
    void printHeader(std::string_view left, std::string_view right) override
    {
        page_.printHeader(left, right);
    }
    void printFooter(std::string_view left, std::string_view right) override
    {
        page_.printFooter(left, right);
        for (const PrintPage& page : readPages(page_.takeText()))
            pdf_.add(page);
    }
    void printInCen(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                    bool bold) override
    {
        page_.printInCen(x, y, text, fontName, sizePt, bold);
    }
    void printInLef(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                    bool bold) override
    {
        page_.printInLef(x, y, text, fontName, sizePt, bold);
    }
    void printLine(double x1, double y1, double x2, double y2) override { page_.printLine(x1, y1, x2, y2); }
    void printFilledBox(double x, double y, double width, double height) override
    {
        page_.printFilledBox(x, y, width, height);
    }
    void printPicture(double x, double y, double width, double height, std::string_view path) override
    {
        page_.printPicture(x, y, width, height, path);
    }

  private:
    PdfInMemory& pdf_;
    TextTarget page_{measureTwips};
};

} // namespace

bool paintPages(QPagedPaintDevice& device, const std::vector<PrintPage>& pages, int first, int last,
                const std::function<void(int, int)>& progress, const Drawings& drawings)
{
    std::vector<const PrintPage*> chosen;
    for (const PrintPage& page : pages)
        if (page.number >= first && page.number <= last)
            chosen.push_back(&page);
    PageSink sink(device, drawings);
    const int total = static_cast<int>(chosen.size());
    for (int i = 0; i < total; ++i) {
        if (!sink.add(*chosen[i]))
            return false;
        if (progress)
            progress(i + 1, total);
    }
    return sink.end();
}

bool writePdf(const std::string& commands, const QString& path, std::string_view title,
              const Drawings& drawings)
{
    PdfInMemory pdf(title, drawings);
    for (const PrintPage& page : readPages(commands))
        pdf.add(page);
    return pdf.save(path);
}

bool writePdfPages(const std::function<void(PrintTarget&)>& write, const QString& path,
                   std::string_view title)
{
    PdfInMemory pdf(title, {});
    StreamingTarget target(pdf);
    write(target);
    return pdf.save(path);
}

ReportBlock paintedBlock(const QString& path, double heightCm, std::vector<std::string> lines,
                         const Drawing& paint)
{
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
