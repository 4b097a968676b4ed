#pragma once

#include "core/random.h"
#include "games/choice_paper.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace kalvora::ui {
class PictureButton;
}

namespace kalvora {

// The small tool beside the paper generator that writes papers of 100 multiple-choice problems.
class xrzeFRMwzxy final : public ui::FormWindow {
    Q_OBJECT
  public:
    xrzeFRMwzxy();

    const games::ChoicePaperTool& tool() const { return tool_; }
    QString paperText() const;
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void onClockTick(); // every second: the date and time shown

  private:
    void buildOptions();
    void buildButtons();
    void chooseContent(games::ChoiceContent content);
    void chooseRange(int range);
    void start();
    void save();
    void print();
    void leave();
    void refreshOptions();

    Random random_;
    games::ChoicePaperTool tool_;
    QTimer clockTimer_;
    QLabel* dateTime_ = nullptr;
    QLabel* rangeValue_ = nullptr;
    QPlainTextEdit* paper_ = nullptr;
    std::array<ui::PictureButton*, 4> contents_{};
    std::array<ui::PictureButton*, 3> ranges_{};
};

} // namespace kalvora
