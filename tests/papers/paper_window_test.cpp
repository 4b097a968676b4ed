/*
 * Drives the Qt paper window xjw and its answer window daojforM through their named controls,
 * checking what is shown against the PaperDesk behind the window. SetUp clears the jwxt folder,
 * installs a one-entry window table so the Navigator can build daojforM when asked, clears the
 * recorded messages and shows a new xjw; TearDown deletes that window and any daojforM the
 * navigator made. Controls are looked up by object name and clicked through support helpers, while
 * list rows get a real mouse click and double click at their centre. Message boxes are checked
 * through ui::Messages::recorded().
 */
#include "paper_checks.h"

#include "papers/answer_window.h"
#include "papers/paper_generator_window.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "support/controls.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

class PaperWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        std::error_code ignored;
        fs::remove_all(ProgramFolder::root() / "jwxt", ignored);
        // The table is static, so it outlives SetUp after being handed to the navigator.
        static const ui::WindowEntry table[] = {
            {"daojforM", []() -> ui::FormWindow* { return new daojforM(); }}};
        ui::Navigator::instance().setWindowTable(table);
        ui::Messages::clearRecorded();
        window = new xjw();
        window->show();
    }
    void TearDown() override
    {
        // If the window was already destroyed the QPointer holds null, and deleting null does
        // nothing.
        delete window.data();
        // The answer window exists only if a test opened it, so it is deleted just when the
        // navigator finds one.
        if (auto* answers = ui::Navigator::instance().find("daojforM"))
            delete answers;
    }

    template <typename T = ui::PictureButton> T* control(const char* name)
    {
        return kalvora::test::findControl<T>(window, name);
    }
    void click(const char* name) { kalvora::test::clickControl(window, name); }
    QString status() { return control<QLabel>("Label2")->text(); }
    QString paper() { return control<QPlainTextEdit>("Text1")->toPlainText(); }
    bool hasBorder(const char* rangeLabel)
    {
        // The chosen range label is marked by a border colour in its style sheet, so the test
        // looks for that colour text.
        return control<QLabel>(rangeLabel)->styleSheet().contains(QStringLiteral("#d9480f"));
    }
    void doubleClick(const char* list, int row)
    {
        auto* shown = control<QListWidget>(list);
        const QRect place = shown->visualItemRect(shown->item(row));
        // Stops before clicking if the row has no valid rectangle to aim at.
        ASSERT_TRUE(place.isValid());
        // The single click selects the row first, so the double click acts on the current item as
        // a user's would.
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(shown->viewport(), Qt::LeftButton, {}, place.center());
    }

    // A QPointer turns null if the window is deleted elsewhere, which keeps TearDown from deleting
    // it twice.
    QPointer<xjw> window;
};

TEST_F(PaperWindow, OpensReadyWithItsThreeLists)
{
    EXPECT_EQ(status(), QStringLiteral("目前还没有操作，状态：范围100以内，试卷内不显示答案"));
    EXPECT_TRUE(hasBorder("Range100"));
    for (const char* other : {"Range20", "Range50", "Range500", "Range1000", "Range5000", "Range10000"})
        EXPECT_FALSE(hasBorder(other)) << other;
    EXPECT_EQ(paper(), QString());
    EXPECT_FALSE(control("Picture41")->isVisible());
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), QStringLiteral("这里面是试卷的显示过程，将一目了然。"));
    EXPECT_EQ(control<QLineEdit>("Text2")->text(),
              QStringLiteral("点击上面四个不同按钮将会在这里面产生不同的试题"));

    auto* extended = control<QListWidget>("List1");
    auto* common = control<QListWidget>("List2");
    auto* word = control<QListWidget>("List3");
    ASSERT_EQ(extended->count(), 41);
    ASSERT_EQ(common->count(), 20);
    ASSERT_EQ(word->count(), 8);
    EXPECT_EQ(extended->item(0)->text(), QStringLiteral("连加试卷 A+B+C+D "));
    // Rows 21 and 23 of the extended list carry the same text.
    EXPECT_EQ(extended->item(23)->text(), extended->item(21)->text());
    EXPECT_EQ(extended->item(40)->text(), QStringLiteral("求未知数随机试卷 "));
    EXPECT_EQ(common->item(19)->text(), QStringLiteral("二步乘除(进位)试卷"));
    EXPECT_EQ(word->item(7)->text(), QStringLiteral("费波那契数列填空"));
    for (int i = 0; i < extended->count(); ++i)
        EXPECT_TRUE(extended->item(i)->text().endsWith(QLatin1Char(' '))) << i;
    EXPECT_EQ(common->toolTip(), QStringLiteral("单击可查看被选中内容，双击可生成试卷。"));

    // Hovering over the list's panel names the selected entry.
    common->setCurrentRow(4);
    QEvent enter(QEvent::Enter);
    // Entering Frame1 updates the list's tooltip to name the selected row, here row 4.
    QApplication::sendEvent(control<QWidget>("Frame1"), &enter);
    EXPECT_EQ(common->toolTip(), QStringLiteral("当前已选中：加减法混合试卷  双击可生成试卷"));
}

TEST_F(PaperWindow, DoubleClickGeneratesAndTheAnswersOpenInTheirWindow)
{
    click("Range20");
    EXPECT_EQ(status(), QStringLiteral("您已将取值范围设定在20以内"));
    EXPECT_TRUE(hasBorder("Range20"));
    EXPECT_FALSE(hasBorder("Range100"));

    doubleClick("List2", 6);
    EXPECT_EQ(control<QListWidget>("List2")->toolTip(), QStringLiteral("乘法试卷  双击可生成试卷"));
    EXPECT_EQ(status(), QStringLiteral("乘法试卷生成完毕，请编排后存盘。"));
    // The box shows plain '\n' line ends, 25 of them for this paper.
    EXPECT_EQ(paper().count(QLatin1Char('\n')), 25);
    // window->paperText() gives the CR LF form, identical to the desk's own text.
    EXPECT_EQ(window->paperText(), QString::fromStdString(window->desk().paperText()));
    EXPECT_TRUE(window->paperText().contains(QStringLiteral("\r\n")));
    EXPECT_TRUE(control<QListWidget>("List2")->isEnabled());
    ASSERT_TRUE(control("Picture41")->isVisible());

    click("Picture41");
    auto* answers = dynamic_cast<daojforM*>(ui::Navigator::instance().find("daojforM"));
    ASSERT_TRUE(answers);
    EXPECT_TRUE(answers->isVisible());
    EXPECT_EQ(answers->answerText().count(QLatin1Char('\n')), 100);
    // The answer window shows '\n' line ends; turned back into CR LF they match the desk's answers
    // exactly.
    EXPECT_EQ(answers->answerText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString(),
              window->desk().answerText());
    // Picture1 hides the answer window and Picture41 shows it again.
    kalvora::test::clickControl(answers, "Picture1");
    EXPECT_FALSE(answers->isVisible());
    click("Picture41");
    EXPECT_TRUE(answers->isVisible());

    // With answers in the paper, the next paper withdraws the answer window.
    click("AnswersOn");
    EXPECT_EQ(status(), QStringLiteral("您生成的试卷将带有答案"));
    // A paper with its answers inside withdraws both the answer window and its button, and the
    // paper starts with a numbered problem.
    doubleClick("List1", 0);
    EXPECT_FALSE(answers->isVisible());
    EXPECT_FALSE(control("Picture41")->isVisible());
    EXPECT_TRUE(paper().startsWith(QStringLiteral("  1 、 ")));
}

TEST_F(PaperWindow, ALowRangeIsRaisedWithAMessageWhileTheLabelKeepsItsBorder)
{
    click("Range50");
    // Extended row 34 cannot be built at range 50, so one message is recorded and the desk raises
    // the range to 100 while the Range50 label keeps its border.
    doubleClick("List1", 34);
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("您所定义的取值范围过低")));
    EXPECT_EQ(window->desk().settings().range, 100);
    EXPECT_TRUE(hasBorder("Range50"));
    EXPECT_EQ(status(), QStringLiteral("形成完毕。"));
}

TEST_F(PaperWindow, PatternPaperGrowsOnTheTimer)
{
    doubleClick("List1", 25);
    auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_TRUE(timer && timer->isActive());
    EXPECT_TRUE(control<QListWidget>("List1")->isEnabled());
    // Firing timeout eleven times matches the eleven ticks the desk needs to finish this paper and
    // stop the timer.
    for (int tick = 0; tick < 11; ++tick)
        QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(paper().startsWith(QStringLiteral("寻找规律类型试卷")));
    EXPECT_EQ(status(), QStringLiteral("已完成。可根据需要自行编辑或打印以及存盘。"));
}

TEST_F(PaperWindow, HandBuiltProblemsJoinThePaper)
{
    // The opening hint is not a problem: it never joins the paper.
    click("OkButton");
    EXPECT_EQ(paper(), QString());
    EXPECT_EQ(status(), QStringLiteral("请先产生一道试题行不行？"));

    click("ClearButton");
    EXPECT_EQ(status(), QStringLiteral("试卷已被清空"));
    click("PlusButton");
    const QString problem = control<QLineEdit>("Text2")->text();
    // Without answers, the built problem ends with " =" and four blank spaces.
    EXPECT_TRUE(problem.endsWith(QStringLiteral(" =    "))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral(" + ")));
    click("OkButton");
    click("NewLineButton");
    // OK adds the problem and two spaces, and the new line shows in the box as '\n'.
    EXPECT_EQ(paper(), problem + QStringLiteral("  \n"));
    EXPECT_EQ(status(), QStringLiteral("您加入了一个新行。"));

    control<QLineEdit>("Text2")->clear();
    // Typing a problem by hand, rather than building one, is refused and leaves the paper as it
    // was.
    QTest::keyClicks(control<QLineEdit>("Text2"), QStringLiteral("1+1"));
    click("OkButton");
    EXPECT_EQ(status(), QStringLiteral("请先产生一道试题行不行？"));
    EXPECT_EQ(paper(), problem + QStringLiteral("  \n"));
}

TEST_F(PaperWindow, MinusLeavesTheAnswersButtonOthersHideIt)
{
    doubleClick("List2", 0);
    click("MinusButton");
    EXPECT_TRUE(control("Picture41")->isVisible());
    click("DivideButton");
    EXPECT_FALSE(control("Picture41")->isVisible());
}

TEST_F(PaperWindow, BothSavesAppendTheEditedPaperInGbk)
{
    doubleClick("List2", 0);
    auto* box = control<QPlainTextEdit>("Text1");
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("Name:"));
    box->insertPlainText(QStringLiteral("小明"));
    // Edits typed into the box are part of what is saved; each save writes the GBK bytes of the
    // paper plus one CR LF.
    const std::string expected = toGbk(window->paperText().toStdString() + "\r\n");
    EXPECT_TRUE(window->paperText().endsWith(QStringLiteral("\r\nName:小明")));

    control<QLineEdit>("Text4")->insert(QStringLiteral("二班"));
    click("SaveNamed");
    click("SaveNamed");
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());
    // Two saves under one name append, so the file holds the expected bytes twice.
    EXPECT_EQ(papers::test::fileBytes((ProgramFolder::root() / "jwxt" / "二班试卷.txt").string()),
              expected + expected);

    click("SaveStamped");
    // The stamped save adds a second file beside the named one.
    EXPECT_EQ(std::distance(fs::directory_iterator(ProgramFolder::root() / "jwxt"), fs::directory_iterator{}),
              2);
}

TEST_F(PaperWindow, UnsafeNamesAndShortPapersAreRefused)
{
    // With no paper yet, the save is refused with the too-short message.
    click("SaveNamed");
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_EQ(ui::Messages::recorded().front(), QStringLiteral("您还没有生成试卷呢。"));

    doubleClick("List2", 2);
    control<QLineEdit>("Text4")->insert(QStringLiteral("../外面"));
    click("SaveNamed");
    ASSERT_EQ(ui::Messages::recorded().size(), 2);
    EXPECT_TRUE(ui::Messages::recorded().back().contains(QStringLiteral("文件名里不能有")));
    // The unsafe name is refused, nothing is written outside jwxt, and the paper stays in the box.
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "外面试卷.txt"));
    EXPECT_FALSE(paper().isEmpty());
}

TEST_F(PaperWindow, FontSizeAndFaceApplyToThePaperBox)
{
    for (int i = 0; i < 100; ++i)
        click("LargerFont");
    // The clamps seen in the desk test reach the box's own font: 90 at the top, 5 at the bottom
    // and 9 after reset.
    EXPECT_EQ(window->paperFontSize(), 90);
    EXPECT_EQ(control<QPlainTextEdit>("Text1")->font().pointSize(), 90);
    for (int i = 0; i < 100; ++i)
        click("SmallerFont");
    EXPECT_EQ(control<QPlainTextEdit>("Text1")->font().pointSize(), 5);
    click("ResetFont");
    EXPECT_EQ(window->paperFontSize(), 9);
    EXPECT_EQ(window->paperFontName(), QStringLiteral("宋体"));
    click("Font3");
    EXPECT_EQ(window->paperFontName(), QStringLiteral("楷体_GB2312"));
    click("Color4");
    // Colour choices are applied through the box's style sheet, so the colour text is searched
    // there.
    EXPECT_TRUE(control<QPlainTextEdit>("Text1")->styleSheet().contains(QStringLiteral("#C5DDF8")));
}

TEST_F(PaperWindow, FiveThousandWithdrawsTheAnswers)
{
    doubleClick("List1", 1);
    ASSERT_TRUE(control("Picture41")->isVisible());
    // Only the 5000 label withdraws the answers button; 1000 leaves it showing.
    click("Range1000");
    EXPECT_TRUE(control("Picture41")->isVisible());
    click("Range5000");
    EXPECT_FALSE(control("Picture41")->isVisible());
}

} // namespace
} // namespace kalvora
