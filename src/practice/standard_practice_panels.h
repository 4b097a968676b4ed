#pragma once

#include "practice/standard_practice.h"

#include <QLabel>
#include <QWidget>
#include <array>

namespace kalvora::ui {
class PictureButton;
}

namespace kalvora {

// The standard practice window's size in twips: the drill's controls, the verdict band under the
// problem row and the panels laid over them.
inline constexpr int kFormWidthTwips = 12000;
inline constexpr int kFormHeightTwips = 9150;

// The custom-range picker: thousands, hundreds and tens with up and down buttons, Confirm and Cancel.
class RangePickerPanel final : public QWidget {
    Q_OBJECT
  public:
    RangePickerPanel(practice::StandardDrill& drill, QWidget* parent);
    void refresh();

  Q_SIGNALS:
    void changed(); // the drill's range or status changed

  private:
    practice::StandardDrill& drill_;
    std::array<QLabel*, 3> digits_{};
};

// The chart of the eleven run scores, drawn when it is shown.
class ScoreChartPanel final : public QWidget {
    Q_OBJECT
  public:
    ScoreChartPanel(const practice::StandardDrill& drill, QWidget* parent);
    void refresh();

  private:
    const practice::StandardDrill& drill_;
    std::array<QLabel*, practice::kRunSlots> bars_{};
    std::array<QLabel*, practice::kRunSlots> labels_{};
};

} // namespace kalvora
