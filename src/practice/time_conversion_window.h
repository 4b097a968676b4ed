#pragma once

#include "practice/time_conversion_drill.h"

#include "core/random.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>

class QLabel;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui
namespace sheet {
class ReportPanel;
} // namespace sheet

// The time-conversion drill: hours and minutes into minutes on the left, minutes into hours and
// minutes on the right.
class UIJMVRHR final : public ui::FormWindow {
    Q_OBJECT
  public:
    UIJMVRHR();
    ~UIJMVRHR() override;

    practice::TimeConversionDrill& drill() { return drill_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void secondTick(); // the one-second timer while a run is on

  private:
    void buildRows();
    void buildControls();
    void start();
    void handIn();
    void save();
    void leave();
    void refresh();

    Random random_;
    practice::TimeConversionDrill drill_;
    QTimer secondTimer_;
    std::array<ui::AnswerBox*, practice::kTimeBoxes> boxes_{}; // in Enter order
    std::array<QLabel*, practice::kTimeRows> questions_{};     // the given time of each row
    std::array<QLabel*, practice::kTimeRows> marks_{};
    sheet::ReportPanel* report_ = nullptr;
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* handInButton_ = nullptr;
    ui::PictureButton* openReportButton_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* elapsedLabel_ = nullptr;
    QLabel* startTimeLabel_ = nullptr;
    QLabel* saveableLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
};

} // namespace kalvora
