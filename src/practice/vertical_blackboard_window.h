/*
 * Declares UUJS, the blackboard practice window: it owns its Random and the VerticalBlackboard
 * model and holds raw pointers to widgets that the build functions create as its children.
 * refresh() reads the model and writes to these pointers, so all of them must be set before it
 * runs.
 */
#pragma once

// The drill notes its runs with the practice record, whose C++20 headers the meta-object compiler
// cannot read.
#ifndef Q_MOC_RUN
#include "practice/vertical_blackboard.h"
#endif

#include "core/random.h"
#include "ui/form_window.h"

#include <array>
#include <memory>

// Forward declarations keep the Qt widget headers out of this header; only pointers to these types
// appear here.
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace kalvora {

namespace ui {
class AnswerBox;
class PictureButton;
} // namespace ui

// The vertical-form blackboard: sheets of fifty problems written in columns on a blackboard.
class UUJS final : public ui::FormWindow {
    Q_OBJECT
  public:
    // The clock is passed on to the board; the default is the system clock.
    explicit UUJS(const Clock& clock = SystemClock::instance());
    ~UUJS() override;

    // Changes made through this reference are not drawn until the window's next refresh.
    practice::VerticalBlackboard& board() { return *board_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    // The timer's timeout connects here.
    void clockTick(); // the clock timer, once a second during a sheet

  protected:
    void leaveFromDesktop() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildChoices();
    void buildBoard();
    void buildStatistics();
    void buildMarkers();
    void buildSavePanel();
    void start();
    void handIn();
    void enter();
    void save();
    void refresh();

    // Must stay declared before board_, which is built holding a reference to it.
    Random random_;
    std::unique_ptr<practice::VerticalBlackboard> board_;
    QTimer* clockTimer_ = nullptr;

    std::array<ui::PictureButton*, 4> operationSpots_{};
    std::array<ui::PictureButton*, 2> difficultySpots_{};
    // Sized from kBoardRanges so that a range spot index from the board always has a button.
    std::array<ui::PictureButton*, practice::kBoardRanges.size()> rangeSpots_{};
    QLabel* operationMarker_ = nullptr;
    QLabel* difficultyMarker_ = nullptr;
    QLabel* rangeMarker_ = nullptr;
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* handInButton_ = nullptr;

    QLabel* problemCaption_ = nullptr;
    QLabel* topNumber_ = nullptr;
    QLabel* sign_ = nullptr;
    QLabel* secondNumber_ = nullptr;
    ui::AnswerBox* answer_ = nullptr;

    QLabel* startTime_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* done_ = nullptr;
    QLabel* right_ = nullptr;
    QLabel* wrong_ = nullptr;
    QLabel* rate_ = nullptr;
    QLabel* saveable_ = nullptr;
    QLabel* sheetScore_ = nullptr;
    QLabel* totalScore_ = nullptr;
    ui::PictureButton* horizontal_ = nullptr;
    QLabel* horizontalText_ = nullptr;

    // Index i holds the marker for problem i + 1; eventFilter looks up the hovered label in this
    // array.
    std::array<QLabel*, practice::kBoardProblems> markers_{};
    QLabel* status_ = nullptr;

    QWidget* savePanel_ = nullptr;
    QPlainTextEdit* reportView_ = nullptr;
    ui::PictureButton* saveButton_ = nullptr;
};

} // namespace kalvora
