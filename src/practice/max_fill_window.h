#pragma once

#include "practice/max_fill_drill.h"

#include "core/random.h"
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

// The maximum-fill drill: twenty inequalities, each with a box for the largest, smallest or
// exact whole number that belongs in it.
class ZVDATMUU final : public ui::FormWindow {
    Q_OBJECT
  public:
    ZVDATMUU();
    ~ZVDATMUU() override;

    practice::MaxFillDrill& drill() { return drill_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void secondTick(); // the one-second timer while a run is on

  private:
    // One inequality on screen: number, first number, sign, box, relation, bound and mark.
    struct Row {
        std::array<QLabel*, 4> texts{}; // first number, sign, relation, bound
        ui::AnswerBox* box = nullptr;
        QLabel* mark = nullptr;
    };

    void buildRows();
    void buildControls();
    void start();
    void handIn();
    void viewReport();
    void save();
    void leave();
    void refresh();

    Random random_;
    practice::MaxFillDrill drill_;
    QTimer secondTimer_;
    std::array<Row, practice::kMaxFillRows> rows_{};
    std::unique_ptr<sheet::RangeChoices> ranges_;
    sheet::ReportPanel* report_ = nullptr;
    ui::PictureButton* handInButton_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* elapsedLabel_ = nullptr;
    QLabel* startTimeLabel_ = nullptr;
    QLabel* saveableLabel_ = nullptr;
};

} // namespace kalvora
