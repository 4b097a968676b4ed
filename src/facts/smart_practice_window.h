#pragma once

#include "facts/smart_practice.h"

#include "ui/answer_verdict.h"
#include "ui/form_window.h"

#include <QElapsedTimer>
#include <array>

class QLabel;
class QTimer;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui

// Smart practice: five minutes a day of the basic facts the child has not mastered yet, chosen
// from her fact record, with what she learned today at the end.
class znlxFORM final : public ui::FormWindow {
    Q_OBJECT
  public:
    znlxFORM();
    ~znlxFORM() override;

    facts::SmartPractice& practice() { return practice_; }
    // The session clock's one-second step (the timer's slot).
    void clockTick();
    void prepareForSnapshot() override;
    int snapshotFaces() const override { return 2; }
    void showSnapshotFace(int face) override;

  private:
    QLabel* label(const char* name, QRect twips, int pixelSize, bool bold = false);
    void start();
    void submit();
    void refresh();

    facts::SmartPractice practice_;
    QTimer* clock_ = nullptr;
    QElapsedTimer shownAt_; // when the problem on show appeared, for the answer time
    std::array<QLabel*, 4> slots_{};
    std::array<QLabel*, facts::SmartPractice::kStars> stars_{};
    ui::AnswerBox* answer_ = nullptr;
    ui::AnswerVerdict verdict_; // the mark of the answer just given
    QLabel* rowNote_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    QLabel* rightLabel_ = nullptr;
    QLabel* wrongLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* learnedLabel_ = nullptr;
    QLabel* workOnLabel_ = nullptr;
    QLabel* practiceTodayLabel_ = nullptr;
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* okButton_ = nullptr;
    ui::PictureButton* soundButton_ = nullptr;
};

} // namespace kalvora
