/*
 * Drives the exam room window through its named controls as a user would: it clicks pictures and
 * labels, types into answer boxes, and fires the placement and clock ticks by hand. It then checks
 * enablement, marks, colours, scores and the window that review() finds after handing in. Each
 * fixture test installs a one-entry window table, shows a fresh room, and in TearDown deletes
 * whatever the navigator still holds under "hd" before deleting the room. Expectations read the
 * generated rows through room->room() and the marked paper rather than fixed problems. The last
 * test builds that window alone, with a fixed clock and a hand-made marked paper.
 */
#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "exam/exam_room_window.h"
#include "exam/exam_sheet.h"
#include "exam/review_window.h"
#include "support/controls.h"
#include "support/files.h"
#include "ui/answer_box.h"
#include "ui/controls.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/twips.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

using exam::Grid;

// Every text on the paper copy reads well on white and on the paper's own colour.
void expectReadableTexts(QWidget* copy)
{
    // Samples one pixel of the rendered copy as the paper's colour; a copy 400 wide is read at x
    // 100, y 4. Every non-empty label's text colour must then reach a contrast ratio of at least
    // 4.5 against both white and that sample.
    const QColor paper = copy->grab().toImage().pixelColor(copy->width() / 4, 4); // above the first row
    for (const QLabel* label : copy->findChildren<QLabel*>()) {
        // Empty labels draw no text, so their colour is not checked.
        if (label->text().isEmpty())
            continue;
        const QColor ink = label->palette().color(QPalette::WindowText);
        EXPECT_GE(ui::contrastRatio(ink.rgb(), QColor(Qt::white).rgb()), 4.5)
            << label->objectName().toStdString() << " " << ink.name().toStdString();
        EXPECT_GE(ui::contrastRatio(ink.rgb(), paper.rgb()), 4.5) << label->objectName().toStdString();
    }
}

// Factory the navigator calls for the key "hd"; TearDown deletes the result if the navigator still
// finds it.
ui::FormWindow* makeReview()
{
    return new hd();
}
// Single-entry table handed to the navigator in SetUp, mapping "hd" to makeReview.
const ui::WindowEntry kTable[] = {{"hd", &makeReview}};

class ExamWindows : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Set before the room exists so every later lookup by key in these tests resolves through
        // kTable.
        ui::Navigator::instance().setWindowTable(kTable);
        room = new mnkc();
        // Shown so that isVisible on the room's children reflects their own state; under a hidden
        // parent Qt reports every child as hidden.
        room->show();
    }
    void TearDown() override
    {
        // Deleted before the room; if a test already destroyed that window, find returns null and
        // nothing is deleted here.
        if (ui::FormWindow* review = ui::Navigator::instance().find("hd"))
            delete review;
        // LeavingClosesTheRoomAndItsReview sets room to null after the room is gone, making this
        // delete a no-op.
        delete room;
    }

    template <typename T = QWidget> T* child(const QString& name, QWidget* in = nullptr)
    {
        // Searches the room unless another parent, such as a window from review(), is given.
        return test::findControl<T>(in ? in : room, name);
    }
    void click(const QString& name, QWidget* in = nullptr) { test::clickControl(in ? in : room, name); }
    ui::AnswerBox* box(int grid, int index)
    {
        // Answer boxes are named TextG_I, so box(1, 3) is Text1_3; the grid 3 tests use indexes 10
        // to 19.
        return child<ui::AnswerBox>(QStringLiteral("Text%1_%2").arg(grid).arg(index));
    }
    void placeAll()
    {
        // Fires the placement tick twenty times directly instead of waiting on a timer; tests call
        // it after each step that lays out rows.
        for (int i = 0; i < 20; ++i)
            room->onPlacementTick();
    }
    // Types the right answer of every row of the current grid, as digits through the keyboard.
    void answerAll(int grid, int first = 0)
    {
        // Row i's answer goes to box first + i, so answerAll(3, 10) fills Text3_10 upward.
        const auto& rows = room->room().rows(static_cast<Grid>(grid));
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::keyClicks(box(grid, first + static_cast<int>(i)), QString::number(rows[i].problem.answer));
    }
    // The name of the mark beside a box: "对", "错", or "" while it is hidden.
    QString mark(int grid, int index)
    {
        const auto* shown = child<QLabel>(QStringLiteral("Mark%1_%2").arg(grid).arg(index));
        // A missing or hidden mark label yields an empty name.
        return shown && shown->isVisibleTo(room) ? shown->accessibleName() : QString();
    }
    // Null when the navigator holds nothing under "hd", which tests use to show that no hand-in
    // happened.
    hd* review() { return dynamic_cast<hd*>(ui::Navigator::instance().find("hd")); }

    mnkc* room = nullptr;
};

TEST_F(ExamWindows, OpensWithTheOpeningPaperAndIdleButtons)
{
    // On a fresh room only Picture1 among these buttons is enabled, and the boxes stay locked
    // until it is clicked.
    EXPECT_FALSE(child(QStringLiteral("Picture2"))->isEnabled());
    EXPECT_FALSE(child(QStringLiteral("Picture8"))->isEnabled());
    EXPECT_TRUE(child(QStringLiteral("Picture1"))->isEnabled());
    EXPECT_FALSE(box(1, 0)->isEnabled());
    EXPECT_TRUE(child(QStringLiteral("Grid1"))->isVisible());
    EXPECT_FALSE(child(QStringLiteral("Grid2"))->isVisible());
    EXPECT_FALSE(child(QStringLiteral("Label41"))->isVisible());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Grid1_0_1"))->text(), QStringLiteral("+"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Grid1_19_1"))->text(), QStringLiteral("÷"));
    EXPECT_EQ(child(QStringLiteral("Label14"))->toolTip(), QStringLiteral("将模拟考试的时间设置在30分钟"));
}

TEST_F(ExamWindows, AllRightPaperScoresHundredAndOpensTheReview)
{
    click(QStringLiteral("Label16")); // multiplication
    placeAll();
    // Picture1 starts the exam: the boxes unlock and Label8 stays hidden until hand-in.
    click(QStringLiteral("Picture1"));
    EXPECT_TRUE(box(1, 0)->isEnabled());
    EXPECT_FALSE(child(QStringLiteral("Label8"))->isVisible());
    // Placing again after the start lays out rows in the chosen kind, so row 7 shows ×.
    placeAll();
    EXPECT_EQ(child<QLabel>(QStringLiteral("Grid1_7_1"))->text(), QStringLiteral("×"));
    answerAll(1);
    // Picture2 hands in; twenty right rows give a score of 100 and open the window that review()
    // returns.
    click(QStringLiteral("Picture2"));
    EXPECT_EQ(room->room().score(), 100);
    const auto& rows = room->room().rows(Grid::One);
    for (int i = 0; i < 20; ++i) {
        // The box keeps the number; the drawn tick stands beside it.
        EXPECT_EQ(box(1, i)->text(), QString::number(rows[static_cast<std::size_t>(i)].problem.answer)) << i;
        EXPECT_EQ(mark(1, i), QStringLiteral("对")) << i;
    }
    EXPECT_EQ(box(1, 3)->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_TRUE(child(QStringLiteral("Label8"))->isVisible());

    hd* window = review();
    ASSERT_NE(window, nullptr);
    // Label9, Label11 and Label10 carry the score and the right and wrong counts; the time-limit
    // test shows them as 0, 20 wrong.
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label9"), window)->text(), QStringLiteral("100"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label11"), window)->text(), QStringLiteral("20"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label10"), window)->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label12"), window)->text(), QStringLiteral("1"));
    // At a score of 100 all five images from Image3 to Image7 show.
    for (int i = 3; i <= 7; ++i)
        EXPECT_TRUE(child(QStringLiteral("Image%1").arg(i), window)->isVisible()) << i;
    EXPECT_TRUE(child(QStringLiteral("Picture1"), window)->isVisible());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Picture6Mark_0"), window)->accessibleName(),
              QStringLiteral("对"));
}

TEST_F(ExamWindows, TheReviewShowsTheRightAnswerOfEveryWrongOrEmptyRowAndWhereTheSaveWent)
{
    click(QStringLiteral("Picture1"));
    placeAll();
    const auto& rows = room->room().rows(Grid::One);
    // Row 3 wrong, row 5 left empty, every other row right.
    for (int i = 0; i < 20; ++i)
        if (i != 5)
            QTest::keyClicks(box(1, i), QString::number(rows[static_cast<std::size_t>(i)].problem.answer +
                                                        (i == 3 ? 1 : 0)));
    // Two wrong rows out of twenty cost 5 points each, so 100 - 2 × 5 = 90; the empty row 5 counts
    // as wrong like the off-by-one row 3.
    click(QStringLiteral("Picture2"));
    EXPECT_EQ(room->room().score(), 90);
    EXPECT_EQ(mark(1, 3), QStringLiteral("错"));
    EXPECT_EQ(mark(1, 5), QStringLiteral("错"));
    EXPECT_EQ(mark(1, 4), QStringLiteral("对"));
    // The wrong answer stays in its box after marking.
    EXPECT_EQ(box(1, 3)->text(), QString::number(rows[3].problem.answer + 1));
    hd* window = review();
    ASSERT_NE(window, nullptr);
    // Image8 switches the window to the paper view Picture6.
    click(QStringLiteral("Image8"), window);
    const auto cell = [&](int row, int column) {
        return child<QLabel>(QStringLiteral("Picture6_%1_%2").arg(row).arg(column), window)->text();
    };
    const auto marked = window->review().paper().rows;
    for (int i = 0; i < 20; ++i) {
        const QString right =
            QStringLiteral("应为%1").arg(exam::expectedValue(marked[static_cast<std::size_t>(i)].problem));
        const bool wrong = i == 3 || i == 5;
        // Column 5 of a row holds "应为" plus the expected value and shows only for rows 3 and 5.
        QLabel* note = child<QLabel>(QStringLiteral("Picture6_%1_5").arg(i), window);
        EXPECT_EQ(note->isVisible(), wrong) << i;
        if (wrong)
            EXPECT_EQ(note->text(), right) << i;
        // The paper's marks show as the kit's drawn tick and cross, apart from the number.
        QLabel* mark = child<QLabel>(QStringLiteral("Picture6Mark_%1").arg(i), window);
        EXPECT_TRUE(mark->isVisible()) << i;
        EXPECT_EQ(mark->accessibleName(), wrong ? QStringLiteral("错") : QStringLiteral("对")) << i;
        EXPECT_LT(mark->geometry().right(), child(QStringLiteral("Picture6_%1_4").arg(i), window)->x()) << i;
    }
    // Column 4 repeats the typed answer, empty for the unanswered row 5.
    EXPECT_EQ(cell(3, 4), QString::number(marked[3].problem.answer + 1));
    EXPECT_EQ(cell(5, 4), QString());
    EXPECT_EQ(cell(0, 4), QString::number(marked[0].problem.answer));
    expectReadableTexts(child(QStringLiteral("Picture6"), window));

    // The save writes the marked paper as before and says where it went.
    QLabel* status = child<QLabel>(QStringLiteral("SaveStatus"), window);
    EXPECT_FALSE(status->isVisible());
    // Image11 saves the paper under the mnki folder, named after the Label1 title, and reveals the
    // status line.
    click(QStringLiteral("Image11"), window);
    const QString title = child<QLabel>(QStringLiteral("Label1"), window)->text();
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("试卷已保存到mnki文件夹：") + title + QStringLiteral(".txt"));
    // The expected file holds a score header, then one "a sign b = answer" line per row, CRLF
    // endings and a final blank line, all encoded as GBK.
    std::string expected = "模拟考场试卷，请认真分析。得分为：90\r\n";
    for (const exam::PaperRow& row : marked)
        expected += std::to_string(row.problem.numbers[0]) + " " + row.problem.signs[0] + " " +
                    std::to_string(row.problem.numbers[1]) + " = " + row.answer + "\r\n";
    expected += "\r\n";
    EXPECT_EQ(test::fileBytes(ProgramFolder::root() / "mnki" / (title.toStdString() + ".txt")),
              toGbk(expected));

    // A marked answer can still be changed in the room; its mark goes with the old answer.
    QTest::keyClicks(box(1, 3), QStringLiteral("0"));
    // Typing appends to the marked text, so the box reads the old answer followed by 0; only that
    // row's mark clears.
    EXPECT_EQ(box(1, 3)->text(), QString::number(rows[3].problem.answer + 1) + QStringLiteral("0"));
    EXPECT_EQ(mark(1, 3), QString());
    EXPECT_EQ(mark(1, 4), QStringLiteral("对"));
}

TEST_F(ExamWindows, TimeLimitHandsInAnEmptyPaperByItself)
{
    click(QStringLiteral("Picture1"));
    placeAll();
    // 599 ticks leave the paper open; the 600th hands it in, so the limit falls on tick 600.
    for (int second = 1; second < 600; ++second)
        room->onClockTick();
    EXPECT_EQ(review(), nullptr);
    room->onClockTick();
    hd* window = review();
    ASSERT_NE(window, nullptr);
    // An empty paper scores 0 with all twenty rows wrong, and of the images only Image3 shows.
    EXPECT_EQ(room->room().score(), 0);
    EXPECT_EQ(box(1, 0)->text(), QString());
    EXPECT_EQ(mark(1, 0), QStringLiteral("错"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label11"), window)->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label10"), window)->text(), QStringLiteral("20"));
    EXPECT_TRUE(child(QStringLiteral("Image3"), window)->isVisible());
    EXPECT_FALSE(child(QStringLiteral("Image4"), window)->isVisible());
}

TEST_F(ExamWindows, CheckColoursClearEmptiesAndStopDisables)
{
    click(QStringLiteral("Picture13")); // extended kinds, grid 2
    EXPECT_TRUE(child(QStringLiteral("Grid2"))->isVisible());
    click(QStringLiteral("Picture1"));
    placeAll();
    answerAll(2);
    // Appending 7 to box 9's right answer makes that row wrong before checking.
    QTest::keyClicks(box(2, 9), QStringLiteral("7"));
    // Picture9 colours each box green or red, and the row's operator label red too, without
    // placing marks or opening a window.
    click(QStringLiteral("Picture9"));
    EXPECT_EQ(box(2, 0)->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(box(2, 9)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Grid2_9_1"))->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_EQ(mark(2, 0), QString());
    EXPECT_EQ(room->room().score(), 100);
    EXPECT_EQ(review(), nullptr);

    // Picture10 empties all ten boxes and resets the red text to black.
    click(QStringLiteral("Picture10"));
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(box(2, i)->text().isEmpty());
    EXPECT_EQ(box(2, 9)->palette().color(QPalette::Text), QColor(0, 0, 0));

    // Picture8 stops the exam: the boxes lock, start is enabled again, and hand-in is disabled
    // with no window opened.
    click(QStringLiteral("Picture8"));
    EXPECT_FALSE(box(2, 0)->isEnabled());
    EXPECT_TRUE(child(QStringLiteral("Picture1"))->isEnabled());
    EXPECT_FALSE(child(QStringLiteral("Picture2"))->isEnabled());
    EXPECT_EQ(review(), nullptr);
}

TEST_F(ExamWindows, SpecialKindsFillTheirTenRowsAtOnce)
{
    // Picture15 picks a special kind on grid 3, whose boxes 10 to 19 stay locked before the start.
    click(QStringLiteral("Picture15"));
    EXPECT_TRUE(child(QStringLiteral("Grid3"))->isVisible());
    EXPECT_FALSE(child(QStringLiteral("Grid1"))->isVisible());
    EXPECT_FALSE(box(3, 10)->isEnabled());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Grid3Prompt_0_0"))->text(), QStringLiteral("x ="));
    // The two markers frame the chosen special kind at their fixed places.
    EXPECT_EQ(child(QStringLiteral("KindMarker1"))->x(), ui::px(2320));
    EXPECT_EQ(child(QStringLiteral("KindMarker2"))->x(), ui::px(3840));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Grid3_0_1"))->text().contains(QLatin1Char('x')));
    // Label43 picks the other special kind; both markers move, and the row text ends with '=' in
    // place of containing x.
    click(QStringLiteral("Label43"));
    EXPECT_EQ(child(QStringLiteral("KindMarker1"))->x(), ui::px(4245));
    EXPECT_EQ(child(QStringLiteral("KindMarker2"))->x(), ui::px(5730));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Grid3_0_1"))->text().endsWith(QLatin1Char('=')));
    click(QStringLiteral("Picture1"));
    // Special rows are filled at once, so the boxes unlock without any placement ticks.
    EXPECT_TRUE(box(3, 19)->isEnabled());
    EXPECT_TRUE(child(QStringLiteral("Picture1"))->isEnabled());
    answerAll(3, 10);
    click(QStringLiteral("Picture2"));
    hd* window = review();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label9"), window)->text(), QStringLiteral("100"));
    // For a special paper the window shows Picture2 and hides Picture6.
    EXPECT_TRUE(child(QStringLiteral("Picture2"), window)->isVisible());
    EXPECT_FALSE(child(QStringLiteral("Picture6"), window)->isVisible());
}

TEST_F(ExamWindows, EnterMovesToTheNextBoxAndWrapsWithinTheGrid)
{
    // Made active so that QApplication::focusWidget reports the room's focused box.
    QApplication::setActiveWindow(room);
    click(QStringLiteral("Picture1"));
    placeAll();
    EXPECT_EQ(QApplication::focusWidget(), box(1, 0));
    QTest::keyClick(box(1, 0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(1, 1));
    box(1, 19)->setFocus();
    // Enter on the last box wraps to box 0 of the same grid.
    QTest::keyClick(box(1, 19), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(1, 0));
    // Letters never reach an answer box.
    QTest::keyClicks(box(1, 0), QStringLiteral("4a-2"));
    // The minus sign is dropped along with the letter, and the row stores the filtered text "42".
    EXPECT_EQ(box(1, 0)->text(), QStringLiteral("42"));
    EXPECT_EQ(room->room().rows(Grid::One)[0].answer, "42");

    // Stops and reselects the special kind so the next start focuses box 10, where the wrap of
    // grid 3 begins.
    click(QStringLiteral("Picture15"));
    click(QStringLiteral("Picture8"));
    click(QStringLiteral("Picture15"));
    click(QStringLiteral("Picture1"));
    EXPECT_EQ(QApplication::focusWidget(), box(3, 10));
    box(3, 19)->setFocus();
    QTest::keyClick(box(3, 19), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(3, 10));
}

TEST_F(ExamWindows, LeavingClosesTheRoomAndItsReview)
{
    click(QStringLiteral("Picture1"));
    click(QStringLiteral("Picture2"));
    QPointer<QWidget> review = this->review();
    ASSERT_FALSE(review.isNull());
    QPointer<QWidget> window = room;
    // Picture5 leaves; the deletions are deferred, so posted DeferredDelete events are flushed
    // before the guarded pointers are checked.
    click(QStringLiteral("Picture5"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(review.isNull());
    // Prevents TearDown from deleting the destroyed room again.
    room = nullptr;
}

TEST_F(ExamWindows, RulesPanelOpensAndCloses)
{
    // Picture4 shows the rules panel inside the room, and its own Image3 hides it.
    click(QStringLiteral("Picture4"));
    QWidget* rules = child(QStringLiteral("RulesPanel"));
    EXPECT_TRUE(rules->isVisible());
    click(QStringLiteral("Image3"), rules);
    EXPECT_FALSE(rules->isVisible());
}

TEST(ExamReviewWindow, ViewsAndSavesThePaper)
{
    // The fixed clock sets the title and the saved file's name that the end of this test expects.
    FixedClock clock({2026, 3, 7, 9, 5, 2});
    hd window(clock);
    window.show();
    // The 90 is the score written in the saved header.
    exam::MarkedPaper paper{17, 90, {}};
    for (int i = 0; i < 10; ++i)
        paper.rows.push_back({exam::ExamProblem{{}, {}, "12+5×3=", 27}, i == 0 ? "×" : "√27",
                              i == 0 ? exam::RowColour::Red : exam::RowColour::Green});
    window.present(paper);
    auto* evaluation = window.findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(evaluation, nullptr);
    // At a score of 90, Image6 shows and Image7 stays hidden.
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("Image6"))->isVisible());
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("Image7"))->isVisible());
    // Image8 hides the evaluation Picture1 to show the paper, and Image10 brings it back.
    kalvora::test::clickControl(&window, "Image8");
    EXPECT_FALSE(evaluation->isVisible());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Picture2Mark_0"))->accessibleName(),
              QStringLiteral("错"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Picture2Mark_1"))->accessibleName(),
              QStringLiteral("对"));
    // The answer "√27" appears as 27 in column 4, with the mark drawn separately.
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Picture2_1_4"))->text(), QStringLiteral("27"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Picture2_0_5"))->text(), QStringLiteral("应为27"));
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("Picture2_1_5"))->isVisibleTo(&window));
    // Wrong rows red and right rows green, both darkened to read on the paper.
    EXPECT_EQ(
        exam::rowColour(exam::RowColour::Red, exam::Ink::Readable),
        window.findChild<QLabel*>(QStringLiteral("Picture2_0_4"))->palette().color(QPalette::WindowText));
    EXPECT_EQ(
        exam::rowColour(exam::RowColour::Green, exam::Ink::Readable),
        window.findChild<QLabel*>(QStringLiteral("Picture2_1_4"))->palette().color(QPalette::WindowText));
    expectReadableTexts(window.findChild<QWidget*>(QStringLiteral("Picture2")));
    kalvora::test::clickControl(&window, "Image10");
    EXPECT_TRUE(evaluation->isVisible());

    kalvora::test::clickControl(&window, "Image11");
    // The file name and the Label1 title both come from the fixed clock.
    const auto file = ProgramFolder::root() / "mnki" / "2026年03月07日09时05分02秒模拟考场.txt";
    const std::string text = readText(file);
    // Saved rows are numbered, with the problem text padded by five spaces and then the answer
    // exactly as given.
    EXPECT_TRUE(text.starts_with(
        "模拟考场试卷，请认真分析。得分为：90\r\n1. 12+5×3=     ×\r\n2. 12+5×3=     √27\r\n"))
        << text;
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("2026年03月07日09时05分02秒模拟考场"));
}

} // namespace
} // namespace kalvora
