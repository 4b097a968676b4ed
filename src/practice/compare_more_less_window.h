#pragma once

#include "practice/compare_more_less.h"
#include "practice/picture_drill_widgets.h"

#include "core/random.h"
#include "ui/answer_verdict.h"
#include "ui/form_window.h"

#include <array>
#include <optional>

class QLabel;

namespace kalvora {

namespace ui {
class PictureButton;
} // namespace ui

// The compare-more-or-less game: two groups of pictures, and how many more the first group has.
class BIJCGAME final : public ui::FormWindow {
    Q_OBJECT
  public:
    BIJCGAME();
    ~BIJCGAME() override;

    practice::CompareGame& game() { return game_; }
    void prepareForSnapshot() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A click anywhere ends the showing of a wrong pick.
    void mousePressEvent(QMouseEvent* event) override;
    void leaveFromDesktop() override;

  private:
    using Game = practice::CompareGame;

    void buildGroups();
    void buildQuestionLine();
    void buildControls();
    void pick(int number);
    void enter();
    void refresh();

    Random random_;
    Game game_{random_, SystemClock::instance()};
    std::array<std::array<QLabel*, Game::kGroupPlaces>, 2> groups_{};
    std::array<QLabel*, 2> questionObjects_{};
    QLabel* pickedNumber_ = nullptr;
    QLabel* score_ = nullptr;
    std::array<QLabel*, Game::kStars> stars_{};
    std::array<ui::PictureButton*, Game::kNumbers> numberButtons_{};
    std::optional<ui::AnswerVerdict> verdict_;
};

} // namespace kalvora
