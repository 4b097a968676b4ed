/*
 * Drives the smart practice window (znlxFORM) and the knowledge map window (kstuFRM) through
 * ui::Navigator, as a user would, and checks what they show and what reaches the record file.
 * Before each test, SetUp installs a name-to-factory window table, clears recorded messages and
 * deletes the record file, so every test starts with no answers. Tests click controls and type
 * keys, then read labels as a reader sees them. They check the saved answers with
 * facts::loadRecord, the map's painted pixels, and the print engine's command file and picture.
 * TearDown deletes every window the table can open.
 */
#include "facts/fact_map_window.h"
#include "facts/fact_store.h"
#include "facts/smart_practice_window.h"

#include "core/profiles.h"
#include "core/text_file.h"
#include "papers/print/preview_window.h"
#include "papers/print/print_engine.h"
#include "support/controls.h"
#include "ui/answer_box.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

// Builds a window of the given type on demand, for the window table.
template <typename Window> ui::FormWindow* make()
{
    return new Window();
}
// The "start" entry is a plain FormWindow carrying only its name and size.
ui::FormWindow* makeMainMenu()
{
    return new ui::FormWindow(QStringLiteral("start"), 3000, 2000);
}
// Navigator::open and find look windows up by these names, and TearDown deletes the same names.
const ui::WindowEntry kTable[] = {{"PrnPrv", &make<print::PrnPrv>},
                                  {"kstuFRM", &make<kstuFRM>},
                                  {"start", &makeMainMenu},
                                  {"znlxFORM", &make<znlxFORM>}};

// Returns an empty string when the window has no label of that name.
QString labelText(const QWidget* window, const char* name)
{
    const auto* shown = test::findControl<QLabel>(window, QString::fromLatin1(name));
    if (!shown)
        return {};
    // A marked line is rich text: what a reader sees is its text without the tags.
    QTextDocument seen;
    seen.setHtml(shown->text());
    // The text is always parsed as HTML, but that parsed text is used only when the label is rich
    // text.
    return shown->textFormat() == Qt::RichText ? seen.toPlainText() : shown->text();
}

class FactsWindows : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ui::Navigator::instance().setWindowTable(kTable);
        ui::Messages::clearRecorded();
        // Removing the record file makes every fact unpractised, which the counts checked below
        // depend on.
        std::filesystem::remove(facts::recordPath());
    }
    void TearDown() override
    {
        // find gives null for a window the test never opened, and deleting null does nothing.
        for (const char* name : {"PrnPrv", "kstuFRM", "znlxFORM", "start"})
            delete ui::Navigator::instance().find(name);
    }
};

TEST_F(FactsWindows, SmartPracticeMarksARightAndAWrongAnswerAtOnce)
{
    // The static_cast holds because the table maps "znlxFORM" to make<znlxFORM>.
    znlxFORM* window = static_cast<znlxFORM*>(ui::Navigator::instance().open("znlxFORM"));
    ASSERT_NE(window, nullptr);
    auto* answer = test::findControl<ui::AnswerBox>(window, QStringLiteral("Text1"));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isVisible()) << "no problem before the start";
    // With an empty record every fact is unpractised: 81 + 81 + 190 + 190 = 542.
    EXPECT_EQ(labelText(window, "workOn"),
              QStringLiteral("还有 542 道没练过，练完这里会告诉你今天学会了什么"));

    test::clickControl<ui::PictureButton>(window, QStringLiteral("startButton"));
    ASSERT_TRUE(window->practice().running());
    EXPECT_TRUE(answer->isVisible());
    const facts::Fact first = *window->practice().problem();
    // The three slots show the left number, the sign and the right number of the current problem.
    EXPECT_EQ(labelText(window, "rowSlot1"), QString::number(facts::leftOf(first)));
    EXPECT_EQ(labelText(window, "rowSlot2"),
              QString::fromStdString(std::string(facts::signText(first.operation))));
    EXPECT_EQ(labelText(window, "rowSlot3"), QString::number(facts::rightOf(first)));

    // Right: typed and entered.
    QTest::keyClicks(answer, QString::number(facts::answerOf(first)));
    // Return submits the answer, just as the OK button does for the second problem.
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_EQ(labelText(window, "rightCount"), QStringLiteral("对1道"));
    // After one answer the counter moves on to problem 2 of 30.
    EXPECT_EQ(labelText(window, "number"), QStringLiteral("第2题 / 共30题"));
    EXPECT_TRUE(labelText(window, "status").startsWith(QStringLiteral("答对了！")));
    auto* mark = test::findControl<QLabel>(window, QStringLiteral("mark"));
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->accessibleName(), QStringLiteral("对"));
    EXPECT_TRUE(answer->text().isEmpty()) << "the next problem starts empty";

    // Wrong: the right answer is shown at once, and the record has both answers.
    const facts::Fact second = *window->practice().problem();
    EXPECT_FALSE(second == first);
    // The right answer plus one is always wrong.
    QTest::keyClicks(answer, QString::number(facts::answerOf(second) + 1));
    test::clickControl<ui::PictureButton>(window, QStringLiteral("okButton"));
    EXPECT_EQ(labelText(window, "wrongCount"), QStringLiteral("错1道"));
    EXPECT_EQ(labelText(window, "status"), QStringLiteral("不对哦，%1=%2，等一会儿再考你一次")
                                               .arg(QString::fromStdString(facts::problemText(second)))
                                               .arg(facts::answerOf(second)));
    EXPECT_EQ(mark->accessibleName(), QStringLiteral("错"));
    // Both answers are already in the record on disk while the session is still running.
    const facts::FactRecord record = facts::loadRecord();
    EXPECT_EQ(record.history(first).right, 1);
    EXPECT_EQ(record.history(second).wrong, 1);
    EXPECT_EQ(record.count(facts::Knowledge::Never), facts::kFactCount - 2);

    // The session clock runs out: the summary replaces the problem.
    for (int second = 0; second < facts::SmartPractice::kSeconds; ++second)
        window->clockTick();
    // After kSeconds clock ticks the session has ended and the answer box is hidden.
    EXPECT_FALSE(answer->isVisible());
    EXPECT_EQ(labelText(window, "learned"), QStringLiteral("今天新掌握了 %1 道　今天第一次做对 %2 道")
                                                .arg(window->practice().learnedToday())
                                                .arg(window->practice().firstRightToday()));
    // The session's length in the record is the wall clock's, which this test does not control.
    EXPECT_TRUE(labelText(window, "practiceToday")
                    .startsWith(QStringLiteral("今天一共做了 2 道题，做对 1 道，练了 ")))
        << labelText(window, "practiceToday").toStdString();
    // The fact answered wrong is listed as the one to keep working on.
    EXPECT_EQ(labelText(window, "workOn"),
              QStringLiteral("还要加油的：") + QString::fromStdString(facts::problemText(second)));
    EXPECT_EQ(labelText(window, "timeLeft"), QStringLiteral("0分00秒"));
}

TEST_F(FactsWindows, TheMapOpensFromSmartPracticeAndShowsAFactsHistory)
{
    const facts::Fact eightSevens{facts::Operation::Multiply, 8, 7};
    // Two wrong answers make 8×7 often wrong, and the quick right 2×3 at its first asking makes it
    // fluent. Times are in tenths of a second: 48 shows as 4.8秒.
    ASSERT_TRUE(facts::noteAnswer(eightSevens, false, 48, 20'000));
    ASSERT_TRUE(facts::noteAnswer(eightSevens, false, 35, 20'001));
    ASSERT_TRUE(facts::noteAnswer({facts::Operation::Multiply, 2, 3}, true, 12, 20'001));

    ui::FormWindow* practice = ui::Navigator::instance().open("znlxFORM");
    test::clickControl<ui::PictureButton>(practice, QStringLiteral("mapButton"));
    // The map was opened by the button, so the test looks it up by name.
    auto* map = qobject_cast<kstuFRM*>(ui::Navigator::instance().find("kstuFRM"));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_TRUE(practice->isVisible()) << "smart practice stays open behind";
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());

    EXPECT_EQ(labelText(map, "boardName"), QStringLiteral("乘法口诀表"));
    EXPECT_EQ(labelText(map, "count1"), QStringLiteral("已熟练 1 道"));
    EXPECT_EQ(labelText(map, "count3"), QStringLiteral("常出错 1 道"));
    // 81 multiplication facts minus the 2 practised ones leaves 79.
    EXPECT_EQ(labelText(map, "count4"), QStringLiteral("没练过 79 道"));

    // The cells' colours: often wrong, fluent, never asked.
    auto* board = test::findControl<QLabel>(map, QStringLiteral("board"));
    // The board is drawn as 10 cells across, with a header row and column before the facts, so
    // index i shows the number i + 1.
    const int cell = board->width() / 10;
    const QImage picture = board->pixmap().toImage();
    const auto colourAt = [&](int row, int column) {
        // Each cell is sampled in its horizontal middle, 4 pixels below its top edge.
        return picture.pixelColor((column + 1) * cell + cell / 2, (row + 1) * cell + 4);
    };
    // Index (7, 6) is 8×7, which is red; (1, 2) is 2×3, which is green; (6, 7) is 7×8, which was
    // never asked and is grey.
    EXPECT_EQ(colourAt(7, 6), QColor(240, 96, 96));
    EXPECT_EQ(colourAt(1, 2), QColor(96, 196, 110));
    EXPECT_EQ(colourAt(6, 7), QColor(225, 228, 234));

    // A click on the cell of row 8, column 7.
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(cell * 7 + cell / 2, cell * 8 + cell / 2));
    EXPECT_EQ(labelText(map, "history1"), QStringLiteral("8×7=56　常出错"));
    EXPECT_EQ(labelText(map, "history2"), QStringLiteral("练过2次：对0次，错2次"));
    EXPECT_EQ(labelText(map, "history5"), QStringLiteral("最近几次：✗ 4.8秒　✗ 3.5秒"));

    test::clickControl<ui::PictureButton>(map, QStringLiteral("addButton"));
    EXPECT_EQ(map->operation(), facts::Operation::Add);
    // Switching to the addition board shows its 190 facts as unpractised and resets the history
    // area to its prompt.
    EXPECT_EQ(labelText(map, "count4"), QStringLiteral("没练过 190 道"));
    EXPECT_EQ(labelText(map, "history1"), QStringLiteral("点一个格子，看看这道题练得怎么样"));

    // Printing: the coloured map as a picture, with the child's name, the date and the counts
    // of all four boards.
    std::string problem;
    // On failure, add fills problem with the reason, which the assertion prints.
    const std::optional<Profile> child = Profiles::add("小明", "🐼", &problem);
    ASSERT_TRUE(child) << problem;
    Profiles::use(*child);
    ASSERT_TRUE(facts::noteAnswer(eightSevens, false, 48, 20'000)); // the map reads the child's record
    // Without a reload the map keeps showing the record it read before the child was switched.
    map->reload();
    test::clickControl<ui::PictureButton>(map, QStringLiteral("printButton"));
    auto* preview = qobject_cast<print::PrnPrv*>(ui::Navigator::instance().find("PrnPrv"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_GE(preview->state().pageCount(), 1);
    const std::string commands = print::PrintEngine::instance().commandFile().read();
    // The printed date is today's date from the system clock, formatted by dayText.
    const std::string today = facts::dayText(facts::dayOf(SystemClock::instance().now()));
    for (const std::string printed : {std::string("小明的知识地图"), today, std::string("fact-map.png"),
                                      std::string("乘法口诀表：已熟练"), std::string("20以内减法：")})
        EXPECT_NE(commands.find(printed), std::string::npos) << printed;
    // A text list of marked facts would contain this sequence.
    EXPECT_EQ(commands.find("8×7×"), std::string::npos) << "no text list of marked facts";
    // The drawing is the coloured board, not a blank page.
    QImage drawing(print::PrintEngine::instance().pictureFolder() + QStringLiteral("/fact-map.png"));
    ASSERT_FALSE(drawing.isNull());
    bool red = false;
    // Every third pixel is sampled, and the loop stops at the first red one.
    for (int y = 0; y < drawing.height() && !red; y += 3)
        for (int x = 0; x < drawing.width() && !red; x += 3)
            red = drawing.pixelColor(x, y) == QColor(240, 96, 96);
    EXPECT_TRUE(red) << "the often-wrong fact is painted red";
}

TEST_F(FactsWindows, TheMapOpensOnTheOperationPractisedMost)
{
    // Three addition answers (4+1, 4+2, 4+3) against no others make addition the most practised
    // board.
    for (int b = 1; b <= 3; ++b)
        ASSERT_TRUE(facts::noteAnswer({facts::Operation::Add, 4, b}, true, 20, 20'000));
    ui::FormWindow* map = ui::Navigator::instance().open("kstuFRM");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(static_cast<kstuFRM*>(map)->operation(), facts::Operation::Add);
    EXPECT_EQ(labelText(map, "boardName"), QStringLiteral("20以内加法"));
}

} // namespace
} // namespace kalvora
