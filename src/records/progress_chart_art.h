#pragma once

// The chart's data types use C++20 headers that the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
#include "records/score_history.h"
#endif

#include <QPainter>
#include <QRectF>
#include <vector>

// The pictures of a child's progress, painted on any painter: the chart window shows them and a
// report prints them.
namespace kalvora::art {

// Where day `index` of `days` goes across a drawing `width` wide: the middle of its place between
// the chart's value axis and its legend. The progress chart and the bars of each day both use it,
// so a report's two drawings line up day by day.
double dayCentre(double width, int days, int index);

// The progress chart: one line per window and one for the exams, days along the bottom, the
// legend on the right. A line passes over a day place without its score as a thin dotted gap.
void paintProgressChart(QPainter& painter, const QRectF& area, const records::ProgressChart& chart);

// A bar per day of the runs of that day, from `first` on, each with its day and count.
void paintDailyRuns(QPainter& painter, const QRectF& area, const records::Day& first,
                    const std::vector<int>& runs);

} // namespace kalvora::art
