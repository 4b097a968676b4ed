#pragma once

#include "core/random.h"
#include "games/race.h"
#include "ui/answer_verdict.h"
#include "ui/art/art.h"
#include "ui/form_window.h"

#include <QTimer>
#include <array>

class QLabel;

namespace kalvora::ui {
class AnswerBox;
class PictureButton;
} // namespace kalvora::ui

namespace kalvora {

// The race against the computer: a screen on a stand where the child and the computer race to
// answer the same problem.
class zmYx final : public ui::FormWindow {
    Q_OBJECT
  public:
    zmYx();
    ~zmYx() override;

    const games::Race& race() const { return race_; }
    const QTimer& thinkTimer() const { return timer_; }
    art::Theme bodyTheme() const { return theme_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    // The computer's timer.
    void onTick();

  protected:
    void leaveFromDesktop() override;
    // The first key after a wrong answer clears the box for the next try.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Option {
        ui::PictureButton* button;
        int value;
    };

    // Building the controls (race_layout.cpp).
    void buildScreen();
    void buildStatusStrip();
    void buildOptions();
    void buildButtons();
    QLabel* screenLabel(const QString& name, const QRect& twips, int pixelSize, const QColor& colour);

    void chooseBody(art::Theme theme);
    void start();
    void answer();
    void refresh();
    void moveMarkers();

    Random random_;
    games::Race race_{random_};
    QTimer timer_;
    art::Theme theme_ = art::Theme::Sky;

    QLabel* screen_ = nullptr;
    QWidget* topLine_ = nullptr;
    QLabel* level_ = nullptr;
    QLabel* childScore_ = nullptr;
    QLabel* computerScore_ = nullptr;
    QWidget* problemRow_ = nullptr;
    std::array<QLabel*, 5> problem_{}; // first number, sign, second number, "=", result
    QLabel* hiddenAnswer_ = nullptr;
    QLabel* leftFigure_ = nullptr;
    QLabel* rightFigure_ = nullptr;
    ui::PictureButton* rulesButton_ = nullptr;
    QWidget* strip_ = nullptr;
    ui::AnswerBox* answerBox_ = nullptr;
    QLabel* stage_ = nullptr;
    QWidget* missRow_ = nullptr; // a cross and "应是 …" under the problem after a wrong answer
    ui::AnswerVerdict miss_;

    std::array<Option, 2> operations_{};
    std::array<Option, 3> speeds_{};
    std::array<Option, 3> ranges_{};
    QLabel* operationMarker_ = nullptr;
    QLabel* speedMarker_ = nullptr;
    QLabel* rangeMarker_ = nullptr;
};

} // namespace kalvora
