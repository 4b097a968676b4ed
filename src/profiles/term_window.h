#pragma once

#include "profiles/term_choice.h"

#include "ui/form_window.h"

#include <vector>

class QLabel;

namespace kalvora {

namespace ui {
class PictureButton;
} // namespace ui

// The question of a child's school year and term: twelve picture buttons from 一年级上册 to 六年级下册
// and 还没上学, the term set now marked. Choosing one keeps it and closes the window; the windows of
// practice then open with that term's ranges.
class TermFRM final : public ui::FormWindow {
    Q_OBJECT
  public:
    // Asks for the current child.
    TermFRM();

    // Asks for another child instead (one the parent has just added) and notes that it was asked.
    void askFor(const Profile& child);
    // Notes for the current child that it was asked, so that closing does not bring it back.
    void noteAsked() const { model_.noteAsked(); }

    void prepareForSnapshot() override;

    const profiles::TermChoice& model() const { return model_; }
    // The button of a term (designer names "term0" before school, "term1" ... "term12").
    ui::PictureButton* buttonOf(SchoolTerm term) const;

  Q_SIGNALS:
    // A term was chosen and kept (the window closes right after).
    void termChosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void refresh();
    void choose(SchoolTerm term);

    profiles::TermChoice model_;
    // In the order the arrow keys walk: the twelve terms row by row, before school, close.
    std::vector<ui::PictureButton*> buttons_;
    ui::PictureButton* closeButton_ = nullptr;
    QLabel* messageLabel_ = nullptr;
};

} // namespace kalvora
