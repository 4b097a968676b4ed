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

// The progress chart: one line per window and one for the exams, days along the bottom, the
// legend on the right.
void paintProgressChart(QPainter& painter, const QRectF& area, const records::ProgressChart& chart);

// A bar per day of the runs of that day, from `first` on, each with its day and count.
void paintDailyRuns(QPainter& painter, const QRectF& area, const records::Day& first,
                    const std::vector<int>& runs);

} // namespace kalvora::art
