#pragma once

#include "practice/max_fill_drill.h"
#include "practice/timed_sheet_window.h"

#include "core/random.h"
#include "ui/answer_verdict.h"

#include <array>
#include <memory>

class QLabel;

namespace kalvora {

namespace ui {
class AnswerBox;
} // namespace ui
namespace sheet {
class RangeChoices;
} // namespace sheet

// The maximum-fill drill: twenty inequalities, each with a box for the largest or smallest whole
// number that belongs in it.
class ZVDATMUU final : public TimedSheetWindow {
    Q_OBJECT
  public:
    ZVDATMUU();
    ~ZVDATMUU() override;

    practice::MaxFillDrill& drill() { return drill_; }
    void prepareForSnapshot() override;

  private:
    // One inequality on screen: number, first number, sign, box, relation, bound, and the verdict
    // (its mark, with the right answer beside a wrong box).
    struct Row {
        std::array<QLabel*, 4> texts{}; // first number, sign, relation, bound
        ui::AnswerBox* box = nullptr;
        ui::AnswerVerdict verdict;
    };

    practice::TimedSheet& model() override { return drill_; }
    void refreshRows() override;
    void buildRows();
    void buildControls();
    void start();
    void handIn();

    Random random_;
    practice::MaxFillDrill drill_;
    std::array<Row, practice::kMaxFillRows> rows_{};
    std::unique_ptr<sheet::RangeChoices> ranges_;
};

} // namespace kalvora
