/*
 * Declares the treasure-box window. It owns a Random, the TreasureBox game that draws from it and
 * the two timers, and keeps plain pointers to the widgets its build methods create on the window.
 * The const accessors and prepareForSnapshot let outside code read the game and timers, or set up
 * a fixed game in progress.
 */
#pragma once

#include "core/random.h"
#include "games/treasure_box.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace kalvora::ui {
class AnswerBox;
class PictureButton;
} // namespace kalvora::ui

namespace kalvora {

// The treasure box: 50 multi-step problems, a prize picture in the grid for every right answer,
// and a report of the game that can be saved.
class NJTIBLBK final : public ui::FormWindow {
    Q_OBJECT
  public:
    NJTIBLBK();
    ~NJTIBLBK() override;

    const games::TreasureBox& box() const { return box_; }
    const QTimer& prizeTimer() const { return prizeTimer_; }
    const QTimer& clockTimer() const { return clockTimer_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void onPrizeTick(); // every 100 ms during a game
    void onClockTick(); // every second during a game

  protected:
    void leaveFromDesktop() override;

  private:
    void buildProblemArea();
    void buildCounters();
    void buildGrid();
    void buildOptionsAndButtons();
    void buildBottomLine();
    void buildReportPanel();
    // With no parent given, the label is placed on the window itself.
    QLabel* label(const QString& name, const QRect& twips, int pixelSize, bool bold = false,
                  QWidget* parent = nullptr);

    void chooseRange(int range);
    void start();
    void answer();
    void save(games::TreasureBox::SaveTo where);
    void refresh();
    void refreshCells();
    void refreshPrize();

    // random_ is declared before box_ because box_ holds a reference to it, and members are built
    // in declaration order.
    Random random_;
    games::TreasureBox box_;
    // 100 ms and 1 s intervals, set in the constructor.
    QTimer prizeTimer_;
    QTimer clockTimer_;

    QLabel* tip_ = nullptr;
    QLabel* problem_ = nullptr;
    ui::AnswerBox* answerBox_ = nullptr;
    QLabel* prize_ = nullptr;
    QLabel* answered_ = nullptr;
    QLabel* gameScore_ = nullptr;
    QLabel* totalScore_ = nullptr;
    // Indexed like the game's cells: cell i is problem i + 1.
    std::array<ui::PictureButton*, games::TreasureBox::kProblems> cells_{};
    // The prize each cell last painted, compared with the box's prize so that only changed cells
    // are repainted.
    std::array<int, games::TreasureBox::kProblems> shownPrizes_{};
    std::array<ui::PictureButton*, 3> ranges_{};
    QLabel* rangeMarker_ = nullptr;
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* saveButton_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* startTime_ = nullptr;
    QLabel* canSave_ = nullptr;
    QWidget* reportPanel_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    ui::PictureButton* panelSaveButton_ = nullptr;
};

} // namespace kalvora
