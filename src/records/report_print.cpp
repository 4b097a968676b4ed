#include "report_print.h"

#include "records/progress_chart_art.h"

#include "facts/fact_art.h"
#include "papers/print/page_painter.h"
#include "papers/print/pdf_export.h"

#include <algorithm>

namespace kalvora::records {

namespace {

// The drawings' heights on the sheet.
constexpr double kChartHeight = 7.0; // cm
constexpr double kBarsHeight = 4.0;
constexpr double kMapHeight = 10.0;

// Makes a report's block of a drawing (its name, height in cm, the lines above it and how it is
// painted): as a picture file for the preview, or as a drawing the PDF paints straight onto the page.
using MakeBlock = std::function<print::ReportBlock(const std::string& name, double heightCm,
                                                   std::vector<std::string> lines, print::Drawing paint)>;

std::vector<print::LayoutPage> layOutReport(const PracticeReport& report, const MakeBlock& drawn)
{
    // The figures before the fact map's counts; the map's heading and counts go with its drawing.
    std::vector<std::string> lines = reportLines(report);
    const auto mapHeading =
        std::find(lines.begin(), lines.end(), "【" + std::string(facts::kMapTitle) + "】");
    std::vector<std::string> mapLines(mapHeading, lines.end());
    lines.erase(mapHeading, lines.end());

    // The chart has a place for every day of the report, lined up with the day's bar below it.
    const ProgressChart chart = chartOfEveryDay(report.chart, report.first, report.days);
    std::vector<print::ReportBlock> blocks;
    blocks.push_back(drawn("report-chart", kChartHeight, {},
                           [chart](QPainter& p, const QRectF& r) { art::paintProgressChart(p, r, chart); }));
    blocks.push_back(drawn("report-days", kBarsHeight, {}, [&report](QPainter& p, const QRectF& r) {
        art::paintDailyRuns(p, r, report.first, report.runsPerDay);
    }));
    blocks.push_back({std::move(lines), {}, 0});
    blocks.push_back(
        drawn("report-facts", kMapHeight, std::move(mapLines),
              [&report](QPainter& p, const QRectF& r) { art::paintFactMap(p, r, report.facts); }));
    return print::reportPages(reportTitle(report), periodText(report.first, report.last), blocks);
}

} // namespace

std::vector<print::LayoutPage> reportPages(const PracticeReport& report, const QString& folder)
{
    return layOutReport(report, [&](const std::string& name, double heightCm, std::vector<std::string> lines,
                                    const print::Drawing& paint) {
        return print::paintedBlock(folder + QStringLiteral("/%1.png").arg(QString::fromStdString(name)),
                                   heightCm, std::move(lines), paint);
    });
}

void writeReportPages(print::PrintTarget& target, const PracticeReport& report, const QString& folder)
{
    print::writeLayoutPages(target, reportPages(report, folder));
}

bool writeReportPdf(const PracticeReport& report, const std::string& path)
{
    return print::withApplication([&] {
        print::Drawings drawings;
        const std::vector<print::LayoutPage> pages =
            layOutReport(report, [&](const std::string& name, double heightCm, std::vector<std::string> lines,
                                     print::Drawing paint) {
                drawings.emplace(name, std::move(paint));
                return print::ReportBlock{std::move(lines), name, heightCm};
            });
        print::TextTarget target(print::measureTwips);
        print::writeLayoutPages(target, pages);
        return print::writePdf(target.text(), QString::fromStdString(path), reportTitle(report), drawings);
    });
}

} // namespace kalvora::records
