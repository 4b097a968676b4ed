/*
 * Shows the scores of a child's last thirty days in a window and builds that child's week and
 * month practice reports for the print preview or a PDF file. Showing a child reads its profile
 * and practice runs, turns the runs into a progress chart, hands it to ProgressChartView, which
 * paints it with art::paintProgressChart, and sets the title and heading. folder_ chooses the
 * child: empty means the current child from Profiles, otherwise the given profile folder, and
 * child_ keeps the shown name for PDF titles. Reports are built afresh on each click from that
 * folder and today's date.
 */
#include "progress_chart_window.h"

#include "core/profiles.h"
#include "core/texts.h"
#include "facts/fact_store.h"
#include "papers/print/print_engine.h"
#include "papers/print/window_look.h"
#include "records/progress_chart_art.h"
#include "records/report_print.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <array>

namespace kalvora {

using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;

// Today's local date from the system clock, as year, month and day.
records::Day today()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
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

// A nearly opaque white rounded card first, then the chart drawn over the widget's whole
// rectangle.
void ProgressChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 14, 14);
    art::paintProgressChart(painter, rect(), chart_);
}

// The form is laid out in twips through twipsRect: the heading, the chart view below it and a row
// of five buttons at the bottom.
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
    headingLabel_ = ui::textLabel(this, QStringLiteral("headingLabel"), twipsRect(360, 1020, 11280, 300),
                                  art::uiFont(14, true), art::palette(kTheme).ink);
    view_ = new ProgressChartView(this);
    view_->setGeometry(twipsRect(300, 1350, 11400, 6150));

    struct Action {
        const char* name;
        int left;
        const char* caption;
        const char* emoji;
        art::Theme theme;
    };
    // The buttons stand 2280 twips apart, each 2160 wide, so they do not overlap.
    const std::array<Action, 5> actions = {{
        {"weekButton", 300, "一周报告", "🗓", art::Theme::Sunny},
        {"weekPdfButton", 2580, "周报PDF", "📄", art::Theme::Sky},
        {"monthButton", 4860, "月报告", "📅", art::Theme::Mint},
        {"monthPdfButton", 7140, "月报PDF", "📄", art::Theme::Lilac},
        {"closeButton", 9420, "关闭", "🚪", art::Theme::Peach},
    }};
    // Indexes follow the actions: 0 and 1 are the week's preview and PDF, 2 and 3 the month's, 4
    // closes; the tooltips and connections below rely on this order.
    std::array<ui::PictureButton*, 5> made{};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        made[i] = ui::artButton(
            this, QString::fromLatin1(a.name), twipsRect(a.left, 7650, 2160, 560),
            {.caption = QString::fromUtf8(a.caption), .theme = a.theme, .emoji = QString::fromUtf8(a.emoji)});
    }
    made[0]->setToolTip(QStringLiteral("最近七天的练习报告，在打印预览里查看和打印"));
    made[1]->setToolTip(QStringLiteral("把一周练习报告存为PDF文件"));
    made[2]->setToolTip(QStringLiteral("最近三十天的练习报告，在打印预览里查看和打印"));
    made[3]->setToolTip(QStringLiteral("把月练习报告存为PDF文件"));
    struct ReportButtons {
        ui::PictureButton* preview;
        ui::PictureButton* pdf;
        int days;
    };
    for (const ReportButtons& report : {ReportButtons{made[0], made[1], records::kWeekDays},
                                        ReportButtons{made[2], made[3], records::kMonthDays}}) {
        const int days = report.days;
        // Each lambda captures its own copy of days, so the week buttons ask for 7 days and the
        // month buttons for 30.
        connect(report.preview, &ui::PictureButton::clicked, this, [this, days] {
            ui::PlaySoundEffect(ui::Sound::Click);
            previewReport(days);
        });
        // No sound here because askPdfPath plays the click itself.
        connect(report.pdf, &ui::PictureButton::clicked, this, [this, days] { askPdfPath(days); });
    }
    setLeaveButton(made[4]);
    connect(made[4], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });

    // Called last so the view and heading label exist before showChart uses them.
    showCurrentChild();
}

void jbtFORM::showCurrentChild()
{
    showChildFolder({});
}

// The log text is not used: the chart is always built from the current child's practice record.
void jbtFORM::showLog(const std::string&)
{
    showCurrentChild();
}

void jbtFORM::showChildFolder(std::filesystem::path folder)
{
    folder_ = std::move(folder);
    const records::Day last = today();
    // Only runs from the first day of a thirty-day report up to today are read, so the chart
    // covers the days a monthly report does.
    const std::filesystem::path child = childFolder();
    const std::optional<Profile> profile = Profiles::read(child);
    showChart(records::progressChart(
                  records::readRunsIn(child, records::reportFirstDay(last, records::kMonthDays), last).runs),
              profile ? profile->name : std::string(), last);
}

void jbtFORM::showChart(records::ProgressChart chart, const std::string& child, const records::Day& last)
{
    view_->setChart(std::move(chart));
    child_ = child;
    const QString name = ui::fromUtf8(child);
    setWindowTitle(name.isEmpty() ? QStringLiteral("进步图") : name + QStringLiteral("的进步图"));
    const QString period =
        ui::fromUtf8(records::periodText(records::reportFirstDay(last, records::kMonthDays), last));
    // A full-width space separates the child's name from the period.
    headingLabel_->setText(name.isEmpty() ? QStringLiteral("最近30天：") + period
                                          : name + QStringLiteral("　最近30天：") + period);
}

QString jbtFORM::heading() const
{
    return headingLabel_->text();
}

std::filesystem::path jbtFORM::childFolder() const
{
    return folder_.empty() ? Profiles::childFolder() : folder_;
}

records::PracticeReport jbtFORM::report(int days) const
{
    // The current child's record includes the answers still waiting to be written.
    facts::FactRecord record = folder_.empty() ? facts::loadRecord() : facts::readRecordIn(folder_);
    // childFolder() resolves an empty folder_ to the current child, so the runs and the fact
    // record come from the same child.
    return records::practiceReport(childFolder(), today(), days, std::move(record));
}

void jbtFORM::previewReport(int days)
{
    // The shared print engine gets tempInit before it is handed the report's pages and its picture
    // folder.
    print::PrintEngine& engine = print::PrintEngine::instance();
    engine.tempInit();
    records::writeReportPages(engine, report(days), engine.pictureFolder());
}

bool jbtFORM::saveReportPdf(int days, const QString& path)
{
    // QFile::encodeName converts the path to the local 8-bit file name encoding before it goes to
    // the writer.
    return records::writeReportPdf(report(days), QFile::encodeName(path).toStdString());
}

void jbtFORM::askPdfPath(int days)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const QString title = ui::fromUtf8(records::reportTitle(days, child_));
    // The suggested file name is today's date followed by the report's title, e.g. a week's report
    // with a name adds the child to the title.
    const QString path = print::askPdfSavePath(this, title + QStringLiteral("存为PDF"),
                                               QString::fromStdString(records::dayText(today())) + title +
                                                   QStringLiteral(".pdf"));
    // An empty path ends here without saving or any message.
    if (path.isEmpty())
        return;
    if (saveReportPdf(days, path))
        ui::Messages::info(this, title + QStringLiteral("已保存为PDF文件：") + path);
    else
        ui::Messages::info(this, QStringLiteral("PDF文件保存失败：") + path);
}

// Builds a fixed chart with no file reads: run i scores base 20 + 6i, so day 2 (i = 1) has 30 in
// 标准练习, 46 in 智能练习 and 18 in the contest; days 4, 7 and 11 have no runs and show as dotted gaps,
// and day 6 adds one stopped run.
void jbtFORM::prepareForSnapshot()
{
    // Two weeks of a child's practice in three windows: scores climbing, a few exams beside them.
    std::vector<records::PracticeRun> runs;
    const auto add = [&](int day, const char* window, long long score, records::RunEnd end) {
        records::PracticeRun run;
        run.start = {2026, 12, day, 18, 30, 0};
        run.seconds = 300;
        run.window = window;
        run.score = score;
        run.end = end;
        runs.push_back(std::move(run));
    };
    const std::array<int, 10> days = {1, 2, 3, 5, 6, 8, 9, 10, 12, 13};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const int base = 20 + static_cast<int>(i) * 6;
        add(days[i], "标准练习", base + static_cast<int>(i % 3) * 4, records::RunEnd::Finished);
        add(days[i], "智能练习", base + 14 + static_cast<int>(i % 2) * 6, records::RunEnd::Finished);
        if (i % 2 == 1)
            add(days[i], "人机口算大赛", base - 8, records::RunEnd::Finished);
        if (i == 4) // a run stopped at once: named in the legend, not in the lines
            add(days[i], "标准练习", 0, records::RunEnd::Stopped);
    }
    for (const auto& [day, score] : {std::pair{3, 70}, std::pair{8, 85}, std::pair{13, 95}})
        add(day, "模拟考场", score, records::RunEnd::Finished);
    showChart(records::progressChart(runs), "小红", {2026, 12, 13});
}

} // namespace kalvora
