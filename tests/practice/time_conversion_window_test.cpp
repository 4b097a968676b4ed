/*
 * Drives the UIJMVRHR window through its widgets; the SheetWindow fixture gives it an empty
 * saved-work folder and a main menu to leave to. The expected answers come from the window's own
 * drill: box() turns an Enter-order index into its AnswerBox, and rightAnswer() gives the text
 * that box should get. The tests click picture buttons, type with QTest and step the clock with
 * secondTick, then read labels, mark tooltips, the report panel, the saved file and recorded
 * messages. By the checks, Picture4 starts, Picture3 hands in, Picture6 and Picture9 open and
 * close the panel Picture7, Picture8 saves and Picture5 leaves.
 */
#include "practice/time_conversion_window.h"

#include "core/gbk.h"
#include "sheet_window_fixture.h"
#include "support/files.h"
#include "ui/answer_box.h"

#include <QPlainTextEdit>
#include <QTest>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// A namespace-scope array, so its address can be passed as SavedWorkFolder to the fixture
// template; it names the folder the drill saves into.
constexpr char kFolder[] = "ujvh";

class TimeWindow : public test::SheetWindow<UIJMVRHR, kFolder> {
  protected:
    // The boxes in Enter order: Text1 of rows 1-10, then Text2 and Text3 of rows 11-20.
    ui::AnswerBox* box(int index)
    {
        // For example, index 12 is row 11, and as that row's first box it maps to Text2_12, the
        // hours; index 13 maps to Text3_12, the minutes.
        const int row = practice::rowOfBox(index);
        if (row < practice::kTimeRowsPerPanel)
            return control<ui::AnswerBox>(QStringLiteral("Text1_%1").arg(row + 1));
        const bool hours = index == practice::firstBoxOf(row);
        return control<ui::AnswerBox>(QStringLiteral("Text%1_%2").arg(hours ? 2 : 3).arg(row + 1));
    }
    QLabel* mark(int row) { return control<QLabel>(QStringLiteral("Image%1").arg(row + 1)); }
    // The right text of a box: minutes in the first panel; in the second the hours, or the minutes.
    QString rightAnswer(int index)
    {
        const int row = practice::rowOfBox(index);
        // Reads the drill the window shows, so the expected text follows whatever times the window
        // drew.
        const practice::HoursMinutes& t = window->drill().time(row);
        if (row < practice::kTimeRowsPerPanel)
            return QString::number(t.inMinutes());
        return QString::number(index == practice::firstBoxOf(row) ? t.hours : t.minutes);
    }
};

TEST_F(TimeWindow, HandInStraightAfterLoadMarksTheShownProblems)
{
    // Before Start, Label18 shows an all-zero start time and Label15 zero seconds, while hand in
    // and the report panel are already enabled.
    EXPECT_EQ(text("Label18"), QStringLiteral("00时00分00秒"));
    EXPECT_EQ(text("Label15"), QStringLiteral("0"));
    EXPECT_FALSE(text("Label12").isEmpty()) << "a prompt to press Start";
    EXPECT_TRUE(control("Picture3")->isEnabled());
    EXPECT_TRUE(control("Picture6")->isEnabled());
    const practice::HoursMinutes first = window->drill().time(0);
    EXPECT_EQ(control<QLabel>(QStringLiteral("question1"))->text(),
              QStringLiteral("%1 小时 %2 分").arg(first.hours).arg(first.minutes));
    EXPECT_EQ(control<QLabel>(QStringLiteral("question11"))->text(),
              QStringLiteral("%1 分").arg(window->drill().time(10).inMinutes()));

    QTest::keyClicks(box(0), rightAnswer(0));
    // 0 小时 n 分 is right for n 分.
    QTest::keyClicks(box(10), QStringLiteral("0"));
    QTest::keyClicks(box(11), QString::number(window->drill().time(10).inMinutes()));
    window->secondTick();
    click("Picture3");
    EXPECT_EQ(text("Label15"), QStringLiteral("0")) << "the clock does not run before Start";
    // Rows 0 and 10 are right, at 5 points each, which makes 10.
    EXPECT_EQ(text("Label9"), QStringLiteral("10"));
    EXPECT_EQ(mark(0)->toolTip(), QStringLiteral("回答正确"));
    EXPECT_EQ(mark(1)->toolTip(), QStringLiteral("回答错误"));
    EXPECT_EQ(mark(10)->toolTip(), QStringLiteral("回答正确"));
    EXPECT_EQ(mark(11)->toolTip(), QStringLiteral("回答错误"));
    // Tick and cross use different pictures.
    EXPECT_NE(mark(0)->pixmap().toImage(), mark(1)->pixmap().toImage());
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture7"))->isVisible());
    const QString report = control<QPlainTextEdit>(QStringLiteral("Text4"))->toPlainText();
    // The panel shows the report with plain newlines where the drill's text has CRLF.
    EXPECT_TRUE(report.startsWith(
        QStringLiteral("开始时间：00时00分00秒\n进行时间：0秒\n本次练习得分：10\n详细情况：\n1、 ")));
    EXPECT_EQ(text("Label12"),
              QStringLiteral("已完成试卷，“答完交卷”按钮自动锁定，请随时点击“开始练习”按钮重新开始。"));
}

TEST_F(TimeWindow, AWrongRowShowsItsRightAnswerOnTheSheetUntilTheNextStart)
{
    click("Picture4");
    // Row 2 (into minutes) and the minutes of row 13 (into hours and minutes) left empty.
    const int missedMinutes = practice::firstBoxOf(12) + 1;
    for (int index = 0; index < practice::kTimeBoxes; ++index)
        if (index != 1 && index != missedMinutes)
            QTest::keyClicks(box(index), rightAnswer(index));
    click("Picture3");
    click("Picture9"); // the report goes, the marked sheet shows
    // Ticks after the hand in must not hide the right answers; only the next start does.
    for (int second = 0; second < 5; ++second)
        window->secondTick();

    // right<n> is the label that shows a row's right answer on the marked sheet.
    const auto right = [this](int row) { return control<QLabel>(QStringLiteral("right%1").arg(row + 1)); };
    const practice::HoursMinutes second = window->drill().time(1), thirteenth = window->drill().time(12);
    // Row 1's answer stands after the unit label of its box and row 12's after its minutes unit,
    // each before the row's mark.
    test::expectRightAnswerBeside(right(1), QStringLiteral("%1分").arg(second.inMinutes()),
                                  control<QLabel>(QStringLiteral("unit2")), mark(1));
    test::expectRightAnswerBeside(right(12),
                                  QStringLiteral("%1小时%2分").arg(thirteenth.hours).arg(thirteenth.minutes),
                                  control<QLabel>(QStringLiteral("minutesUnit13")), mark(12));
    // Sample right rows from both panels, the last row included.
    for (int row : {0, 10, 19})
        EXPECT_FALSE(right(row)->isVisible()) << "a right row shows only its tick";

    click("Picture4");
    EXPECT_FALSE(right(1)->isVisible()) << "a new run clears the old answers";
    EXPECT_FALSE(right(12)->isVisible());
}

TEST_F(TimeWindow, ARunWithTheKeyboardIsMarkedAndSavedOnce)
{
    click("Picture4");
    EXPECT_FALSE(control("Picture4")->isEnabled()) << "Start locks itself";
    EXPECT_EQ(text("Label14"), QStringLiteral("否"));
    EXPECT_EQ(mark(5)->toolTip(), QStringLiteral("正在回答"));
    // 95 ticks after Start, which Label15 counts.
    for (int second = 0; second < 95; ++second)
        window->secondTick();
    EXPECT_EQ(text("Label15"), QStringLiteral("95"));

    // Enter runs down the first panel, then hours and minutes across the second.
    for (int index = 0; index < practice::kTimeBoxes; ++index) {
        // Focus sits on box 0 after Start, and each Return passes it on in Enter order; box 4 is
        // left empty but still passes focus on.
        ASSERT_EQ(QApplication::focusWidget(), box(index)) << "box " << index;
        if (index != 4)
            QTest::keyClicks(box(index), rightAnswer(index));
        QTest::keyClick(box(index), Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), box(0)) << "from the last minutes box back to row 1";

    click("Picture3");
    // The one empty row leaves 95, and on this first run the total in Label10 equals it.
    EXPECT_EQ(text("Label9"), QStringLiteral("95"));
    EXPECT_EQ(text("Label10"), QStringLiteral("95"));
    EXPECT_EQ(text("Label14"), QStringLiteral("是"));
    EXPECT_TRUE(control("Picture4")->isEnabled());
    EXPECT_FALSE(control("Picture3")->isEnabled());

    click("Picture8");
    const fs::path file = window->drill().reportFile();
    // The file holds the GBK report plus a closing CRLF, and its seconds match the 95 ticks.
    EXPECT_EQ(test::fileBytes(file), toGbk(window->drill().report() + "\r\n"));
    EXPECT_TRUE(window->drill().report().find("进行时间：95秒\r\n") != std::string::npos);
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture7"))->isVisible());
    EXPECT_FALSE(control("Picture6")->isEnabled()) << "the panel button locks after the save";
    EXPECT_EQ(text("Label14"), QStringLiteral("否"));
    EXPECT_EQ(text("Label12"), QStringLiteral("练习内容已保存，“保存试卷”按钮已重新锁定。请重新开始练习。)"));
    // A good save records no message.
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());

    // The next run: the total grows with the new score.
    click("Picture4");
    // The new start empties the boxes; a full sheet then adds 100, making 195.
    EXPECT_EQ(box(0)->text(), QString());
    for (int index = 0; index < practice::kTimeBoxes; ++index)
        QTest::keyClicks(box(index), rightAnswer(index));
    click("Picture3");
    EXPECT_EQ(text("Label9"), QStringLiteral("100"));
    EXPECT_EQ(text("Label10"), QStringLiteral("195"));
    EXPECT_TRUE(control("Picture6")->isEnabled());
}

TEST_F(TimeWindow, TheReportShowsTheRightAnswerOfEveryWrongRowButSavesThePlainReport)
{
    const practice::HoursMinutes first = window->drill().time(0);
    const practice::HoursMinutes second = window->drill().time(1);
    const practice::HoursMinutes split = window->drill().time(10);
    // No Start here: row 0 is right, row 1 is one minute over, and row 10 has only its hours,
    // which read with 0 minutes and fall short.
    QTest::keyClicks(box(0), rightAnswer(0));
    QTest::keyClicks(box(1), QString::number(second.inMinutes() + 1));
    QTest::keyClicks(box(10), QString::number(split.hours));
    click("Picture3");
    const QStringList lines =
        control<QPlainTextEdit>(QStringLiteral("Text4"))->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 15);
    EXPECT_EQ(lines[4], QStringLiteral("1、 %1小时%2分=%3分   回答正确")
                            .arg(first.hours)
                            .arg(first.minutes)
                            .arg(first.inMinutes()));
    // The panel keeps the answer given and adds the right answer to each wrong row.
    EXPECT_EQ(lines[5], QStringLiteral("2、 %1小时%2分=%3分   回答错误，正确答案：%4分")
                            .arg(second.hours)
                            .arg(second.minutes)
                            .arg(second.inMinutes() + 1)
                            .arg(second.inMinutes()));
    // The empty minutes box shows as nothing between 小时 and 分.
    EXPECT_EQ(lines[14], QStringLiteral("11、 %1分=%2小时分   回答错误，正确答案：%3小时%4分")
                             .arg(split.inMinutes())
                             .arg(split.hours)
                             .arg(split.hours)
                             .arg(split.minutes));
    // The file keeps the report as ever: "回答错误" alone.
    click("Picture8");
    // reportFile names the file the save just wrote; it holds the plain report in GBK, without
    // right answers.
    const std::string saved = test::fileBytes(window->drill().reportFile());
    EXPECT_EQ(saved, toGbk(window->drill().report() + "\r\n"));
    EXPECT_EQ(saved.find(toGbk("正确答案")), std::string::npos);
    EXPECT_NE(saved.find(toGbk("   回答错误\r\n")), std::string::npos);
}

TEST_F(TimeWindow, AFailedSaveSaysSoAndLocksNothing)
{
    // blockSavedWorkFolder leaves a regular file where the folder goes, so the save cannot create
    // the folder.
    blockSavedWorkFolder();
    click("Picture3");
    click("Picture8");
    // Exactly one message is recorded, and the panel, the save and panel buttons and the saveable
    // flag all stay as they were.
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("文件没有保存成功")));
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture7"))->isVisible());
    EXPECT_TRUE(control("Picture8")->isEnabled());
    EXPECT_TRUE(control("Picture6")->isEnabled());
    EXPECT_EQ(text("Label14"), QStringLiteral("是"));
}

TEST_F(TimeWindow, TheReportPanelOpensAndClosesWithoutSaving)
{
    click("Picture6");
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture7"))->isVisible());
    EXPECT_FALSE(control("Picture8")->isEnabled()) << "nothing to save before a hand in";
    click("Picture9");
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture7"))->isVisible());
    // Closing the panel writes no report file.
    EXPECT_FALSE(fs::exists(window->drill().reportFile()));
}

TEST_F(TimeWindow, LeavingShowsTheMainMenu)
{
    // The fixture clicks Picture5, runs the deferred deletes, then checks that the window is gone
    // and the start menu is visible.
    expectLeavingShowsTheMainMenu("Picture5");
}

} // namespace
} // namespace kalvora
