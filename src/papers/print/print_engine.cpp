/*
 * Implements the print engine that every page writer goes through: each writer turns its arguments
 * into command text with the print_commands writers and appends it to the command file.
 * printFooter then reads the whole file back into the preview window. The command file sits in a
 * temporary folder made by the constructor, or in a fixed folder under the system temporary
 * location when that folder could not be made. The printer is built on first use with A4 and
 * full-page settings, and recoverPrinter swaps a busy one for a copy of its settings. tempInit
 * starts a fresh job: it restarts the command file and closes any open preview.
 */
#include "print_engine.h"

#include "page_painter.h"
#include "preview_window.h"

#include "ui/messages.h"
#include "ui/navigator.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>

namespace kalvora::print {

namespace {

// Uses the view's explicit length, so the view does not need to end in a null character.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path folderPath(const QTemporaryDir& dir)
{
    // A valid temporary folder is used as it is; its name is unique for each engine.
    if (dir.isValid())
        return std::filesystem::path(dir.path().toStdString());
    // Without a temporary folder the engine still works in a folder of its own under the system's
    // temporary location; it never writes into the working folder.
    return std::filesystem::path(QDir::tempPath().toStdString()) / "kalvora-print";
}

} // namespace

// folder_ is declared before file_, so it is built first and folderPath can read it; swapping the
// two declarations would hand file_ an unmade folder.
PrintEngine::PrintEngine(QObject* parent)
    : QObject(parent), folder_(QDir::tempPath() + QStringLiteral("/kalvora-print-XXXXXX")),
      file_(folderPath(folder_))
{
    // The command file is started as soon as the engine exists, before any caller's tempInit.
    file_.tempInit();
}

PrintEngine::~PrintEngine() = default;

PrintEngine& PrintEngine::instance()
{
    // Owned by the application object, so the printer goes before the application does.
    static PrintEngine* engine = nullptr;
    // Made on the first call only; later calls return the same object.
    if (!engine)
        engine = new PrintEngine(QCoreApplication::instance());
    return *engine;
}

QPrinter& PrintEngine::printer()
{
    // These settings are applied only when the printer is created; choices made later on the same
    // object are kept.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setFullPage(true);
        printer_->setDocName(qs(kPaperTitle));
    }
    return *printer_;
}

void PrintEngine::recoverPrinter()
{
    // Only a printer that exists and is not idle is replaced.
    if (!printer_ || printer_->printerState() == QPrinter::Idle)
        return;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer name is carried over only when one is set.
    if (!printer_->printerName().isEmpty())
        fresh->setPrinterName(printer_->printerName());
    fresh->setOutputFormat(printer_->outputFormat());
    fresh->setOutputFileName(printer_->outputFileName());
    fresh->setPageLayout(printer_->pageLayout());
    fresh->setFullPage(true);
    fresh->setCopyCount(printer_->copyCount());
    fresh->setCollateCopies(printer_->collateCopies());
    fresh->setColorMode(printer_->colorMode());
    fresh->setDuplex(printer_->duplex());
    fresh->setDocName(printer_->docName());
    // The old printer is destroyed here, so a reference taken earlier from printer() no longer
    // refers to a live object.
    printer_ = std::move(fresh);
}

void PrintEngine::tempInit()
{
    file_.tempInit();
    // Only a preview that find reports is closed; none is opened here.
    if (ui::FormWindow* preview = ui::Navigator::instance().find("PrnPrv"))
        preview->close();
}

void PrintEngine::printHeader(std::string_view left, std::string_view right)
{
    file_.append(headerCommands(left, right));
}

void PrintEngine::printFooter(std::string_view left, std::string_view right)
{
    file_.append(footerCommands(left, right));
    // Every footer reloads the whole file, so the preview shows every complete page written so
    // far.
    loadPreview();
}

void PrintEngine::printInCen(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                             bool bold)
{
    // A centred text that does not fit is reported in a message box without a parent and is left
    // out; later commands are still written.
    if (const auto commands = centredTextCommands(x, y, text, fontName, sizePt, bold, measureTwips))
        file_.append(*commands);
    else
        ui::Messages::info(nullptr, qs(kCoordsError), qs(kCoordsErrorTitle));
}

void PrintEngine::printInLef(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                             bool bold)
{
    file_.append(leftTextCommands(x, y, text, fontName, sizePt, bold));
}

void PrintEngine::printLine(double x1, double y1, double x2, double y2)
{
    file_.append(lineCommands(x1, y1, x2, y2));
}

void PrintEngine::printFilledBox(double x, double y, double width, double height)
{
    file_.append(filledBoxCommands(x, y, width, height));
}

void PrintEngine::printPicture(double x, double y, double width, double height, std::string_view path)
{
    file_.append(pictureCommands(x, y, width, height, path));
}

void PrintEngine::printInRig(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                             bool bold)
{
    file_.append(rightTextCommands(x, y, text, fontName, sizePt, bold));
}

void PrintEngine::loadPreview()
{
    auto* preview = qobject_cast<PrnPrv*>(ui::Navigator::instance().open("PrnPrv"));
    // Nothing is loaded when the opened window is not a PrnPrv.
    if (!preview)
        return;
    // When the preview takes no page from the file, the user is told and the empty preview is
    // closed.
    if (!preview->loadPages(file_.read())) {
        ui::Messages::info(preview, qs(kNoPages), qs(kNoPagesTitle));
        preview->close();
    }
}

} // namespace kalvora::print
