/*
 * Drives the window of the largest-fill drill through the sheet window fixture, which takes the
 * zdtu folder that reports save into. Controls are reached by object name: Picture1 starts,
 * Picture2 hands in, Picture7 opens the report in Picture8 and Text2, Picture9 saves, Picture10
 * closes it and Picture3 leaves, while Text1_n are the answer boxes and Imagen their marks. Tests
 * call secondTick directly for the elapsed timer and compare what the widgets show with the
 * drill's own rows, report and saved file.
 */
#include "practice/max_fill_window.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "sheet_window_fixture.h"
#include "support/files.h"
#include "ui/answer_box.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// The report folder, passed to the fixture as a template argument, hence an array with static
// storage.
constexpr char kFolder[] = "zdtu";

class MaxFillWindow : public test::SheetWindow<ZVDATMUU, kFolder> {
  protected:
    // Rows are zero-based here, while the object names count from 1.
    ui::AnswerBox* box(int row) { return control<ui::AnswerBox>(QStringLiteral("Text1_%1").arg(row + 1)); }
    QLabel* mark(int row) { return control<QLabel>(QStringLiteral("Image%1").arg(row + 1)); }
    QString reportText() { return control<QPlainTextEdit>(QStringLiteral("Text2"))->toPlainText(); }
};

TEST_F(MaxFillWindow, ViewingBeforeHandInListsEveryRowUnmarkedWithSaveLocked)
{
    // Before any start the start time, elapsed seconds and saveable flag hold their empty values.
    EXPECT_EQ(text("Label10"), QStringLiteral("00时00分00秒"));
    EXPECT_EQ(text("Label9"), QStringLiteral("0000"));
    EXPECT_EQ(text("Label11"), QStringLiteral("否"));
    EXPECT_TRUE(control("Picture2")->isEnabled()) << "the load-time sheet can be handed in at once";
    for (int row = 0; row < practice::kMaxFillRows; ++row) {
        EXPECT_FALSE(mark(row)->isVisible());
        EXPECT_EQ(mark(row)->toolTip(), QStringLiteral("未交卷"));
    }
    const auto& first = window->drill().row(0);
    // Row 1 is a TimesBelow row, so its operator labels show × and ＜.
    EXPECT_EQ(control<QLabel>(QStringLiteral("row1Text1"))->text(), QString::number(first.first));
    EXPECT_EQ(control<QLabel>(QStringLiteral("row1Text2"))->text(), QStringLiteral("×"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("row1Text3"))->text(), QStringLiteral("＜"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("row1Text4"))->text(), QString::number(first.bound));

    click("Picture7");
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture8"))->isVisible());
    // Saving stays locked until a hand in.
    EXPECT_FALSE(control("Picture9")->isEnabled());
    const QStringList lines = reportText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four heading lines and twenty rows.
    ASSERT_EQ(lines.size(), 24);
    for (int row = 0; row < practice::kMaxFillRows; ++row)
        EXPECT_TRUE(lines[4 + row].endsWith(QStringLiteral(" 未交卷"))) << lines[4 + row].toStdString();
    click("Picture10");
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture8"))->isVisible());
}

TEST_F(MaxFillWindow, ARunIsTimedMarkedAndSaved)
{
    click("Label34"); // 2000
    click("Picture1");
    EXPECT_EQ(window->drill().range(), 2000);
    EXPECT_EQ(text("Label9"), QStringLiteral("0000"));
    // Start writes the current time in place of the zero time.
    EXPECT_NE(text("Label10"), QStringLiteral("00时00分00秒"));
    // Starting puts the focus in the first box.
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    for (int second = 0; second < 42; ++second)
        window->secondTick();
    EXPECT_EQ(text("Label9"), QStringLiteral("0042"));

    // Keyboard only, Enter from box to box; box 3 is left empty and box 12 is one too big.
    for (int row = 0; row < practice::kMaxFillRows; ++row) {
        ASSERT_EQ(QApplication::focusWidget(), box(row)) << row + 1;
        const long long expected = window->drill().row(row).expected;
        if (row != 2)
            QTest::keyClicks(box(row), QString::number(row == 11 ? expected + 1 : expected));
        // Return moves the focus to the next box, which the next pass checks.
        QTest::keyClick(box(row), Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), box(0)) << "Enter in box 20 goes back to box 1";

    click("Picture2");
    window->secondTick();
    EXPECT_EQ(text("Label9"), QStringLiteral("0042")) << "hand in stops the clock";
    // Eighteen right boxes at 5 points each.
    EXPECT_EQ(text("Label52"), QStringLiteral("90"));
    // The total so far, this being the first sheet handed in.
    EXPECT_EQ(text("Label53"), QStringLiteral("90"));
    EXPECT_EQ(text("Label11"), QStringLiteral("是"));
    EXPECT_FALSE(control("Picture2")->isEnabled());
    EXPECT_FALSE(box(0)->isEnabled());
    EXPECT_TRUE(mark(0)->isVisible());
    EXPECT_EQ(mark(0)->toolTip(), QStringLiteral("回答正确"));
    EXPECT_EQ(mark(2)->toolTip(), QStringLiteral("回答错误，正确答案：") +
                                      QString::fromStdString(solvedText(window->drill().row(2))));
    // The tick of box 1 and the cross of box 3 are different pictures.
    EXPECT_NE(mark(0)->pixmap().toImage(), mark(2)->pixmap().toImage());

    click("Picture7");
    EXPECT_TRUE(control("Picture9")->isEnabled());
    // The report gives the unpadded 42 seconds and the score.
    EXPECT_TRUE(reportText().contains(QStringLiteral("\n练习进行时间：42\n本次练习得分：90\n")));
    click("Picture9");
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture8"))->isVisible());
    const fs::path file = window->drill().reportFile();
    EXPECT_EQ(test::fileBytes(file), toGbk(window->drill().report() + "\r\n"));
    // Saving raised no message.
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());

    click("Picture1");
    EXPECT_EQ(text("Label11"), QStringLiteral("否"));
    EXPECT_EQ(text("Label52"), QStringLiteral("0"));
    // The total keeps the 90 of the sheet before.
    EXPECT_EQ(text("Label53"), QStringLiteral("90"));
    EXPECT_TRUE(box(0)->isEnabled());
    EXPECT_EQ(box(0)->text(), QString());
    EXPECT_FALSE(mark(0)->isVisible());
}

TEST_F(MaxFillWindow, TheReportShowsTheRightAnswerOfAWrongDivisionRow)
{
    // Row 6 (c ÷ ( ) ＞ b) answered with the largest number that fits, row 7 with one more.
    const practice::Inequality sixth = window->drill().row(5);
    const practice::Inequality seventh = window->drill().row(6);
    // Only these two boxes are typed, so the rest are handed in empty.
    QTest::keyClicks(box(5), QString::number(sixth.expected));
    QTest::keyClicks(box(6), QString::number(seventh.expected + 1));
    click("Picture2");
    EXPECT_EQ(mark(5)->toolTip(), QStringLiteral("回答正确"));
    const QString solved = QString::fromStdString(solvedText(seventh));
    EXPECT_EQ(mark(6)->toolTip(), QStringLiteral("回答错误，正确答案：") + solved);
    click("Picture7");
    const QStringList lines = reportText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 24);
    EXPECT_TRUE(lines[4 + 5].endsWith(QStringLiteral(" 回答正确"))) << lines[9].toStdString();
    EXPECT_TRUE(lines[4 + 6].endsWith(QStringLiteral(" 回答错误，正确答案：") + solved))
        << lines[10].toStdString();
    // The right value really is the largest that keeps c ÷ x above b.
    EXPECT_GT(seventh.first, seventh.bound * seventh.expected);
    EXPECT_LE(seventh.first, seventh.bound * (seventh.expected + 1));
    click("Picture9");
    // The saved file holds exactly this report plus one CRLF.
    EXPECT_EQ(test::fileBytes(window->drill().reportFile()), toGbk(window->drill().report() + "\r\n"));
}

TEST_F(MaxFillWindow, AWrongRowShowsItsRightAnswerOnTheSheetUntilTheNextStart)
{
    click("Label32"); // the largest numbers: four digits
    click("Picture1");
    for (int row = 0; row < practice::kMaxFillRows; ++row) {
        const long long expected = window->drill().row(row).expected;
        if (row != 3)
            QTest::keyClicks(box(row), QString::number(row == 16 ? expected + 1 : expected));
    }
    click("Picture2");
    for (int second = 0; second < 5; ++second)
        window->secondTick();

    const auto right = [this](int row) { return control<QLabel>(QStringLiteral("right%1").arg(row + 1)); };
    // Each wrong row shows its right answer in its own label, placed beside the bound label and
    // its mark.
    for (int row : {3, 16})
        test::expectRightAnswerBeside(right(row), QString::number(window->drill().row(row).expected),
                                      control<QLabel>(QStringLiteral("row%1Text4").arg(row + 1)), mark(row));
    EXPECT_FALSE(right(0)->isVisible()) << "a right row shows only its tick";

    click("Picture1");
    EXPECT_FALSE(right(3)->isVisible()) << "a new run clears the old answers";
}

TEST_F(MaxFillWindow, LeavingShowsTheMainMenu)
{
    expectLeavingShowsTheMainMenu("Picture3");
}

} // namespace
} // namespace kalvora
