/*
 * Drives the class view and the profile picker through their Qt controls against a shared profiles
 * folder made fresh for each test. SetUp points KALVORA_HOME and KALVORA_PROFILES at new folders,
 * has Profiles forget what it held, gives the Navigator its window table, answers every question
 * with yes, and writes two children's records dated today. Tests click picture buttons, header
 * sections and table cells, then check the table texts, the chart, the saved files, and that the
 * children's folders gained nothing. TearDown closes any of the three windows the Navigator still
 * finds, drops the responders and forgets the profiles again.
 */
#include "app/window_table.h"
#include "class_fixture.h"
#include "core/profiles.h"
#include "profiles/class_window.h"
#include "profiles/profiles_window.h"
#include "records/practice_record.h"
#include "records/practice_report.h"
#include "records/progress_chart_window.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/pdf_read.h"
#include "support/temp_home.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// The records are dated by the clock because the windows take their week from the current date, as
// the PDF check below builds its seven days from QDate::currentDate.
records::Day today()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

class ClassWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        home_ = test::freshFolder("class-window");
        ::setenv("KALVORA_HOME", home_.c_str(), 1);
        // The profiles variable set next makes this folder the place profiles are read from; the
        // picker test unsets it to start on this computer.
        place_ = home_ / "共享";
        fs::create_directories(place_);
        ::setenv("KALVORA_PROFILES", place_.c_str(), 1);
        // Called after both variables are set, so nothing Profiles kept from an earlier test
        // outlives the new environment.
        Profiles::forget();
        ui::Navigator::instance().setWindowTable(windowTable());
        // Every question is answered yes so no window waits on a dialog, and the recorded messages
        // are emptied so checks see only this test's.
        ui::Messages::setResponder([](const QString&) { return true; });
        ui::Messages::clearRecorded();
        // Two children who practised today: their runs must never meet. 小蓝 practised only in
        // smart practice.
        test::writeProfileFolder(place_ / "p1", "小红", 2);
        // 小红 gets standard runs of 80 and 90 and one exam of 95: 300 + 300 + 1200 seconds is 1800,
        // which the table shows as 30 minutes, with 标准练习 85 and 1次：95.
        test::addRecordRun(place_ / "p1", today(), 0, "标准练习", 80, 300);
        test::addRecordRun(place_ / "p1", today(), 0, "标准练习", 90, 300);
        test::addRecordRun(place_ / "p1", today(), 0, "模拟考场", 95, 1200);
        test::writeProfileFolder(place_ / "p2", "小蓝", 4);
        // 小蓝's only run is 300 seconds of smart practice scoring 50, so her row shows 5 minutes
        // and no exam.
        test::addRecordRun(place_ / "p2", today(), 0, "智能练习", 50, 300);
    }
    void TearDown() override
    {
        ui::Messages::setResponder(nullptr);
        ui::Messages::setFileAnswer(nullptr);
        // The Navigator is one instance for the whole process, so a window left open here would
        // still be found by the next test's find.
        for (const char* name : {"jbtFORM", "ClassFRM", "ProfilesFRM"})
            if (auto* window = ui::Navigator::instance().find(name))
                window->close();
        ::unsetenv("KALVORA_PROFILES");
        Profiles::forget();
    }

    // Reads one column in the table's current visual order; each cell of the column must hold an
    // item.
    static QStringList column(QTableWidget* table, int c)
    {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, c)->text();
        return texts;
    }
    // Every score the chart shows, of any line.
    static std::vector<double> chartValues(const jbtFORM& chart)
    {
        std::vector<double> values;
        for (const auto& series : chart.chart().series)
            for (const auto& point : series.points)
                values.push_back(point.value);
        // Sorted so the comparison depends neither on the order of the lines nor on the order of
        // their points.
        std::sort(values.begin(), values.end());
        return values;
    }

    fs::path home_;
    fs::path place_;
};

TEST_F(ClassWindow, OpensFromThePickerSortsByAHeaderAndAChildsRowOpensOnlyThatChildsChart)
{
    ProfilesFRM picker;
    picker.show();
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("classButton"));
    // The view is looked up by name through the Navigator, since the button click returns nothing.
    auto* view = qobject_cast<ClassFRM*>(ui::Navigator::instance().find("ClassFRM"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    auto* table = test::findControl<QTableWidget>(view, QStringLiteral("classTable"));
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(column(table, 0), (QStringList{QStringLiteral("小红"), QStringLiteral("小蓝")}));
    EXPECT_EQ(column(table, 3), (QStringList{QStringLiteral("30"), QStringLiteral("5")})) << "the minutes";
    EXPECT_EQ(column(table, 4), (QStringList{QStringLiteral("标准练习 85"), QStringLiteral("智能练习 50")}));
    EXPECT_EQ(column(table, 5), (QStringList{QStringLiteral("1次：95"), QStringLiteral("—")}));
    EXPECT_TRUE(test::findControl<QLabel>(view, QStringLiteral("summaryLabel"))
                    ->text()
                    .startsWith(QStringLiteral("共享文件夹里的孩子：2人")));

    // A click on the average's header: fewest first after a second click.
    QHeaderView* header = table->horizontalHeader();
    // The middle of the average's section, in the header viewport's coordinates, which is where
    // the click must land.
    const QPoint averageHeader(header->sectionViewportPosition(4) + header->sectionSize(4) / 2,
                               header->height() / 2);
    // The first click sorts descending, 85 before 50, which leaves the order as it was; only the
    // second click turns it round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, averageHeader);
    EXPECT_EQ(column(table, 0), (QStringList{QStringLiteral("小红"), QStringLiteral("小蓝")}));
    EXPECT_EQ(header->sortIndicatorSection(), 4);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, averageHeader);
    EXPECT_EQ(column(table, 0), (QStringList{QStringLiteral("小蓝"), QStringLiteral("小红")}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // A click on 小红's row (now the second) opens her chart: her runs, her exam, nothing of 小蓝.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 0)).center());
    auto* chart = qobject_cast<jbtFORM*>(ui::Navigator::instance().find("jbtFORM"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    // Her two standard runs appear as one value of 85 beside the exam's 95; 小蓝's 50 must not
    // appear.
    EXPECT_EQ(chartValues(*chart), (std::vector<double>{85, 95}));
    EXPECT_EQ(chart->report(records::kWeekDays).runs, 3);
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("小红的进步图"));
    EXPECT_EQ(records::reportTitle(chart->report(records::kWeekDays)), "小红的一周练习报告");

    // Enter on 小蓝's row shows hers instead, in the same chart window.
    table->setFocus();
    // After the ascending sort row 0 is 小蓝; any column of the row chooses the child.
    table->setCurrentCell(0, 2);
    QTest::keyClick(table, Qt::Key_Return);
    // The same window pointer shows the chart is reused rather than a second one opened.
    EXPECT_EQ(ui::Navigator::instance().find("jbtFORM"), chart);
    EXPECT_EQ(chartValues(*chart), (std::vector<double>{50}));
    EXPECT_EQ(chart->report(records::kWeekDays).runs, 1);
    EXPECT_TRUE(chart->report(records::kWeekDays).exams.empty());
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("小蓝的进步图"));
    // The teacher's looking wrote nothing into the children's folders: nothing taken over, nothing made.
    EXPECT_FALSE(fs::exists(place_ / "p2" / "mnki"));
    EXPECT_FALSE(fs::exists(records::takeOverMarkerIn(place_ / "p2")));
    // Exactly one entry in the record folder: the month's record written by SetUp.
    EXPECT_EQ(std::distance(fs::directory_iterator(records::recordFolderIn(place_ / "p2")), {}), 1)
        << "no file but the month's record";
}

TEST_F(ClassWindow, SavesTheTableAsCsvAndPdfAndReadsAgainOnRefresh)
{
    ClassFRM view;
    view.show();
    // Given without an extension; the window adds ".csv", which is the name read back below.
    const fs::path csv = home_ / "班级";
    const fs::path pdf = home_ / "班级概况.pdf";
    // The answer is chosen by the dialog's caption: one mentioning 表格 gets the CSV path, any other
    // the PDF path.
    ui::Messages::setFileAnswer([&](const QString& caption) {
        return QString::fromStdString((caption.contains(QStringLiteral("表格")) ? csv : pdf).string());
    });
    test::clickControl<ui::PictureButton>(&view, QStringLiteral("csvButton"));
    const std::string bytes = test::fileBytes(csv.string() + ".csv");
    EXPECT_EQ(bytes, view.model().csv());
    EXPECT_TRUE(bytes.starts_with(
        "\xEF\xBB\xBF姓名,练习天数,练习次数,练习分钟,平均分,模拟考试,最常做错的题\r\n小红,1,3,30,"));
    test::clickControl<ui::PictureButton>(&view, QStringLiteral("pdfButton"));
    EXPECT_TRUE(test::fileBytes(pdf).starts_with("%PDF"));
    // The PDF's pages carry the week they tell of.
    const QString period = QDate::currentDate().addDays(-6).toString(QStringLiteral("yyyy年MM月dd日")) +
                           QStringLiteral("至") +
                           QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
    EXPECT_TRUE(test::pdfText(QString::fromStdString(pdf.string())).contains(period));
    EXPECT_TRUE(ui::Messages::recorded().contains(QStringLiteral("班级概况已保存为PDF文件：") +
                                                  QString::fromStdString(pdf.string())));

    // A child added on another computer, and one whose profile folder was removed, show at the refresh.
    test::writeProfileFolder(place_ / "p3", "小绿", 6);
    fs::remove_all(place_ / "p1");
    test::clickControl<ui::PictureButton>(&view, QStringLiteral("refreshButton"));
    auto* table = test::findControl<QTableWidget>(&view, QStringLiteral("classTable"));
    EXPECT_EQ(column(table, 0), (QStringList{QStringLiteral("小蓝"), QStringLiteral("小绿")}));
}

TEST_F(ClassWindow, ThePickerChoosesASharedFolderAndGoesBackToThisComputer)
{
    ::unsetenv("KALVORA_PROFILES");
    ProfilesFRM picker;
    picker.show();
    auto* label = test::findControl<QLabel>(&picker, QStringLiteral("placeLabel"));
    auto* shared = test::findControl<ui::PictureButton>(&picker, QStringLiteral("sharedButton"));
    auto* local = test::findControl<ui::PictureButton>(&picker, QStringLiteral("localButton"));
    EXPECT_EQ(label->text(), QStringLiteral("资料存放：这台电脑"));
    EXPECT_FALSE(local->isEnabled());

    // Every folder dialog returns the shared place, so the shared button picks it and the picker
    // lists its two children.
    ui::Messages::setFileAnswer([&](const QString&) { return QString::fromStdString(place_.string()); });
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("sharedButton"));
    EXPECT_EQ(label->text(), QStringLiteral("资料存放：共享文件夹"));
    EXPECT_EQ(picker.model().profiles().size(), 2u) << "the shared folder's children";
    EXPECT_TRUE(local->isEnabled());

    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("localButton"));
    EXPECT_EQ(label->text(), QStringLiteral("资料存放：这台电脑"));
    // Back on this computer the list is empty, as the fresh home holds no profiles.
    EXPECT_TRUE(picker.model().profiles().empty());

    // A place the environment sets cannot be changed here.
    ::setenv("KALVORA_PROFILES", place_.c_str(), 1);
    // A picker built while the variable is set disables the shared button; the earlier picker,
    // built without it, keeps its button enabled.
    ProfilesFRM fixed;
    EXPECT_FALSE(test::findControl<ui::PictureButton>(&fixed, QStringLiteral("sharedButton"))->isEnabled());
    EXPECT_TRUE(shared->isEnabled());
}

TEST_F(ClassWindow, AChildsFolderRemovedWhileTheProgramRunsIsToldInAMessage)
{
    const auto red = Profiles::find("小红");
    ASSERT_TRUE(red);
    Profiles::use(*red);
    // Clearing the problem listener at the end keeps it from reaching later tests.
    tellProfileProblems();
    fs::remove_all(place_ / red->id);
    // Appending to the score log of a removed folder must still succeed, making the folder again
    // as the message says.
    EXPECT_TRUE(appendText(Profiles::scoreLog(), "一次\r\n"));
    EXPECT_TRUE(ui::Messages::recorded().isEmpty()) << "told after the save, not in the middle of it";
    // The message is only recorded once queued events run, so it appears after the save has
    // finished.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::Messages::recorded(),
              QStringList{QStringLiteral(
                  "\"小红\"的资料夹在程序运行时被移走了，已重新建立；之前的成绩和作业不在这里了。")});
    Profiles::setProblemListener(nullptr);
}

} // namespace
} // namespace kalvora
