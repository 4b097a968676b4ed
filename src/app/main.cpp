/*
 * Starts the program. A --snapshot request checks its arguments and goes straight to the windows.
 * Otherwise the PDF writers and the mark runner are registered as callbacks, and the words go to
 * the command line, whose status is returned. The windows start only when the command line gives
 * no status. The PDF writer, the marking and the windows are each loaded as separate program parts
 * on first use.
 */
#include "app/program_part_loader.h"
#include "app/program_parts.h"
#include "app/snapshot_scale.h"
#include "cli/command_line.h"
#include "cli/mark_command.h"

#include <cstring>
#include <iostream>

namespace {

using kalvora::PdfWriters;

// The PDF writer is loaded with the first PDF a command writes, so text papers never pay for Qt.
const PdfWriters* pdfWriters()
{
    // The function-local static loads the part once, and a failed load stays nullptr for every
    // later call.
    static const PdfWriters* const writers = [] {
        const auto entry = kalvora::loadProgramEntry<kalvora::PdfEntry>(kalvora::kPdfPart, kalvora::kPdfEntry,
                                                                        "the PDF writer");
        return entry ? entry() : nullptr;
    }();
    return writers;
}

bool writeClassDocumentPdf(const kalvora::papers::ClassDocument& document, const std::string& path)
{
    const PdfWriters* writers = pdfWriters();
    return writers && writers->document(document, path);
}

bool writeReportPdf(const kalvora::records::PracticeReport& report, const std::string& path)
{
    const PdfWriters* writers = pdfWriters();
    return writers && writers->report(report, path);
}

int markFiles(const kalvora::marking::MarkRequest& request, std::ostream& out, std::ostream& err)
{
    const auto entry =
        kalvora::loadProgramEntry<kalvora::MarkEntry>(kalvora::kMarkPart, kalvora::kMarkEntry, "the marking");
    const kalvora::marking::MarkRunner run = entry ? entry() : nullptr;
    // This returns 1 when the marking part or its runner cannot be had.
    return run ? run(request, out, err) : 1;
}

int startWindows(int argc, char** argv)
{
    const auto entry = kalvora::loadProgramEntry<kalvora::WindowsEntry>(
        kalvora::kWindowsPart, kalvora::kWindowsEntry, "the windows");
    return entry ? entry(argc, argv) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--snapshot") == 0) {
        // The accepted forms are --snapshot DIR, or --snapshot DIR --scale F with an F that
        // snapshotScale accepts; any other form prints the usage and returns 2.
        const bool scaled = argc == 5 && std::strcmp(argv[3], "--scale") == 0;
        if ((argc != 3 && !scaled) || (scaled && !kalvora::snapshotScale(argv[4]))) {
            std::cerr << "usage: kalvora --snapshot DIR [--scale F]   (F from "
                      << kalvora::kSnapshotScales.first << " to " << kalvora::kSnapshotScales.second
                      << ", such as 1.5 or 2)\n";
            return 2;
        }
        return startWindows(argc, argv);
    }
    // These are registered before runCommandLine, so commands that write PDFs or mark files reach
    // the parts loaded on demand.
    kalvora::papers::setClassDocumentPdfWriter(&writeClassDocumentPdf);
    kalvora::records::setReportPdfWriter(&writeReportPdf);
    kalvora::cli::setMarkRunner(&markFiles);
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (const auto status = kalvora::cli::runCommandLine(words, std::cout, std::cerr))
        return *status;
    return startWindows(argc, argv);
}
