#pragma once

#include "fractions/fraction_comparison.h"

#include "core/random.h"
#include "ui/answer_verdict.h"
#include "ui/art/art.h"
#include "ui/form_window.h"

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace kalvora {

namespace ui {
class PictureButton;
} // namespace ui

// The fraction comparison practice: two stacked fractions, a sign to choose, 100 problems.
class FFuu1 final : public ui::FormWindow {
    Q_OBJECT
  public:
    FFuu1();
    ~FFuu1() override;

    fractions::FractionComparison& practice() { return *practice_; }
    void prepareForSnapshot() override;

  public Q_SLOTS:
    void clockTick(); // the practice clock, once a second

  protected:
    void leaveFromDesktop() override;
    // A click anywhere puts a held wrong pair away.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static constexpr art::Theme kTheme = art::Theme::Lilac;

    void buildProblem();
    void buildCounters();
    void buildButtons();
    void buildProgress();
    QLabel* label(const char* name, QRect twips, int pixelSize, bool bold = false);
    ui::PictureButton* button(const char* name, QRect twips, const QString& caption, art::Theme theme,
                              const QString& emoji = {});

    void chooseContent(int content);
    void start();
    void choose(fractions::Sign sign);
    void stop();
    void save();
    void leave();
    void refresh();
    void showFraction(QLabel* shown, const fractions::Fraction& fraction, int wholeWidth);

    Random random_;
    std::unique_ptr<fractions::FractionComparison> practice_;

    QTimer* clock_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* leftFraction_ = nullptr;
    QLabel* rightFraction_ = nullptr;
    QLabel* signPlace_ = nullptr;
    ui::AnswerVerdict
        miss_; // the cross beside the right sign of a pair answered wrong, "应是 ＞，点一下继续"
    QLabel* content_ = nullptr;
    QLabel* answered_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* startTime_ = nullptr;
    QLabel* saveState_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    std::array<ui::PictureButton*, 3> signButtons_{};
    std::array<ui::PictureButton*, fractions::kComparisonContents> contentBoxes_{};
    std::array<QLabel*, fractions::kComparisonProblems> cells_{};
    ui::PictureButton* startButton_ = nullptr;
    ui::PictureButton* stopButton_ = nullptr;
    ui::PictureButton* saveButton_ = nullptr;
    int shownContent_ = 0; // the content whose tick the check boxes show
};

} // namespace kalvora
