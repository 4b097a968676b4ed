/*
 * Drives the elementary digit drill window through the shared picture-drill fixture by clicking
 * named picture controls and sending keys, then checks labels by comparing their pixmaps with
 * freshly drawn art. The window opens in demonstration with a one-second timer. Its slot,
 * demoTick, is called directly so the tests never wait. Clicking Image17 switches to practice,
 * where two typed-digit cards collect tens, then units. Enter or Picture5 checks them against the
 * drill's current problem, and a right answer raises the three-digit counter. A wrong answer holds
 * its problem until the next key or click.
 */
#include "picture_drill_fixture.h"
#include "practice/elementary_practice_window.h"
#include "practice/picture_drill_art.h"

#include "ui/twips.h"

#include <QTest>
#include <QTimer>
#include <set>

namespace kalvora {
namespace {

using practice::ElementaryDrill;

// Adds two helpers to the shared fixture: one reads the drill's current problem, the other reads
// what the counter labels show.
class ElementaryWindow : public test::PictureDrillWindow<dlFORM> {
  protected:
    // Returns a reference into the drill, so it follows the drill on to its next problem. Tests
    // that need the asked problem after answering copy it first.
    const practice::DigitProblem& problem() { return window->drill().problem(); }
    bool counterShows(int value)
    {
        // Splits the value into hundreds, tens and units, one per counter label. For example, 42
        // gives {0, 4, 2}, so counter1 must show 0.
        const std::array digits = {value / 100, value / 10 % 10, value % 10};
        for (int i = 0; i < 3; ++i) {
            QLabel* place = label(QStringLiteral("counter%1").arg(i + 1));
            // Each digit is drawn at the size of its own label, so the comparison does not depend
            // on how large the label was laid out.
            if (!test::shows(place, art::digit(digits[static_cast<std::size_t>(i)], place->size())))
                return false;
        }
        return true;
    }
};

TEST_F(ElementaryWindow, OpensDemonstratingWithTheAnswerShown)
{
    EXPECT_TRUE(window->demoTimer()->isActive());
    // The demonstration steps once a second.
    EXPECT_EQ(window->demoTimer()->interval(), 1000);
    // In demonstration the answer places are shown and the typed-answer cards are hidden; practice
    // reverses this.
    EXPECT_TRUE(label("place7")->isVisible());
    EXPECT_TRUE(label("place8")->isVisible());
    EXPECT_FALSE(label("typed2")->isVisible());
    QLabel* units = label("place8");
    // The units place must already hold the units digit of the answer on a Mint card, so the
    // demonstration shows answers as well as problems.
    EXPECT_TRUE(test::shows(
        units, art::numberCard(QString::number(*problem().answer[1]), units->size(), art::Theme::Mint)));
    EXPECT_EQ(label("operationTitle")->text(), QStringLiteral("加法练习"));
    // The mode marker sits at 6000 in demonstration and moves to 4200 in practice; both positions
    // are passed through ui::px.
    EXPECT_EQ(label("modeMarker")->x(), ui::px(6000));

    // Each problem is packed as first * 100 + second to count distinct pairs; for example, 7 and 5
    // give 705. More than three distinct pairs over twelve ticks shows that each tick draws afresh
    // rather than repeating one problem.
    std::set<int> firsts;
    for (int i = 0; i < 12; ++i) {
        window->demoTick();
        firsts.insert(problem().firstValue() * 100 + problem().secondValue());
    }
    EXPECT_GT(firsts.size(), 3u);
    click("Picture4"); // stop
    EXPECT_FALSE(window->demoTimer()->isActive());
}

TEST_F(ElementaryWindow, PracticeWithKeyboardAndOnScreenDigits)
{
    // Clicking Image17 leaves demonstration: the timer stops and the typed cards appear.
    click("Image17");
    EXPECT_FALSE(window->demoTimer()->isActive());
    EXPECT_EQ(label("modeMarker")->x(), ui::px(4200));
    EXPECT_FALSE(label("place8")->isVisible());
    EXPECT_TRUE(label("typed1")->isVisible());
    EXPECT_TRUE(label("typed2")->isVisible());

    // Keyboard: tens, units, Enter.
    QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_0 + *problem().answer[0]));
    // The first key fills the tens card at once, on a Berry card.
    QLabel* typedTens = label("typed1");
    EXPECT_TRUE(test::shows(typedTens, art::numberCard(QString::number(*problem().answer[0]),
                                                       typedTens->size(), art::Theme::Berry)));
    QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_0 + *problem().answer[1]));
    QTest::keyClick(window, Qt::Key_Return);
    // A right answer counts once, and the typed cards are emptied for the next problem.
    EXPECT_EQ(window->drill().counter(), 1);
    EXPECT_TRUE(counterShows(1));
    EXPECT_TRUE(test::shows(typedTens, art::emptyCard(typedTens->size(), art::Theme::Berry)));

    // On-screen digits and "确定".
    click(QStringLiteral("Picture1_%1").arg(*problem().answer[0]));
    // The same answer is entered with the on-screen digit pictures, named Picture1_0 to
    // Picture1_9, and confirmed with Picture5.
    click(QStringLiteral("Picture1_%1").arg(*problem().answer[1]));
    click("Picture5");
    EXPECT_TRUE(counterShows(2));

    // The digits the wrong way round (or a wrong one when both are equal) do not count.
    const int tens = *problem().answer[0], units = *problem().answer[1];
    // Entering units before tens gives a different number unless both digits are equal. In that
    // case a second digit one higher, wrapping 9 to 0, is used instead: tens 4 and units 4 are
    // entered as 4 then 5.
    click(QStringLiteral("Picture1_%1").arg(units));
    click(QStringLiteral("Picture1_%1").arg(tens == units ? (units + 1) % 10 : tens));
    // The keypad Enter key confirms just as Return does.
    QTest::keyClick(window, Qt::Key_Enter);
    EXPECT_TRUE(counterShows(2));
}

TEST_F(ElementaryWindow, AWrongAnswerShowsACrossAndTheRightAnswerUntilTheNextKeyOrClick)
{
    click("Image17");
    QLabel* mark = label("answerMark");
    QLabel* note = label("rightAnswer");
    EXPECT_FALSE(mark->isVisible()) << "nothing is marked before the first answer";

    // Right: a tick, and on to the next problem at once.
    const practice::DigitProblem first = problem();
    click(QStringLiteral("Picture1_%1").arg(first.answer[0].value_or(0)));
    click(QStringLiteral("Picture1_%1").arg(*first.answer[1]));
    click("Picture5");
    // showsMark with true checks the tick; with false it checks the cross.
    EXPECT_TRUE(test::showsMark(mark, true));
    EXPECT_EQ(note->text(), QStringLiteral("答对了！"));

    // Wrong: the problem stays with a cross, the typed answer and the right one, whatever the timers do.
    QLabel* typedUnits = label("typed2");
    // Answers the current problem with the units digit raised by one, wrapping 9 to 0. It then
    // checks that nothing clears the mistake by itself and that the problem, the typed answer and
    // the counter are all left as they were.
    const auto answerWrongly = [&] {
        const practice::DigitProblem asked = problem();
        const int wrongUnits = (*asked.answer[1] + 1) % 10;
        click(QStringLiteral("Picture1_%1").arg(asked.answer[0].value_or(0)));
        click(QStringLiteral("Picture1_%1").arg(wrongUnits));
        QTest::keyClick(window, Qt::Key_Return);
        // Every QTimer child of the window must be stopped, so no later timeout could replace the
        // problem while the mistake is shown.
        for (const QTimer* timer : window->findChildren<QTimer*>())
            EXPECT_FALSE(timer->isActive())
                << "no timer takes the mistake away: " << timer->objectName().toStdString();
        window->demoTick(); // and the window's one timer slot leaves it too
        EXPECT_TRUE(test::showsMark(mark, false));
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QStringLiteral("正确答案：%1").arg(asked.answerValue()));
        EXPECT_TRUE(test::shows(
            typedUnits, art::numberCard(QString::number(wrongUnits), typedUnits->size(), art::Theme::Berry)))
            << "the wrong answer stays beside its problem";
        // The same answer value means the wrong answer did not move the drill to another problem.
        EXPECT_EQ(problem().answerValue(), asked.answerValue());
        // Still 1 after every wrong answer in this test: only the first right answer counted, and
        // moving on from a mistake adds nothing.
        EXPECT_TRUE(counterShows(1));
    };
    // Moving on hides the mark and the right-answer note and ends the drill's mistake state.
    const auto movedOn = [&] {
        EXPECT_FALSE(mark->isVisible());
        EXPECT_FALSE(note->isVisible());
        EXPECT_FALSE(window->drill().showingMistake());
    };

    answerWrongly();
    // A click on the window itself, away from any control, dismisses the mistake.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10)); // a click on the background
    movedOn();
    // Moving on also empties the typed cards.
    EXPECT_TRUE(test::shows(typedUnits, art::emptyCard(typedUnits->size(), art::Theme::Berry)));

    answerWrongly();
    QTest::keyClick(window, Qt::Key_Space); // any key
    movedOn();

    // A digit moves on and is the first digit of the next answer.
    answerWrongly();
    // The digit both dismisses the mistake and is kept as input, rather than being swallowed.
    QTest::keyClick(window, Qt::Key_7);
    movedOn();
    QLabel* typedTens = label("typed1");
    EXPECT_TRUE(
        test::shows(typedTens, art::numberCard(QStringLiteral("7"), typedTens->size(), art::Theme::Berry)));
}

TEST_F(ElementaryWindow, TheKeyboardReachesTheDrillWithoutAClickFirst)
{
    // The window is activated and the test waits until it is active, so focus is settled before it
    // is read.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* focused = QApplication::focusWidget();
    // The window itself holds focus, so keys reach its handler with no child to click first.
    EXPECT_EQ(focused, window.data());
    ASSERT_NE(focused, nullptr);
    // Practice is chosen on the drill directly instead of by a click, so no click could have given
    // focus.
    window->drill().choosePractice();
    QTest::keyClick(focused, static_cast<Qt::Key>(Qt::Key_0 + *problem().answer[0]));
    QTest::keyClick(focused, static_cast<Qt::Key>(Qt::Key_0 + *problem().answer[1]));
    QTest::keyClick(focused, Qt::Key_Enter);
    EXPECT_EQ(window->drill().counter(), 1);
}

TEST_F(ElementaryWindow, OperationsSwitchTheRowAndDivisionHidesTheTypedTens)
{
    click("Image17");
    // Image13 selects division; the row's title, sign card and answer cards change with it.
    click("Image13");
    EXPECT_EQ(label("operationTitle")->text(), QStringLiteral("除法练习"));
    QLabel* sign = label("place3");
    EXPECT_TRUE(test::shows(sign, art::numberCard(QStringLiteral("÷"), sign->size(), art::Theme::Peach)));
    // A division answer is typed into the units card alone, so the tens card is hidden.
    EXPECT_FALSE(label("typed1")->isVisible());
    EXPECT_TRUE(label("typed2")->isVisible());
    // Changing the operation keeps the current mode.
    EXPECT_FALSE(window->demoTimer()->isActive()) << "practice mode stays";

    click("Image12");
    EXPECT_TRUE(label("place4")->pixmap().isNull()) << "the one-digit factor leaves its tens empty";
    // Image18 returns to demonstration and restarts its timer.
    click("Image18");
    EXPECT_TRUE(window->demoTimer()->isActive());
    EXPECT_EQ(window->drill().mode(), ElementaryDrill::Mode::Demonstration);
}

TEST_F(ElementaryWindow, LeaveShowsTheMainMenu)
{
    leaveWith("Picture2");
}

} // namespace
} // namespace kalvora
