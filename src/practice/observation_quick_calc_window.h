#pragma once

// The drill notes its runs with the practice record, whose C++20 headers the meta-object compiler
// cannot read.
#ifndef Q_MOC_RUN
#include "practice/observation_quick_calc.h"
#endif

#include "practice/picture_drill_widgets.h"

#include "core/random.h"
#include "ui/answer_verdict.h"
#include "ui/form_window.h"

#include <array>
#include <optional>

class QLabel;
class QTimer;

namespace kalvora {

namespace ui {
class PictureButton;
} // namespace ui

// The observation quick-calc: five rows of small pictures to count and add up against the clock.
class GCTx final : public ui::FormWindow {
    Q_OBJECT
  public:
    GCTx();
    ~GCTx() override;

    practice::ObservationDrill& drill() { return drill_; }
    QTimer* countdownTimer() const { return countdownTimer_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void countdownTick(); // the countdown, once a second during a run

  protected:
    void leaveFromDesktop() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    using Rows = practice::PictureRows;

    void buildRows();
    void buildLevels();
    void buildAnswer();
    void buildRunPanel();
    ui::PictureButton* spinner(const char* name, QRect place, const QString& arrow,
                               void (practice::ObservationDrill::*step)());
    void submit();
    void refresh();

    Random random_;
    practice::ObservationDrill drill_{random_};
    QTimer* countdownTimer_ = nullptr;
    std::array<std::array<QLabel*, Rows::kPlaces>, Rows::kRows> places_{};
    std::array<QLabel*, Rows::kRows> rowPictures_{};
    std::array<QRect, 3> levelSpots_{};
    QLabel* levelMarker_ = nullptr;
    std::array<QLabel*, 2> enteredDigits_{};
    std::array<QLabel*, 3> remainingDigits_{};
    std::array<QLabel*, 4> scoreDigits_{};
    std::vector<ui::PictureButton*> runControls_; // the spinners and submit
    ui::PictureButton* startButton_ = nullptr;
    std::optional<ui::AnswerVerdict> verdict_;
};

} // namespace kalvora
