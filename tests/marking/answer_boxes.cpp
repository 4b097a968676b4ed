/*
 * Builds synthetic scanned answer boxes for the marking tests. composeAnswerBox draws digit
 * samples, decimal points and remainder dots onto a float grey page. It then adds a border,
 * specks, rotation, blur and noise, and optionally a JPEG round trip, before returning an 8-bit
 * image. rightAnswer and wrongAnswer supply the strings to draw, and randomScanStyle supplies the
 * scan conditions. All of them draw from the caller's cv::RNG, so a fixed seed gives the same
 * boxes.
 */
#include "marking/answer_boxes.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <string>

namespace kalvora::test {

namespace {

// Writes ink (light on black) onto the paper at a place, darkening it.
void writeInk(cv::Mat& paper, const cv::Mat& ink, cv::Point at)
{
    // Intersecting with the page clips ink that falls partly outside it. Shifting the clipped
    // rectangle back by at selects the matching part of the ink.
    const cv::Rect place = cv::Rect(at, ink.size()) & cv::Rect(0, 0, paper.cols, paper.rows);
    if (place.empty())
        return;
    const cv::Mat source = ink(place - at);
    for (int y = 0; y < place.height; ++y)
        for (int x = 0; x < place.width; ++x) {
            float& value = paper.at<float>(place.y + y, place.x + x);
            // The minimum keeps the darker of paper and ink, so overlapping strokes never lighten
            // each other. Full ink 255 gives 255 − 216.75 = 38.25, so strokes stay short of black.
            value = std::min(value, 255.0f - source.at<uchar>(y, x) * 0.85f);
        }
}

void writeDot(cv::Mat& paper, cv::Point2d centre, double radius)
{
    // A radius that rounds to 0 is kept at 1 pixel, so tiny dots still appear.
    cv::circle(paper, centre, std::max(1, int(std::lround(radius))), cv::Scalar(40), cv::FILLED, cv::LINE_AA);
}

} // namespace

cv::Mat composeAnswerBox(std::string_view text, const std::vector<marking::DigitSample>& pool,
                         const ScanStyle& style, cv::RNG& rng)
{
    // 8 mm converted to inches and scaled by dpi: at 300 dpi that is about 94.5 px, so the page is
    // 94 rows by 425 columns.
    const double height = 8 / 25.4 * style.dpi;
    const double digitHeight = height * rng.uniform(0.55, 0.75);
    // The scale maps a height of 16 pixels to digitHeight.
    const double scale = digitHeight / 16.0;
    const double stroke = digitHeight * 0.08;
    const int width = int(height * 4.5);
    cv::Mat paper(int(std::lround(height)), width, CV_32F, cv::Scalar(rng.uniform(225, 250)));

    double x = height * rng.uniform(0.2, 0.6);
    const double baseline = height * rng.uniform(0.78, 0.88);
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            const marking::DigitSample* sample = nullptr;
            // Random samples are drawn until one carries the digit's label.
            while (!sample || sample->label != c - '0')
                sample = &pool[rng.uniform(0, int(pool.size()))];
            cv::Mat cell;
            cv::resize(sample->cell, cell, cv::Size(), scale, scale, cv::INTER_CUBIC);
            cv::Mat strong;
            // The bounding box of pixels above 60 crops the faint margin, so only real strokes
            // decide where the digit sits.
            cv::threshold(cell, strong, 60, 255, cv::THRESH_BINARY);
            const cv::Rect ink = cv::boundingRect(strong);
            const double lift = digitHeight * rng.uniform(-0.08, 0.08);
            // Subtracting the ink height puts the digit's bottom on the baseline, moved up or down
            // by the random lift.
            writeInk(paper, cell(ink), cv::Point(int(x), int(baseline + lift - ink.height)));
            x += ink.width + digitHeight * rng.uniform(0.12, 0.4);
            ++at;
        } else if (c == '.') {
            writeDot(paper, {x + stroke, baseline - stroke}, stroke);
            x += stroke * 2 + digitHeight * rng.uniform(0.15, 0.35);
            ++at;
        } else if (c == ' ') {
            ++at;
        } else {
            // "……": six small dots at mid-height.
            for (int dot = 0; dot < 6; ++dot) {
                writeDot(paper, {x + stroke, baseline - digitHeight * 0.45}, stroke * 0.7);
                x += stroke * 2.4;
            }
            x += digitHeight * 0.2;
            // Any other character is drawn as the remainder dots, and the index skips the byte
            // length of "……".
            at += std::string_view("……").size();
        }
    }

    if (style.border) {
        // Line thickness grows with dpi (at 300 dpi, lround(1.5) = 2). The inset of 0–3 px is
        // scaled from 300 dpi.
        const int thickness = std::max(1, int(std::lround(style.dpi / 200)));
        const int inset = int(rng.uniform(0, 4) * style.dpi / 300);
        cv::rectangle(paper, cv::Rect(inset, inset, width - 2 * inset, paper.rows - 2 * inset),
                      cv::Scalar(30), thickness);
    }
    for (int speck = 0; speck < style.speckles; ++speck)
        cv::circle(paper, cv::Point(rng.uniform(0, width), rng.uniform(0, paper.rows)), rng.uniform(0, 2),
                   cv::Scalar(rng.uniform(40, 150)), cv::FILLED);
    // The page turns about its centre, and BORDER_REPLICATE fills the uncovered corners with edge
    // grey instead of black.
    if (style.angle != 0) {
        const cv::Mat turn =
            cv::getRotationMatrix2D(cv::Point2f(width / 2.0f, paper.rows / 2.0f), style.angle, 1);
        cv::warpAffine(paper, paper, turn, paper.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    }
    if (style.blur > 0)
        cv::GaussianBlur(paper, paper, cv::Size(), style.blur * style.dpi / 300);
    if (style.noise > 0) {
        cv::Mat noise(paper.size(), CV_32F);
        // Noise is added to the float page, so convertTo then clips any values below 0 or above
        // 255.
        rng.fill(noise, cv::RNG::NORMAL, 0, style.noise);
        paper += noise;
    }
    cv::Mat scan;
    paper.convertTo(scan, CV_8U);
    if (style.jpegQuality > 0) {
        std::vector<uchar> bytes;
        // Encoding and decoding the image adds the compression artefacts of a JPEG scan.
        cv::imencode(".jpg", scan, bytes, {cv::IMWRITE_JPEG_QUALITY, style.jpegQuality});
        scan = cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
    }
    return scan;
}

namespace {
std::string number(cv::RNG& rng, int digits)
{
    // The first digit is 1–9, so numbers never start with 0.
    std::string text(1, char('1' + rng.uniform(0, 9)));
    while (int(text.size()) < digits)
        text += char('0' + rng.uniform(0, 10));
    return text;
}

} // namespace

// A right answer of one of the kinds the papers ask: whole numbers of 1–4 digits, decimals, and
// quotients with remainders.
std::string rightAnswer(cv::RNG& rng)
{
    // uniform(0, 6) gives 0–5, and both 4 and 5 fall to default, so two of the six draws are
    // quotients with remainders.
    switch (rng.uniform(0, 6)) {
    case 0:
        return number(rng, 1);
    case 1:
        return number(rng, 2);
    case 2:
        // uniform(3, 5) gives 3 or 4 digits.
        return number(rng, rng.uniform(3, 5));
    case 3:
        // The digit after the point is never 0.
        return number(rng, rng.uniform(1, 3)) + "." + std::string(1, char('1' + rng.uniform(0, 9)));
    default:
        return number(rng, rng.uniform(1, 3)) + "……" + std::string(1, char('1' + rng.uniform(0, 9)));
    }
}

// A child's mistake: one digit off, or a different number altogether.
std::string wrongAnswer(const std::string& right, cv::RNG& rng)
{
    std::string wrong = right;
    // Repeats until the answer differs. One draw in three replaces the whole answer; otherwise one
    // digit is replaced, and the new digit may equal the old, which forces another round.
    while (wrong == right) {
        if (rng.uniform(0, 3) == 0) {
            wrong = rightAnswer(rng);
            continue;
        }
        std::size_t at = rng.uniform(0, int(right.size()));
        while (right[at] < '0' || right[at] > '9')
            at = rng.uniform(0, int(right.size()));
        wrong[at] = char('0' + rng.uniform(0, 10));
        // A leading zero on a multi-digit integer part becomes 1, so "36" changed to "06" becomes
        // "16".
        if (at == 0 && wrong[0] == '0' && wrong.size() > 1 && wrong[1] >= '0' && wrong[1] <= '9')
            wrong[0] = '1';
    }
    return wrong;
}

ScanStyle randomScanStyle(cv::RNG& rng)
{
    const double dpis[] = {150, 200, 300, 600};
    ScanStyle style;
    // uniform(0, 4) indexes one of the four dpis, and the JPEG quality runs from 60 to 85.
    style.dpi = dpis[rng.uniform(0, 4)];
    style.angle = rng.uniform(-4.0, 4.0);
    style.border = rng.uniform(0, 2) == 1;
    style.blur = rng.uniform(0.0, 1.2);
    style.noise = rng.uniform(0.0, 12.0);
    style.speckles = rng.uniform(0, 30);
    style.jpegQuality = rng.uniform(60, 86);
    return style;
}

} // namespace kalvora::test
