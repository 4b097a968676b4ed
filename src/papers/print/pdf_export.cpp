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
        marking::ClassSetFile set;
        const std::string commands = classDocumentCommands(document, measureTwips, &set);
        return writePdf(commands, QString::fromStdString(path), document.title) &&
               writeBytes(path + std::string(marking::kSetFileSuffix), marking::setFileText(set));
    });
}

} // namespace kalvora::print
