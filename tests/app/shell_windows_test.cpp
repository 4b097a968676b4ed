/*
 * Drives the program's shell windows through the navigator under GoogleTest: the main menu
 * (start), the daily menu (xzFORM), the mini window and the games menu, with two further entries
 * built by plain FormWindow factories. Before each test, the Shell fixture installs a test window
 * table, clears recorded messages, and closes and deletes every top-level window, so every test
 * opens its windows fresh through Navigator. The tests check the files a first start writes, the
 * demonstration board's rows, repaints, speeds and pausing, dragging, and which buttons hide,
 * close or reopen which window. The last test checks the real window table's order and its window
 * names.
 */
#include "app/daily_menu_window.h"
#include "app/main_menu_window.h"
#include "app/mini_window.h"
#include "app/window_table.h"
#include "core/program_folder.h"
#include "core/wave_sounds.h"
#include "games/games_menu_window.h"
#include "support/controls.h"
#include "support/files.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

using namespace kalvora;
namespace fs = std::filesystem;

namespace {

// Stand-ins for windows of other areas, so navigation is tested on its own.
template <const char* Name> ui::FormWindow* stand_in()
{
    // Each distinct character array instantiates its own factory function, so its address fits the
    // table's plain function-pointer slot; the window receives the array's text as its first
    // argument.
    return new ui::FormWindow(QString::fromLatin1(Name), 3000, 2000);
}
// These are named arrays rather than literals because a string literal cannot be a template
// argument.
constexpr char kExam[] = "mnkc";
constexpr char kStandard[] = "Form1";

// Each factory returns a freshly allocated window of the real class, so navigation between these
// windows runs their actual code.
ui::FormWindow* makeStart()
{
    return new start();
}
ui::FormWindow* makeMenu()
{
    return new xzFORM();
}
ui::FormWindow* makeMini()
{
    return new miniFRM1();
}

ui::FormWindow* makeGames()
{
    return new GAMESTART();
}

// The names are in ascending order, as the WindowTable test demands of the real table; SetUp
// installs this table for every Shell test.
const ui::WindowEntry kTestTable[] = {
    {"Form1", &stand_in<kStandard>}, {"GAMESTART", &makeGames}, {"miniFRM1", &makeMini},
    {"mnkc", &stand_in<kExam>},      {"start", &makeStart},     {"xzFORM", &makeMenu},
};

// Outside a running event loop, deferred deletes (from deleteLater or WA_DeleteOnClose) happen
// only when dispatched explicitly, so closed windows are really destroyed here and QPointer guards
// to them become null.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

using kalvora::test::fileBytes;

// Fixture for the navigation tests: each test starts with the test table installed, no recorded
// messages and no top-level window left from an earlier test.
class Shell : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ui::Navigator::instance().setWindowTable(kTestTable);
        ui::Messages::clearRecorded();
        // Closing and then flushing deletes keeps a window a previous test left open from carrying
        // its state into this one.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        processDeletes();
    }
    // The main menu with its demonstration timer held, so that only the test's ticks count.
    start* openMenu()
    {
        // showMainMenu returns a FormWindow; the cast yields null if it is not a start, which
        // callers check with ASSERT_NE.
        auto* menu = qobject_cast<start*>(ui::Navigator::instance().showMainMenu());
        if (menu)
            menu->demoTimer()->stop();
        return menu;
    }
    // The menu writes its data folder, sounds and menu entry right after its first frame (the
    // sounds on a thread of their own, waited for here).
    static void showFirstFrame(start* menu)
    {
        // An ASSERT inside a void helper returns only from the helper; the calling test carries on
        // after a failure.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // repaint paints synchronously, so the first frame exists before processEvents handles
        // whatever that frame posted.
        menu->repaint();
        QApplication::processEvents();
        // Blocks until the sound-writing thread is finished, so the wave files can be read below.
        ui::waitForBuiltInSounds();
    }
};

} // namespace

TEST_F(Shell, StartUpWritesSoundsFoldersAndTheMenuEntryOnce)
{
    // Removing the sound folder first gives the next check meaning, since a folder left from an
    // earlier run would hide whether the first frame waits for the sounds.
    fs::remove_all(ProgramFolder::root() / "sound");
    start* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const fs::path root = ProgramFolder::root();
    EXPECT_FALSE(fs::exists(root / "sound")) << "the first frame does not wait for the sounds";
    showFirstFrame(menu);
    // Each file must match the built-in wave byte for byte.
    EXPECT_EQ(fileBytes(root / "sound" / "click.wav"), builtInWave(BuiltInSound::Click));
    EXPECT_EQ(fileBytes(root / "sound" / "lose.wav"), builtInWave(BuiltInSound::Lose));
    EXPECT_EQ(fileBytes(root / "sound" / "win.wav"), builtInWave(BuiltInSound::Win));
    // Every folder named in kSavedWorkFolders must exist under the root after the first frame.
    for (std::string_view folder : kSavedWorkFolders)
        EXPECT_TRUE(fs::is_directory(root / std::string(folder)));

    // The entry is looked up under XDG_DATA_HOME; if the variable is unset, the path becomes
    // relative to the current directory.
    const fs::path entry =
        fs::path(qgetenv("XDG_DATA_HOME").toStdString()) / "applications" / "kalvora.desktop";
    ASSERT_TRUE(fs::exists(entry));
    // The command after Exec= is written inside quotes.
    EXPECT_NE(fileBytes(entry).find("Exec=\""), std::string::npos);
    // A second start does not repeat the step, even when the entry was removed meanwhile.
    fs::remove(entry);
    menu->close();
    processDeletes();
    // The reopened menu is a new window object, so the once-only rule has to rest on state kept
    // outside the window, since the entry file itself is gone.
    showFirstFrame(openMenu());
    EXPECT_FALSE(fs::exists(entry));
}

TEST_F(Shell, FirstStartOnANewMachineMakesTheDataFolderBeforeTheMenuEntry)
{
    const fs::path root = ProgramFolder::root();
    const fs::path xdg = qgetenv("XDG_DATA_HOME").toStdString();
    // Wiping the whole data root and both XDG folders recreates a machine where the program has
    // never run.
    fs::remove_all(root);
    fs::remove_all(xdg / "applications");
    fs::remove_all(xdg / "icons");
    start* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    showFirstFrame(menu);
    // The marker lives inside the root, so its presence shows the root existed when the entry step
    // finished.
    EXPECT_TRUE(fs::exists(root / "desktop-entry.done"));
    const fs::path icon = xdg / "icons" / "hicolor" / "128x128" / "apps" / "kalvora.png";
    EXPECT_TRUE(fs::is_regular_file(icon));
    // Loading through QImage checks that the file decodes as a picture, not merely that bytes were
    // written.
    EXPECT_FALSE(QImage(QString::fromStdString(icon.string())).isNull());
    const std::string entry = fileBytes(xdg / "applications" / "kalvora.desktop");
    // Icon gives a theme icon name instead of a file path; the next check forbids any mention of
    // the data root in the entry.
    EXPECT_NE(entry.find("\nIcon=kalvora\n"), std::string::npos) << entry;
    EXPECT_EQ(entry.find(root.string()), std::string::npos) << "the entry never points into the data folder";
    menu->close();
    processDeletes();
}

TEST_F(Shell, AllElevenBoardRowsShowAndTheBoardDragsTheWindow)
{
    start* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* board = menu->findChild<QLabel*>(QStringLiteral("Label5"));
    ASSERT_NE(board, nullptr);
    // One tick fills the board; ten newlines mean eleven text rows.
    menu->onDemoTick();
    ASSERT_EQ(board->text().count(QLatin1Char('\n')), 10);

    // Count the bands of inked pixel rows in the board's picture: one per row of the board.
    QImage picture(board->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    board->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    int bands = 0;
    bool inBand = false;
    // A band is a run of consecutive inked scan lines, counted on the change from blank to inked;
    // rows inked at y 2–5 and 9–12 give two bands, so eleven bands need a blank line between every
    // pair of board rows.
    for (int y = 0; y < picture.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < picture.width() && !inked; ++x)
            inked = qAlpha(picture.pixel(x, y)) > 0;
        if (inked && !inBand)
            ++bands;
        inBand = inked;
    }
    EXPECT_EQ(bands, 11);

    // A press on the board drags the window; a press on a label does not.
    const QPoint before = menu->pos();
    const QPoint onBoard = board->geometry().center();
    // The press, move and release all go to the menu; the window must end up shifted by the
    // pointer's offset of (30, 20).
    QTest::mousePress(menu, Qt::LeftButton, {}, onBoard);
    QTest::mouseMove(menu, onBoard + QPoint(30, 20));
    QTest::mouseRelease(menu, Qt::LeftButton, {}, onBoard + QPoint(30, 20));
    EXPECT_EQ(menu->pos(), before + QPoint(30, 20));
    auto* title = menu->findChild<QLabel*>(QStringLiteral("Label7"));
    const QPoint moved = menu->pos();
    // The press goes to the title label and the move and release to the menu; the window must stay
    // where the first drag left it.
    QTest::mousePress(title, Qt::LeftButton, {}, title->rect().center());
    QTest::mouseMove(menu, title->geometry().center() + QPoint(40, 40));
    QTest::mouseRelease(menu, Qt::LeftButton, {}, title->geometry().center() + QPoint(40, 40));
    EXPECT_EQ(menu->pos(), moved);
    menu->close();
    processDeletes();
}

TEST_F(Shell, MainMenuControlsAndTooltips)
{
    start* menu = openMenu();
    // Each name must be a PictureButton child; the streamed name shows which lookup failed.
    for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image9", "Image5", "Picture6",
                             "Picture5", "Picture2", "Picture1", "Picture7", "Image6", "Image7", "Image8"})
        EXPECT_NE(menu->findChild<ui::PictureButton*>(QString::fromLatin1(name)), nullptr) << name;
    // The tooltip is compared verbatim, including its embedded \r\n.
    EXPECT_EQ(menu->findChild<QWidget*>("Image3")->toolTip(),
              QStringLiteral(
                  "①可生成各种类型的计算题试卷 \r\n②可将生成的试卷进行文本保存 ③保存后的试卷可随时打印"));
    EXPECT_EQ(menu->findChild<QWidget*>("Image9")->toolTip(), QStringLiteral("分支式题形练习"));
    EXPECT_EQ(menu->findChild<QWidget*>("Picture7")->toolTip(), QStringLiteral("退出软件"));
    // The window has a fixed size in pixels.
    EXPECT_EQ(menu->size(), QSize(677, 517));
}

// Without an address of the project's own, the home-page button opens the page built (and
// installed) with the program, never a web address.
TEST_F(Shell, TheHomePageIsTheProgramsOwnPage)
{
    // The page must resolve to a local file, and both phrases must appear in its text.
    const QUrl page = homePage();
    ASSERT_TRUE(page.isLocalFile()) << page.toString().toStdString();
    const std::string text = test::fileBytes(page.toLocalFile().toStdString());
    EXPECT_NE(text.find("孩子的资料在哪里"), std::string::npos);
    EXPECT_NE(text.find("apt upgrade"), std::string::npos);
}

TEST_F(Shell, SpeedButtonsChangeIntervalAndTitleButNotTheCounter)
{
    start* menu = openMenu();
    auto* title = menu->findChild<QLabel*>("Label7");
    // The fast demonstration ticks every 20 ms but draws a frame every 60 ms, three ticks a frame.
    EXPECT_EQ(menu->demoTimer()->interval(), 60);
    EXPECT_EQ(title->text(), QStringLiteral("高速算法演示"));
    // Five ticks before any click give a counter that every speed button must leave at 5.
    for (int i = 0; i < 5; ++i)
        menu->onDemoTick();
    struct Case {
        const char* button;
        int interval;
        const char* title;
        QColor colour;
    };
    // Each case gives the button, the timer interval in milliseconds, the title text and the title
    // colour; the slow, medium, fast order ends at the starting speed.
    for (const Case& c : {Case{"Image6", 500, "低速算法演示", QColor(0, 255, 0)},
                          Case{"Image7", 100, "中速算法演示", QColor(0, 0, 255)},
                          Case{"Image8", 60, "高速算法演示", QColor(255, 0, 0)}}) {
        test::clickControl<ui::PictureButton>(menu, c.button);
        EXPECT_EQ(menu->demoTimer()->interval(), c.interval);
        EXPECT_EQ(title->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(title->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(menu->board().counter(), 5);
    }
    // After all the switches, the board still shows its eleven rows.
    EXPECT_EQ(menu->findChild<QLabel*>("Label5")->text().count(QLatin1Char('\n')), 10);
}

// Nobody sees the demonstration of a hidden or minimised menu: it rests until the menu is back.
TEST_F(Shell, TheBoardRestsWhileTheMenuIsHiddenOrMinimised)
{
    // This calls showMainMenu directly rather than openMenu, because the timer has to stay running
    // here.
    auto* menu = qobject_cast<start*>(ui::Navigator::instance().showMainMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_TRUE(menu->demoTimer()->isActive());
    menu->hide();
    EXPECT_FALSE(menu->demoTimer()->isActive()) << "hidden";
    menu->show();
    EXPECT_TRUE(menu->demoTimer()->isActive()) << "shown again";
    menu->showMinimized();
    EXPECT_FALSE(menu->demoTimer()->isActive()) << "minimised";
    menu->showNormal();
    EXPECT_TRUE(menu->demoTimer()->isActive()) << "restored";
    // A timer stopped on purpose (as the tests here hold it) stays stopped after a hide and a show.
    menu->demoTimer()->stop();
    menu->hide();
    menu->show();
    // Showing the menu restarts only a timer that hiding it had stopped.
    EXPECT_FALSE(menu->demoTimer()->isActive());
    menu->close();
    processDeletes();
}

// A frame of the fast demonstration runs the three ticks due in its 60 ms, so the board keeps its
// pace (the closing text comes as soon as before); slower speeds tick once a frame.
TEST_F(Shell, EachFrameOfTheDemonstrationRunsTheTicksDueInIt)
{
    auto* menu = qobject_cast<start*>(ui::Navigator::instance().showMainMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<int> counters; // the counter after each frame
    // Qt calls slots in connection order, so if the menu's own timeout handler was connected
    // first, each recorded value follows that frame's ticks.
    QObject::connect(menu->demoTimer(), &QTimer::timeout, menu,
                     [&counters, menu] { counters.push_back(menu->board().counter()); });
    for (const auto& [button, ticks] : {std::pair{"Image8", 3}, std::pair{"Image7", 1}}) {
        test::clickControl<ui::PictureButton>(menu, button);
        // Clearing after the click drops frames recorded at the previous speed.
        counters.clear();
        // QTRY_VERIFY spins the event loop until two frames are recorded or it times out; the
        // difference between them is the number of ticks per frame: 3 for Image8 (20 ms ticks in a
        // 60 ms frame) and 1 for Image7.
        QTRY_VERIFY(counters.size() >= 2);
        EXPECT_EQ(counters[1] - counters[0], ticks) << button;
    }
    menu->close();
    processDeletes();
}

namespace {

// Gathers the regions a widget is asked to paint.
class PaintWatch final : public QObject {
  public:
    // The union of every Paint region seen; the tests reset it to empty before each step.
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the label still receive and handle its paint.
        return false;
    }
};

// Where a label's rendering leaves ink.
QRegion inkOf(QWidget* label)
{
    // Uses the same transparent-canvas technique as the row count, but keeps each inked pixel as a
    // 1x1 rect; the region merges adjacent ones.
    QImage picture(label->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    label->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QRegion ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0)
                ink += QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// A new board repaints where the old rows and the new ones ink, not the whole board; the closing
// text, up for several ticks, is not drawn again.
TEST_F(Shell, ABoardTickRepaintsOnlyWhereItsRowsStand)
{
    start* menu = openMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    auto* board = menu->findChild<QLabel*>(QStringLiteral("Label5"));
    // A first tick and a synchronous repaint put a board on screen before watching starts, so the
    // first watched tick replaces an existing board.
    menu->onDemoTick();
    menu->repaint();
    PaintWatch watch;
    board->installEventFilter(&watch);
    for (int tick = 0; tick < 3; ++tick) {
        // Captures the current board's ink before the tick replaces it.
        const QRegion before = inkOf(board);
        watch.painted = QRegion();
        menu->onDemoTick();
        // Waits for the paint the tick scheduled, since update requests are delivered later
        // through the event loop.
        QTRY_VERIFY(!watch.painted.isEmpty());
        const QRegion painted = watch.painted; // before rendering the board adds to it
        // Together with the next two checks: every old ink pixel and every new ink pixel lie
        // inside the repainted area, yet part of the board is left out.
        EXPECT_TRUE((before - painted).isEmpty()) << "the old board is wiped everywhere";
        EXPECT_TRUE((inkOf(board) - painted).isEmpty()) << "the new board is drawn everywhere";
        EXPECT_FALSE((QRegion(board->rect()) - painted).isEmpty()) << "not the whole board";
    }
    // Ticks until the board reaches its closing tick, when the closing text appears.
    while (menu->board().counter() < DemoBoard::kClosingTick)
        menu->onDemoTick();
    watch.painted = QRegion();
    QTRY_VERIFY(!watch.painted.isEmpty()); // the closing text drawn
    watch.painted = QRegion();
    // This tick falls while the closing text is still up, so it must schedule no painting.
    menu->onDemoTick();
    // A known small repaint marks when the ticks' drawing, had there been any, was done.
    board->update(QRect(0, 0, 1, 1));
    QTRY_VERIFY(!watch.painted.isEmpty());
    // Pending updates are merged into one paint, so any area the tick had scheduled would arrive
    // together with the 1x1 marker and make the region larger.
    EXPECT_EQ(watch.painted, QRegion(0, 0, 1, 1));
    menu->close();
    processDeletes();
}

TEST_F(Shell, HiddenMenuComesBackAsItWasAndClosedMenuStartsAfresh)
{
    start* menu = openMenu();
    // Switches to the medium speed (100 ms) and advances nine ticks; this state must survive a
    // hide.
    test::clickControl<ui::PictureButton>(menu, "Image7");
    for (int i = 0; i < 9; ++i)
        menu->onDemoTick();

    test::clickControl<ui::PictureButton>(menu, "Image1"); // daily practice: the menu hides
    ASSERT_TRUE(menu->isHidden());
    auto* daily = ui::Navigator::instance().find("xzFORM");
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->isVisible());

    QPointer<ui::FormWindow> dailyGuard(daily);
    test::clickControl<ui::PictureButton>(daily, "Picture1"); // back
    processDeletes();
    EXPECT_TRUE(dailyGuard.isNull()) << "the daily menu closes itself";
    // find returns the very same menu object, not a rebuilt one.
    EXPECT_EQ(ui::Navigator::instance().find("start"), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->board().counter(), 9);
    EXPECT_EQ(menu->demoTimer()->interval(), 100);

    QPointer<start> guard(menu);
    test::clickControl<ui::PictureButton>(menu, "Image2"); // the exam: the menu closes
    processDeletes();
    EXPECT_TRUE(guard.isNull());
    ASSERT_NE(ui::Navigator::instance().find("mnkc"), nullptr);

    // The menu is rebuilt from scratch: counter 0, a 60 ms interval and the starting fast title.
    auto* fresh = qobject_cast<start*>(ui::Navigator::instance().showMainMenu());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->demoTimer()->isActive());
    EXPECT_EQ(fresh->board().counter(), 0);
    EXPECT_EQ(fresh->demoTimer()->interval(), 60);
    EXPECT_EQ(fresh->findChild<QLabel*>("Label7")->text(), QStringLiteral("高速算法演示"));
}

TEST_F(Shell, DailyMenuOpensDrillsClosingItselfAndTellsOfDrillsToCome)
{
    start* menu = openMenu();
    test::clickControl<ui::PictureButton>(menu, "Image1");
    auto* daily = ui::Navigator::instance().find("xzFORM");
    ASSERT_NE(daily, nullptr);

    test::clickControl<ui::PictureButton>(daily, "Image6"); // not built yet
    // The box text is recorded instead of shown, and the daily menu stays open.
    EXPECT_EQ(ui::Messages::recorded(), QStringList{QStringLiteral("该功能即将推出")});
    EXPECT_TRUE(daily->isVisible());

    QPointer<ui::FormWindow> guard(daily);
    // Image4 opens the drill registered as Form1; the daily menu deletes itself while the main
    // menu stays hidden.
    test::clickControl<ui::PictureButton>(daily, "Image4");
    processDeletes();
    EXPECT_TRUE(guard.isNull());
    EXPECT_NE(ui::Navigator::instance().find("Form1"), nullptr);
    EXPECT_TRUE(menu->isHidden());
}

TEST_F(Shell, DailyMenuIndicatorFollowsTheColumns)
{
    // The menu is built on the stack, outside the navigator; emitting hovered on a button moves
    // the indicator without any mouse.
    xzFORM menu;
    auto hover = [&](const char* name) {
        Q_EMIT menu.findChild<ui::PictureButton*>(QString::fromLatin1(name))->hovered();
    };
    hover("Image8");
    EXPECT_EQ(menu.pointer(), xzFORM::Pointer::Right);
    hover("Picture2"); // the small buttons leave it alone
    EXPECT_EQ(menu.pointer(), xzFORM::Pointer::Right);
    hover("Picture3");
    EXPECT_EQ(menu.pointer(), xzFORM::Pointer::Left);
}

TEST_F(Shell, MiniWindowSitsTopRightAndBringsTheMenuBack)
{
    start* menu = openMenu();
    for (int i = 0; i < 4; ++i)
        menu->onDemoTick();
    test::clickControl<ui::PictureButton>(menu, "Picture5");
    auto* mini = ui::Navigator::instance().find("miniFRM1");
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(menu->isHidden());
    // The mini window is kept above other windows.
    EXPECT_TRUE(mini->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // right() is the last pixel column, so right()+1-width puts the window's right edge flush with
    // the screen's; a 1920-wide screen at x 0 and a 200-wide window give x 1720.
    EXPECT_EQ(mini->pos(), QPoint(screen.right() + 1 - mini->width(), screen.top()));

    mini->move(40, 50); // dragged away
    test::clickControl<ui::PictureButton>(mini, "Picture1");
    EXPECT_TRUE(mini->isHidden());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->board().counter(), 4);

    test::clickControl<ui::PictureButton>(menu, "Picture5");
    EXPECT_EQ(ui::Navigator::instance().find("miniFRM1"), mini) << "created once, then shown again";
    // The window keeps its dragged position when shown again and is not moved back to the corner.
    EXPECT_EQ(mini->pos(), QPoint(40, 50));
}

TEST_F(Shell, ExitEndsTheProgramAndHelpersStayBehind)
{
    start* menu = openMenu();
    int endings = 0;
    // Swaps the program ending for a counter so the test process keeps running, then clears it so
    // later tests are unaffected.
    ui::Navigator::instance().setProgramEnding([&] { ++endings; });
    test::clickControl<ui::PictureButton>(menu, "Picture7");
    EXPECT_EQ(endings, 1);
    ui::Navigator::instance().setProgramEnding({});

    test::clickControl<ui::PictureButton>(
        menu, "Image9"); // the branch practice is still to come: the main menu stays open
    EXPECT_EQ(ui::Messages::recorded(), QStringList{QStringLiteral("该功能即将推出")});
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(Shell, GamesButtonClosesTheMainMenuForTheGamesMenuAndItsHomeButtonComesBack)
{
    // The QPointer tracks the menu's deletion after the games button closes it.
    QPointer<start> menu = openMenu();
    test::clickControl<ui::PictureButton>(menu, "Image4");
    processDeletes();
    EXPECT_TRUE(menu.isNull());
    auto* games = ui::Navigator::instance().find("GAMESTART");
    ASSERT_NE(games, nullptr);
    EXPECT_TRUE(games->isVisible());

    QPointer<ui::FormWindow> gamesAlive = games;
    // Picture3 is the games menu's home button.
    test::clickControl<ui::PictureButton>(games, "Picture3");
    processDeletes();
    EXPECT_TRUE(gamesAlive.isNull());
    ASSERT_NE(ui::Navigator::instance().find("start"), nullptr);
    EXPECT_TRUE(ui::Navigator::instance().find("start")->isVisible());
}

TEST(WindowTable, SortedUniqueAndEveryWindowIsNamedAfterItsEntry)
{
    // This is the program's real table, not the test one.
    const auto table = windowTable();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].name, table[i].name) << "sorted and unique at " << table[i].name;
    for (const ui::WindowEntry& entry : table) {
        // The unique_ptr deletes each window at the end of the loop body; clearing
        // WA_DeleteOnClose keeps a close from also queuing a deferred delete for it.
        std::unique_ptr<ui::FormWindow> window(entry.create());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName().toStdString(), entry.name);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    processDeletes();
}
