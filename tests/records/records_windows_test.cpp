#include "records/past_records_window.h"
#include "records/progress_chart_window.h"
#include "records/saved_work_window.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/controls.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/pdf_read.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

TEST(RecordsViewer, ShowsTheLogFileAndSavesEditsAsGbkWithCrLf)
{
    const fs::path file = ProgramFolder::root() / "cjb.txt";
    writeBytes(file, toGbk("2008年03月09日14时05分07秒启动软件\r\n第1次练习成绩：目前类型：计算练习，出题范围"
                           "：20以内，得分：36分\r\n") +
                         "\xFF\r\n");
    Form3 viewer;
    viewer.show();
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("2008年03月09日14时05分07秒启动软件\n第1次")))
        << "invalid bytes do not stop the viewer";

    box->setPlainText(QStringLiteral("第1次练习成绩：得分：36分\n爸爸看过了"));
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    EXPECT_EQ(fileBytes(file), toGbk("第1次练习成绩：得分：36分\r\n爸爸看过了\r\n"));
    EXPECT_EQ(viewer.log().text(), "第1次练习成绩：得分：36分\r\n爸爸看过了");

    box->clear();
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    EXPECT_EQ(fileBytes(file), "\r\n");

    test::clickControl<ui::PictureButton>(&viewer, "Image1");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("看看孩子今天的成绩"));
    EXPECT_EQ(fileBytes(file), toGbk("看看孩子今天的成绩\r\n"));
}

TEST(RecordsViewer, AFailedSaveIsReportedAndTheOldFileStays)
{
    const fs::path file = ProgramFolder::root() / "cjb.txt";
    writeBytes(file, toGbk("旧的记录\r\n"));
    Form3 viewer;
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box);
    ui::Messages::clearRecorded();
    box->setPlainText(QStringLiteral("新的记录"));
    {
        const test::ReadOnlyFolder readOnly(ProgramFolder::root());
        test::clickControl<ui::PictureButton>(&viewer, "Image2");
    }
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("文件没有保存成功")));
    EXPECT_EQ(fileBytes(file), toGbk("旧的记录\r\n"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("新的记录")) << "what was typed is still there";
}

TEST(RecordsViewer, CloseButtonClosesIt)
{
    QPointer<Form3> viewer = new Form3();
    viewer->show();
    test::clickControl<ui::PictureButton>(viewer, "Image3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

TEST(RecordsManager, ListsReadsAndDeletesRealFiles)
{
    const fs::path root = ProgramFolder::root();
    fs::remove_all(root / "ttlss");
    fs::remove_all(root / "glys");
    appendText(root / "ttlss" / "练习2026年01月02日03时04分05秒.txt", "练习试卷\r\n12+5=17√\r\n\r\n");
    appendText(root / "ttlss" / "错题2026年01月02日03时04分05秒.txt", "错题内容\r\n\r\n");
    appendText(root / "glys" / "找规律.txt", "规律\r\n");

    grliFRM manager;
    manager.show();
    auto* files = manager.findChild<QListWidget*>(QStringLiteral("File1"));
    auto* viewer = manager.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* content = manager.findChild<QLabel*>(QStringLiteral("Label1"));
    auto* path = manager.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_TRUE(files && viewer && content && path);
    EXPECT_EQ(content->text(), QStringLiteral("当前显示内容：每日练习-标准练习保存内容"));
    EXPECT_EQ(path->text(), QString::fromStdString((root / "ttlss").string()));
    ASSERT_EQ(files->count(), 2);

    test::clickControl<ui::PictureButton>(&manager, "Picture12"); // nothing selected: nothing happens
    EXPECT_EQ(files->count(), 2);

    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("练习试卷\n12+5=17√\n\n"));
    EXPECT_EQ(content->text(), QStringLiteral("练习2026年01月02日03时04分05秒.txt"));

    test::clickControl<ui::PictureButton>(&manager, "Picture12");
    EXPECT_FALSE(fs::exists(root / "ttlss" / "练习2026年01月02日03时04分05秒.txt"));
    // The file went to the desktop's trash, where a mis-click can be undone, and the status says so.
    const fs::path trash = fs::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Trash" / "files";
    EXPECT_TRUE(fs::exists(trash / "练习2026年01月02日03时04分05秒.txt"));
    EXPECT_TRUE(manager.findChild<QLabel*>(QStringLiteral("deleteStatus"))
                    ->text()
                    .contains(QStringLiteral("回收站")));
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("错题2026年01月02日03时04分05秒.txt"));
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("练习试卷\n12+5=17√\n\n"))
        << "the viewer keeps the deleted text";

    test::clickControl<ui::PictureButton>(&manager, "Picture4");
    EXPECT_EQ(content->text(), QStringLiteral("当前显示内容：每日练习-规律运算保存内容"));
    EXPECT_EQ(path->text(), QString::fromStdString((root / "glys").string()));
    EXPECT_TRUE(viewer->toPlainText().isEmpty());
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("找规律.txt"));

    fs::remove_all(root / "fubj");
    test::clickControl<ui::PictureButton>(&manager, "Picture11");
    EXPECT_EQ(content->text(), QStringLiteral("当前显示内容：分数比较保存内容"));
    EXPECT_EQ(files->count(), 0) << "a missing folder shows an empty list";
}

TEST(RecordsManager, AnOldGbkNamedFileIsShownReadAndDeleted)
{
    const fs::path folder = ProgramFolder::root() / "mnki";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string gbkName = toGbk("考场试卷.txt");
    ASSERT_TRUE(writeBytes(folder / gbkName, toGbk("模拟考场\r\n")));
    grliFRM manager;
    manager.show();
    test::clickControl<ui::PictureButton>(&manager, "Picture3");
    auto* files = manager.findChild<QListWidget*>(QStringLiteral("File1"));
    auto* viewer = manager.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(files && viewer);
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("考场试卷.txt"));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("模拟考场\n"));
    test::clickControl<ui::PictureButton>(&manager, "Picture12");
    EXPECT_FALSE(fs::exists(folder / gbkName));
    EXPECT_EQ(files->count(), 0);
}

TEST(RecordsViewer, AHugeLogShowsItsNewestPartAndSavingLosesNothing)
{
    const fs::path file = ProgramFolder::root() / "cjb.txt";
    std::string log;
    for (int i = 0; log.size() < 3 * kShownTextLimit / 2; ++i)
        log += "第" + std::to_string(i) + "次练习成绩：目前类型：计算练习，得分：36分\r\n";
    ASSERT_TRUE(replaceText(file, log + "最后一行\r\n"));
    Form3 viewer;
    viewer.show();
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* note = viewer.findChild<QLabel*>(QStringLiteral("OlderNote"));
    ASSERT_TRUE(box && note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_LT(box->toPlainText().toUtf8().size(), static_cast<qsizetype>(kShownTextLimit));
    EXPECT_TRUE(box->toPlainText().endsWith(QStringLiteral("最后一行\n")));
    EXPECT_FALSE(box->toPlainText().startsWith(QStringLiteral("第0次")));

    box->setPlainText(box->toPlainText() + QStringLiteral("爸爸看过了"));
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    const std::string saved = fromGbk(fileBytes(file));
    EXPECT_TRUE(saved.starts_with("第0次练习成绩")) << "the lines not shown are kept";
    EXPECT_TRUE(saved.ends_with("最后一行\r\n爸爸看过了\r\n"));
    EXPECT_EQ(saved.size(), log.size() + std::string("最后一行\r\n爸爸看过了\r\n").size());

    test::clickControl<ui::PictureButton>(&viewer, "Image1");
    EXPECT_FALSE(note->isVisible()) << "a cleared log fits";
}

// A second program added its session to the log while the viewer had it open: saving the viewer's
// edit asks first, and only a yes replaces the log.
TEST(RecordsViewer, ASaveAsksBeforeReplacingALogAnotherProgramWrote)
{
    const fs::path file = ProgramFolder::root() / "cjb.txt";
    ASSERT_TRUE(writeBytes(file, toGbk("旧的记录\r\n")));
    Form3 viewer;
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box);
    records::ScoreLog other(file);
    other.addLine("另一个窗口的成绩：得分：50分");
    ASSERT_TRUE(other.write());
    const std::string both = fileBytes(file);

    box->setPlainText(QStringLiteral("爸爸看过了"));
    ui::Messages::clearRecorded();
    ui::Messages::setResponder([](const QString&) { return false; });
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().contains(QStringLiteral("另一个练习窗口")));
    EXPECT_EQ(fileBytes(file), both) << "no: the other program's lines stay";

    ui::Messages::setResponder([](const QString&) { return true; });
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    EXPECT_EQ(fileBytes(file), toGbk("爸爸看过了\r\n")) << "yes: the edit replaces the log";
    ui::Messages::clearRecorded();
    box->setPlainText(QStringLiteral("爸爸又看过了"));
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    EXPECT_TRUE(ui::Messages::recorded().isEmpty()) << "its own save is no change by another program";
    EXPECT_EQ(fileBytes(file), toGbk("爸爸又看过了\r\n"));
}

TEST(RecordsManager, EveryCategoryButtonShowsItsFolder)
{
    grliFRM manager;
    auto* path = manager.findChild<QLabel*>(QStringLiteral("Label3"));
    auto* content = manager.findChild<QLabel*>(QStringLiteral("Label1"));
    for (const records::SavedWorkCategory& category : records::kSavedWorkCategories) {
        test::clickControl<ui::PictureButton>(&manager, std::string(category.button).c_str());
        EXPECT_EQ(path->text(), QString::fromStdString((ProgramFolder::root() / category.folder).string()));
        EXPECT_EQ(content->text(), QStringLiteral("当前显示内容：") +
                                       QString::fromUtf8(category.caption.data(), category.caption.size()));
    }
}

} // namespace
} // namespace kalvora

namespace kalvora {
namespace {

ui::FormWindow* makeChart()
{
    return new jbtFORM();
}
const ui::WindowEntry kChartTable[] = {{"jbtFORM", &makeChart}};

TEST(RecordsProgressWindow, ChartAndWeeklyReportFollowWhatTheViewerShows)
{
    ui::Navigator::instance().setWindowTable(kChartTable);
    const fs::path root = ProgramFolder::root();
    const QDate today = QDate::currentDate();
    const auto stamp = [](const QDate& day) {
        return day.toString(QStringLiteral("yyyy年MM月dd日")).toStdString() + "18时00分00秒";
    };
    ASSERT_TRUE(appendText(ProgramFolder::folder("mnki") / (stamp(today) + "模拟考场.txt"),
                           "模拟考场试卷，请认真分析。得分为：88\r\n\r\n"));
    Form3 viewer;
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box);
    box->setPlainText(QString::fromStdString(
        stamp(today.addDays(-1)) + "启动软件\n" +
        "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：36分\n" + stamp(today) + "启动软件\n" +
        "乱写的一行\n" + "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：50分\n"));
    test::clickControl<ui::PictureButton>(&viewer, QStringLiteral("progressButton"));
    auto* chart = qobject_cast<jbtFORM*>(ui::Navigator::instance().find("jbtFORM"));
    ASSERT_TRUE(chart) << "the chart opens from the viewer";
    ASSERT_EQ(chart->chart().days.size(), 2U);
    ASSERT_EQ(chart->chart().series.size(), 2U);
    EXPECT_EQ(chart->chart().series[0].points.back().value, 50);
    EXPECT_TRUE(chart->chart().series[1].exam);

    const records::WeeklyReport report = chart->weeklyReport();
    EXPECT_EQ(report.daysPractised, 2);
    EXPECT_EQ(report.runs, 2);
    ASSERT_EQ(report.exams.size(), 1U);
    EXPECT_EQ(report.exams[0].score, 88);

    const QString pdf = QString::fromStdString((root / "week.pdf").string());
    ASSERT_TRUE(chart->saveWeeklyReportPdf(pdf));
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("一周练习报告")));
    EXPECT_TRUE(text.contains(QStringLiteral("计算练习20以内：2次，最高50分，平均43分")));
    EXPECT_TRUE(text.contains(QStringLiteral("：88分")));
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    delete chart;
}

} // namespace
} // namespace kalvora
