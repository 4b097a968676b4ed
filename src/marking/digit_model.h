#pragma once

#include <opencv2/core.hpp>
#include <opencv2/ml.hpp>

#include <array>
#include <filesystem>
#include <optional>

namespace kalvora::marking {

using DigitLikelihoods = std::array<double, 10>;

// The trained digit recogniser: a small neural network over the digit's stroke directions, whose
// ten outputs are turned into probabilities by a softmax with a temperature fitted on digits the
// network never trained on (so a 0.99 means right about 99 times in 100).
class DigitModel {
  public:
    DigitModel(cv::Ptr<cv::ml::ANN_MLP> network, double temperature);

    // Reads a model written by save(); nothing when the file is missing or unreadable.
    static std::optional<DigitModel> load(const std::filesystem::path& path);
    // The shipped model: installed under share/kalvora beside the program, or in the source tree.
    static std::filesystem::path defaultPath();

    bool save(const std::filesystem::path& path) const;

    // The probability of each digit for one digit's ink (light on black, any size).
    DigitLikelihoods likelihoods(const cv::Mat& ink) const;
    // The same for rows of features already computed; one row of ten probabilities per input row.
    cv::Mat likelihoodsOfFeatures(const cv::Mat& features) const;
    // The raw network outputs, for fitting the temperature.
    cv::Mat outputs(const cv::Mat& features) const;

    static cv::Mat softmax(const cv::Mat& outputs, double temperature);

  private:
    cv::Ptr<cv::ml::ANN_MLP> network_;
    double temperature_;
};

} // namespace kalvora::marking
