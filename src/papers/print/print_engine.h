#pragma once

#include "command_file.h"
#include "print_layout.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>

class QPrinter;
class QWidget;

namespace kalvora::print {

// The print engine of the program: it owns the command file (in a private temporary folder that
// it creates for itself), writes pages into it, hands them to the preview and keeps the printer.
class PrintEngine final : public QObject, public PrintTarget {
    Q_OBJECT
  public:
    static PrintEngine& instance();

    // Clears the engine's temporary files, starts an empty command file and closes the preview.
    void tempInit();

    // The page writers (TempInit, PrintHeader ... of the print routines).
    void printHeader(std::string_view left, std::string_view right) override;
    // Ends the page and loads the command file into the preview.
    void printFooter(std::string_view left, std::string_view right) override;
    // A centred text; one that would start left of the page edge is reported and left out.
    void printInCen(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                    bool bold) override;
    void printInLef(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                    bool bold) override;
    void printLine(double x1, double y1, double x2, double y2) override;
    void printFilledBox(double x, double y, double width, double height) override;
    void printPicture(double x, double y, double width, double height, std::string_view path) override;
    void printInRig(double x, double y, std::string_view text, std::string_view fontName, int sizePt,
                    bool bold);

    const CommandFile& commandFile() const { return file_; }
    // The engine's private folder, where the pictures of the pages being written are kept until
    // the next tempInit.
    QString pictureFolder() const { return folder_.path(); }
    // The printer that the set-up dialog configures and the page-range dialog prints to.
    QPrinter& printer();
    // After a job that failed or was cancelled: a printer keeps itself busy with the broken job, so
    // it is replaced by a fresh one with the same choices (printer, output file, page set-up).
    void recoverPrinter();

  private:
    explicit PrintEngine(QObject* parent);
    ~PrintEngine() override;
    void loadPreview();

    QTemporaryDir folder_;
    CommandFile file_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace kalvora::print
