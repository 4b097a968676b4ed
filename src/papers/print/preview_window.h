#pragma once

#include "print_layout.h"

#include "ui/form_window.h"

class QLabel;
class QScrollBar;

namespace kalvora::ui {
class PictureButton;
}

namespace kalvora::print {

class PageView;

// The print preview: one page of the command file at a chosen zoom, with a toolbar, scroll bars
// and a status bar.
class PrnPrv final : public ui::FormWindow {
    Q_OBJECT
  public:
    PrnPrv();

    // Loads the pages of a command text and shows page 1; false when there is no complete page.
    bool loadPages(const std::string& commands);
    const PreviewState& state() const { return state_; }

    void redraw();
    void zoomIn();
    void zoomOut();
    void nextPage();
    void previousPage();
    // Opens the page-range dialog (modal) and the system's printer set-up dialog.
    void openPrintDialog();
    void openPrinterSetup();

    void prepareForSnapshot() override;

    QScrollBar* verticalBar() const { return vbar_; }
    QScrollBar* horizontalBar() const { return hbar_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeControls();
    void scrollBy(QScrollBar* bar, int amount);

    PreviewState state_;
    PageView* view_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<ui::PictureButton*> tools_;
};

} // namespace kalvora::print
