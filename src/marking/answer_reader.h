#pragma once

#include "marking/digit_model.h"

#include <opencv2/core.hpp>

#include <string>
#include <string_view>

namespace kalvora::marking {

// What the marker decides for one answer box. Only Right and Wrong are marked without the teacher;
// Check is a reading not sure enough either way, shown to the teacher.
enum class Verdict { Right, Wrong, Empty, Check };

// The verdict as the teacher sees it: 对, 错, 空 or 待查.
std::string_view verdictText(Verdict verdict);

struct AnswerReading {
    std::string text; // what the child wrote, as read ("12", "3.5", "7……2"; "" when empty)
    Verdict verdict = Verdict::Check;
    double confidence = 0; // the probability behind the verdict
};

// Reads what a child wrote in one answer box and weighs it against the right answer.
class AnswerReader {
  public:
    explicit AnswerReader(DigitModel model);

    // box: the grey image of one answer box, cut out and roughly upright, any resolution; it may
    // carry parts of the box's printed border. rightAnswer: digits, perhaps a decimal point, and for
    // a division with remainder "商……余数" (e.g. "7……2").
    AnswerReading read(const cv::Mat& box, std::string_view rightAnswer) const;

    // A right answer is marked 对 only when the recogniser gives it at least this probability; a
    // different reading is marked 错 only when the right answer's probability is at most 1 - this.
    static constexpr double kSureRight = 0.90;
    static constexpr double kSureWrong = 0.98;

  private:
    DigitModel model_;
};

} // namespace kalvora::marking
