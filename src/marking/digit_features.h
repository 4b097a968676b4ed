#pragma once

#include <opencv2/core.hpp>

namespace kalvora::marking {

// Brings one digit's ink (light on black, any size) to the form the recogniser was trained on: cut
// to its ink, scaled so its longer side is 16 px, centred by its ink's mass in a 20×20 cell and
// its slant straightened. Training and reading both go through here, so they see the same shapes.
cv::Mat normalizeDigit(const cv::Mat& ink);

// The recogniser's input for a normalised cell: histograms of stroke directions over overlapping
// blocks, one row of floats.
cv::Mat digitFeatures(const cv::Mat& normalized);

} // namespace kalvora::marking
