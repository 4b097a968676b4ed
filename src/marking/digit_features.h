#pragma once

#include <opencv2/core.hpp>

namespace kalvora::marking {

// Brings one digit's ink (light on black, any size) to the form the recogniser was trained on: cut
// to its ink, its slant straightened so its main axis stands upright, scaled with its aspect kept so
// its longer side fills the cell less a margin, and centred by its ink's mass. Training and reading
// both go through here, so they see the same shapes.
cv::Mat normalizeDigit(const cv::Mat& ink);

// The recogniser's input for a normalised cell: histograms of stroke directions weighted by stroke
// strength over a grid of cells, one row of floats.
cv::Mat digitFeatures(const cv::Mat& normalized);

} // namespace kalvora::marking
