#pragma once

// The chart's data types use C++20 headers that the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
#include "records/practice_report.h"
#include "records/score_history.h"
#endif

#include "ui/form_window.h"

#include <QWidget>

class QLabel;
#include <filesystem>
#include <string>

namespace kalvora {

// Paints the progress chart: one line per window and one for the exams, days along the bottom.
class ProgressChartView final : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressChartView(QWidget* parent);
    void setChart(records::ProgressChart chart);
    const records::ProgressChart& chart() const { return chart_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    records::ProgressChart chart_;
};

// The progress chart of a child's practice record over the last thirty days, with the week's and
// the month's reports for printing.
class jbtFORM final : public ui::FormWindow {
    Q_OBJECT
  public:
    jbtFORM();

    // Shows the progress of the child practising now.
    void showCurrentChild();
    // The past records open the chart with the score log they show: its runs are in the practice
    // record (taken over, or read with it while not yet), so the chart shows the current child's.
    void showLog(const std::string& logText);
    // Shows the progress of the child whose profile folder this is (the class view's teacher
    // opens any child's chart); an empty folder means the current child.
    void showChildFolder(std::filesystem::path folder);
    const records::ProgressChart& chart() const { return view_->chart(); }
    // Whose chart it is and of which days ("小红　2026年11月14日 至 2026年12月13日").
    QString heading() const;

    // The report of the days up to today (records::kWeekDays or records::kMonthDays).
    records::PracticeReport report(int days) const;
    // Opens the report in the print preview.
    void previewReport(int days);
    // Writes the report as a PDF file; false when it could not be written.
    bool saveReportPdf(int days, const QString& path);

    void prepareForSnapshot() override;

  private:
    void askPdfPath(int days);
    // The folder of the child shown.
    std::filesystem::path childFolder() const;
    // Shows a chart of the days up to `last`, of the child named (none: no profile).
    void showChart(records::ProgressChart chart, const std::string& child, const records::Day& last);

    std::filesystem::path folder_;
    std::string child_; // the name of the child shown ("" without a profile)
    ProgressChartView* view_ = nullptr;
    QLabel* headingLabel_ = nullptr;
};

} // namespace kalvora
