#pragma once

#include "mark_request.h"

// The marking of scanned and photographed pages from files to the marks in a folder.
namespace kalvora::marking {

// Renders PDFs at this resolution to read them; a scan is read well from 150 dpi up.
inline constexpr double kScanDpi = 200;

int markFiles(const MarkRequest& request, std::ostream& out, std::ostream& err);

} // namespace kalvora::marking
