#pragma once

#include "core/random.h"
#include "papers/paper_desk.h"
#include "ui/form_window.h"

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace kalvora {

namespace ui {
class PictureButton;
}

// The paper generator: pick a kind, range and answer mode, generate a paper, edit, save, print.
class xjw final : public ui::FormWindow {
    Q_OBJECT
  public:
    xjw();

    // What the print module reads: the paper as shown, and the paper box's font name and size.
    QString paperText() const;
    QString paperFontName() const;
    int paperFontSize() const;

    // Generates the paper of a list entry, as a double click on it does.
    void generateFrom(papers::PaperList list, int index);

    const papers::PaperDesk& desk() const { return desk_; }

    // The gallery shows the window with an addition paper.
    void prepareForSnapshot() override { generateFrom(papers::PaperList::Common, 0); }

  private:
    QLabel* label(const char* name, QRect geometry, int pixelSize, const QString& text = {});
    ui::PictureButton* button(const char* name, QRect geometry, const QString& caption, const QString& emoji,
                              const QString& tip = {});
    void buildLists();
    void fillList(QListWidget* list, papers::PaperList kind);
    void buildSettings();
    void buildDisplayControls();
    void buildButtons();

    void chooseRange(std::size_t which);
    void showRangeBorder(std::size_t which);
    void chooseFont(std::size_t which);
    void applyPaperFont();
    void showAnswers();
    void save(bool underTypedName);
    void refresh();
    void showPaperEnd();

    Random random_;
    papers::PaperDesk desk_;

    QPlainTextEdit* paperBox_ = nullptr;
    QLineEdit* manualBox_ = nullptr;
    QLineEdit* cellBox_ = nullptr;
    QLineEdit* fileNameBox_ = nullptr;
    QLabel* statusLine_ = nullptr;
    ui::PictureButton* answersButton_ = nullptr;
    std::array<QListWidget*, 3> lists_{};
    std::vector<std::string_view> termKinds_; // the child's term's kinds, at the top of the lists
    std::array<QLabel*, 7> rangeLabels_{};
    QLabel* answerMarker_ = nullptr;
    QLabel* underlineMarker_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    QTimer* patternTimer_ = nullptr;
    std::size_t font_ = 0;
    QString shownPaper_;
    bool updatingPaper_ = false;
};

} // namespace kalvora
