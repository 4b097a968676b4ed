#pragma once

#include "practice/mistake_drill.h"

#include "ui/form_window.h"

#include <array>

class QLabel;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui

// The mistake book: a child answers the problems of a saved wrong-problem file again until each
// has been right once.
class ctbFORM final : public ui::FormWindow {
    Q_OBJECT
  public:
    ctbFORM();
    ~ctbFORM() override;

    // Practises the wrong problems of a saved file (GBK text); the saved-work manager calls this
    // by name, so it needs nothing of this library. False when the file holds no problem to drill.
    Q_INVOKABLE bool practiseFile(const QString& path);
    void practise(std::vector<practice::Problem> problems);

    practice::MistakeDrill& drill() { return drill_; }
    void prepareForSnapshot() override;

  protected:
    void leaveFromDesktop() override;

  private:
    QLabel* label(const char* name, QRect twips, int pixelSize, bool bold = false);
    void submit();
    void refresh();

    practice::MistakeDrill drill_{SystemClock::instance()};
    QString source_; // the file's name, shown under the title
    std::array<QLabel*, 5> slots_{};
    std::array<QLabel*, practice::kStars> stars_{};
    ui::AnswerBox* answer_ = nullptr;
    QLabel* sourceLabel_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* wrongLabel_ = nullptr;
    QLabel* remainingLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    ui::PictureButton* okButton_ = nullptr;
    ui::PictureButton* soundButton_ = nullptr;
};

} // namespace kalvora
