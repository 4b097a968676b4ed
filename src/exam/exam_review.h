#pragma once

#include "core/texts.h"
#include "marked_paper.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kalvora::exam {

// Said when a save could not be written.
inline constexpr std::string_view kNotSavedMessage = "试卷没能保存，请检查程序文件夹是否可以写入。";

// The evaluation of a score: which of the five bands, its comment and its stars (1-5).
struct Evaluation {
    int band;            // 0 = full marks ... 4 = below 60
    std::string comment; // the comment written on the evaluation picture
    int stars;
};
Evaluation evaluate(int score);

// The review of a marked paper: the evaluation, the counts and the saved text.
class ExamReview {
  public:
    ExamReview() = default;
    explicit ExamReview(MarkedPaper paper) : paper_(std::move(paper)) {}

    const MarkedPaper& paper() const { return paper_; }
    Grid grid() const { return gridOf(paper_.kind); }
    int score() const { return paper_.score; }
    int rightCount() const;
    int wrongCount() const;
    Evaluation evaluation() const { return evaluate(paper_.score); }

    // The evaluation picture covers the paper until the child looks at the paper.
    bool evaluationShown() const { return evaluationShown_; }
    void showPaper() { evaluationShown_ = false; }
    void showEvaluation() { evaluationShown_ = true; }

    // The cells of a row as the paper copy shows them: grid 1 operand, sign, operand, "=",
    // answer; grid 2 "N.", a, sign, b, sign, c, "=", answer; grid 3 "N.", problem, prompt
    // letter, prompt sign, answer.
    std::vector<std::string> cells(std::size_t row) const;
    // The mark of a row's answer, which the screen draws beside the number rather than writing the
    // paper's "√19", which reads as a square root.
    AnswerMark answerMark(std::size_t row) const;
    // The typed number of a row without its mark ("" when the row was left empty).
    std::string shownAnswer(std::size_t row) const;
    // The right answer of a row marked wrong or left empty ("" for a right row), shown beside
    // the marked answer so the child sees what it should have been.
    std::string rightAnswer(std::size_t row) const;

    // "2009年05月21日14时03分09秒模拟考场": the name of a save at that time.
    static std::string title(const ClockTime& now);
    // The whole text of a save, with CR LF line ends and the blank line that ends it.
    std::string savedText() const;
    // Appends the paper to "mnki/<title>.txt" (the folder is made when missing).
    // Returns the file written, or an empty path when it could not be written.
    std::filesystem::path save(const Clock& clock) const;
    // The status line after a save: where the paper went, or that it could not be written
    // (an empty path).
    static std::string savedStatus(const std::filesystem::path& written);

  private:
    MarkedPaper paper_;
    bool evaluationShown_ = true;
};

} // namespace kalvora::exam
