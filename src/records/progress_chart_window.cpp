#include "progress_chart_window.h"

#include "core/profiles.h"
#include "core/texts.h"
#include "papers/print/page_painter.h"
#include "papers/print/pdf_export.h"
#include "papers/print/print_engine.h"
#include "papers/print/window_look.h"
#include "records/score_log.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace kalvora {

using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;

// Bright, clearly different colours for the lines; the exams always in the last, bold one.
const std::array<QColor, 8> kLineColours = {QColor(33, 150, 243), QColor(76, 175, 80), QColor(255, 152, 0),
                                            QColor(156, 39, 176), QColor(0, 172, 193), QColor(121, 85, 72),
                                            QColor(233, 30, 99),  QColor(96, 125, 139)};
const QColor kExamColour(229, 57, 53);

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

records::Day today()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

print::PaperPrint reportPrint(const records::WeeklyReport& report)
{
    print::PaperPrint paper;
    paper.lines = records::weeklyReportLines(report);
    paper.fontName = std::string(print::kDefaultPaperFont);
    paper.fontSize = 11;
    paper.title = std::string(records::kWeeklyReportTitle);
    return paper;
}

} // namespace

ProgressChartView::ProgressChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressChart"));
}

void ProgressChartView::setChart(records::ProgressChart chart)
{
    chart_ = std::move(chart);
    update();
}

void ProgressChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 14, 14);
    const QColor ink = art::palette(kTheme).ink;

    if (chart_.days.empty()) {
        painter.setPen(ink);
        painter.setFont(art::uiFont(20, true));
        QString text = QStringLiteral("还没有成绩记录。\n做完一次标准练习或模拟考试，这里就会画出进步图。");
        if (chart_.earlyRuns > 0)
            text += QStringLiteral("\n") + QString::fromStdString(records::earlyRunsNote(chart_.earlyRuns));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }

    // The plot area leaves room for the value axis on the left, dates below and the legend right.
    const QRectF plot(62, 24, width() - 62 - 230, height() - 24 - 64);
    const double low = chart_.lowest;
    const double high = chart_.highest;
    const auto yOf = [&](double value) {
        return plot.bottom() - (value - low) / (high - low) * plot.height();
    };
    const int dayCount = static_cast<int>(chart_.days.size());
    const auto xOf = [&](int index) {
        return dayCount == 1 ? plot.center().x()
                             : plot.left() + 20 + index * (plot.width() - 40) / (dayCount - 1);
    };

    // Value axis: about six round steps, a light grid line at each, the zero line darker.
    painter.setFont(art::uiFont(13));
    const double span = high - low;
    double step = 10;
    for (double candidate : {10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 500.0})
        if (span / candidate <= 6) {
            step = candidate;
            break;
        }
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
    painter.drawLine(QPointF(plot.left(), yOf(std::max(low, 0.0))),
                     QPointF(plot.right(), yOf(std::max(low, 0.0))));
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
            QString::fromStdString(records::shortDayText(chart_.days[static_cast<std::size_t>(i)])));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 30, plot.width(), 22), Qt::AlignCenter,
                     QStringLiteral("日期（每天的平均分）"));

    // Lines and points, then the legend.
    std::size_t colourIndex = 0;
    int legendTop = static_cast<int>(plot.top());
    for (const records::ChartSeries& series : chart_.series) {
        const QColor colour = series.exam ? kExamColour : kLineColours[colourIndex++ % kLineColours.size()];
        QPainterPath path;
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            const QPointF at(xOf(series.points[i].dayIndex), yOf(series.points[i].value));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, series.exam ? 4 : 3, series.exam ? Qt::DashLine : Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(colour);
        for (const records::ChartPoint& point : series.points) {
            const QPointF at(xOf(point.dayIndex), yOf(point.value));
            if (series.exam)
                painter.drawRect(QRectF(at.x() - 6, at.y() - 6, 12, 12));
            else
                painter.drawEllipse(at, 6, 6);
        }

        const QRectF swatch(plot.right() + 20, legendTop + 4, 26, 14);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(swatch, 5, 5);
        painter.setPen(ink);
        painter.setFont(art::uiFont(14, series.exam));
        painter.drawText(QRectF(swatch.right() + 8, legendTop, 180, 22), Qt::AlignLeft | Qt::AlignVCenter,
                         utf8(series.name));
        legendTop += 28;
    }

    // Runs stopped early would pull a day's average down; the legend says they are left out.
    if (chart_.earlyRuns > 0) {
        painter.setPen(ink);
        painter.setFont(art::uiFont(13));
        painter.drawText(QRectF(plot.right() + 20, legendTop + 10, width() - plot.right() - 32, 90),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(records::earlyRunsNote(chart_.earlyRuns)));
    }
}

jbtFORM::jbtFORM() : FormWindow(QStringLiteral("jbtFORM"), 12000, 8400, {.alwaysOnTop = true})
{
    setWindowTitle(QStringLiteral("进步图"));
    setBackground(art::background({
        .size = size(),
        .theme = kTheme,
        .title = QStringLiteral("进步图"),
        .motto = QStringLiteral("每一天的成绩连成线，进步一眼就看到"),
        .decorations = QStringLiteral("📈 🌱"),
        .bannerHeight = 60,
    }));
    view_ = new ProgressChartView(this);
    view_->setGeometry(twipsRect(300, 1050, 11400, 6450));

    struct Action {
        const char* name;
        int left;
        const char* caption;
        const char* emoji;
        art::Theme theme;
    };
    const std::array<Action, 3> actions = {{
        {"weekButton", 600, "一周报告", "🗓", art::Theme::Sunny},
        {"weekPdfButton", 4200, "报告存为PDF", "📄", art::Theme::Sky},
        {"closeButton", 7800, "关闭", "🚪", art::Theme::Peach},
    }};
    std::array<ui::PictureButton*, 3> made{};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        made[i] = ui::artButton(
            this, QString::fromLatin1(a.name), twipsRect(a.left, 7650, 3000, 560),
            {.caption = QString::fromUtf8(a.caption), .theme = a.theme, .emoji = QString::fromUtf8(a.emoji)});
    }
    made[0]->setToolTip(QStringLiteral("最近七天的练习报告，在打印预览里查看和打印"));
    connect(made[0], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        previewWeeklyReport();
    });
    connect(made[1], &ui::PictureButton::clicked, this, &jbtFORM::askPdfPath);
    setLeaveButton(made[2]);
    connect(made[2], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });

    showLog(records::ScoreLog(records::ScoreLog::defaultFile()).text());
}

void jbtFORM::showLog(std::string logText)
{
    logText_ = std::move(logText);
    view_->setChart(records::progressChart(records::readRunScores(logText_),
                                           records::readExamScores(Profiles::savedWork("mnki"))));
}

records::WeeklyReport jbtFORM::weeklyReport() const
{
    return records::weeklyReport(logText_, Profiles::childFolder(), today());
}

void jbtFORM::previewWeeklyReport()
{
    print::PrintEngine& engine = print::PrintEngine::instance();
    engine.tempInit();
    print::writePaperPages(engine, reportPrint(weeklyReport()));
}

bool jbtFORM::saveWeeklyReportPdf(const QString& path)
{
    return print::writePaperPdf(reportPrint(weeklyReport()), path);
}

void jbtFORM::askPdfPath()
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const QString path = print::askPdfSavePath(this, QStringLiteral("报告存为PDF"),
                                               QString::fromStdString(records::dayText(today())) +
                                                   QStringLiteral("一周练习报告.pdf"));
    if (path.isEmpty())
        return;
    if (saveWeeklyReportPdf(path))
        ui::Messages::info(this, QStringLiteral("一周练习报告已保存为PDF文件：") + path);
    else
        ui::Messages::info(this, QStringLiteral("PDF文件保存失败：") + path);
}

void jbtFORM::prepareForSnapshot()
{
    // Two weeks of a child's practice: scores climbing, a few exams beside them.
    std::string log;
    const std::array<int, 10> days = {1, 2, 3, 5, 6, 8, 9, 10, 12, 13};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string day =
            "2026年12月" + std::string(days[i] < 10 ? "0" : "") + std::to_string(days[i]) + "日";
        log += day + "18时30分00秒启动软件\r\n";
        const int base = 20 + static_cast<int>(i) * 6;
        log += "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：" +
               std::to_string(base + (i % 3) * 4) + "分\r\n";
        log += "第2次练习成绩：目前类型：计算练习，出题范围：100以内，得分：" +
               std::to_string(base - 14 + (i % 2) * 6) + "分\r\n";
        if (i % 2 == 1)
            log += "第3次练习成绩：目前类型：填空练习，出题范围：50以内，得分：" + std::to_string(base - 8) +
                   "分\r\n";
        if (i == 4) // a run started and stopped at once: named in the legend, not in the lines
            log += "第3次练习成绩：目前类型：计算练习，出题范围：20以内，得分：0分\r\n";
        log += day + "18时45分00秒退出本软件\r\n";
    }
    logText_ = log;
    std::vector<records::ExamScore> exams = {{{2026, 12, 3}, "19时00分00秒", 70},
                                             {{2026, 12, 8}, "19时00分00秒", 85},
                                             {{2026, 12, 13}, "19时00分00秒", 95}};
    view_->setChart(records::progressChart(records::readRunScores(log), exams));
}

} // namespace kalvora
