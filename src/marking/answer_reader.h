#pragma once

#include "marking/digit_model.h"
#include "marking/verdict.h"

#include <opencv2/core.hpp>

#include <string>
#include <string_view>

namespace kalvora::marking {

// When a reading is sure enough to be marked without the teacher.
struct VerdictThresholds {
    double sureRight = 0.60;    // 对 needs the right answer at least this likely,
    double margin = 3;          // and this many times likelier than any other reading;
    double unsureWrong = 0.001; // 错 needs the right answer at most this likely,
    double sureShape = 0.90;    // or, written with another number of digits, a reading this sure.
};

// The verdict the evidence allows: never 对 unless the right answer clearly leads.
Verdict decide(const AnswerEvidence& evidence, const VerdictThresholds& thresholds);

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
