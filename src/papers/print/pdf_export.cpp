#include "pdf_export.h"

#include "page_painter.h"

#include <QGuiApplication>
#include <memory>

namespace kalvora::print {

bool writePaperPdf(const PaperPrint& paper, const QString& path)
{
    return writePdf(paperPageCommands(paper, measureTwips), path);
}

bool writePaperTextPdf(const std::string& paperText, const std::string& path)
{
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvora";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    PaperPrint paper{paperPrintLines(paperText), std::string(kDefaultPaperFont), kDefaultPaperSize};
    return writePaperPdf(paper, QString::fromStdString(path));
}

} // namespace kalvora::print
