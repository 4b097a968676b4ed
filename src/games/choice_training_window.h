/*
 * Declares the window for the multiple-choice training. It owns the random source, the
 * ChoiceTraining that draws from it and the one-second timer, and it keeps pointers to the widgets
 * it builds as its own Qt children. The shown* members remember what each picture currently shows,
 * so refresh can skip repainting.
 */
#pragma once

#include "core/random.h"
#include "games/choice_training.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace kalvora::ui {
class PictureButton;
}

namespace kalvora {

// The multiple-choice training: 100 problems with four options each, a grid of marks and a
// running report that a finished practice can save.
class XRZEfrm final : public ui::FormWindow {
    Q_OBJECT
  public:
    XRZEfrm();
    ~XRZEfrm() override;

    // Read-only access to the model behind the window.
    const games::ChoiceTraining& training() const { return training_; }
    const QTimer& clockTimer() const { return clockTimer_; }
    // Puts the window into a fixed mid-practice state for a snapshot.
    void prepareForSnapshot() override;

  public Q_SLOTS:
    // Advances the training's clock and updates only the elapsed-time label.
    void onClockTick(); // every second during a practice

  protected:
    // Records a practice in progress as left before the base class handles leaving.
    void leaveFromDesktop() override;

  private:
    void buildCounters();
    void buildProblemAndOptions();
    void buildRangesAndContents();
    void buildGridAndReport();
    void buildButtonsAndTimes();
    QLabel* label(const QString& name, const QRect& twips, int pixelSize, bool bold = false);

    void chooseRange(int range);
    void chooseContent(games::ChoiceContent content);
    void start();
    void choose(int option);
    void stop();
    void save();
    void refresh();
    void refreshChoices();
    void refreshCells();

    // Must stay declared before training_, which keeps a reference to it; members are built in
    // declaration order.
    Random random_;
    games::ChoiceTraining training_;
    QTimer clockTimer_;

    QLabel* problem_ = nullptr;
    std::array<QLabel*, 4> options_{};
    std::array<ui::PictureButton*, 4> confirms_{};
    QLabel* answered_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* totalScore_ = nullptr;
    QLabel* contentName_ = nullptr;
    QLabel* rangeText_ = nullptr;
    QLabel* answer_ = nullptr;
    std::array<ui::PictureButton*, 5> ranges_{};
    std::array<ui::PictureButton*, 3> contents_{};
    std::array<QLabel*, games::ChoiceTraining::kProblems> cells_{};
    // The mark each cell's picture currently shows, compared with the training to skip unchanged
    // cells.
    std::array<games::ChoiceTraining::Mark, games::ChoiceTraining::kProblems> shownMarks_{};
    QPlainTextEdit* report_ = nullptr;
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* stopButton_ = nullptr;
    ui::PictureButton* saveButton_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* startTime_ = nullptr;
    QLabel* saveState_ = nullptr;
    // 0 is no valid range, so the first refresh always paints the range buttons.
    int shownRange_ = 0;
    int shownContent_ = 0;
};

} // namespace kalvora
