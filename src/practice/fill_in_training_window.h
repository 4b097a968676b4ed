#pragma once

// The drill notes its runs with the practice record, whose C++20 headers the meta-object compiler
// cannot read.
#ifndef Q_MOC_RUN
#include "practice/fill_in_training.h"
#endif

#include "practice/sheet_controls.h"

#include "core/random.h"
#include "ui/form_window.h"

#include <array>
#include <memory>

class QLabel;
class QTimer;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui

// The fill-in training: papers of ten "a number ... gives ...; the number is ___" sentences.
class tkFORM final : public ui::FormWindow {
    Q_OBJECT
  public:
    explicit tkFORM(const Clock& clock = SystemClock::instance());
    ~tkFORM() override;

    practice::FillInTraining& training() { return *training_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void buildTick(); // the build timer, every 60 ms while a paper is being built

  protected:
    void leaveFromDesktop() override;

  private:
    struct Row {
        QLabel* number = nullptr;
        // The sentence in reading order: verb, a, "后等于", b, "，", "这个数是：".
        QLabel* verb = nullptr;
        QLabel* first = nullptr;
        QLabel* gives = nullptr;
        QLabel* second = nullptr;
        QLabel* comma = nullptr;
        QLabel* question = nullptr;
        ui::AnswerBox* answer = nullptr;
        QLabel* stop = nullptr;
        ui::AnswerVerdict verdict; // the mark before the row, the right number after it
    };

    void buildRows();
    void layOutRows();
    void buildSide();
    void buildRanges();
    void chooseFamily(practice::FillInFamily family);
    void save();
    void refresh();

    Random random_;
    std::unique_ptr<practice::FillInTraining> training_;
    QTimer* buildTimer_ = nullptr;
    std::array<Row, practice::kSentences> rows_{};
    std::array<QLabel*, 2> scoreDigits_{};
    QLabel* totalLabel_ = nullptr;
    QLabel* statePicture_ = nullptr;
    QLabel* illustration_ = nullptr;
    QLabel* rangeArrow_ = nullptr;
    std::array<ui::PictureButton*, practice::kFillInRanges.size()> rangeSpots_{};
    ui::PictureButton* handInButton_ = nullptr;
};

} // namespace kalvora
