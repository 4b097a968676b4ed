#include "progress_chart_window.h"

#include "core/profiles.h"
#include "core/texts.h"
#include "facts/fact_store.h"
#include "papers/print/print_engine.h"
#include "papers/print/window_look.h"
#include "records/progress_chart_art.h"
#include "records/report_print.h"
#include "records/score_log.h"
#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "ui/twips.h"
#include "ui/utf8_text.h"

#include <QDate>
#include <QFile>
#include <QPainter>
#include <array>

namespace kalvora {

using ui::twipsRect;

namespace {

constexpr art::Theme kTheme = art::Theme::Mint;

records::Day today()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

QString titleOf(int days)
{
    return ui::fromUtf8(records::reportTitle(days));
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
    art::paintProgressChart(painter, rect(), chart_);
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
    const std::array<Action, 5> actions = {{
        {"weekButton", 300, "一周报告", "🗓", art::Theme::Sunny},
        {"weekPdfButton", 2580, "周报PDF", "📄", art::Theme::Sky},
        {"monthButton", 4860, "月报告", "📅", art::Theme::Mint},
        {"monthPdfButton", 7140, "月报PDF", "📄", art::Theme::Lilac},
        {"closeButton", 9420, "关闭", "🚪", art::Theme::Peach},
    }};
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
        connect(report.preview, &ui::PictureButton::clicked, this, [this, days] {
            ui::PlaySoundEffect(ui::Sound::Click);
            previewReport(days);
        });
        connect(report.pdf, &ui::PictureButton::clicked, this, [this, days] { askPdfPath(days); });
    }
    setLeaveButton(made[4]);
    connect(made[4], &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        close();
    });

    showLog(records::ScoreLog(records::ScoreLog::defaultFile()).text());
}

void jbtFORM::showLog(std::string logText)
{
    logText_ = std::move(logText);
    view_->setChart(records::progressChart(records::readRunScores(logText_),
                                           records::readExamScores(childFolder() / "mnki")));
}

void jbtFORM::showChildFolder(std::filesystem::path folder)
{
    folder_ = std::move(folder);
    showLog(records::ScoreLog(Profiles::scoreLogIn(childFolder())).text());
}

std::filesystem::path jbtFORM::childFolder() const
{
    return folder_.empty() ? Profiles::childFolder() : folder_;
}

records::PracticeReport jbtFORM::report(int days) const
{
    // The current child's record includes the answers still waiting to be written.
    facts::FactRecord record = folder_.empty() ? facts::loadRecord() : facts::readRecordIn(folder_);
    return records::practiceReport(logText_, childFolder(), today(), days, std::move(record));
}

void jbtFORM::previewReport(int days)
{
    print::PrintEngine& engine = print::PrintEngine::instance();
    engine.tempInit();
    records::writeReportPages(engine, report(days), engine.pictureFolder());
}

bool jbtFORM::saveReportPdf(int days, const QString& path)
{
    return records::writeReportPdf(report(days), QFile::encodeName(path).toStdString());
}

void jbtFORM::askPdfPath(int days)
{
    ui::PlaySoundEffect(ui::Sound::Click);
    const QString title = titleOf(days);
    const QString path = print::askPdfSavePath(this, title + QStringLiteral("存为PDF"),
                                               QString::fromStdString(records::dayText(today())) + title +
                                                   QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    if (saveReportPdf(days, path))
        ui::Messages::info(this, title + QStringLiteral("已保存为PDF文件：") + path);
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
