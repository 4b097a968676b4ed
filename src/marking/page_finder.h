#pragma once

#include "page_code.h"

#include <opencv2/core.hpp>

#include <string>

// Finds a printed class page in a scan or a photo: its code, its four corner marks and from them
// where every place of the sheet lies in the image, whichever way up the page was scanned.
namespace kalvora::marking {

struct FoundPage {
    std::string reason; // empty when the page was found, else why it could not be read, in one line
    PageCode code;
    cv::Mat grey;       // the image the page was found in
    cv::Mat homography; // sheet centimetres to image pixels (3x3, double)
    bool found() const { return reason.empty(); }
};

// The reasons a page is not read.
inline constexpr std::string_view kTooDark = "图像太暗，看不清";
inline constexpr std::string_view kBlankPage = "空白页";
inline constexpr std::string_view kTooBlurred = "图像太模糊，看不清";
inline constexpr std::string_view kNotOurPage =
    "不是 Kalvora 打印的试卷页（没有页面代码，也没有角上的定位标记）";
inline constexpr std::string_view kNoCode = "没有找到页面代码";
inline constexpr std::string_view kForeignCode = "页面代码不是 Kalvora 的";
inline constexpr std::string_view kNoMarks = "没有找到四个角的定位标记（页面不完整？）";

// The image may be grey or colour, at any size from a 150 dpi scan to a phone photo.
FoundPage findPage(const cv::Mat& image);

// The place (cm on the sheet) cut out of the image, upright, grey, grown by `margin` cm on every
// side so that writing over a box's edge is kept; pixelsPerCm sets the cut-out's resolution.
inline constexpr double kBoxMargin = 0.15;
cv::Mat cutOut(const FoundPage& page, double x, double y, double width, double height,
               double margin = kBoxMargin, double pixelsPerCm = 60);

// Where a point of the sheet (cm) lies in the image.
cv::Point2d imagePoint(const FoundPage& page, double x, double y);

} // namespace kalvora::marking
