#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What "kalvora mark" is asked to do, checked by the command line before the marking (a part the
// command loads only then) runs.
namespace kalvora::marking {

struct MarkRequest {
    std::vector<std::string> files;    // PDFs and page images, each an existing file
    std::vector<std::string> setFiles; // given with --set
    std::string outFolder;
};

// Marks the files into the out folder: 0 when every page was read, 1 when some were not (or an
// output could not be written), 2 when a set file given is not one.
using MarkRunner = int (*)(const MarkRequest& request, std::ostream& out, std::ostream& err);

} // namespace kalvora::marking
