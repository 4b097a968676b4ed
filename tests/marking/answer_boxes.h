#pragma once

#include "marking/digit_sheet.h"

#include <opencv2/core.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace kalvora::test {

// How a composed answer box is scanned.
struct ScanStyle {
    double dpi = 300;
    double angle = 0;    // degrees the page is turned
    bool border = false; // parts of the printed box border left in the cut-out
    double blur = 0;     // Gaussian sigma, in pixels at 300 dpi
    double noise = 0;    // grey-level standard deviation
    int speckles = 0;    // dark specks of dust
    int jpegQuality = 0; // 0: no JPEG round trip
};

// An answer box about 8 mm high as a child might fill it: each character of text ("12", "3.5",
// "7……2", "" for empty) written with a random hand of that digit from the pool, placed with the
// child's uneven size, height and spacing, then scanned in the given style. Grey, dark ink on light.
cv::Mat composeAnswerBox(std::string_view text, const std::vector<marking::DigitSample>& pool,
                         const ScanStyle& style, cv::RNG& rng);

// A random scan style of the kind a school scanner gives: 150–600 dpi, turned up to 4°, perhaps a
// border, blur, noise, specks and JPEG at quality 60–85.
ScanStyle randomScanStyle(cv::RNG& rng);

// A right answer of one of the kinds the papers ask: whole numbers of 1–4 digits, decimals, and
// quotients with remainders.
std::string rightAnswer(cv::RNG& rng);

// A child's mistake: one digit off, or a different number altogether.
std::string wrongAnswer(const std::string& right, cv::RNG& rng);

} // namespace kalvora::test
