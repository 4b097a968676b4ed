#pragma once

#include "print_layout.h"

#include "papers/class_paper.h"
#include "papers/paper.h"

#include "ui/form_window.h"

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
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

    // "打印 (可缩放预览)": writes the page into the command file and opens the preview; with the
    // class layout chosen, the paper laid out for a class and its key.
    void printPreview();
    // Saves the page (or, with the class layout, the paper for a class and its key) as a PDF file;
    // false when it could not be written.
    bool savePdf(const QString& path);
    // Writes a class set of the generator's last kind (its settings in force) in the class layout
    // as one PDF with the answer key; false when there is no kind yet or the file could not be
    // written.
    bool saveClassSetPdf(int count, const QString& path);
    // "按名单生成": one paper of the generator's last kind per name of the roster file, the key
    // and the mark sheet as one PDF. Returns "" when written, else what went wrong in one line.
    QString saveRosterPdf(const QString& rosterPath, const QString& path);

    // The choices of the print: the class layout (name line, numbered problems, key pages) and
    // large print for the youngest children.
    bool classLayout() const;
    bool largePrint() const;
    // The problems of each paper in the class layout: the first N, or none for all of them.
    std::optional<int> problemsPerPaper() const;

    void prepareForSnapshot() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void takePaperFromGenerator();
    void askPdfPath();
    void askClassSet();
    void askRoster();
    // The paper shown, for a class: its problems and the generator's answers.
    papers::ClassDocument classDocument() const;
    // What the class layout is asked for: large print, the problems a paper, the class name.
    papers::ClassSetOptions classOptions() const;

    PaperPrint paper_;
    std::string paperText_;
    std::string answers_; // the generator's answers to the paper shown
    std::string title_;   // the kind of the paper shown
    // The generator's kind and settings of the paper shown, for further papers in place of its
    // repeats, drawn from one seed a paper so that the preview and the PDF show the same problems.
    const papers::PaperEntry* entry_ = nullptr;
    papers::PaperSettings settings_;
    std::uint64_t repeatSeed_ = 0;
    QCheckBox* classLayoutBox_ = nullptr;
    QCheckBox* largePrintBox_ = nullptr;
    QComboBox* problemsBox_ = nullptr;
    QLineEdit* classNameEdit_ = nullptr;
    ui::PictureButton* rosterButton_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    ui::PictureButton* previewButton_ = nullptr;
    ui::PictureButton* pdfButton_ = nullptr;
    ui::PictureButton* classSetButton_ = nullptr;
    ui::PictureButton* closeButton_ = nullptr;
};

} // namespace kalvora::print
