#pragma once

#include "records/saved_work.h"

#include "ui/form_window.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace kalvora {

namespace ui {
class PictureButton;
}

// The saved-work manager: pick a category folder, list its files, read one, delete one.
class grliFRM final : public ui::FormWindow {
    Q_OBJECT
  public:
    grliFRM();

    records::SavedWork& model() { return model_; }

  private:
    void chooseCategory(std::size_t category);
    void readSelected();
    void deleteSelected();
    void refreshList();
    void practiseAgain();

    records::SavedWork model_;
    QLabel* contentLabel_ = nullptr;
    QLabel* pathLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr; // what became of the last deleted file
    QListWidget* files_ = nullptr;
    QPlainTextEdit* viewer_ = nullptr;
    ui::PictureButton* practiseButton_ = nullptr; // shown for a saved wrong-problem file
};

} // namespace kalvora
