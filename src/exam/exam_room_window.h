#pragma once

#include "core/random.h"
#include "exam_room.h"
#include "ui/answer_verdict.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>
#include <vector>

class QLabel;

namespace kalvora::ui {
class AnswerBox;
class PictureButton;
} // namespace kalvora::ui

namespace kalvora {

// The exam room: choose a paper kind, a range and a time, take the timed paper, hand it in and
// have it marked.
class mnkc final : public ui::FormWindow {
    Q_OBJECT
  public:
    mnkc();
    ~mnkc() override;

    const exam::ExamRoom& room() const { return room_; }

  public Q_SLOTS:
    // The two timers: the exam clock (1000 ms) and the stepwise placement (5 ms).
    void onClockTick();
    void onPlacementTick();

  protected:
    void leaveFromDesktop() override { leave(); }

  private:
    // One row of a grid in the window: its labels, its answer box and, for grid 3, the prompt
    // and the hidden label that keeps the answer.
    struct RowWidgets {
        std::vector<QLabel*> labels;
        ui::AnswerBox* box = nullptr;
        ui::AnswerVerdict verdict; // the tick or cross beside the box once the paper is marked
        QLabel* prompt = nullptr;
        QLabel* hiddenAnswer = nullptr;
    };
    struct GridWidgets {
        QWidget* sheet = nullptr;
        std::vector<RowWidgets> rows;
    };
    struct Selector {
        ui::PictureButton* button;
        int value;
    };

    void buildGrids();
    void buildGrid(exam::Grid grid, const QString& name);
    void buildKindPanels();
    void buildSelectors();
    void buildClock();
    void buildButtons();
    void buildRules();

    void chooseKind(int kind);
    void start();
    void handIn();
    void clearPaper();
    void leave();
    void afterHandIn();
    void focusBox(exam::Grid grid, int row);
    void nextBox(exam::Grid grid, int row);

    void refresh();
    void refreshGrid(exam::Grid grid);
    void refreshMarkers();
    void refreshClock();
    void refreshTimers();

    Random random_;
    exam::ExamRoom room_{random_, SystemClock::instance()};
    QTimer clockTimer_;
    QTimer placementTimer_;

    std::array<GridWidgets, 3> grids_;
    std::array<QWidget*, 3> panels_{}; // common, extended, special
    std::vector<Selector> kindSelectors_;
    std::vector<Selector> rangeSelectors_;
    std::vector<Selector> timeSelectors_;
    std::array<QLabel*, 2> kindMarkers_{};
    std::array<QLabel*, 2> rangeMarkers_{};
    std::array<QLabel*, 2> timeMarkers_{};
    std::array<QLabel*, 4> clockDigits_{};
    std::array<QLabel*, 2> figures_{};

    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* handInButton_ = nullptr;
    ui::PictureButton* stopButton_ = nullptr;
    ui::PictureButton* commonButton_ = nullptr;
    ui::PictureButton* extendedButton_ = nullptr;
    ui::PictureButton* specialButton_ = nullptr;
    QLabel* rulesPanel_ = nullptr;
    QLabel* runningNote_ = nullptr; // stands where the hidden range and time selectors were
};

} // namespace kalvora
