#pragma once

#include <opencv2/core.hpp>
#include <opencv2/ml.hpp>

#include <array>
#include <filesystem>
#include <optional>

namespace kalvora::marking {

using DigitLikelihoods = std::array<double, 10>;

// The trained digit recogniser: a support vector machine with a radial kernel over the digit's
// stroke directions, one decision for each pair of digits. Each pair's decision is turned into a
// probability by a logistic curve fitted on digits the machine never trained on, and the 45 pair
// probabilities are coupled into one probability per digit (so a 0.99 means right about 99 times in 100).
class DigitModel {
  public:
    struct PairCurve {
        double slope = -1;
        double offset = 0;
    };

    DigitModel(cv::Ptr<cv::ml::SVM> machine, PairCurve curve);

    // Reads a model written by save(); nothing when the file is missing or unreadable.
    static std::optional<DigitModel> load(const std::filesystem::path& path);
    // The shipped model: installed under share/kalvora beside the program, or in the source tree.
    static std::filesystem::path defaultPath();

    bool save(const std::filesystem::path& path) const;

    // The probability of each digit for one digit's ink (light on black, any size).
    DigitLikelihoods likelihoods(const cv::Mat& ink) const;
    // The same for rows of features already computed; one row of ten probabilities per input row.
    cv::Mat likelihoodsOfFeatures(const cv::Mat& features) const;

    // Rows of 45 pair decisions (digit i against digit j, i < j, in that order): above 0 favours i.
    static cv::Mat pairDecisions(const cv::ml::SVM& machine, const cv::Mat& features);
    // Ten probabilities per row of pair decisions.
    static cv::Mat couple(const cv::Mat& decisions, PairCurve curve);

  private:
    cv::Ptr<cv::ml::SVM> machine_;
    PairCurve curve_;
};

} // namespace kalvora::marking
