/*
 * Locates a printed class page in an image in three stages. readCode decodes the QR code,
 * squareBlobs collects solid square dark blobs, and cornerQuad picks four of those blobs as the
 * corner marks, leaving out any that lie inside the code. findPage runs these stages after
 * brightness and contrast checks and sets a reason string at the first failure. Otherwise it
 * orders the marks so that the one nearest the code is bottom-right and builds a homography from
 * sheet centimetres to image pixels. imagePoint and cutOut rely on that homography, which findPage
 * sets only when it returns without a reason.
 */
#include "page_finder.h"

#include <ZXing/ReadBarcode.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kalvora::marking {

namespace {

struct Candidate {
    cv::Point2d centre;
    double side = 0;
};

struct Code {
    std::string text;
    cv::Point2d centre;
    std::vector<cv::Point2d> corners;
};

std::optional<Code> readCode(const cv::Mat& grey)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // A large photo is read at a smaller size too: the reader's binariser copes better with it.
    for (double scale : {1.0, 0.5, 0.25}) {
        cv::Mat view = grey;
        if (scale < 1.0) {
            // Smaller scales stop once the shorter side would fall under 600 pixels: a 1240-pixel
            // shorter side tries 1.0 and 0.5 (620) and stops before 0.25 (310).
            if (std::min(grey.cols, grey.rows) * scale < 600)
                break;
            cv::resize(grey, view, {}, scale, scale, cv::INTER_AREA);
        }
        // ZXing gets the raw pointer and row step, so a non-continuous matrix is first copied into
        // its own buffer.
        if (!view.isContinuous())
            view = view.clone();
        const ZXing::ImageView image(view.data, view.cols, view.rows, ZXing::ImageFormat::Lum,
                                     static_cast<int>(view.step));
        const ZXing::Result result = ZXing::ReadBarcode(image, hints);
        if (!result.isValid())
            continue;
        Code code{result.text(), {}, {}};
        for (const auto& corner : result.position()) {
            // Corners found at a smaller scale are divided by that scale to give full-image
            // pixels; adding each of the four divided by four gives their mean as the centre.
            code.corners.emplace_back(corner.x / scale, corner.y / scale);
            code.centre += code.corners.back() / 4.0;
        }
        return code;
    }
    return std::nullopt;
}

// Solid, square dark blobs of a plausible size: the corner marks, and perhaps a few others.
std::vector<Candidate> squareBlobs(const cv::Mat& grey)
{
    const int shorter = std::min(grey.cols, grey.rows);
    // The threshold block is a twentieth of the shorter side, at least 15, and made odd as
    // adaptiveThreshold requires: 1240 pixels gives 62, then 63.
    int block = std::max(15, shorter / 20) | 1;
    cv::Mat dark;
    cv::adaptiveThreshold(grey, dark, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 15);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(dark, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    // The marks are 0.6 cm on a 21 cm wide sheet; the sheet fills from a third to all of the image.
    const double least = shorter * 0.006, most = shorter * 0.06;
    std::vector<Candidate> out;
    for (const auto& contour : contours) {
        const cv::RotatedRect box = cv::minAreaRect(contour);
        const double a = box.size.width, b = box.size.height;
        // For a 1240-pixel shorter side, each side must lie between about 7.4 and 74.4 pixels, and
        // the longer side may be at most 1.35 times the shorter.
        if (a < least || b < least || a > most || b > most || std::max(a, b) > 1.35 * std::min(a, b))
            continue;
        const double area = cv::contourArea(contour);
        if (area < 0.8 * a * b)
            continue;
        // Solid inside: a code's finder pattern or a box drawn in outline has a light middle.
        cv::Mat inside = cv::Mat::zeros(grey.size(), CV_8U);
        const cv::Rect bounds = cv::boundingRect(contour) & cv::Rect(0, 0, grey.cols, grey.rows);
        cv::drawContours(inside, std::vector<std::vector<cv::Point>>{contour}, 0, 255, cv::FILLED);
        // Masked by the filled outline, the mean of dark is the share of thresholded pixels inside
        // it, and under 90 percent is rejected; the bounds are clipped to the image first.
        if (cv::mean(dark(bounds), inside(bounds))[0] < 0.9 * 255)
            continue;
        const cv::Moments m = cv::moments(contour);
        if (m.m00 <= 0)
            continue;
        out.push_back({{m.m10 / m.m00, m.m01 / m.m00}, std::sqrt(area)});
    }
    return out;
}

double quadArea(const std::array<cv::Point2d, 4>& q)
{
    double twice = 0;
    for (int i = 0; i < 4; ++i)
        twice += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    return std::abs(twice) / 2;
}

// The four centres ordered clockwise as they appear in the image.
std::array<cv::Point2d, 4> clockwise(std::array<cv::Point2d, 4> q)
{
    // Sorting by angle around the mean runs clockwise on screen, because image y grows downward;
    // which corner comes first is fixed later in findPage.
    const cv::Point2d mid = (q[0] + q[1] + q[2] + q[3]) / 4.0;
    std::sort(q.begin(), q.end(), [&](const cv::Point2d& a, const cv::Point2d& b) {
        return std::atan2(a.y - mid.y, a.x - mid.x) < std::atan2(b.y - mid.y, b.x - mid.x);
    });
    return q;
}

bool convex(const std::array<cv::Point2d, 4>& q)
{
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d a = q[(i + 1) % 4] - q[i], b = q[(i + 2) % 4] - q[(i + 1) % 4];
        // A zero cross product counts as sign -1; all four turns must share one sign.
        const int s = a.x * b.y - a.y * b.x > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

// The four blobs that span the largest convex quadrilateral of about the sheet's proportions,
// leaving out any inside the code.
std::optional<std::array<cv::Point2d, 4>> cornerQuad(std::vector<Candidate> blobs, const Code* code)
{
    if (code) {
        std::vector<cv::Point2f> outline;
        for (const auto& c : code->corners)
            outline.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
        std::erase_if(blobs, [&](const Candidate& b) {
            return cv::pointPolygonTest(outline, cv::Point2f(b.centre), false) >= 0;
        });
    }
    if (blobs.size() < 4)
        return std::nullopt;
    // The marks are all the same size: keep the blobs close to the most common size.
    std::sort(blobs.begin(), blobs.end(),
              [](const Candidate& a, const Candidate& b) { return a.side > b.side; });
    // Keeping only the 12 largest blobs limits the search to 495 sets of four.
    if (blobs.size() > 12)
        blobs.resize(12);
    std::optional<std::array<cv::Point2d, 4>> best;
    double bestArea = 0;
    const std::size_t n = blobs.size();
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            for (std::size_t c = b + 1; c < n; ++c)
                for (std::size_t d = c + 1; d < n; ++d) {
                    const std::array<const Candidate*, 4> four = {&blobs[a], &blobs[b], &blobs[c], &blobs[d]};
                    const auto [small, large] = std::minmax_element(
                        four.begin(), four.end(), [](auto* x, auto* y) { return x->side < y->side; });
                    if ((*large)->side > 1.6 * (*small)->side)
                        continue;
                    const auto q =
                        clockwise({four[0]->centre, four[1]->centre, four[2]->centre, four[3]->centre});
                    if (!convex(q))
                        continue;
                    // Opposite sides of about the sheet's proportions, whichever way the sheet lies.
                    const double s0 = cv::norm(q[1] - q[0]) + cv::norm(q[3] - q[2]);
                    const double s1 = cv::norm(q[2] - q[1]) + cv::norm(q[0] - q[3]);
                    const double ratio = std::min(s0, s1) / std::max(s0, s1);
                    // The mark centres lie 18.8 cm apart across and 26.9 cm apart down, a ratio of
                    // about 0.70; the 0.5 to 0.9 window leaves room for perspective.
                    if (ratio < 0.5 || ratio > 0.9)
                        continue;
                    const double area = quadArea(q);
                    if (area > bestArea) {
                        bestArea = area;
                        best = q;
                    }
                }
    return best;
}

double sharpness(const cv::Mat& grey)
{
    cv::Mat small = grey, edges;
    // Blur is the variance of the Laplacian, measured on a copy whose longer side is at most 1200
    // pixels, so large and small images are measured at a similar size.
    const double scale = 1200.0 / std::max(grey.cols, grey.rows);
    if (scale < 1)
        cv::resize(grey, small, {}, scale, scale, cv::INTER_AREA);
    cv::Laplacian(small, edges, CV_64F);
    cv::Scalar mean, deviation;
    cv::meanStdDev(edges, mean, deviation);
    return deviation[0] * deviation[0];
}

cv::Point2d markCentre(const Square& s)
{
    return {s.x + s.side / 2, s.y + s.side / 2};
}

} // namespace

FoundPage findPage(const cv::Mat& image)
{
    FoundPage page;
    if (image.channels() == 3)
        cv::cvtColor(image, page.grey, cv::COLOR_BGR2GRAY);
    else if (image.channels() == 4)
        cv::cvtColor(image, page.grey, cv::COLOR_BGRA2GRAY);
    else
        page.grey = image;
    if (page.grey.empty()) {
        page.reason = kBlankPage;
        return page;
    }
    cv::Scalar mean, deviation;
    cv::meanStdDev(page.grey, mean, deviation);
    // A mean under 50 of 255 counts as too dark; a standard deviation under 4 counts as a blank
    // page.
    if (mean[0] < 50) {
        page.reason = kTooDark;
        return page;
    }
    if (deviation[0] < 4) {
        page.reason = kBlankPage;
        return page;
    }
    const std::optional<Code> code = readCode(page.grey);
    // The marks are looked for even without a code, so the reason can tell a page with marks but
    // no code from one with neither.
    const auto quad = cornerQuad(squareBlobs(page.grey), code ? &*code : nullptr);
    if (!code) {
        if (sharpness(page.grey) < 20)
            page.reason = kTooBlurred;
        else
            page.reason = quad ? kNoCode : kNotOurPage;
        return page;
    }
    const auto read = readCodeText(code->text);
    if (!read) {
        page.reason = kForeignCode;
        return page;
    }
    page.code = *read;
    if (!quad) {
        page.reason = kNoMarks;
        return page;
    }
    // The code lies beside the bottom-right mark: the mark nearest to it is that one.
    std::array<cv::Point2d, 4> found = *quad;
    const auto nearest = std::min_element(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        return cv::norm(a - code->centre) < cv::norm(b - code->centre);
    });
    // For the nearest index k, rotating by (k + 2) % 4 puts that mark at index 2, the bottom-right
    // in cornerMarks order: with k = 1 the order becomes q3, q0, q1, q2.
    std::rotate(found.begin(), found.begin() + ((nearest - found.begin() + 2) % 4), found.end());
    const std::array<Square, 4> marks = cornerMarks();
    std::vector<cv::Point2f> sheet, seen;
    for (int i = 0; i < 4; ++i) {
        sheet.emplace_back(markCentre(marks[static_cast<std::size_t>(i)]));
        seen.emplace_back(found[static_cast<std::size_t>(i)]);
    }
    // Maps the four mark centres in sheet cm, such as (1.1, 1.1) top-left, to where they were seen
    // in the image.
    page.homography = cv::getPerspectiveTransform(sheet, seen);
    return page;
}

cv::Point2d imagePoint(const FoundPage& page, double x, double y)
{
    std::vector<cv::Point2d> in{{x, y}}, out;
    cv::perspectiveTransform(in, out, page.homography);
    return out.front();
}

cv::Mat cutOut(const FoundPage& page, double x, double y, double width, double height, double margin,
               double pixelsPerCm)
{
    // Example: a 1.0 by 0.8 cm box with margin 0.15 at 60 pixels per cm gives a 78 by 66 pixel
    // cut-out.
    const double left = x - margin, top = y - margin;
    const cv::Size size(static_cast<int>(std::lround((width + 2 * margin) * pixelsPerCm)),
                        static_cast<int>(std::lround((height + 2 * margin) * pixelsPerCm)));
    // Cut-out pixels to sheet centimetres, then to the image.
    const cv::Mat toSheet =
        (cv::Mat_<double>(3, 3) << 1 / pixelsPerCm, 0, left, 0, 1 / pixelsPerCm, top, 0, 0, 1);
    // toSheet maps a cut-out pixel (u, v) to (left + u/ppc, top + v/ppc) cm, and composing it with
    // the homography maps cut-out pixels to image pixels. WARP_INVERSE_MAP makes warpPerspective
    // use that matrix as given, and pixels that fall off the image come out white (255).
    const cv::Mat toImage = page.homography * toSheet;
    cv::Mat out;
    cv::warpPerspective(page.grey, out, toImage, size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, 255);
    return out;
}

} // namespace kalvora::marking
