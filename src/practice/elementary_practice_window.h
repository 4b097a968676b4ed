#pragma once

// The drill notes its runs with the practice record, whose C++20 headers the meta-object compiler
// cannot read.
#ifndef Q_MOC_RUN
#include "practice/elementary_practice.h"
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

// The elementary practice for the youngest children: no-carry two-digit problems in big digit
// pictures, shown one a second or answered with the keyboard and on-screen digits.
class dlFORM final : public ui::FormWindow {
    Q_OBJECT
  public:
    dlFORM();
    ~dlFORM() override;

    practice::ElementaryDrill& drill() { return drill_; }
    QTimer* demoTimer() const { return demoTimer_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void demoTick(); // the demonstration timer, once a second

  protected:
    void leaveFromDesktop() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A wrong answer and its right one stay until the child's next key or click.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void buildButtons();
    void buildRow();
    void buildCounter();
    void typeDigit(int digit);
    void confirm();
    void moveOn(); // ends the showing of a wrong answer
    void refresh();

    Random random_;
    practice::ElementaryDrill drill_{random_};
    QTimer* demoTimer_ = nullptr;
    std::optional<ui::AnswerVerdict> verdict_;
    QLabel* title_ = nullptr;
    QLabel* modeMarker_ = nullptr;
    QLabel* modeHint_ = nullptr;
    std::array<QLabel*, 8> places_{};      // first number, sign, second number, "=", answer
    std::array<QLabel*, 2> typedPlaces_{}; // the child's answer digits, over the answer places
    std::array<QLabel*, 3> counterDigits_{};
};

} // namespace kalvora
