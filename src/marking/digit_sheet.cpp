/*
 * Cuts the digit sheet image into 20×20 cells, labels each by its place and deals it to training,
 * calibration or the held-back part.
 */
#include "marking/digit_sheet.h"

#include <opencv2/imgcodecs.hpp>

namespace kalvora::marking {

namespace {
constexpr int kPerRow = 100;
constexpr int kPerDigit = 500;
constexpr int kTrainingPerDigit = 350;
constexpr int kCalibrationPerDigit = 50;
} // namespace

std::filesystem::path defaultDigitSheetPath()
{
    return "/usr/share/doc/opencv-doc/examples/data/digits.png";
}

std::optional<DigitSheet> loadDigitSheet(const std::filesystem::path& path)
{
    const cv::Mat sheet = cv::imread(path.string(), cv::IMREAD_GRAYSCALE);
    // Only a 2000 × 1000 image is the sheet: 100 cells of 20 wide, and 10·500/100 = 50 rows of 20
    // high. An unreadable file gives an empty image and fails too.
    if (sheet.cols != kPerRow * kSheetCell || sheet.rows != 10 * kPerDigit / kPerRow * kSheetCell)
        return std::nullopt;
    DigitSheet split;
    for (int index = 0; index < 10 * kPerDigit; ++index) {
        // For example, index 1234 is row 12, column 34, label 2 and within 234, so it goes to
        // training.
        const int row = index / kPerRow;
        const int column = index % kPerRow;
        DigitSample sample{
            sheet(cv::Rect(column * kSheetCell, row * kSheetCell, kSheetCell, kSheetCell)).clone(),
            index / kPerDigit};
        const int within = index % kPerDigit;
        auto& part = within < kTrainingPerDigit                          ? split.training
                     : within < kTrainingPerDigit + kCalibrationPerDigit ? split.calibration
                                                                         : split.heldBack;
        part.push_back(std::move(sample));
    }
    return split;
}

} // namespace kalvora::marking
