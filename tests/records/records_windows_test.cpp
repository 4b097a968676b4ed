/*
 * Tests the score-log viewer Form3, the saved-work manager grliFRM and the progress chart window
 * jbtFORM by driving their controls as a user would and then checking the widgets and the files on
 * disk. Every test works on real files under ProgramFolder::root(). The viewer reads and rewrites
 * the GBK score log there, the manager lists, shows and trashes the files in one folder per
 * category, and the chart reads practice runs to draw its chart and write PDF reports.
 * ui::Messages records the dialogs instead of showing them, and scripted answers stand in for the
 * user's replies. The helpers at the end render a PDF page with pdftoppm and measure its blue ink,
 * which lets the tests check where the drawings land.
 */
#include "records/past_records_window.h"
#include "records/practice_record.h"
#include "records/progress_chart_art.h"
#include "records/progress_chart_window.h"
#include "records/saved_work_window.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "papers/print/print_engine.h"
#include "support/controls.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/pdf_read.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QDate>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

TEST(RecordsViewer, ShowsTheLogFileAndSavesEditsAsGbkWithCrLf)
{
    // Each viewer test rewrites the log file first, so no test depends on what an earlier test
    // left in it.
    const fs::path file = ProgramFolder::root() / "cjb.txt";
    // A lone 0xFF byte is never valid in GBK, because lead bytes stop at 0xFE; it follows the good
    // lines to show that one bad byte does not blank the text before it.
    writeBytes(file, toGbk("2008年03月09日14时05分07秒启动软件\r\n第1次练习成绩：目前类型：计算练习，出题范围"
                           "：20以内，得分：36分\r\n") +
                         "\xFF\r\n");
    Form3 viewer;
    viewer.show();
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box);
    // The CRLF line ends in the file are shown as plain "\n" in the box.
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("2008年03月09日14时05分07秒启动软件\n第1次")))
        << "invalid bytes do not stop the viewer";

    // Saving turns each "\n" into "\r\n" and writes GBK, ending the last line with its own CRLF:
    // two lines "a\nb" are stored as "a\r\nb\r\n". The in-memory log keeps the inner CRLF but not
    // the trailing one.
    box->setPlainText(QStringLiteral("第1次练习成绩：得分：36分\n爸爸看过了"));
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    EXPECT_EQ(fileBytes(file), toGbk("第1次练习成绩：得分：36分\r\n爸爸看过了\r\n"));
    EXPECT_EQ(viewer.log().text(), "第1次练习成绩：得分：36分\r\n爸爸看过了");

    // An empty box saves as a single CRLF, not as an empty file.
    box->clear();
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    EXPECT_EQ(fileBytes(file), "\r\n");

    // Image1 replaces the whole log with one fixed line, which both the box and the file then
    // hold.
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
    // Clearing first means the one recorded message below can only come from the failed save.
    ui::Messages::clearRecorded();
    box->setPlainText(QStringLiteral("新的记录"));
    {
        // The guard makes the root folder read-only only for the duration of this click; its
        // destructor restores the permissions before the file is checked.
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
    // QPointer turns null once the window is deleted, which is how the test observes the close.
    QPointer<Form3> viewer = new Form3();
    viewer->show();
    test::clickControl<ui::PictureButton>(viewer, "Image3");
    // The window is expected to delete itself by a posted deferred delete; running those pending
    // events makes the deletion happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

TEST(RecordsManager, ListsReadsAndDeletesRealFiles)
{
    const fs::path root = ProgramFolder::root();
    // Both folders are wiped, so the lists can only hold the files written below.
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
    // The manager opens on the ttlss category, and Label3 shows that folder's full path.
    EXPECT_EQ(path->text(), QString::fromStdString((root / "ttlss").string()));
    ASSERT_EQ(files->count(), 2);

    test::clickControl<ui::PictureButton>(&manager, "Picture12"); // nothing selected: nothing happens
    EXPECT_EQ(files->count(), 2);

    // Clicking the middle of the item's rectangle in the viewport selects the file, as a user
    // would, and that loads its text into the viewer.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("练习试卷\n12+5=17√\n\n"));
    EXPECT_EQ(content->text(), QStringLiteral("练习2026年01月02日03时04分05秒.txt"));

    // With the first file selected, Picture12 deletes it.
    test::clickControl<ui::PictureButton>(&manager, "Picture12");
    EXPECT_FALSE(fs::exists(root / "ttlss" / "练习2026年01月02日03时04分05秒.txt"));
    // The file went to the desktop's trash, where a mis-click can be undone, and the status says so.
    const fs::path trash = fs::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Trash" / "files";
    EXPECT_TRUE(fs::exists(trash / "练习2026年01月02日03时04分05秒.txt"));
    EXPECT_TRUE(manager.findChild<QLabel*>(QStringLiteral("deleteStatus"))
                    ->text()
                    .contains(QStringLiteral("回收站")));
    // The list is refreshed after the delete, leaving only the second file.
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("错题2026年01月02日03时04分05秒.txt"));
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("练习试卷\n12+5=17√\n\n"))
        << "the viewer keeps the deleted text";

    // Switching category clears the viewer and relists from the new folder.
    test::clickControl<ui::PictureButton>(&manager, "Picture4");
    EXPECT_EQ(content->text(), QStringLiteral("当前显示内容：每日练习-规律运算保存内容"));
    EXPECT_EQ(path->text(), QString::fromStdString((root / "glys").string()));
    EXPECT_TRUE(viewer->toPlainText().isEmpty());
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("找规律.txt"));

    // Removing the folder proves that a category whose folder is absent is not an error.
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
    // The file's name is stored as GBK bytes rather than UTF-8; the list must decode it for
    // display and still open and delete the file by its raw bytes.
    const std::string gbkName = toGbk("考场试卷.txt");
    ASSERT_TRUE(writeBytes(folder / gbkName, toGbk("模拟考场\r\n")));
    grliFRM manager;
    manager.show();
    // Picture3 switches to the mnki folder, as the single listed file below shows.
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
    // The loop stops once the log holds at least 1.5 times kShownTextLimit bytes, so the viewer
    // cannot show all of it.
    for (int i = 0; log.size() < 3 * kShownTextLimit / 2; ++i)
        log += "第" + std::to_string(i) + "次练习成绩：目前类型：计算练习，得分：36分\r\n";
    ASSERT_TRUE(replaceText(file, log + "最后一行\r\n"));
    Form3 viewer;
    viewer.show();
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* note = viewer.findChild<QLabel*>(QStringLiteral("OlderNote"));
    ASSERT_TRUE(box && note);
    // The note tells the user that older lines are hidden.
    EXPECT_TRUE(note->isVisible());
    // The shown part stays under the limit in UTF-8 bytes, keeps the newest end, and drops the
    // first line.
    EXPECT_LT(box->toPlainText().toUtf8().size(), static_cast<qsizetype>(kShownTextLimit));
    EXPECT_TRUE(box->toPlainText().endsWith(QStringLiteral("最后一行\n")));
    EXPECT_FALSE(box->toPlainText().startsWith(QStringLiteral("第0次")));

    // Only the shown part is edited, yet the save must put back the hidden older lines unchanged
    // in front of it.
    box->setPlainText(box->toPlainText() + QStringLiteral("爸爸看过了"));
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    const std::string saved = fromGbk(fileBytes(file));
    EXPECT_TRUE(saved.starts_with("第0次练习成绩")) << "the lines not shown are kept";
    EXPECT_TRUE(saved.ends_with("最后一行\r\n爸爸看过了\r\n"));
    // The size check proves that no line was lost or written twice: the saved text is the whole
    // original plus exactly the two final lines.
    EXPECT_EQ(saved.size(), log.size() + std::string("最后一行\r\n爸爸看过了\r\n").size());

    test::clickControl<ui::PictureButton>(&viewer, "Image1");
    // Image1 leaves a one-line log, which fits, so the note goes away.
    EXPECT_FALSE(note->isVisible()) << "a cleared log fits";
}

// A second program added its session to the log while the viewer had it open: saving the viewer's
// edit asks first, and only a yes replaces the log.
TEST(RecordsViewer, ASaveAsksBeforeReplacingALogAnotherProgramWrote)
{
    const fs::path file = ProgramFolder::root() / "cjb.txt";
    ASSERT_TRUE(writeBytes(file, toGbk("旧的记录\r\n")));
    // The viewer loads the log before the other writer changes it, so at save time the file on
    // disk no longer matches what the viewer read.
    Form3 viewer;
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(box);
    records::ScoreLog other(file);
    other.addLine("另一个窗口的成绩：得分：50分");
    ASSERT_TRUE(other.write());
    const std::string both = fileBytes(file);

    box->setPlainText(QStringLiteral("爸爸看过了"));
    ui::Messages::clearRecorded();
    // The scripted responder answers no to the viewer's question.
    ui::Messages::setResponder([](const QString&) { return false; });
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().contains(QStringLiteral("另一个练习窗口")));
    EXPECT_EQ(fileBytes(file), both) << "no: the other program's lines stay";

    ui::Messages::setResponder([](const QString&) { return true; });
    // Answering yes lets the viewer's text overwrite the other program's added line.
    test::clickControl<ui::PictureButton>(&viewer, "Image2");
    EXPECT_EQ(fileBytes(file), toGbk("爸爸看过了\r\n")) << "yes: the edit replaces the log";
    ui::Messages::clearRecorded();
    // After its own save, the viewer treats the file as matching its copy, so a second save asks
    // nothing.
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
    // Each entry of kSavedWorkCategories pairs a button name with a folder under the root and a
    // caption; each click must show that folder's path and the caption after the fixed prefix.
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

// The navigator builds windows by name from the installed table; this entry lets the viewer's
// button open jbtFORM.
ui::FormWindow* makeChart()
{
    return new jbtFORM();
}
const ui::WindowEntry kChartTable[] = {{"jbtFORM", &makeChart}};

// A run of the practice record on a day counted back from today.
records::PracticeRun recordRun(int daysBack, const char* window, long long score)
{
    // Runs start at 18:00 on the chosen day and last 300 seconds, that is 5 minutes, so three runs
    // total the 15 minutes checked later.
    const QDate day = QDate::currentDate().addDays(-daysBack);
    records::PracticeRun run;
    run.start = {day.year(), day.month(), day.day(), 18, 0, 0};
    run.seconds = 300;
    run.window = window;
    run.score = score;
    return run;
}

TEST(RecordsProgressWindow, TheChartOfThePastRecordsShowsTheCurrentChildsRecord)
{
    // The table must be installed before the viewer's button asks the navigator for jbtFORM.
    ui::Navigator::instance().setWindowTable(kChartTable);
    const fs::path root = ProgramFolder::root();
    // Yesterday the standard practice; today only smart practice and an exam.
    for (const records::PracticeRun& run :
         {recordRun(1, "标准练习", 36), recordRun(0, "智能练习", 50), recordRun(0, "模拟考场", 88)})
        ASSERT_TRUE(records::addRun(run));
    Form3 viewer;
    test::clickControl<ui::PictureButton>(&viewer, QStringLiteral("progressButton"));
    auto* chart = qobject_cast<jbtFORM*>(ui::Navigator::instance().find("jbtFORM"));
    ASSERT_TRUE(chart) << "the chart opens from the viewer";
    // The two days are yesterday and today, and there are three series, one for each window name
    // used.
    ASSERT_EQ(chart->chart().days.size(), 2U);
    ASSERT_EQ(chart->chart().series.size(), 3U);
    EXPECT_EQ(chart->chart().series[1].name, "智能练习");
    EXPECT_EQ(chart->chart().series[1].points.back().value, 50);
    // The run from the exam window is marked as an exam series.
    EXPECT_TRUE(chart->chart().series[2].exam);
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(chart->heading().endsWith(today.toString(QStringLiteral("yyyy年MM月dd日"))))
        << chart->heading().toStdString();
    // With no child's profile present, the title carries no name.
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("进步图")) << "no child's profile: no name";

    // The week report counts 2 practice days, 3 runs and the one exam with its score.
    const records::PracticeReport report = chart->report(records::kWeekDays);
    EXPECT_EQ(report.daysPractised, 2);
    EXPECT_EQ(report.runs, 3);
    ASSERT_EQ(report.exams.size(), 1U);
    EXPECT_EQ(report.exams[0].score, 88);

    const QString pdf = QString::fromStdString((root / "week.pdf").string());
    ASSERT_TRUE(chart->saveReportPdf(records::kWeekDays, pdf));
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("一周练习报告")));
    // The single smart-practice run gives 1 run of 5 minutes, and 50 as both the best and the
    // average score.
    EXPECT_TRUE(text.contains(QStringLiteral("智能练习：1次，共5分钟，最高50分，平均50分")));
    EXPECT_TRUE(text.contains(QStringLiteral("：88分")));
    EXPECT_EQ(test::pdfPageCount(pdf), 2) << "the fact map goes on the second page";
    // The window was created by the navigator, not on the stack, so the test deletes it here.
    delete chart;
}

// The share of a region of an image that is coloured ink (clearly blue, as the chart's first line
// and the day bars are drawn; the report's text is black).
double blueShare(const QImage& page, const QRectF& region)
{
    // The region is clipped to the page, so a rectangle that reaches past the edge only counts
    // pixels that exist.
    const QRect box = region.toRect().intersected(page.rect());
    int blue = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel counts as blue when its blue channel is over 150 and beats red by more than
            // 60: black text (0,0,0) and white paper (255,255,255) both fail.
            blue += c.blue() > c.red() + 60 && c.blue() > 150;
        }
    // An empty box returns 0 instead of dividing by zero; for a 10×10 box with 5 blue pixels, the
    // result is 0.05.
    return box.isEmpty() ? 0 : static_cast<double>(blue) / (box.width() * box.height());
}

// Page `number` of a PDF as poppler renders it at 50 dots per inch.
QImage pdfPageImage(const QString& pdf, int number)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess render;
    // Passing -f and -l with the same page renders just that page, and -singlefile names the
    // output prefix plus ".png" instead of numbering it.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                  QString::number(number), QStringLiteral("-l"), QString::number(number),
                  QStringLiteral("-singlefile"), pdf, prefix});
    // A run that times out after 60 seconds or exits with an error gives a null image, which the
    // caller checks.
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// The middles of the runs of columns of a drawing that hold at least `tallest` blue pixels one
// above the other (a chart's point, a day's bar; not a thin line), left of `right`.
std::vector<double> blueColumnMiddles(const QImage& image, int tallest, int right)
{
    std::vector<double> middles;
    int runStart = -1;
    // For each column, the inner loop finds the longest unbroken vertical stretch of blue; a
    // column counts when that stretch reaches `tallest`.
    for (int x = 0; x <= right; ++x) {
        int longest = 0;
        // At x == right the inner loop does not run, so longest stays 0 there and any run still
        // open is closed at the right edge.
        for (int y = 0, run = 0; x < right && y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            run = c.blue() > c.red() + 60 && c.blue() > 150 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= tallest && runStart < 0)
            runStart = x;
        if (longest < tallest && runStart >= 0) {
            // The middle is taken between the first and last qualifying columns: columns 100 to
            // 108 give 104.
            middles.push_back((runStart + x - 1) / 2.0);
            runStart = -1;
        }
    }
    return middles;
}

// The report's chart gives each of the week's seven days its place, also the days without a
// score, and each place stands over that day's bar: scores on two days of a week land above
// those days' bars.
TEST(RecordsReportDrawings, TheChartsDaysStandOverTheirBars)
{
    // The scores fall on the first day plus 3 and plus 6; chartOfEveryDay spreads them over seven
    // places that start on `first`.
    const records::Day first{2008, 3, 6};
    records::ProgressChart scores;
    scores.days = {{2008, 3, 9}, {2008, 3, 12}};
    scores.series.push_back({"标准练习", false, {{0, 50}, {1, 50}}});
    const records::ProgressChart week = records::chartOfEveryDay(scores, first, 7);
    // The bar counts are non-zero at the same two offsets, 3 and 6.
    const std::vector<int> runs = {0, 0, 0, 2, 0, 0, 5};

    const QSize size(960, 420);
    QImage chart(size, QImage::Format_RGB32), bars(size, QImage::Format_RGB32);
    // Both drawings use same-size white images, so their x positions can be compared directly.
    for (QImage* image : {&chart, &bars}) {
        image->fill(Qt::white);
        QPainter painter(image);
        if (image == &chart)
            art::paintProgressChart(painter, QRectF(QPointF(0, 0), size), week);
        else
            art::paintDailyRuns(painter, QRectF(QPointF(0, 0), size), first, runs);
    }
    // Left of the legend, the chart's points are the only blue taller than its lines.
    const int legend = static_cast<int>(art::dayCentre(size.width(), 7, 6)) + 60;
    // A tallest value of 9 keeps the point marks and the bars but drops the thin chart lines.
    const std::vector<double> points = blueColumnMiddles(chart, 9, legend);
    const std::vector<double> barMiddles = blueColumnMiddles(bars, 9, size.width());
    ASSERT_EQ(points.size(), 2U);
    ASSERT_EQ(barMiddles.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(points[i], barMiddles[i], 2.0) << "day " << (i == 0 ? 3 : 6);
    // Three empty days lie between the two: the places are seven across, not two.
    EXPECT_GT(points[1] - points[0], 0.35 * (legend - 62));
}

TEST(RecordsProgressWindow, WeekAndMonthReportsPrintTheChartTheDaysAndTheFactMap)
{
    ui::Navigator::instance().setWindowTable(kChartTable);
    const fs::path root = ProgramFolder::root();
    const QDate today = QDate::currentDate();
    // 小红's record: runs today, on the week's first day, and 20 days ago (in the month only).
    const fs::path child = root / "红";
    ASSERT_TRUE(replaceText(child / "profile.txt", "名字=小红\r\n图片=1\r\n"));
    // Runs lie 20, 6 and 0 days back: the week covers today and the 6 days before it, so it has 3
    // runs on 2 days, while the 30-day month adds the run 20 days back for 4 runs on 3 days.
    for (const records::PracticeRun& run : {recordRun(20, "标准练习", 30), recordRun(6, "标准练习", 45),
                                            recordRun(0, "标准练习", 60), recordRun(0, "标准练习", 80)})
        ASSERT_TRUE(records::addRunIn(child, run));
    jbtFORM chart;
    // Switching to the child's folder makes the chart read that record and take the profile's
    // name.
    chart.showChildFolder(child);
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("小红的进步图"));
    EXPECT_TRUE(chart.heading().startsWith(QStringLiteral("小红"))) << chart.heading().toStdString();
    const std::string date = today.toString(QStringLiteral("yyyy年MM月dd日")).toStdString();

    struct Case {
        int days;
        const char* title;
        const char* figures;
    };
    for (const Case& c :
         {Case{records::kWeekDays, "小红的一周练习报告", "练习天数：2天（共7天），练习3次，共15分钟"},
          Case{records::kMonthDays, "小红的月练习报告", "练习天数：3天（共30天），练习4次，共20分钟"}}) {
        const QString pdf =
            QString::fromStdString((root / ("report-" + std::to_string(c.days) + ".pdf")).string());
        ASSERT_TRUE(chart.saveReportPdf(c.days, pdf)) << c.title;
        const QStringList pages = test::pdfPageTexts(pdf);
        ASSERT_GE(pages.size(), 2) << c.title;
        const QString first = pages.front();
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.title))) << c.title;
        // Every sheet names the report's period.
        const QString period = today.addDays(1 - c.days).toString(QStringLiteral("yyyy年MM月dd日")) +
                               QStringLiteral("至") + QString::fromStdString(date);
        for (const QString& page : pages)
            EXPECT_TRUE(page.contains(period)) << page.toStdString();
        // The first page states its number and the page total, which is the actual page count of
        // the PDF.
        EXPECT_TRUE(first.contains(QStringLiteral("第1页共%1页").arg(pages.size()))) << first.toStdString();
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.figures))) << first.toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("标准练习：%1次").arg(c.days == 7 ? 3 : 4)));
        // The fact map is printed even with nothing mastered, and the PDF carries no preview
        // label.
        EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("乘法口诀表：已熟练0道")));
        EXPECT_FALSE(test::pdfText(pdf).contains(QStringLiteral("打印预览")));

        // The chart (from 2.2 cm down) and the day bars under it are drawn in colour across the sheet.
        const QImage page = pdfPageImage(pdf, 1);
        ASSERT_FALSE(page.isNull()) << "pdftoppm could not render " << pdf.toStdString();
        // The rendered page width is treated as 21 cm, so the regions below can be given in
        // centimetres.
        const double perCm = page.width() / 21.0;
        const QRectF chartArea(3 * perCm, 2.4 * perCm, 9 * perCm, 6 * perCm);
        const QRectF barsArea(2 * perCm, 9.8 * perCm, 16 * perCm, 3 * perCm);
        EXPECT_GT(blueShare(page, chartArea), 0.001) << c.title << ": no chart lines";
        EXPECT_GT(blueShare(page, barsArea), 0.005) << c.title << ": no day bars";
        // The figures' region must hold no blue at all, since the report's text is black.
        EXPECT_EQ(blueShare(page, QRectF(2 * perCm, 18 * perCm, 16 * perCm, 6 * perCm)), 0)
            << c.title << ": the figures' text is not drawn in colour";
    }

    // The PDF buttons ask for a file and say what became of it; a file that cannot be written
    // leaves nothing behind.
    fs::path target = root / "asked";
    // The file answer replaces the save dialog; it captures `target` by reference, so setting
    // `target` before each click changes the path it returns.
    ui::Messages::setFileAnswer([&](const QString&) { return QString::fromStdString(target.string()); });
    for (const auto& [button, saved] : {std::pair{"weekPdfButton", "小红的一周练习报告已保存为PDF文件："},
                                        std::pair{"monthPdfButton", "小红的月练习报告已保存为PDF文件："}}) {
        ui::Messages::clearRecorded();
        target = root / (std::string(button) + ".pdf");
        test::clickControl<ui::PictureButton>(&chart, QString::fromLatin1(button));
        EXPECT_TRUE(ui::Messages::recorded().join(QLatin1Char('|')).contains(QString::fromUtf8(saved)))
            << button;
        EXPECT_GE(test::pdfPageCount(QString::fromStdString(target.string())), 2) << button;
    }
    ui::Messages::clearRecorded();
    // A path inside a folder that does not exist cannot be written; the failure is reported, and
    // the folder is not created.
    target = root / "no-such-folder" / "month";
    test::clickControl<ui::PictureButton>(&chart, QStringLiteral("monthPdfButton"));
    EXPECT_TRUE(ui::Messages::recorded().join(QLatin1Char('|')).contains(QStringLiteral("PDF文件保存失败")));
    EXPECT_FALSE(fs::exists(root / "no-such-folder"));
    // The empty answer removes the scripted file answer so later tests do not inherit it.
    ui::Messages::setFileAnswer({});

    // The window's month button opens the month's report in the preview, with its drawings.
    test::clickControl<ui::PictureButton>(&chart, QStringLiteral("monthButton"));
    // The month button sends the report to the print preview engine, and its command file is
    // checked for the title, the image commands and the page footer.
    const std::string commands = print::PrintEngine::instance().commandFile().read();
    EXPECT_NE(commands.find("小红的月练习报告"), std::string::npos);
    EXPECT_NE(commands.find("#img"), std::string::npos);
    EXPECT_NE(commands.find("第 1 页 共 2 页"), std::string::npos);
}

} // namespace
} // namespace kalvora
