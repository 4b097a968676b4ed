#pragma once

// The chart's data types use C++20 headers that the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
#include "records/practice_report.h"
#include "records/score_history.h"
#endif

#include "ui/form_window.h"

#include <QWidget>
#include <filesystem>
#include <string>

namespace kalvora {

// Paints the progress chart: one line per kind of run and one for the exams, days along the bottom.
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

// The progress chart of the past records, with the week's report for printing.
class jbtFORM final : public ui::FormWindow {
    Q_OBJECT
  public:
    jbtFORM();

    // Shows the progress of a log text (the past records hand over what they show).
    void showLog(std::string logText);
    // Shows the progress of the child whose profile folder this is (the class view's teacher
    // opens any child's chart); an empty folder means the current child.
    void showChildFolder(std::filesystem::path folder);
    const records::ProgressChart& chart() const { return view_->chart(); }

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

    std::filesystem::path folder_;
    std::string logText_;
    ProgressChartView* view_ = nullptr;
};

} // namespace kalvora
