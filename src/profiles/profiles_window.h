#pragma once

#include "profiles/parent_gate.h"
#include "profiles/profile_picker.h"

#include "core/random.h"

#include "ui/form_window.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui

// The picker of children: every profile as a large picture button (one click starts with that
// child). Adding, renaming, re-picturing and removing profiles and where they live form the
// parent's part, opened by answering the parent's question (at once while there is no child yet).
class ProfilesFRM final : public ui::FormWindow {
    Q_OBJECT
  public:
    ProfilesFRM();

    profiles::ProfilePicker& model() { return model_; }
    profiles::ParentGate& gate() { return gate_; }
    void prepareForSnapshot() override;
    // The child's face, the parent's question, the parent's part.
    int snapshotFaces() const override { return 3; }
    void showSnapshotFace(int face) override;

  protected:
    // Closed by the desktop, the picker goes back as its close button does.
    void leaveFromDesktop() override;
    // Hidden (a child started, or the picker left), the parent's part closes again.
    void hideEvent(QHideEvent* event) override;

  private:
    void refresh();
    // Which controls show: the child's face, the question, or the parent's part.
    void showPart();
    void askParent();
    void answerParent();
    void cancelQuestion();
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
    Random random_;
    profiles::ParentGate gate_{random_};
    bool parentPart_ = false;
    QPixmap childBackground_;
    QPixmap parentBackground_;
    // Shown only in the parent's part.
    std::vector<QWidget*> management_;
    ui::PictureButton* parentButton_ = nullptr;
    ui::PictureButton* closeButton_ = nullptr;
    // The question's controls.
    QLabel* questionLabel_ = nullptr;
    ui::AnswerBox* questionAnswer_ = nullptr;
    ui::PictureButton* answerButton_ = nullptr;
    ui::PictureButton* cancelButton_ = nullptr;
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
