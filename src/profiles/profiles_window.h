#pragma once

#include "profiles/profile_picker.h"

#include "ui/form_window.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kalvora {

namespace ui {
class PictureButton;
}

// The picker of children: every profile as a large picture button (one click starts with that
// child), and below it adding, renaming, re-picturing and removing profiles.
class ProfilesFRM final : public ui::FormWindow {
    Q_OBJECT
  public:
    ProfilesFRM();

    profiles::ProfilePicker& model() { return model_; }
    void prepareForSnapshot() override;

  protected:
    // Closed by the desktop, the picker goes back as its close button does.
    void leaveFromDesktop() override;

  private:
    void refresh();
    void start(std::size_t index);
    void addChild();
    void renameChild();
    void nextPicture();
    void removeChild();
    void leave();
    void chooseSharedPlace();
    void useThisComputer();
    void openClass();
    void showPlace();
    void tell(const std::string& problem);
    // The child chosen in the list below (past the end when none).
    std::size_t chosenIndex() const;

    profiles::ProfilePicker model_;
    std::vector<ui::PictureButton*> faces_;
    ui::PictureButton* earlier_ = nullptr;
    ui::PictureButton* later_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QLabel* placeLabel_ = nullptr;
    ui::PictureButton* sharedButton_ = nullptr;
    ui::PictureButton* localButton_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QComboBox* children_ = nullptr;
};

// Tells the user each problem with the children's folders (a move of old data left for later, a
// child's folder removed while the program runs) in a message, once the step that found it is over.
void tellProfileProblems();

} // namespace kalvora
