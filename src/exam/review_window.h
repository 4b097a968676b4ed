#pragma once

#include "core/texts.h"
#include "exam_review.h"
#include "ui/answer_verdict.h"
#include "ui/form_window.h"

#include <array>
#include <vector>

class QLabel;

namespace kalvora {

// The review of a marked exam paper: its evaluation with stars, the marked paper with the
// counts, and saving the paper by date and time.
class hd final : public ui::FormWindow {
    Q_OBJECT
  public:
    explicit hd(const Clock& clock = SystemClock::instance());

    // Shows the evaluation of the paper and, under it, the marked paper.
    void present(exam::MarkedPaper paper);
    const exam::ExamReview& review() const { return review_; }

  private:
    void buildCopies();
    void buildEvaluation();
    void buildCounts();
    void buildButtons();
    void showEvaluation();
    void showPaper();
    void save();

    const Clock& clock_;
    exam::ExamReview review_;
    QLabel* evaluation_ = nullptr;
    std::array<QLabel*, 5> stars_{};
    std::array<QWidget*, 3> copies_{}; // grid 1, 2, 3: Picture6, Picture5, Picture2
    std::array<std::vector<std::vector<QLabel*>>, 3> copyRows_;
    std::array<std::vector<ui::AnswerVerdict>, 3> copyVerdicts_; // each row's mark and right answer
    QLabel* rightCount_ = nullptr;
    QLabel* wrongCount_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* gridId_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* status_ = nullptr; // where the last save went
};

} // namespace kalvora
