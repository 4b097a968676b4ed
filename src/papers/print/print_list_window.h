#pragma once

#include "print_layout.h"

#include "ui/form_window.h"

class QPlainTextEdit;

namespace kalvora::ui {
class PictureButton;
}

namespace kalvora::print {

// The print list: the paper handed over by the paper generator, ready for the preview or a PDF.
class ESEMPIO final : public ui::FormWindow {
    Q_OBJECT
  public:
    ESEMPIO();

    // Shows a paper text and takes its print lines, printed in the given font of the paper box.
    void setPaper(const QString& paperText, const QString& fontName, double fontSize);
    const PaperPrint& paper() const { return paper_; }

    // "打印 (可缩放预览)": writes the page into the command file and opens the preview.
    void printPreview();
    // Saves the page as a PDF file; false when it could not be written.
    bool savePdf(const QString& path);
    // Writes a class set of the generator's last kind (its settings in force) as one PDF with the
    // answer key; false when there is no kind yet or the file could not be written.
    bool saveClassSetPdf(int count, const QString& path);

    void prepareForSnapshot() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void takePaperFromGenerator();
    void askPdfPath();
    void askClassSet();

    PaperPrint paper_;
    QPlainTextEdit* text_ = nullptr;
    ui::PictureButton* previewButton_ = nullptr;
    ui::PictureButton* pdfButton_ = nullptr;
    ui::PictureButton* classSetButton_ = nullptr;
    ui::PictureButton* closeButton_ = nullptr;
};

} // namespace kalvora::print
