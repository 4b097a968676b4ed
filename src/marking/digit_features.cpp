#include "marking/digit_features.h"

#include "marking/digit_sheet.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kalvora::marking {

namespace {

constexpr int kInkSide = 16; // the longer side of the ink in the 20×20 cell: a 2 px margin all round
constexpr int kGrid = 4;     // cells across and down for the direction histograms
constexpr int kBins = 12;    // stroke directions over the full turn (dark-to-light matters)

// The clear ink of a grey map: faint fringes from blur and scanning would widen the box.
cv::Rect clearInk(const cv::Mat& grey)
{
    double peak = 0;
    cv::minMaxLoc(grey, nullptr, &peak);
    if (peak <= 0)
        return {};
    cv::Mat strong;
    cv::threshold(grey, strong, peak * 0.25, 255, cv::THRESH_BINARY);
    return cv::boundingRect(strong);
}

// Shears the ink so that its main axis stands upright: an italic hand then looks like an upright one.
cv::Mat unslant(const cv::Mat& ink)
{
    const cv::Moments m = cv::moments(ink);
    if (m.m00 <= 0 || m.mu02 <= 1e-2)
        return ink;
    const double skew = std::clamp(m.mu11 / m.mu02, -1.0, 1.0);
    const double cy = m.m01 / m.m00;
    const int pad = int(std::ceil(std::abs(skew) * ink.rows)) + 1;
    cv::Mat wide;
    cv::copyMakeBorder(ink, wide, 0, 0, pad, pad, cv::BORDER_CONSTANT, 0);
    // x' = x - skew·(y - cy): the rows above and below the centre slide back under it.
    const cv::Mat shear = (cv::Mat_<double>(2, 3) << 1, -skew, skew * cy, 0, 1, 0);
    cv::Mat straight;
    cv::warpAffine(wide, straight, shear, wide.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
    return straight;
}

} // namespace

cv::Mat normalizeDigit(const cv::Mat& ink)
{
    cv::Mat grey;
    ink.convertTo(grey, CV_8U);
    cv::Mat cell = cv::Mat::zeros(kSheetCell, kSheetCell, CV_8U);
    cv::Rect box = clearInk(grey);
    if (box.empty())
        return cell;
    const cv::Mat straight = unslant(grey(box));
    box = clearInk(straight);
    if (box.empty())
        return cell;
    const double scale = double(kInkSide) / std::max(box.width, box.height);
    const int width = std::max(1, int(std::lround(box.width * scale)));
    const int height = std::max(1, int(std::lround(box.height * scale)));
    cv::Mat small;
    cv::resize(straight(box), small, cv::Size(width, height), 0, 0,
               scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);

    // Centre of ink mass at the cell's centre, kept inside the cell.
    const cv::Moments mass = cv::moments(small);
    const double cx = mass.m00 > 0 ? mass.m10 / mass.m00 : width / 2.0;
    const double cy = mass.m00 > 0 ? mass.m01 / mass.m00 : height / 2.0;
    const double dx = std::clamp(kSheetCell / 2.0 - cx, 0.0, double(kSheetCell - width));
    const double dy = std::clamp(kSheetCell / 2.0 - cy, 0.0, double(kSheetCell - height));
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, dx, 0, 1, dy);
    cv::warpAffine(small, cell, shift, cell.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
    return cell;
}

cv::Mat digitFeatures(const cv::Mat& normalized)
{
    cv::Mat cell;
    normalized.convertTo(cell, CV_32F, 1.0 / 255);
    cv::Mat gx, gy, magnitude, angle;
    cv::Sobel(cell, gx, CV_32F, 1, 0);
    cv::Sobel(cell, gy, CV_32F, 0, 1);
    cv::cartToPolar(gx, gy, magnitude, angle);

    // Each pixel's strength goes to its two nearest directions and, by where it lies, to the
    // neighbouring cells too, so that a stroke a pixel off moves the features only a little.
    constexpr int kSide = kSheetCell / kGrid;
    std::vector<float> histogram(kGrid * kGrid * kBins, 0.0f);
    for (int y = 0; y < cell.rows; ++y)
        for (int x = 0; x < cell.cols; ++x) {
            const float strength = magnitude.at<float>(y, x);
            if (strength <= 0)
                continue;
            const float bin = angle.at<float>(y, x) * float(kBins / (2 * CV_PI)) - 0.5f;
            const int b0 = int(std::floor(bin));
            const float bw = bin - b0;
            const float cyf = (y + 0.5f) / kSide - 0.5f, cxf = (x + 0.5f) / kSide - 0.5f;
            const int cy0 = int(std::floor(cyf)), cx0 = int(std::floor(cxf));
            const float wy = cyf - cy0, wx = cxf - cx0;
            for (int iy = 0; iy < 2; ++iy)
                for (int ix = 0; ix < 2; ++ix) {
                    const int row = cy0 + iy, column = cx0 + ix;
                    if (row < 0 || row >= kGrid || column < 0 || column >= kGrid)
                        continue;
                    const float w = strength * (iy ? wy : 1 - wy) * (ix ? wx : 1 - wx);
                    float* h = &histogram[(row * kGrid + column) * kBins];
                    h[(b0 + kBins) % kBins] += w * (1 - bw);
                    h[(b0 + 1) % kBins] += w * bw;
                }
        }
    // Square roots tame the strongest strokes; one overall length makes bold and thin ink alike.
    cv::Mat features(1, int(histogram.size()), CV_32F);
    for (std::size_t i = 0; i < histogram.size(); ++i)
        features.at<float>(0, int(i)) = std::sqrt(histogram[i]);
    const double length = cv::norm(features);
    if (length > 0)
        features /= length;
    return features;
}

} // namespace kalvora::marking
