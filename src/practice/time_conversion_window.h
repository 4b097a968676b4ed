#pragma once

#include "practice/time_conversion_drill.h"
#include "practice/timed_sheet_window.h"

#include "core/random.h"
#include "ui/answer_verdict.h"

#include <array>

class QLabel;

namespace kalvora {

namespace ui {
class AnswerBox;
} // namespace ui

// The time-conversion drill: hours and minutes into minutes on the left, minutes into hours and
// minutes on the right.
class UIJMVRHR final : public TimedSheetWindow {
    Q_OBJECT
  public:
    UIJMVRHR();
    ~UIJMVRHR() override;

    practice::TimeConversionDrill& drill() { return drill_; }
    void prepareForSnapshot() override;

  private:
    practice::TimedSheet& model() override { return drill_; }
    void refreshRows() override;
    void buildRows();
    void buildControls();
    void start();
    void handIn();

    Random random_;
    practice::TimeConversionDrill drill_;
    std::array<ui::AnswerBox*, practice::kTimeBoxes> boxes_{}; // in Enter order
    std::array<QLabel*, practice::kTimeRows> questions_{};     // the given time of each row
    // Each row's mark, with the right answer beside a wrong row.
    std::array<ui::AnswerVerdict, practice::kTimeRows> verdicts_{};
    QLabel* statusLabel_ = nullptr;
};

} // namespace kalvora
