#include "pdf_export.h"

#include "class_layout.h"
#include "page_painter.h"

#include "core/text_file.h"

#include <QGuiApplication>
#include <functional>
#include <memory>

namespace kalvora::print {

bool writePaperPdf(const PaperPrint& paper, const QString& path)
{
    return writePdf(paperPageCommands(paper, measureTwips), path);
}

bool withApplication(const std::function<bool()>& write)
{
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvora";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    return write();
}

bool writePaperTextPdf(const std::string& paperText, const std::string& path)
{
    return withApplication([&] {
        PaperPrint paper{paperPrintLines(paperText), std::string(kDefaultPaperFont), kDefaultPaperSize};
        return writePaperPdf(paper, QString::fromStdString(path));
    });
}

bool writeClassDocumentPdf(const papers::ClassDocument& document, const std::string& path)
{
    return withApplication([&] {
        // Each page goes to the PDF as it is laid out, so a class set of any size holds one page
        // at a time rather than the commands and pages of the whole set; the set file beside the
        // PDF holds the answer places that reading the filled papers back needs.
        marking::ClassSetFile set;
        return writePdfPages(
                   [&](PrintTarget& target) { set = writeClassDocument(target, document, measureTwips); },
                   QString::fromStdString(path), document.title) &&
               writeBytes(path + std::string(marking::kSetFileSuffix), marking::setFileText(set));
    });
}

} // namespace kalvora::print
