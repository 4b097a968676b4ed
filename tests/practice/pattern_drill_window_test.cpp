/*
 * Drives the pattern drill's window with clicks and key presses. A range is picked, a sheet is
 * started and placed, answers are typed into the gap boxes, and the sheet is handed in. The tests
 * then read the marks, the score labels and the report panel, and save or close the report.
 * SheetWindow supplies the shown window and the control lookups by name. PatternWindow adds the
 * gap boxes, their mark pictures and a way to run placement to its end. The tests learn the right
 * answers from the window's drill() and compare the controls against it.
 */
#include "practice/pattern_drill_window.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "sheet_window_fixture.h"
#include "support/files.h"
#include "ui/answer_box.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// The folder name is a named constant array so that it can be passed as a template argument.
constexpr char kFolder[] = "glys";

class PatternWindow : public test::SheetWindow<GVLVTMUU, kFolder> {
  protected:
    // Boxes are numbered from 1, so gap index 0 is Text1.
    ui::AnswerBox* gap(int index) { return control<ui::AnswerBox>(QStringLiteral("Text%1").arg(index + 1)); }
    // Calls placementTick directly kPatternPlacementTicks times, which is what opens hand in.
    void placeAll()
    {
        for (int tick = 0; tick < practice::kPatternPlacementTicks; ++tick)
            window->placementTick();
    }
    // Returns the mark picture as an image, so pencil, tick and cross can be compared pixel by
    // pixel.
    QImage markImage(int index)
    {
        return control<QLabel>(QStringLiteral("Mark%1").arg(index + 1))->pixmap().toImage();
    }
};

TEST_F(PatternWindow, AChildFillsTheGapsHandsInAndSavesTheReport)
{
    EXPECT_TRUE(control("Picture13")->isEnabled());
    EXPECT_FALSE(control("Picture12")->isEnabled()) << "the load-time set cannot be handed in";
    EXPECT_FALSE(control<QWidget>("Picture37")->isVisible());
    placeAll();
    EXPECT_TRUE(gap(0)->hasFocus()) << "the last tick puts the focus into the first gap";

    click("Label35"); // 1000
    click("Picture13");
    EXPECT_FALSE(control("Picture13")->isEnabled());
    EXPECT_FALSE(control("Picture12")->isEnabled()) << "hand in waits for the rows";
    placeAll();
    EXPECT_TRUE(control("Picture12")->isEnabled());
    EXPECT_EQ(window->drill().range(), 1000);
    const QImage pencil = markImage(0);

    // Keyboard only: type each answer and press Enter to go on to the next gap.
    for (int i = 0; i < practice::kPatternGaps; ++i) {
        // The focus must already be in gap i, moved there by Enter in the gap before.
        auto* box = gap(i);
        ASSERT_TRUE(box->hasFocus()) << "gap " << i + 1;
        const long long right = window->drill().answerOf(i);
        // Gap 3 stays empty and gap 8 is typed one too high. The appended letter and minus are
        // refused by the box, so 18 right gives 90.
        if (i != 3)
            QTest::keyClicks(box, QString::number(i == 8 ? right + 1 : right) + QStringLiteral("a-"));
        QTest::keyClick(box, Qt::Key_Return);
    }
    EXPECT_TRUE(gap(0)->hasFocus()) << "Enter in the last gap goes back to the first";
    click("Picture12");
    // Label52 shows this hand in's score and Label53 the running total.
    EXPECT_EQ(text("Label52"), QStringLiteral("90"));
    EXPECT_EQ(text("Label53"), QStringLiteral("90"));
    EXPECT_NE(markImage(0), pencil);
    EXPECT_NE(markImage(3), markImage(0)) << "an empty gap gets a cross, a right one a tick";
    EXPECT_EQ(markImage(8), markImage(3));
    EXPECT_TRUE(control("Picture13")->isEnabled());
    EXPECT_FALSE(control("Picture12")->isEnabled());

    auto* panel = control<QWidget>("Picture37");
    ASSERT_TRUE(panel->isVisible());
    // The panel shows the report with LF line ends, while the saved file uses CR LF.
    const QString report = control<QPlainTextEdit>("Text21")->toPlainText();
    EXPECT_TRUE(
        report.startsWith(QStringLiteral("当然找规律题完成情况详述：\n本次练习得分为：90分\n第1题：\n")));
    // Picture41 saves the report: the panel hides, the file holds the GBK report plus CR LF, and
    // no message is recorded.
    click("Picture41");
    EXPECT_FALSE(panel->isVisible());
    const fs::path file = window->drill().reportFile();
    EXPECT_EQ(test::fileBytes(file), toGbk(window->drill().report() + "\r\n"));
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());

    // The second run: a new sheet, pencils again, and the total grows.
    click("Picture13");
    EXPECT_EQ(gap(0)->text(), QString());
    EXPECT_EQ(markImage(0), pencil);
    placeAll();
    for (int i = 0; i < practice::kPatternGaps; ++i)
        QTest::keyClicks(gap(i), QString::number(window->drill().answerOf(i)));
    click("Picture12");
    EXPECT_EQ(text("Label52"), QStringLiteral("100"));
    // The total adds both scores: 90 + 100 = 190.
    EXPECT_EQ(text("Label53"), QStringLiteral("190"));
    // Picture40 also hides the panel.
    click("Picture40");
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PatternWindow, RowsAreLaidOutFromTheirTextWidths)
{
    // The smallest range and the largest, whose rows of five-digit numbers are the longest.
    for (const char* range : {"Label37", "Label32"}) {
        // Each range is checked over five sheets, so rows of different lengths are laid out.
        click(range);
        for (int sheet = 0; sheet < 5; ++sheet) {
            click("Picture13");
            placeAll();
            for (int row = 0; row < practice::kPatternRows; ++row) {
                auto* before = control<QLabel>(QStringLiteral("row%1Text1").arg(row + 1));
                auto* between = control<QLabel>(QStringLiteral("row%1Text2").arg(row + 1));
                auto* after = control<QLabel>(QStringLiteral("row%1Text3").arg(row + 1));
                auto* first = gap(2 * row);
                auto* second = gap(2 * row + 1);
                // Each box follows the text before it; the text after a box starts a little after it.
                EXPECT_EQ(first->x(), before->isVisible() ? before->geometry().right() + 1 : before->x())
                    << row + 1;
                EXPECT_EQ(between->x(), first->geometry().right() + 1 + ui::px(40)) << row + 1;
                EXPECT_EQ(second->x(), between->geometry().right() + 1) << row + 1;
                EXPECT_GE(before->width(), before->fontMetrics().horizontalAdvance(before->text()))
                    << row + 1;
                const int rowEnd =
                    after->isVisible() ? after->geometry().right() : second->geometry().right();
                // Mark%1 with 2 * row + 1 is the mark of the row's first gap, so the whole row
                // must end left of it.
                EXPECT_LT(rowEnd, control<QLabel>(QStringLiteral("Mark%1").arg(2 * row + 1))->x())
                    << "row " << row + 1 << " stays clear of its marks: " << after->text().toStdString();
            }
            click("Picture12");
        }
    }
}

// Pasting goes through the same digits-only check as typing.
TEST_F(PatternWindow, BoxesTakeOnlyDigitsAlsoOnPaste)
{
    placeAll();
    auto* box = gap(0);
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    box->paste();
    // 12a is refused whole rather than cut down to 12.
    EXPECT_EQ(box->text(), QString()) << "a paste with a letter is refused";
    // Ten thousand digits are accepted. After hand in they are marked wrong, and the report
    // repeats them exactly as typed.
    const QString pasted(10000, QLatin1Char('7'));
    QApplication::clipboard()->setText(pasted);
    box->paste();
    EXPECT_EQ(box->text(), pasted);
    click("Picture13");
    placeAll();
    QApplication::clipboard()->setText(pasted);
    gap(0)->paste();
    click("Picture12");
    EXPECT_EQ(window->drill().mark(0), practice::Mark::Cross);
    EXPECT_NE(window->drill().report().find("操作者的答案分别为：" + pasted.toStdString() + "、"),
              std::string::npos);
}

TEST_F(PatternWindow, AFailedSaveSaysSoAndKeepsThePanel)
{
    // blockSavedWorkFolder makes the save fail. One message reports it and the panel stays open
    // for another try.
    blockSavedWorkFolder();
    click("Picture13");
    placeAll();
    click("Picture12");
    click("Picture41");
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("文件没有保存成功")));
    EXPECT_TRUE(control<QWidget>("Picture37")->isVisible());
    std::error_code ignored;
    // The blocking file is removed so that later tests can create the folder.
    fs::remove(ProgramFolder::root() / "glys", ignored);
}

TEST_F(PatternWindow, LeavingShowsTheMainMenu)
{
    // Picture11 leaves the window.
    expectLeavingShowsTheMainMenu("Picture11");
}

} // namespace
} // namespace kalvora
