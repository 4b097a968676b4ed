#pragma once

#include <opencv2/core.hpp>

#include <string>
#include <vector>

// The pages of a PDF file as grey images, for reading scanned papers.
namespace kalvora::marking {

struct RenderedPages {
    std::vector<cv::Mat> pages; // one grey image per page, in order
    std::string error;          // one line when the file could not be opened; empty otherwise
};

RenderedPages renderPdfPages(const std::string& path, double dpi = 200);

} // namespace kalvora::marking
