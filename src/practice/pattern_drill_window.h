#pragma once

#include "practice/pattern_drill.h"

#include "core/random.h"
#include "ui/answer_verdict.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>
#include <memory>

class QLabel;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui
namespace sheet {
class RangeChoices;
class ReportPanel;
} // namespace sheet

// The pattern drill: ten number sequences, one of each pattern kind, with two gaps each to fill.
class GVLVTMUU final : public ui::FormWindow {
    Q_OBJECT
  public:
    GVLVTMUU();
    ~GVLVTMUU() override;

    practice::PatternDrill& drill() { return drill_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void placementTick(); // the placement timer, every 60 ms while rows are being built

  private:
    // One row on screen: its number, the texts around the two boxes, the boxes and their marks.
    struct Row {
        QLabel* number = nullptr;
        std::array<QLabel*, 3> texts{}; // before, between and after the boxes
        std::array<ui::AnswerBox*, 2> boxes{};
        std::array<ui::AnswerVerdict, 2> marks{};
    };

    void buildRows();
    void buildControls();
    void layOutRow(int row);
    ui::AnswerBox* box(int gap) const;
    void start();
    void handIn();
    void save();
    void leave();
    void leaveFromDesktop() override;
    void refresh();

    Random random_;
    practice::PatternDrill drill_;
    QTimer placementTimer_;
    std::array<Row, practice::kPatternRows> rows_{};
    std::unique_ptr<sheet::RangeChoices> ranges_;
    sheet::ReportPanel* report_ = nullptr;
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* handInButton_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* totalLabel_ = nullptr;
};

} // namespace kalvora
