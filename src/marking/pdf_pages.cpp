/*
 * Renders each page of a PDF with Poppler, antialiased, at the given dpi, and returns it as an
 * 8-bit grey OpenCV image.
 */
#include "pdf_pages.h"

#include <QImage>
#include <QString>
#include <memory>
#include <poppler-qt6.h>

namespace kalvora::marking {

RenderedPages renderPdfPages(const std::string& path, double dpi)
{
    RenderedPages out;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QString::fromStdString(path));
    // A file that cannot be loaded, or is locked, gives only the error and no pages.
    if (!document || document->isLocked()) {
        out.error = "不是可以打开的 PDF 文件";
        return out;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
        if (image.isNull()) {
            // A page that fails to render keeps its place as an empty image, so the indices still
            // follow the page order.
            out.pages.emplace_back();
            continue;
        }
        image = image.convertToFormat(QImage::Format_Grayscale8);
        const cv::Mat view(image.height(), image.width(), CV_8U, image.bits(),
                           static_cast<std::size_t>(image.bytesPerLine()));
        // The Mat only wraps the QImage's pixels with its line stride; clone copies them before
        // the QImage goes away.
        out.pages.push_back(view.clone());
    }
    return out;
}

} // namespace kalvora::marking
