#pragma once

#include <opencv2/core.hpp>

#include <filesystem>
#include <optional>
#include <vector>

namespace kalvora::marking {

// One handwritten digit of the sheet: a 20×20 grey cell, ink light on black.
struct DigitSample {
    cv::Mat cell;
    int label = 0;
};

// The sheet of 5,000 handwritten digits (500 of each, 100 to a row, five rows a digit), split in
// three fixed parts so that training, calibration and testing never see the same hand twice:
// per digit the first 350 train, the next 50 tune the probabilities and thresholds, and the last
// 100 (the digit's fifth row) are held back for testing only.
struct DigitSheet {
    std::vector<DigitSample> training;
    std::vector<DigitSample> calibration;
    std::vector<DigitSample> heldBack;
};

inline constexpr int kSheetCell = 20;

// Where Debian's OpenCV documentation installs the sheet.
std::filesystem::path defaultDigitSheetPath();

// Reads and splits the sheet; nothing when the file is missing or not the expected sheet.
std::optional<DigitSheet> loadDigitSheet(const std::filesystem::path& path);

} // namespace kalvora::marking
