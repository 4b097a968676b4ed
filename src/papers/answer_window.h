#pragma once

#include "ui/form_window.h"

class QPlainTextEdit;

namespace kalvora {

// The answer window of the paper generator: shows the answers of a paper printed without them.
class daojforM final : public ui::FormWindow {
    Q_OBJECT
  public:
    daojforM();

    void setAnswerText(const QString& text);
    QString answerText() const;

  private:
    QPlainTextEdit* text_ = nullptr;
};

} // namespace kalvora
