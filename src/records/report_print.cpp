#include "report_print.h"

#include "records/progress_chart_art.h"

#include "facts/fact_art.h"
#include "papers/print/page_painter.h"
#include "papers/print/pdf_export.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace kalvora::records {

namespace {

// The drawings are painted in logical pixels, about 60 to the centimetre as on screen, at a
// resolution that prints sharply (about 300 dots per inch).
constexpr double kChartHeight = 7.0; // cm
constexpr double kBarsHeight = 4.0;
constexpr double kMapHeight = 10.0;

} // namespace

std::vector<print::LayoutPage> reportPages(const PracticeReport& report, const QString& folder)
{
    // The figures before the fact map's counts; the map's heading and counts go with its drawing.
    std::vector<std::string> lines = reportLines(report);
    const auto mapHeading =
        std::find(lines.begin(), lines.end(), "【" + std::string(facts::kMapTitle) + "】");
    std::vector<std::string> mapLines(mapHeading, lines.end());
    lines.erase(mapHeading, lines.end());

    std::vector<print::ReportBlock> blocks;
    blocks.push_back(print::paintedBlock(
        folder + QStringLiteral("/report-chart.png"), kChartHeight, {},
        [&](QPainter& p, const QRectF& r) { art::paintProgressChart(p, r, report.chart); }));
    blocks.push_back(print::paintedBlock(
        folder + QStringLiteral("/report-days.png"), kBarsHeight, {},
        [&](QPainter& p, const QRectF& r) { art::paintDailyRuns(p, r, report.first, report.runsPerDay); }));
    blocks.push_back({std::move(lines), {}, 0});
    blocks.push_back(
        print::paintedBlock(folder + QStringLiteral("/report-facts.png"), kMapHeight, std::move(mapLines),
                            [&](QPainter& p, const QRectF& r) { art::paintFactMap(p, r, report.facts); }));
    return print::reportPages(reportTitle(report), periodText(report.first, report.last), blocks);
}

void writeReportPages(print::PrintTarget& target, const PracticeReport& report, const QString& folder)
{
    print::writeLayoutPages(target, reportPages(report, folder));
}

bool writeReportPdf(const PracticeReport& report, const std::string& path)
{
    return print::withApplication([&] {
        QTemporaryDir folder;
        if (!folder.isValid())
            return false;
        print::TextTarget target(print::measureTwips);
        writeReportPages(target, report, folder.path());
        return print::writePdf(target.text(), QString::fromStdString(path), reportTitle(report));
    });
}

} // namespace kalvora::records
