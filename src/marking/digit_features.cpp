#include "marking/digit_features.h"

#include "marking/digit_sheet.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <cmath>

namespace kalvora::marking {

namespace {
constexpr int kInkSide = 16;
}

cv::Mat normalizeDigit(const cv::Mat& ink)
{
    cv::Mat grey;
    ink.convertTo(grey, CV_8U);
    double peak = 0;
    cv::minMaxLoc(grey, nullptr, &peak);
    cv::Mat cell = cv::Mat::zeros(kSheetCell, kSheetCell, CV_8U);
    if (peak <= 0)
        return cell;
    // Faint fringes from blur and scanning would widen the box; cut to the clear ink.
    cv::Mat strong;
    cv::threshold(grey, strong, peak * 0.25, 255, cv::THRESH_BINARY);
    const cv::Rect box = cv::boundingRect(strong);
    if (box.empty())
        return cell;
    const double scale = double(kInkSide) / std::max(box.width, box.height);
    const int width = std::max(1, int(std::lround(box.width * scale)));
    const int height = std::max(1, int(std::lround(box.height * scale)));
    cv::Mat small;
    cv::resize(grey(box), small, cv::Size(width, height), 0, 0,
               scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);

    // Centre of ink mass at the cell's centre, as the sheet's digits are.
    const cv::Moments mass = cv::moments(small);
    const double cx = mass.m00 > 0 ? mass.m10 / mass.m00 : width / 2.0;
    const double cy = mass.m00 > 0 ? mass.m01 / mass.m00 : height / 2.0;
    cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, kSheetCell / 2.0 - cx, 0, 1, kSheetCell / 2.0 - cy);
    cv::warpAffine(small, cell, shift, cell.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);

    // Straighten the slant so that an italic hand looks like an upright one.
    const cv::Moments centred = cv::moments(cell);
    if (std::abs(centred.mu02) > 1e-2) {
        const double skew = centred.mu11 / centred.mu02;
        cv::Mat unslant = (cv::Mat_<double>(2, 3) << 1, skew, -0.5 * kSheetCell * skew, 0, 1, 0);
        cv::warpAffine(cell, cell, unslant, cell.size(), cv::WARP_INVERSE_MAP | cv::INTER_LINEAR,
                       cv::BORDER_CONSTANT, 0);
    }
    return cell;
}

cv::Mat digitFeatures(const cv::Mat& normalized)
{
    static const cv::HOGDescriptor hog(cv::Size(kSheetCell, kSheetCell), cv::Size(10, 10), cv::Size(5, 5),
                                       cv::Size(5, 5), 9, 1, -1, cv::HOGDescriptor::L2Hys, 0.2, false,
                                       cv::HOGDescriptor::DEFAULT_NLEVELS, true);
    std::vector<float> values;
    hog.compute(normalized, values);
    return cv::Mat(values, true).reshape(1, 1);
}

} // namespace kalvora::marking
