#pragma once

// The drill notes its runs with the practice record, whose C++20 headers the meta-object compiler
// cannot read.
#ifndef Q_MOC_RUN
#include "practice/continuous_operations.h"
#endif

#include "practice/sheet_controls.h"

#include "core/random.h"
#include "ui/form_window.h"

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QTimer;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui

// Continuous operations: four chains of two or three steps, each result feeding the next.
class LXYS final : public ui::FormWindow {
    Q_OBJECT
  public:
    LXYS();
    ~LXYS() override;

    practice::ContinuousOperations& drill() { return *drill_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void buildTick(); // the build timer, every 50 ms while a sheet is being built

  protected:
    void leaveFromDesktop() override;

  private:
    struct ChainRow {
        QLabel* first = nullptr;
        std::vector<QLabel*> steps;
    };

    void buildChains();
    void buildControls();
    void start();
    void handIn();
    void refresh();

    Random random_;
    std::unique_ptr<practice::ContinuousOperations> drill_;
    QTimer* buildTimer_ = nullptr;
    std::array<ChainRow, practice::kChains> rows_{};
    std::array<ui::AnswerBox*, practice::kChainBoxes> boxes_{};
    std::array<ui::AnswerVerdict, practice::kChainBoxes> verdicts_{}; // under each box once marked
    std::array<ui::PictureButton*, practice::kChainRanges.size()> rangeSpots_{};
    QLabel* rangeMarker_ = nullptr;
    QLabel* sheetScore_ = nullptr;
    QLabel* totalScore_ = nullptr;
    QLabel* status_ = nullptr;
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* handInButton_ = nullptr;
};

} // namespace kalvora
