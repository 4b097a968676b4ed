/*
 * Opens the games windows through ui::Navigator using a test window table, and drives them by
 * control name as a user would, with clicks, key presses and direct timer ticks. SetUp installs
 * the table and clears recorded messages. TearDown deletes every window open under a table name
 * and processes events before the next test. The tests cover the games menu, the race, the
 * treasure box, the number snake and its pictures, the choice training window, the choice paper
 * tool with its save and print paths, and the paper generator that opens the tool. Message boxes
 * are read back through ui::Messages::recorded, and a responder or the put-aside setting decides
 * how questions are answered.
 */
#include "core/gbk.h"
#include "core/program_folder.h"
#include "games/choice_paper_window.h"
#include "games/choice_training_window.h"
#include "games/games_art.h"
#include "games/games_menu_window.h"
#include "games/number_snake_window.h"
#include "games/race_window.h"
#include "games/treasure_box_window.h"
#include "papers/paper_generator_window.h"
#include "papers/print/print_list_window.h"
#include "support/controls.h"
#include "support/files.h"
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
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <tuple>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// A main menu stand-in: the games only need something to go back to.
class start final : public ui::FormWindow {
  public:
    start() : FormWindow(QStringLiteral("start"), 3000, 3000) {}
};

// Each table entry builds a fresh window with new when its name is opened. TearDown deletes it
// again.
template <typename Window> ui::FormWindow* make()
{
    return new Window();
}

// Lists the names the windows open one another by, each with its factory.
const ui::WindowEntry kTable[] = {
    {"ESEMPIO", &make<print::ESEMPIO>},
    {"GAMESTART", &make<GAMESTART>},
    {"NJTIBLBK", &make<NJTIBLBK>},
    {"SZTCS", &make<SZTCS>},
    {"XRZEfrm", &make<XRZEfrm>},
    {"start", &make<start>},
    {"xjw", &make<xjw>},
    {"xrzeFRMwzxy", &make<xrzeFRMwzxy>},
    {"zmYx", &make<zmYx>},
};

class GamesWindows : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ui::Navigator::instance().setWindowTable(kTable);
        // Recorded messages are cleared so each test sees only its own.
        ui::Messages::clearRecorded();
    }
    void TearDown() override
    {
        // Deletes whatever window is open under each name. find can return null for a name that is
        // not open, and deleting null does nothing.
        for (const char* name :
             {"ESEMPIO", "GAMESTART", "NJTIBLBK", "SZTCS", "XRZEfrm", "start", "xjw", "xrzeFRMwzxy", "zmYx"})
            delete ui::Navigator::instance().find(name);
        // Lets queued events run before the next test starts.
        QApplication::processEvents();
    }
    template <typename W> W* open(const char* name)
    {
        // Null when the window opened under that name is not a W.
        return dynamic_cast<W*>(ui::Navigator::instance().open(name));
    }
    static void click(QWidget* window, const char* name)
    {
        test::clickControl(window, QString::fromLatin1(name));
    }
    template <typename T = QWidget> static T* child(QWidget* window, const char* name)
    {
        return test::findControl<T>(window, QString::fromLatin1(name));
    }
    static QString labelText(QWidget* window, const char* name)
    {
        return child<QLabel>(window, name)->text();
    }
    static void type(QWidget* window, const QString& text)
    {
        // Each game's answer box is the control named Text1, and Return submits the typed text.
        auto* box = child<ui::AnswerBox>(window, "Text1");
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static bool closed(const QPointer<QWidget>& window)
    {
        // Processes events first so a pending close or delete has happened. A deleted window reads
        // as null through QPointer.
        QApplication::processEvents();
        return window.isNull() || !window->isVisible();
    }
};

TEST_F(GamesWindows, MenuOpensEachGameAndClosesItself)
{
    // Each menu picture must open its target while the menu closes itself. The target is deleted
    // before the next pair so each one opens fresh.
    for (const auto& [button, target] :
         {std::pair{"Picture2", "NJTIBLBK"}, std::pair{"Picture1", "zmYx"}, std::pair{"Picture6", "SZTCS"},
          std::pair{"Picture5", "XRZEfrm"}, std::pair{"Picture3", "start"},
          // The captioned pictures on the left open what their captions say.
          std::pair{"racePicture", "zmYx"}, std::pair{"boxPicture", "NJTIBLBK"},
          std::pair{"snakePicture", "SZTCS"}, std::pair{"prizePicture", "NJTIBLBK"}}) {
        QPointer<QWidget> menu = open<GAMESTART>("GAMESTART");
        ASSERT_TRUE(menu);
        click(menu, button);
        EXPECT_TRUE(closed(menu)) << button;
        ASSERT_NE(ui::Navigator::instance().find(target), nullptr) << target;
        EXPECT_TRUE(ui::Navigator::instance().find(target)->isVisible()) << target;
        delete ui::Navigator::instance().find(target);
    }
}

TEST_F(GamesWindows, MenuButtonOfTrainingStillToComeSaysSoAndStaysOnTheMenu)
{
    QPointer<QWidget> menu = open<GAMESTART>("GAMESTART");
    click(menu, "Picture4");
    EXPECT_FALSE(closed(menu));
    EXPECT_EQ(ui::Messages::recorded(), QStringList{QStringLiteral("该功能即将推出")});
    // Picture7 stays hidden on the menu.
    EXPECT_FALSE(child<ui::PictureButton>(menu, "Picture7")->isVisible());
}

TEST_F(GamesWindows, RaceHasItsOutlineAndPlaysThroughTheWindow)
{
    auto* race = open<zmYx>("zmYx");
    ASSERT_TRUE(race);
    // The window's mask gives it a non-rectangular outline, and these points probe inside and
    // outside it.
    EXPECT_TRUE(race->mask().contains(QPoint(300, 200)));
    EXPECT_FALSE(race->mask().contains(QPoint(20, 200)));  // beside the screen
    EXPECT_TRUE(race->mask().contains(QPoint(20, 420)));   // the desk in front
    EXPECT_FALSE(race->mask().contains(QPoint(600, 380))); // beside the neck
    EXPECT_FALSE(child(race, "Shape1")->isVisible());
    EXPECT_TRUE(child(race, "Image5")->isVisible());

    // The rules push the racers outward, and back.
    const int left = child(race, "Image5")->x();
    // Image7 toggles: the first click moves Image5 left and the second puts it back.
    click(race, "Image7");
    EXPECT_LT(child(race, "Image5")->x(), left);
    click(race, "Image7");
    EXPECT_EQ(child(race, "Image5")->x(), left);

    // Each option group's marker stands just left of the chosen option.
    click(race, "Label3");  // fast
    click(race, "Label6");  // 1000
    click(race, "Label21"); // multiplication and division
    // For each group, the marker's right edge sits 2 pixels left of the chosen option, and its
    // left edge lies past the option before it.
    for (const auto& [marker, option, before] :
         {std::tuple{"Image11", "Label3", "Label2"}, std::tuple{"Image12", "Label6", "Label5"},
          std::tuple{"Image10", "Label21", "Label22"}}) {
        const QRect place = child(race, marker)->geometry();
        EXPECT_EQ(place.right(), child(race, option)->x() - 2) << marker;
        EXPECT_GT(place.left(), child(race, before)->geometry().right()) << marker;
        EXPECT_GE(place.height(), 18) << marker; // still big enough to see
    }
    // The chosen options reach the race model as range 1000 and operation 2.
    EXPECT_EQ(race->race().range(), 1000);
    EXPECT_EQ(race->race().operation(), 2);
    click(race, "Image8");
    EXPECT_TRUE(race->thinkTimer().isActive());
    // The computer's think timer starts at 400 ms.
    EXPECT_EQ(race->thinkTimer().interval(), 400);
    EXPECT_TRUE(child(race, "Shape1")->isVisible());
    EXPECT_FALSE(child(race, "Image5")->isVisible());
    EXPECT_EQ(labelText(race, "Label7"), QStringLiteral("第一关"));

    // A click on the problem leaves the keyboard with the answer box.
    QApplication::setActiveWindow(race);
    auto* box = child<ui::AnswerBox>(race, "Text1");
    box->setFocus();
    // Clicks on the problem labels and on the picture must not take focus from the answer box.
    for (const char* part : {"Label12", "Label13", "Label14"})
        QTest::mouseClick(child(race, part), Qt::LeftButton);
    QTest::mouseClick(child(race, "Picture1"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box->hasFocus());

    // A wrong answer stays in the box, marked with a cross and the right answer, until the next
    // key; the computer's thinking goes on meanwhile.
    const QString right = labelText(race, "Label16");
    type(race, QStringLiteral("0") + right);
    EXPECT_EQ(labelText(race, "Label9"), QStringLiteral("100"));
    // Three rounds of event processing with no key pressed leave the box text and the marks in
    // place.
    for (int second = 0; second < 3; ++second) {
        EXPECT_EQ(box->text(), QStringLiteral("0") + right);
        EXPECT_TRUE(child(race, "MissRow")->isVisible());
        EXPECT_TRUE(child(race, "MissMark")->isVisible());
        EXPECT_EQ(labelText(race, "MissNote"), QStringLiteral("应是 ") + right);
        QCoreApplication::processEvents(); // no key pressed meanwhile
    }
    // The next key starts a fresh answer.
    type(race, right);
    EXPECT_EQ(labelText(race, "Label9"), QStringLiteral("105"));
    EXPECT_EQ(labelText(race, "Label11"), QStringLiteral("795"));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(child(race, "MissRow")->isVisible()) << "a new problem, no mark";

    // Six ticks bring the computer to its answer: Label15 shows it is done and Label14 matches
    // Label16.
    for (int i = 0; i < 6; ++i)
        race->onTick();
    EXPECT_EQ(labelText(race, "Label15"), QStringLiteral("完成"));
    EXPECT_EQ(labelText(race, "Label14"), labelText(race, "Label16"));
    EXPECT_EQ(labelText(race, "Label9"), QStringLiteral("100"));
    // Each tick schedules the next one with the interval it found: 395 after the child's answer,
    // 400 once the computer's answer has added its 5 ms.
    EXPECT_EQ(race->thinkTimer().interval(), 395);
    race->onTick();
    EXPECT_EQ(race->thinkTimer().interval(), 400);

    // A background change keeps the outline.
    click(race, "Picture3");
    // Picture3 switches the body theme to Berry.
    EXPECT_EQ(race->bodyTheme(), art::Theme::Berry);
    EXPECT_FALSE(race->mask().contains(QPoint(20, 200)));

    QPointer<QWidget> alive = race;
    // Image2 closes the race and leaves the start window open.
    click(race, "Image2");
    EXPECT_TRUE(closed(alive));
    EXPECT_NE(ui::Navigator::instance().find("start"), nullptr);
}

TEST_F(GamesWindows, RaceWinStopsTheComputerAndShowsTheFiguresAgain)
{
    auto* race = open<zmYx>("zmYx");
    click(race, "Image8");
    // 141 right answers typed in a row win the race.
    for (int i = 0; i < 141; ++i)
        type(race, labelText(race, "Label16"));
    EXPECT_TRUE(race->race().won());
    EXPECT_FALSE(race->thinkTimer().isActive());
    EXPECT_FALSE(child(race, "Shape1")->isVisible());
    EXPECT_FALSE(child(race, "Label7")->isVisible());
    EXPECT_TRUE(child(race, "Image6")->isVisible());
}

TEST_F(GamesWindows, TreasureBoxGameEndsInAReportThatSavesOnce)
{
    auto* window = open<NJTIBLBK>("NJTIBLBK");
    ASSERT_TRUE(window);
    // Before a game starts, the answer box is disabled and Picture6 is hidden.
    EXPECT_FALSE(child<ui::AnswerBox>(window, "Text1")->isEnabled());
    EXPECT_FALSE(child(window, "Picture6")->isVisible());
    // Label10 sets the range to 1000, as Label1 then reports.
    click(window, "Label10");
    EXPECT_EQ(labelText(window, "Label1"), QStringLiteral("出题范围被设置为1000。"));

    click(window, "Picture2");
    EXPECT_TRUE(window->prizeTimer().isActive());
    EXPECT_TRUE(window->clockTimer().isActive());
    // While a game runs, Picture2 and Label11 are disabled.
    EXPECT_FALSE(child<ui::PictureButton>(window, "Picture2")->isEnabled());
    EXPECT_FALSE(child<ui::PictureButton>(window, "Label11")->isEnabled());
    window->onClockTick();
    // One clock tick shows as 0001 in Label19.
    EXPECT_EQ(labelText(window, "Label19"), QStringLiteral("0001"));

    // Each prize tick is followed by the right answer to the box's current problem, and 50 rounds
    // end the game.
    for (int i = 0; i < 50; ++i) {
        window->onPrizeTick();
        type(window, QString::number(window->box().problem().answer));
    }
    EXPECT_EQ(labelText(window, "Label2"), QStringLiteral("练习完毕！继续努力！"));
    EXPECT_EQ(labelText(window, "Label13"), QStringLiteral("100"));
    EXPECT_FALSE(window->prizeTimer().isActive());
    EXPECT_TRUE(child(window, "Picture6")->isVisible());
    EXPECT_TRUE(
        child<QPlainTextEdit>(window, "Text2")->toPlainText().startsWith(QStringLiteral("开始时间：")));
    EXPECT_EQ(labelText(window, "Label21"), QStringLiteral("是"));

    // Hovering a cell shows its record on the information line.
    QTest::mouseMove(child<QWidget>(window, "Picture1_3"));
    // The enter event is sent directly, so the hover does not depend on where the real mouse is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(child<QWidget>(window, "Picture1_3"), &enter);
    EXPECT_TRUE(labelText(window, "Label7").startsWith(QStringLiteral("第4题答题情况：")));

    // The old file is removed so that the bytes read back are this report alone.
    const fs::path file = window->box().savePath(games::TreasureBox::SaveTo::SavedWork);
    fs::remove(file);
    click(window, "Picture8");
    // The file holds the GBK report followed by CRLF.
    EXPECT_EQ(test::fileBytes(file), toGbk(window->box().report() + "\r\n"));
    // After one save, both Picture8 and Picture5 are disabled and Label21 changes.
    EXPECT_FALSE(child<ui::PictureButton>(window, "Picture8")->isEnabled());
    EXPECT_FALSE(child<ui::PictureButton>(window, "Picture5")->isEnabled());
    EXPECT_EQ(labelText(window, "Label21"), QStringLiteral("否"));
    EXPECT_TRUE(child(window, "Picture6")->isVisible());
    // Picture7 hides Picture6 again.
    click(window, "Picture7");
    EXPECT_FALSE(child(window, "Picture6")->isVisible());
}

TEST_F(GamesWindows, TreasureBoxSaveFailureIsToldAndNothingIsLocked)
{
    auto* window = open<NJTIBLBK>("NJTIBLBK");
    click(window, "Picture2");
    for (int i = 0; i < 50; ++i)
        type(window, QStringLiteral("1"));
    const fs::path folder = ProgramFolder::root() / "ntbbx";
    // A plain file takes the place of the ntbbx folder, so the save cannot write inside it.
    fs::remove_all(folder);
    {
        std::ofstream blocker(folder);
    }
    click(window, "Picture8");
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("练习内容没有保存成功")));
    // After the failure, the save button stays enabled for another try.
    EXPECT_TRUE(child<ui::PictureButton>(window, "Picture8")->isEnabled());
    fs::remove(folder);
    // The folder is put back for later tests.
    fs::create_directories(folder);
}

TEST_F(GamesWindows, SnakeSteersEatsAndRepaintsOnlyWhatChanged)
{
    auto* window = open<SZTCS>("SZTCS");
    ASSERT_TRUE(window);
    // The step timer runs from the moment the window opens, and Picture2 shows until the first
    // arrow key.
    EXPECT_TRUE(window->stepTimer().isActive());
    EXPECT_TRUE(child(window, "Picture2")->isVisible());
    window->onStep();
    // With no heading yet the snake does not move, so no cell is repainted.
    EXPECT_EQ(window->lastRepaintedCells(), 0); // standing still: nothing to paint

    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_FALSE(child(window, "Picture2")->isVisible());
    // Counts foods on (11, 14), the cell above the start that the head enters next. Eating would
    // change more cells, so the repaint count is checked only when no food is there.
    const int foodsInTheWay = [&] {
        int n = 0;
        for (const auto& food : window->snake().foods())
            if (food.cell == games::BoardCell{11, 14})
                ++n;
        return n;
    }();
    window->onStep();
    EXPECT_EQ(window->snake().segments().front().cell, (games::BoardCell{11, 14}));
    if (foodsInTheWay == 0) {
        // The old head cell turns to lawn and the new one shows the head.
        EXPECT_EQ(window->lastRepaintedCells(), 2);
    }

    // Three clicks on Picture3 bring the delay down to 50, and the next step applies it to the
    // timer interval.
    click(window, "Picture3");
    click(window, "Picture3");
    click(window, "Picture3");
    EXPECT_EQ(window->snake().delay(), 50);
    window->onStep();
    EXPECT_EQ(window->stepTimer().interval(), 50);
    // Picture5 pauses the step timer and Picture6 resumes it.
    click(window, "Picture5");
    EXPECT_FALSE(window->stepTimer().isActive());
    click(window, "Picture6");
    EXPECT_TRUE(window->stepTimer().isActive());
}

TEST_F(GamesWindows, SnakeGameOverAsksAndKeepsTheTotal)
{
    auto* window = open<SZTCS>("SZTCS");
    QTest::keyClick(window, Qt::Key_Left);
    // Steps at most 60 times, stopping as soon as the game-over question is recorded.
    for (int i = 0; i < 60 && ui::Messages::recorded().isEmpty(); ++i)
        window->onStep();
    // The question shows the score of the game that ended (all of the total so far).
    ASSERT_EQ(ui::Messages::recorded(),
              QStringList{QStringLiteral("本局得分：%1\n是否继续玩?").arg(window->snake().total())});
    // After the game ends, the head is back at the start, the food count is reset and Label2 shows
    // the total.
    EXPECT_EQ(window->snake().segments().front().cell, games::NumberSnake::kStart);
    EXPECT_EQ(labelText(window, "lblfoodcount"), QStringLiteral("0"));
    EXPECT_EQ(labelText(window, "Label2"), QString::number(window->snake().total()));
    EXPECT_TRUE(window->stepTimer().isActive());

    // Answering no leaves for the main menu.
    ui::Messages::setResponder([](const QString&) { return false; });
    QPointer<QWidget> alive = window;
    QTest::keyClick(window, Qt::Key_Left);
    // Stops stepping once the window is gone or a second question has been recorded.
    for (int i = 0; i < 60 && alive && ui::Messages::recorded().size() < 2; ++i)
        window->onStep();
    // The responder goes back to answering yes for later tests.
    ui::Messages::setResponder([](const QString&) { return true; });
    EXPECT_TRUE(closed(alive));
    EXPECT_NE(ui::Navigator::instance().find("start"), nullptr);
}

TEST(SnakePictures, FoodDigitsFillMostOfTheirCell)
{
    // On the board's 16-pixel cells a digit less than 11 pixels high cannot be read at a glance.
    const int cell = ui::px(games::NumberSnake::kCellTwips);
    for (int set : {1, 2, 3, 4}) {
        for (int digit : {1, 4, 8}) {
            const QImage picture = art::snakeDigit(set, digit, cell).toImage();
            int top = cell, bottom = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    // Only nearly white, nearly opaque pixels count as the digit's strokes. top
                    // and bottom track the first and last rows where such pixels appear.
                    if (c.alpha() > 200 && c.red() > 235 && c.green() > 235 && c.blue() > 235) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            // The height is inclusive: rows 2 to 12 make 11 rows.
            EXPECT_GE(bottom - top + 1, 11) << "set " << set << " digit " << digit;
        }
    }
}

TEST_F(GamesWindows, SnakeGameOverPutAsideKeepsTheGameOpenUntilTheNextArrowKey)
{
    auto* window = open<SZTCS>("SZTCS");
    // With questions put aside, the game-over question is recorded but gets no answer.
    ui::Messages::setPutAside(true);
    QPointer<QWidget> alive = window;
    QTest::keyClick(window, Qt::Key_Left);
    for (int i = 0; i < 60 && ui::Messages::recorded().isEmpty(); ++i)
        window->onStep();
    ui::Messages::setPutAside(false);
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_FALSE(closed(alive));
    EXPECT_TRUE(window->ended());
    EXPECT_FALSE(window->stepTimer().isActive());
    // The last board stays: the head still off the left edge.
    EXPECT_EQ(window->snake().segments().front().cell.column, 0);

    // The next arrow key ends the wait and restarts the game heading up from the start cell.
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_FALSE(window->ended());
    EXPECT_TRUE(window->stepTimer().isActive());
    EXPECT_EQ(window->snake().heading(), games::Heading::Up);
    window->onStep();
    EXPECT_EQ(window->snake().segments().front().cell,
              (games::BoardCell{games::NumberSnake::kStart.column, games::NumberSnake::kStart.row - 1}));
}

// The button whose option label shows the answer held in the hidden label.
const char* rightConfirm(QWidget* window)
{
    // Picture17 … Picture20 confirm the options shown in Label11 … Label14, in that order.
    static const char* const confirms[] = {"Picture17", "Picture18", "Picture19", "Picture20"};
    const QString answer = window->findChild<QLabel*>(QStringLiteral("Label7"))->text();
    for (int i = 0; i < 4; ++i)
        if (window->findChild<QLabel*>(QStringLiteral("Label%1").arg(11 + i))->text() == answer)
            return confirms[i];
    // Falls back to the first button when no option label matches the answer.
    return confirms[0];
}

TEST_F(GamesWindows, ChoiceTrainingRunsAHundredProblemsAndSavesItsReport)
{
    auto* window = open<XRZEfrm>("XRZEfrm");
    ASSERT_TRUE(window);
    EXPECT_EQ(labelText(window, "Label1"), QStringLiteral("请点击“开始练习”按钮"));
    EXPECT_EQ(labelText(window, "Label11"), QStringLiteral("未出题"));
    EXPECT_EQ(labelText(window, "Label21"), QStringLiteral("否"));
    for (const char* name : {"Picture17", "Picture18", "Picture19", "Picture20", "Picture8"})
        EXPECT_FALSE(child(window, name)->isEnabled()) << name;
    EXPECT_FALSE(child(window, "Picture28")->isVisible());

    click(window, "Picture3");  // range 1000
    click(window, "Picture29"); // 求X
    EXPECT_EQ(labelText(window, "Label6"), QStringLiteral("1000"));
    EXPECT_EQ(labelText(window, "Label5"), QStringLiteral("求X"));

    // Picture6 starts the practice: the clock runs, the option buttons are enabled, and range,
    // content and start are locked.
    click(window, "Picture6");
    EXPECT_TRUE(window->clockTimer().isActive());
    EXPECT_TRUE(child(window, "Picture17")->isEnabled());
    EXPECT_FALSE(child(window, "Picture3")->isEnabled());
    EXPECT_FALSE(child(window, "Picture21")->isEnabled());
    EXPECT_FALSE(child(window, "Picture6")->isEnabled());
    EXPECT_TRUE(labelText(window, "Label1").contains(QLatin1Char('x')));
    EXPECT_EQ(child(window, "Picture9_0")->toolTip(), QStringLiteral("第1题，目前未出题"));
    window->onClockTick();
    EXPECT_EQ(labelText(window, "Label19"), QStringLiteral("00时00分01秒"));

    // The first answer wrong, the rest right, by the options the window shows.
    const QString answer = labelText(window, "Label7");
    // Avoids the first option when it shows the answer and takes the second option instead.
    const char* wrong = labelText(window, "Label11") == answer ? "Picture18" : "Picture17";
    click(window, wrong);
    EXPECT_EQ(child(window, "Picture9_0")->toolTip(), QStringLiteral("选择错误，不得分"));
    // 99 right choices after the wrong first one give 100 answered with a score of 99.
    for (int i = 1; i < 100; ++i)
        click(window, rightConfirm(window));
    EXPECT_EQ(child(window, "Picture9_1")->toolTip(), QStringLiteral("选择正确，加1分"));
    EXPECT_EQ(labelText(window, "Label2"), QStringLiteral("100"));
    EXPECT_EQ(labelText(window, "Label3"), QStringLiteral("99"));
    EXPECT_EQ(labelText(window, "Label4"), QStringLiteral("99"));
    EXPECT_FALSE(window->clockTimer().isActive());
    EXPECT_FALSE(child(window, "Picture17")->isEnabled());
    EXPECT_TRUE(child(window, "Picture6")->isEnabled());
    EXPECT_EQ(labelText(window, "Label21"), QStringLiteral("可"));
    EXPECT_TRUE(child<QPlainTextEdit>(window, "Text1")
                    ->toPlainText()
                    .endsWith(QStringLiteral("按实际答题数正确率：百分之99。")));

    ASSERT_TRUE(child(window, "Picture28")->isVisible());
    // Picture28 saves. After a successful save it disappears and Label21 changes.
    click(window, "Picture28");
    EXPECT_EQ(labelText(window, "Label21"), QStringLiteral("已"));
    EXPECT_FALSE(child(window, "Picture28")->isVisible());
    const fs::path file = window->training().savePath();
    // The report is saved in the xzt folder under the program root.
    EXPECT_EQ(file.parent_path(), ProgramFolder::root() / "xzt");
    EXPECT_EQ(test::fileBytes(file), toGbk(window->training().report() + "\r\n"));
    // A successful save shows no message.
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());

    // Exit goes back to the games menu.
    QPointer<QWidget> alive = window;
    click(window, "Picture7");
    EXPECT_TRUE(closed(alive));
    ASSERT_NE(ui::Navigator::instance().find("GAMESTART"), nullptr);
    EXPECT_TRUE(ui::Navigator::instance().find("GAMESTART")->isVisible());
}

TEST_F(GamesWindows, ChoiceTrainingStopsWithoutSavingAndReportsAFailedSave)
{
    auto* window = open<XRZEfrm>("XRZEfrm");
    click(window, "Picture6");
    click(window, "Picture17");
    // Picture8 stops the practice after one answer, so there is no save button and Start is
    // enabled again.
    click(window, "Picture8");
    EXPECT_FALSE(window->clockTimer().isActive());
    EXPECT_FALSE(child(window, "Picture28")->isVisible());
    EXPECT_TRUE(child(window, "Picture6")->isEnabled());
    EXPECT_TRUE(
        child<QPlainTextEdit>(window, "Text1")->toPlainText().contains(QStringLiteral("使用者终止练习")));

    // A file where the folder should be: the save fails and says so, and can be tried again.
    click(window, "Picture6");
    // A hundred clicks on the fourth option finish a practice, which then may be saved.
    for (int i = 0; i < 100; ++i)
        click(window, "Picture20");
    const fs::path folder = ProgramFolder::root() / "xzt";
    // A plain file takes the folder's place, so the save fails.
    fs::remove_all(folder);
    {
        std::ofstream blocker(folder);
    }
    click(window, "Picture28");
    // The blocker is removed before the checks, so a failing check leaves no file behind.
    fs::remove(folder);
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("练习内容没有保存成功")));
    EXPECT_EQ(labelText(window, "Label21"), QStringLiteral("可"));
    EXPECT_TRUE(child(window, "Picture28")->isVisible());
}

TEST_F(GamesWindows, ChoicePaperToolWritesSavesAndPrintsItsPaper)
{
    auto* tool = open<xrzeFRMwzxy>("xrzeFRMwzxy");
    ASSERT_TRUE(tool);
    // The tool stays above other windows.
    EXPECT_TRUE(tool->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(labelText(tool, "Label2").contains(QStringLiteral("年")));
    EXPECT_EQ(labelText(tool, "Label6"), QStringLiteral("100"));

    click(tool, "Option4"); // 长方体表面积
    click(tool, "Option7"); // 10000
    EXPECT_EQ(labelText(tool, "Label6"), QStringLiteral("10000"));
    // Picture1 writes the paper into Text1, whose text uses \n between lines.
    click(tool, "Picture1");
    const QString paper = child<QPlainTextEdit>(tool, "Text1")->toPlainText();
    EXPECT_TRUE(paper.startsWith(QStringLiteral("长方体表面积选择试题：\n第1题：\n一个长方体")));
    EXPECT_TRUE(paper.contains(QStringLiteral("\n第100题：\n")));
    // paperText and the tool's paper agree, so saving and printing use the same text.
    EXPECT_EQ(tool->paperText().toStdString(), tool->tool().paper());

    // Saving twice appends the box's paper twice, each followed by a line end.
    const fs::path home = ProgramFolder::root();
    // Finds papers saved in the program root by their fixed file name ending.
    const auto savedPapers = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(home))
            if (entry.path().filename().string().ends_with("选择题小型试卷.txt"))
                found.push_back(entry.path());
        return found;
    };
    // Old papers are removed so the bytes read back come only from these two saves.
    for (const fs::path& old : savedPapers())
        fs::remove(old);
    click(tool, "Picture2");
    click(tool, "Picture2");
    std::string bytes;
    for (const fs::path& file : savedPapers())
        bytes += test::fileBytes(file);
    const std::string once = toGbk(tool->tool().paper() + "\r\n");
    EXPECT_EQ(bytes, once + once);

    // The paper goes to the print list.
    click(tool, "PrintButton");
    auto* list = dynamic_cast<print::ESEMPIO*>(ui::Navigator::instance().find("ESEMPIO"));
    ASSERT_NE(list, nullptr);
    const QStringList paperLines = paper.split(QLatin1Char('\n'));
    // 701 lines: one header line plus 100 blocks of seven lines.
    ASSERT_EQ(list->paper().lines.size(), 701u);
    EXPECT_EQ(QString::fromStdString(list->paper().lines.front()), paperLines.front());
    EXPECT_EQ(QString::fromStdString(list->paper().lines.back()), paperLines.back()); // the last answer too

    // Exit closes the tool alone.
    QPointer<QWidget> alive = tool;
    click(tool, "Picture3");
    EXPECT_TRUE(closed(alive));
    EXPECT_NE(ui::Navigator::instance().find("ESEMPIO"), nullptr);
}

TEST_F(GamesWindows, PaperGeneratorOpensTheToolWhosePaperReplacesItsOwnInThePrintList)
{
    auto* generator = open<xjw>("xjw");
    ASSERT_TRUE(generator);
    // ChoicePaper opens the tool alongside the generator, with no message shown.
    click(generator, "ChoicePaper");
    auto* tool = dynamic_cast<xrzeFRMwzxy*>(ui::Navigator::instance().find("xrzeFRMwzxy"));
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(generator->isVisible());
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());

    click(tool, "Picture1");
    click(tool, "PrintButton");
    auto* list = dynamic_cast<print::ESEMPIO*>(ui::Navigator::instance().find("ESEMPIO"));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->paper().lines.empty());
    // With no option chosen, the tool writes the four-operations paper, and its header is the
    // first line.
    EXPECT_EQ(list->paper().lines.front(), "四则运算选择试题：");
    click(tool, "Picture3");
    // Closing the tool leaves the generator open.
    EXPECT_TRUE(generator->isVisible());
}

} // namespace
} // namespace kalvora
