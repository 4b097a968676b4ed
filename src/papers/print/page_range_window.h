#pragma once

#include "ui/form_window.h"

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace kalvora::ui {
class PictureButton;
}

namespace kalvora::print {

// The page-range dialog of the preview: which pages go to the printer, with a progress bar.
class PrnPrn final : public ui::FormWindow {
    Q_OBJECT
  public:
    PrnPrn();

    // "选择此页面": both lists to the page being previewed.
    void selectPreviewedPage();
    // The print button: confirms the range and prints it; returns the number of pages printed.
    int printRange();

    void prepareForSnapshot() override;

    QComboBox* startList() const { return start_; }
    QComboBox* endList() const { return end_; }
    QProgressBar* progress() const { return progress_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The field and the two lists for pages 1..pageCount, the whole range chosen.
    void setPageCount(int pageCount);

    QLineEdit* count_ = nullptr;
    QComboBox* start_ = nullptr;
    QComboBox* end_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

} // namespace kalvora::print
