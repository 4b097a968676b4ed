#pragma once

// The report's data types use C++20 headers that the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
#include "papers/print/class_layout.h"
#include "records/practice_report.h"
#endif

#include <QString>
#include <string>
#include <vector>

// A practice report as pages: its title and date, the progress chart and a bar per day above its
// figures, the fact map below them. Needs only Qt Gui, so the command line can write it.
namespace kalvora::records {

// Paints the report's drawings into picture files in `folder` and lays out its pages.
std::vector<print::LayoutPage> reportPages(const PracticeReport& report, const QString& folder);

// Writes the report's pages to a print target (the preview's engine, or a text); the drawings
// go to `folder`, which must outlive the pages' use.
void writeReportPages(print::PrintTarget& target, const PracticeReport& report, const QString& folder);

// Writes the report as an A4 PDF with real text, usable without a display; false when the file
// could not be written (nothing is left at the path then).
bool writeReportPdf(const PracticeReport& report, const std::string& path);

} // namespace kalvora::records
