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

// What the recogniser's likelihoods say about one written answer, before any verdict.
struct AnswerEvidence {
    enum class Shape { Same, OtherDigitCount, Other };
    Shape shape = Shape::Other; // the written marks against the right answer's digits and dots
    bool guessed = false;       // a split of touching digits or the remainder's place was guessed
    double right = 0;           // the probability that the right answer was written (0 if shaped otherwise)
    double best = 0;            // the probability of the most likely reading
    double other = 0;           // the probability of the most likely reading that is not the right answer
};

// When a reading is sure enough to be marked without the teacher.
struct VerdictThresholds {
    double sureRight = 0.60;    // 对 needs the right answer at least this likely,
    double margin = 3;          // and this many times likelier than any other reading;
    double unsureWrong = 0.001; // 错 needs the right answer at most this likely,
    double sureShape = 0.90;    // or, written with another number of digits, a reading this sure.
};

// The verdict the evidence allows: never 对 unless the right answer clearly leads.
Verdict decide(const AnswerEvidence& evidence, const VerdictThresholds& thresholds);

struct AnswerReading {
    std::string text; // what the child wrote, as read ("12", "3.5", "7……2"; "" when empty)
    Verdict verdict = Verdict::Check;
    double confidence = 0; // the probability behind the verdict
    AnswerEvidence evidence;
};

// Reads what a child wrote in one answer box and weighs it against the right answer.
class AnswerReader {
  public:
    explicit AnswerReader(DigitModel model, VerdictThresholds thresholds = {});

    // box: the grey image of one answer box, cut out and roughly upright, any resolution; it may
    // carry parts of the box's printed border. rightAnswer: digits, perhaps a decimal point, and for
    // a division with remainder "商……余数" (e.g. "7……2").
    AnswerReading read(const cv::Mat& box, std::string_view rightAnswer) const;

  private:
    DigitModel model_;
    VerdictThresholds thresholds_;
};

} // namespace kalvora::marking
