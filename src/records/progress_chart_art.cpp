/*
 * Paints two pictures of a child's progress onto any QPainter inside a given area: the line chart
 * of scores per day and the bars of runs per day. Each function saves the painter, translates to
 * the area's top-left so all drawing is in local coordinates, and restores it at the end. Both
 * drawings place day i with dayCentre, between the same kAxisRoom on the left and kLegendRoom on
 * the right, so when a report stacks them each bar stands under its day on the chart. The line
 * chart maps values between the chart's lowest and highest, picks a round axis step, thins date
 * labels to fit and draws a legend entry per series.
 */
#include "progress_chart_art.h"

#include "ui/art/art.h"
#include "ui/utf8_text.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace kalvora::art {

namespace {

// Both drawings take their ink colour from this theme's palette.
constexpr Theme kTheme = Theme::Mint;

// Bright, clearly different colours for the lines; the exams always in the last, bold one.
const std::array<QColor, 8> kLineColours = {QColor(33, 150, 243), QColor(76, 175, 80), QColor(255, 152, 0),
                                            QColor(156, 39, 176), QColor(0, 172, 193), QColor(121, 85, 72),
                                            QColor(233, 30, 99),  QColor(96, 125, 139)};
// Exam series take this colour and do not advance the line colour index, so each window keeps the
// same colour whether or not exams are on the chart.
const QColor kExamColour(229, 57, 53);

// The room left of the days for the value axis, and right of them for the legend.
constexpr double kAxisRoom = 62;
// dayCentre and both plot rectangles subtract these same two widths, so changing either moves the
// chart's days and the bars together.
constexpr double kLegendRoom = 230;

} // namespace

// Example: width 1000 and 7 days give a slot of (1000-62-230)/7 ≈ 101.1, so day 0 centres at about
// 112.6 and day 6 at about 719.4; std::max keeps zero days from dividing by zero.
double dayCentre(double width, int days, int index)
{
    const double slot = (width - kAxisRoom - kLegendRoom) / std::max(1, days);
    return kAxisRoom + slot * (index + 0.5);
}

void paintProgressChart(QPainter& painter, const QRectF& area, const records::ProgressChart& chart)
{
    painter.save();
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = area.width();
    const double height = area.height();
    const QRectF rect(0, 0, width, height);
    const QColor ink = palette(kTheme).ink;

    // With no scored day only a centred message is drawn, with the early-runs note added when runs
    // stopped early; restore comes before the early return to balance the save.
    if (chart.days.empty()) {
        painter.setPen(ink);
        painter.setFont(uiFont(20, true));
        QString text =
            QStringLiteral("还没有得分的练习记录。\n做完一次有得分的练习或模拟考试，这里就会画出进步图。");
        if (chart.earlyRuns > 0)
            text += QStringLiteral("\n") + QString::fromStdString(records::earlyRunsNote(chart.earlyRuns));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, text);
        painter.restore();
        return;
    }

    // The plot area leaves room for the value axis on the left, dates below and the legend right.
    const QRectF plot(kAxisRoom, 24, width - kAxisRoom - kLegendRoom, height - 24 - 64);
    const double low = chart.lowest;
    const double high = chart.highest;
    // A linear map with lowest at the plot's bottom and highest at its top; e.g. low 0, high 100
    // and a plot 300 high put the value 25 at 75 above the bottom.
    const auto yOf = [&](double value) {
        return plot.bottom() - (value - low) / (high - low) * plot.height();
    };
    const int dayCount = static_cast<int>(chart.days.size());
    const auto xOf = [&](int index) { return dayCentre(width, dayCount, index); };

    // Value axis: about six round steps, a light grid line at each, the zero line darker.
    painter.setFont(uiFont(13));
    const double span = high - low;
    // The first candidate that gives at most six steps wins: a span of 130 skips 10 (13 steps) and
    // 20 (6.5) and takes 25 (5.2); a span above 3000 finds none and keeps 10.
    double step = 10;
    for (double candidate : {10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 500.0})
        if (span / candidate <= 6) {
            step = candidate;
            break;
        }
    // Ticks start at the first multiple of step at or above low; the 0.01 slack keeps a tick that
    // lands exactly on high despite floating-point sums, and the multiples are whole numbers, so
    // value == 0 matches exactly.
    for (double value = std::ceil(low / step) * step; value <= high + 0.01; value += step) {
        const double y = yOf(value);
        painter.setPen(QPen(value == 0 ? QColor(120, 120, 120) : QColor(220, 226, 220), value == 0 ? 2 : 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ink);
        painter.drawText(QRectF(0, y - 10, plot.left() - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(value));
    }
    painter.setPen(QPen(ink, 2));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // The base line sits at zero when the range reaches below it, otherwise along the bottom at
    // the lowest value.
    painter.drawLine(QPointF(plot.left(), yOf(std::max(low, 0.0))),
                     QPointF(plot.right(), yOf(std::max(low, 0.0))));
    // The nested save and restore undo only the rotation, which writes the axis title upwards
    // beside the plot's middle.
    painter.save();
    painter.translate(14, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-60, -12, 120, 24), Qt::AlignCenter, QStringLiteral("得分（分）"));
    painter.restore();

    // Dates: as many as fit without overlapping.
    const int every = std::max(1, static_cast<int>(std::ceil(dayCount * 70.0 / plot.width())));
    for (int i = 0; i < dayCount; i += every) {
        const double x = xOf(i);
        painter.setPen(QPen(QColor(200, 208, 200), 1, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(ink);
        painter.drawText(
            QRectF(x - 40, plot.bottom() + 6, 80, 20), Qt::AlignCenter,
            QString::fromStdString(records::shortDayText(chart.days[static_cast<std::size_t>(i)])));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 30, plot.width(), 22), Qt::AlignCenter,
                     QStringLiteral("日期（每天的平均分）"));

    // Lines and points, then the legend.
    std::size_t colourIndex = 0;
    int legendTop = static_cast<int>(plot.top());
    for (const records::ChartSeries& series : chart.series) {
        const QColor colour = series.exam ? kExamColour : kLineColours[colourIndex++ % kLineColours.size()];
        // Points on neighbouring day places are joined; over a day without a score the line goes
        // on thin and dotted, so the empty day shows.
        QPainterPath path;
        QPainterPath gaps;
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            const QPointF at(xOf(series.points[i].dayIndex), yOf(series.points[i].value));
            // A point joins the one before only when their day indexes differ by exactly one;
            // points on days 2 and 4 start a new solid piece at day 4, and the gaps path gets a
            // segment from day 2 to day 4.
            const bool joined = i > 0 && series.points[i].dayIndex - series.points[i - 1].dayIndex == 1;
            if (i > 0 && !joined) {
                // The path's current position is the previous point, since every iteration ends
                // with the path at the point it just placed.
                gaps.moveTo(path.currentPosition());
                gaps.lineTo(at);
            }
            if (joined)
                path.lineTo(at);
            else
                path.moveTo(at);
        }
        // Gaps are drawn first so the solid line and markers cover their ends; exam lines are
        // thicker and dashed, and their markers are squares instead of circles.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, 2, Qt::DotLine, Qt::RoundCap));
        painter.drawPath(gaps);
        painter.setPen(QPen(colour, series.exam ? 4 : 3, series.exam ? Qt::DashLine : Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        // The white pen rings each marker so it stands out over the lines beneath it.
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(colour);
        for (const records::ChartPoint& point : series.points) {
            const QPointF at(xOf(point.dayIndex), yOf(point.value));
            if (series.exam)
                painter.drawRect(QRectF(at.x() - 6, at.y() - 6, 12, 12));
            else
                painter.drawEllipse(at, 6, 6);
        }

        // The swatch is filled with the brush still set to the series colour from the markers;
        // entries stack 28 pixels apart from the plot's top.
        const QRectF swatch(plot.right() + 20, legendTop + 4, 26, 14);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(swatch, 5, 5);
        painter.setPen(ink);
        painter.setFont(uiFont(14, series.exam));
        painter.drawText(QRectF(swatch.right() + 8, legendTop, 180, 22), Qt::AlignLeft | Qt::AlignVCenter,
                         ui::fromUtf8(series.name));
        legendTop += 28;
    }

    // Runs stopped early would pull a day's average down; the legend says they are left out.
    if (chart.earlyRuns > 0) {
        // The note goes below the last legend entry, wrapping within the room right of the plot.
        painter.setPen(ink);
        painter.setFont(uiFont(13));
        painter.drawText(QRectF(plot.right() + 20, legendTop + 10, width - plot.right() - 32, 90),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(records::earlyRunsNote(chart.earlyRuns)));
    }
    painter.restore();
}
// One count per day from first; heights scale to the largest count, kept at least 1 so all-zero
// days draw no bars and never divide by zero. Example: counts {2, 5, 0} over a plot 200 high give
// bars 80 and 200 high and none.
void paintDailyRuns(QPainter& painter, const QRectF& area, const records::Day& first,
                    const std::vector<int>& runs)
{
    painter.save();
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette(kTheme).ink;
    const QColor bar = kLineColours[0];
    const int days = std::max<int>(1, static_cast<int>(runs.size()));
    const int most = std::max(1, runs.empty() ? 1 : *std::max_element(runs.begin(), runs.end()));

    painter.setPen(ink);
    painter.setFont(uiFont(16, true));
    painter.drawText(QRectF(0, 0, area.width(), 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("每天的练习次数"));

    // Room for the count above the tallest bar and the day below each one.
    // The bars stand under the progress chart's days: the same places across the sheet.
    const QRectF plot(kAxisRoom, 52, area.width() - kAxisRoom - kLegendRoom, area.height() - 52 - 30);
    // The plot has the same left edge and width as dayCentre's room, so this slot is dayCentre's;
    // a bar takes 70% of it, at most 60 wide.
    const double slot = plot.width() / days;
    const double barWidth = std::min(slot * 0.7, 60.0);
    painter.setPen(QPen(ink, 2));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // A short week has room for the month and day; a month's bars name the day only.
    const bool roomy = slot >= 64;
    painter.setFont(uiFont(roomy ? 14 : std::clamp(static_cast<int>(slot * 0.55), 8, 13)));
    for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
        const records::Day day = records::addDays(first, i);
        const double centre = dayCentre(area.width(), days, i);
        const int count = runs[static_cast<std::size_t>(i)];
        const double barHeight = plot.height() * count / most;
        const QRectF barRect(centre - barWidth / 2, plot.bottom() - barHeight, barWidth, barHeight);
        if (count > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar);
            // The rounded rectangle rounds all corners; the fill over its bottom, up to 6 pixels,
            // squares the bar's foot so only its top looks rounded.
            painter.drawRoundedRect(barRect, std::min(6.0, barWidth / 4), std::min(6.0, barWidth / 4));
            painter.fillRect(QRectF(barRect.left(), barRect.bottom() - std::min(6.0, barHeight), barWidth,
                                    std::min(6.0, barHeight)),
                             bar);
        }
        // A zero count is still printed, in grey, just above the base line, since its bar's top is
        // the plot's bottom.
        painter.setPen(count > 0 ? ink : QColor(150, 150, 150));
        painter.drawText(QRectF(centre - slot / 2, barRect.top() - 22, slot, 20), Qt::AlignCenter,
                         QString::number(count));
        const QString label = roomy ? ui::fromUtf8(records::shortDayText(day)) : QString::number(day.day);
        painter.setPen(ink);
        painter.drawText(QRectF(centre - slot / 2, plot.bottom() + 4, slot, 24), Qt::AlignCenter, label);
    }
    painter.restore();
}

} // namespace kalvora::art
