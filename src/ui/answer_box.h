#pragma once

#include "ui/art/art.h"

#include <QLineEdit>

namespace kalvora::ui {

// The one answer box: takes only the digits 0-9, Backspace and Enter, also when text is pasted
// (a paste with anything but digits is refused). Full-width digits, typed or committed by a Chinese
// input method, become the digits 0-9. Enter emits entered().
class AnswerBox : public QLineEdit {
    Q_OBJECT
  public:
    AnswerBox(const QString& designerName, QWidget* parent);

  Q_SIGNALS:
    void entered();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The big answer box of a practice row in the theme's colours; after a marked answer its frame
// takes that answer's colour.
enum class AnswerFrame { Plain, Right, Wrong };
void styleAnswerBox(QLineEdit* box, art::Theme theme, AnswerFrame frame = AnswerFrame::Plain);

} // namespace kalvora::ui
