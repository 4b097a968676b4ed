/*
 * Drives the blackboard window UUJS through its Qt controls, found by object name, with a
 * FixedClock set to kStart. Clicks on picture buttons, typed keys and direct clockTick() calls
 * stand in for the user and the timer. The tests then read label texts, enabled states, tooltips
 * and whether the Picture5 panel is visible. The fixture gives each test a temporary home with no
 * uuhb folder and an empty list of recorded messages, and it registers a "start" window for the
 * blackboard to open when it is left. Saved files are compared byte for byte with the GBK text of
 * the board's report.
 */
#include "practice/vertical_blackboard_window.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/texts.h"
#include "records/saved_work.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/temp_home.h"
#include "ui/answer_box.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using practice::kBoardProblems;

constexpr ClockTime kStart{2026, 6, 2, 16, 45, 9};
// This is the status shown after a successful save.
const QString kSaved = QStringLiteral("试卷已保存。为防止重复保存，此按钮暂时禁用，完成下次练习后生效。");

class BlackboardWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        test::useTemporaryHome();
        std::error_code ignored;
        fs::remove_all(ProgramFolder::root() / "uuhb", ignored);
        ui::Messages::clearRecorded();
        // When the blackboard is left, the navigator opens "start" from this table, as
        // LeavingShowsTheMainMenu checks.
        static const ui::WindowEntry table[] = {
            {"start", [] { return new ui::FormWindow(QStringLiteral("start"), 3000, 3000); }}};
        ui::Navigator::instance().setWindowTable(table);
        window = new UUJS(clock);
        window->show();
        // The window is made active so that the answer box can take keyboard focus, which the
        // focus check after starting needs.
        QApplication::setActiveWindow(window);
    }
    void TearDown() override
    {
        // QPointer becomes null once the window has deleted itself after leaving, and deleting
        // null does nothing.
        delete window.data();
        delete ui::Navigator::instance().find("start");
    }

    ui::AnswerBox* answer() { return test::findControl<ui::AnswerBox>(window, QStringLiteral("Text1")); }
    QLabel* label(const QString& name) { return test::findControl<QLabel>(window, name); }
    QString text(const char* name) { return label(QString::fromLatin1(name))->text(); }
    void click(const char* name) { test::clickControl<ui::PictureButton>(window, QString::fromLatin1(name)); }
    bool usable(const char* name)
    {
        return test::findControl(window, QString::fromLatin1(name))->isEnabled();
    }
    bool panelShown() { return test::findControl(window, QStringLiteral("Picture5"))->isVisible(); }
    QTimer* clockTimer() { return window->findChild<QTimer*>(QStringLiteral("Timer1")); }
    // Types an answer on the keyboard and presses Enter.
    void type(const QString& typed)
    {
        QTest::keyClicks(answer(), typed);
        QTest::keyClick(answer(), Qt::Key_Return);
    }
    // Answers the rest of the sheet rightly.
    void finishSheet()
    {
        // Each pass types the current problem's expected answer, so the loop ends when the last
        // problem is answered.
        while (window->board().running())
            type(QString::number(window->board().problem().expected));
    }

    FixedClock clock{kStart};
    QPointer<UUJS> window;
};

TEST_F(BlackboardWindow, ChoicesBeforeASheet)
{
    EXPECT_EQ(text("statusLine"),
              QStringLiteral("目前没有开始练习，请先选择练习内容与范围，然后点击“开始练习”键。"));
    EXPECT_EQ(text("startTime"), QStringLiteral("00时00分00秒"));
    EXPECT_EQ(text("elapsedTime"), QStringLiteral("0000秒"));
    EXPECT_EQ(text("saveable"), QStringLiteral("否"));
    // Before a sheet, Picture2 and Picture4 are off, the answer box is disabled and the panel is
    // hidden.
    EXPECT_FALSE(usable("Picture2"));
    EXPECT_FALSE(usable("Picture4"));
    EXPECT_FALSE(answer()->isEnabled());
    EXPECT_FALSE(panelShown());

    // Clicking Label4 switches to division and shows a new problem at once, with its operator in
    // Label11 and its numbers in Label10 and Label12.
    click("Label4");
    EXPECT_EQ(text("statusLine"), QStringLiteral("进行除法练习。"));
    EXPECT_EQ(text("Label11"), QStringLiteral("÷"));
    const auto& p = window->board().problem();
    EXPECT_EQ(text("Label10"), QString::number(p.top));
    EXPECT_EQ(text("Label12"), QString::number(p.second));
    EXPECT_EQ(test::findControl<QLabel>(window, QStringLiteral("horizontalForm"))->text(),
              QStringLiteral("%1÷%2").arg(p.top).arg(p.second));

    // Label6 and Label5 move Shape1 to 2680 or 880 twips, which ui::px turns into pixels.
    click("Label6");
    EXPECT_EQ(text("statusLine"), QStringLiteral("重新设置练习难度，乘除法难度将会增加。"));
    EXPECT_EQ(label(QStringLiteral("Shape1"))->x(), ui::px(2680));
    click("Label5");
    EXPECT_EQ(label(QStringLiteral("Shape1"))->x(), ui::px(880));

    click("range2000");
    EXPECT_EQ(text("statusLine"), QStringLiteral("取值范围已定位在2000以内。"));
    // The pointer stands in the gap just left of the chosen range, touching nothing.
    const int gap = test::findControl(window, QStringLiteral("range2000"))->x() -
                    (label(QStringLiteral("Image2"))->geometry().right() + 1);
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 2);
}

TEST_F(BlackboardWindow, AFullSheetEndsItselfAndItsReportIsSavedOnce)
{
    // Starting runs the one-second timer, moves focus to the answer box and locks every operation
    // and range choice.
    click("Picture1");
    EXPECT_TRUE(clockTimer()->isActive());
    EXPECT_EQ(clockTimer()->interval(), 1000);
    EXPECT_EQ(QApplication::focusWidget(), answer());
    EXPECT_EQ(text("startTime"), QStringLiteral("16时45分09秒"));
    for (const char* locked : {"Picture1", "Label1", "Label2", "Label3", "Label4", "range100", "range10000"})
        EXPECT_FALSE(usable(locked)) << locked;
    EXPECT_TRUE(usable("Picture2"));

    type(QStringLiteral("0") + QString::number(window->board().problem().expected));
    EXPECT_EQ(text("statusLine"), QStringLiteral("第1题回答正确，加2分。鼠标移动至题号可看见完成内容。"));
    const long long expected = window->board().problem().expected;
    type(QString());
    EXPECT_EQ(text("statusLine"),
              QStringLiteral("第2题回答错误，不得分。鼠标移动至题号可看见完成内容。正确答案应为：%1。"
                             "没有回答问题就回车将被直接判断为错误答案，请注意。")
                  .arg(expected));
    EXPECT_TRUE(label(QStringLiteral("marker2"))
                    ->toolTip()
                    .endsWith(QStringLiteral("= 回答错误，正确答案应为：%1。").arg(expected)));
    // Twenty ticks, one more answer and one tick give 21 s with 3 answers done, and 3 × 60 / 21 =
    // 8.57… → "8.6"; the score of 2 means one of the three was right.
    for (int second = 0; second < 20; ++second)
        window->clockTick();
    type(QStringLiteral("1"));
    window->clockTick();
    EXPECT_EQ(text("elapsedTime"), QStringLiteral("0021秒"));
    EXPECT_EQ(text("rate"), QStringLiteral("8.6"));
    EXPECT_EQ(text("sheetScore"), QStringLiteral("2"));

    // Hovering a marker puts its tip into the status line.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label(QStringLiteral("marker1")), &enter);
    EXPECT_EQ(text("statusLine"), label(QStringLiteral("marker1"))->toolTip());
    EXPECT_TRUE(text("statusLine").endsWith(QStringLiteral("  回答正确")));
    // Marker 4 has no answer yet.
    EXPECT_EQ(label(QStringLiteral("marker4"))->toolTip(), QStringLiteral("未答题"));

    finishSheet();
    // The finished sheet stops the timer, disables answering and handing in, and enables start and
    // both save buttons again.
    EXPECT_FALSE(clockTimer()->isActive());
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(answer()->isEnabled());
    EXPECT_FALSE(usable("Picture2"));
    EXPECT_TRUE(usable("Picture1"));
    EXPECT_TRUE(usable("Picture4"));
    EXPECT_TRUE(usable("Picture6"));
    EXPECT_EQ(text("saveable"), QStringLiteral("是"));
    EXPECT_EQ(text("statusLine"), QStringLiteral("试卷已答完，可重新选取范围及类型继续练习。"));
    const std::string report = window->board().report();
    // Text2 shows the report without its carriage returns.
    EXPECT_EQ(test::findControl<QPlainTextEdit>(window, QStringLiteral("Text2"))->toPlainText(),
              QString::fromStdString(report).remove(QLatin1Char('\r')));
    // No tick came after the 21st second, so the summary keeps 0021 s and 8.6, and 48 right
    // answers give 96.
    EXPECT_EQ(
        report.substr(0, report.find("\r\n详细情况")),
        "开始时间：16时45分09秒\r\n进行时间：0021秒\r\n进行数量：50道\r\n正确数量：48道\r\n错题数量：2道\r\n"
        "平均每分钟完成：8.6道\r\n本次练习得分：96");

    // Picture6 saves with no message, hides the panel and turns off both save buttons, so clicking
    // it again leaves the file unchanged.
    click("Picture6");
    const fs::path file = ProgramFolder::root() / "uuhb" / "2026年06月02日16时45分09秒竖式黑板.txt";
    EXPECT_EQ(test::fileBytes(file), toGbk(report + "\r\n"));
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());
    EXPECT_EQ(text("statusLine"), kSaved);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(usable("Picture4"));
    EXPECT_FALSE(usable("Picture6"));
    click("Picture6");
    EXPECT_EQ(test::fileBytes(file), toGbk(report + "\r\n"));

    // The saved-work manager lists the sheet under the blackboard's folder and reads it back.
    records::SavedWork manager(ProgramFolder::root());
    manager.choose(5);
    ASSERT_EQ(manager.files(), std::vector<std::string>{"2026年06月02日16时45分09秒竖式黑板.txt"});
    EXPECT_EQ(manager.read("2026年06月02日16时45分09秒竖式黑板.txt"), report + "\r\n");
}

TEST_F(BlackboardWindow, HorizontalPanelIsASecondWayToSaveTheSameReport)
{
    click("Picture1");
    finishSheet();
    const std::string report = window->board().report();
    click("Picture7"); // close the panel first: the horizontal panel still saves
    EXPECT_FALSE(panelShown());
    // Picture4 writes the same file that Picture6 would, and it turns off both buttons.
    click("Picture4");
    EXPECT_EQ(test::fileBytes(ProgramFolder::root() / "uuhb" / "2026年06月02日16时45分09秒竖式黑板.txt"),
              toGbk(report + "\r\n"));
    EXPECT_EQ(text("statusLine"), kSaved);
    EXPECT_FALSE(usable("Picture4"));
    EXPECT_FALSE(usable("Picture6"));

    // An early hand-in of the next sheet shows the panel with the saved report and saving off.
    click("Picture1");
    type(QStringLiteral("3"));
    click("Picture2");
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(text("saveable"), QStringLiteral("否"));
    EXPECT_FALSE(usable("Picture6"));
    EXPECT_EQ(window->board().report(), report);
}

TEST_F(BlackboardWindow, AnEarlyHandInWithNothingAnsweredSavesNothing)
{
    click("Picture1");
    // Hands in before any answer.
    click("Picture2");
    ASSERT_TRUE(panelShown());
    click("Picture6");
    EXPECT_EQ(text("statusLine"),
              QStringLiteral("还没有完成的试卷，没有可以保存的内容。完成一整张试卷的五十道题后方可保存。"));
    EXPECT_TRUE(ui::Messages::recorded().isEmpty()) << "nothing failed: there was nothing to save";
    const fs::path folder = ProgramFolder::root() / "uuhb";
    // No file is written.
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
}

TEST_F(BlackboardWindow, AFailedSaveIsReportedAndCanBeTriedAgain)
{
    // A file at the folder's path makes the save fail.
    std::ofstream(ProgramFolder::root() / "uuhb") << "a file where the folder belongs";
    click("Picture1");
    finishSheet();
    click("Picture6");
    // The failure shows exactly one message, and the panel and Picture6 stay on so the save can be
    // tried again.
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("文件没有保存成功")));
    EXPECT_NE(text("statusLine"), kSaved);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(usable("Picture6"));

    // Once the blocking file is gone, the same button saves.
    fs::remove(ProgramFolder::root() / "uuhb");
    click("Picture6");
    EXPECT_EQ(text("statusLine"), kSaved);
    EXPECT_TRUE(fs::exists(ProgramFolder::root() / "uuhb" / "2026年06月02日16时45分09秒竖式黑板.txt"));
}

TEST_F(BlackboardWindow, LeavingShowsTheMainMenu)
{
    // Picture3 leaves and the window deletes itself later, so pending deferred deletes are run
    // before the QPointer is checked.
    click("Picture3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_NE(ui::Navigator::instance().find("start"), nullptr);
    EXPECT_TRUE(ui::Navigator::instance().find("start")->isVisible());
}

} // namespace
} // namespace kalvora
