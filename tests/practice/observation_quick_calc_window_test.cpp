/*
 * Drives the GCTx picture-counting window through the PictureDrillWindow fixture by clicking named
 * buttons and pressing keys. The countdown advances by calling countdownTick directly, so no test
 * waits on the timer. Each test starts a run with Picture1, then compares what the labels show
 * with the ObservationDrill the window exposes. The tests cover the enabled and visible states
 * before, during and after a run, the wrong-answer mark and note, and keyboard entry.
 */
#include "picture_drill_fixture.h"
#include "practice/observation_quick_calc_window.h"
#include "practice/picture_drill_art.h"

#include "ui/twips.h"

#include <QTest>
#include <QTimer>
#include <set>

namespace kalvora {
namespace {

using practice::PictureRows;

class ObservationWindow : public test::PictureDrillWindow<GCTx> {
  protected:
    const practice::ObservationDrill& drill() { return window->drill(); }
    // Rows are 0-based here but the label names are 1-based. Each row has 20 labels, of which the
    // filled ones are counted.
    int shownInRow(int row) { return test::filledLabels(window, QStringLiteral("row%1_").arg(row + 1), 20); }
    // Sets the total with the spinner buttons, from 0 0.
    void spinTo(int total)
    {
        // This only reaches the total when the entry is 0 0, as it is right after start.
        for (int i = 0; i < total / 10; ++i)
            click("Picture6");
        for (int i = 0; i < total % 10; ++i)
            click("Picture10");
    }
};

TEST_F(ObservationWindow, ARunFromStartToTheEnd)
{
    // Before start, both the submit button and the tens spinner are disabled.
    EXPECT_FALSE(button("Picture12")->isEnabled());
    EXPECT_FALSE(button("Picture6")->isEnabled());
    for (int row = 0; row < PictureRows::kRows; ++row)
        EXPECT_EQ(shownInRow(row), 20);

    click("Picture1");
    EXPECT_TRUE(window->countdownTimer()->isActive());
    EXPECT_FALSE(button("Picture1")->isEnabled());
    EXPECT_TRUE(button("Picture12")->isEnabled());
    EXPECT_TRUE(label("rowPicture3")->isVisible());
    EXPECT_EQ(drill().remaining(), 300);
    for (int row = 0; row < PictureRows::kRows; ++row)
        EXPECT_EQ(shownInRow(row), drill().rows().counts[static_cast<std::size_t>(row)]);

    const int total = drill().rows().total();
    spinTo(total);
    // One tens step down makes the entry wrong. Picture6 then restores it, so the second submit
    // scores 5 and adds 4 seconds: 300 + 4 = 304.
    click("Picture9"); // tens down: now wrong
    click("Picture12");
    EXPECT_EQ(drill().score(), 0);
    click("Picture6");
    click("Picture12");
    EXPECT_EQ(drill().score(), 5);
    EXPECT_EQ(drill().remaining(), 304);
    QLabel* scoreUnits = label("score4");
    EXPECT_TRUE(test::shows(scoreUnits, art::digit(5, scoreUnits->size())));

    // Choosing a level mid-run resets the time to 60 and the score to 0.
    click("Label15"); // the hardest level, during the run
    EXPECT_EQ(drill().remaining(), 60);
    EXPECT_EQ(drill().score(), 0);
    const QRect advanced = button("Label15")->geometry();
    // The marker sits 2 pixels to the left of the chosen level button.
    EXPECT_EQ(label("levelMarker")->geometry().right(), advanced.left() - 2);

    // Sixty ticks use up the advanced level's 60 seconds.
    for (int second = 0; second < 60; ++second)
        window->countdownTick();
    EXPECT_FALSE(window->countdownTimer()->isActive());
    EXPECT_TRUE(button("Picture1")->isEnabled());
    EXPECT_FALSE(button("Picture12")->isEnabled());
    EXPECT_FALSE(label("rowPicture3")->isVisible());
    for (int row = 0; row < PictureRows::kRows; ++row)
        EXPECT_EQ(shownInRow(row), 20) << "every place shows the row's picture";
}

TEST_F(ObservationWindow, AWrongTotalIsCrossedAndCountedAgain)
{
    click("Picture1");
    QLabel* mark = label("totalMark");
    QLabel* note = label("totalNote");
    EXPECT_FALSE(mark->isVisible());

    const practice::PictureRows asked = drill().rows();
    // One off in the units, on the side where one step of the units spinner mends it without a wrap.
    const bool above = asked.total() % 10 == 0;
    spinTo(above ? asked.total() + 1 : asked.total() - 1);
    click("Picture12");
    EXPECT_TRUE(test::showsMark(mark, false));
    EXPECT_EQ(note->text(), QStringLiteral("再数一数"));
    EXPECT_EQ(drill().rows().counts, asked.counts) << "the same rows stay to be counted again";
    EXPECT_EQ(drill().score(), 0);

    click(above ? "Picture11" : "Picture10"); // the child changes the total: the old sign goes
    EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(note->isVisible());
    // Return submits the entry, just as Picture12 does.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(test::showsMark(mark, true));
    EXPECT_EQ(note->text(), QStringLiteral("对了！"));
    EXPECT_EQ(drill().score(), 5);

    // The 310-tick bound ends the loop even if the run never stops.
    for (int second = 0; second < 310 && drill().running(); ++second)
        window->countdownTick();
    EXPECT_FALSE(mark->isVisible()) << "the run is over";
}

TEST_F(ObservationWindow, TheKeyboardSetsAndSubmitsTheTotal)
{
    click("Picture1");
    const int total = drill().rows().total();
    // Qt's digit key codes are consecutive, so Key_0 plus a digit is that digit's key.
    QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_0 + total / 10));
    QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_0 + total % 10));
    QLabel* tens = label("enteredTens");
    EXPECT_EQ(drill().entered(), total);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(drill().score(), 5);
    EXPECT_EQ(drill().entered(), 0);
    QLabel* units = label("enteredUnits");
    for (QLabel* digit : {tens, units})
        EXPECT_TRUE(
            test::shows(digit, art::numberCard(QStringLiteral("0"), digit->size(), art::Theme::Berry)))
            << "the total just entered does not stay on the next set";
    window->countdownTick();
    // A tick of the countdown does not clear the right-answer mark.
    EXPECT_TRUE(test::showsMark(label("totalMark"), true)) << "the tick stays while the time runs";

    // 47, PageUp gives 57, Down 56, PageDown 46 and Up 47, so the page keys step the tens and the
    // arrow keys the units.
    QTest::keyClick(window, Qt::Key_4);
    QTest::keyClick(window, Qt::Key_7);
    QTest::keyClick(window, Qt::Key_PageUp);
    EXPECT_EQ(drill().entered(), 57);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(drill().entered(), 56);
    QTest::keyClick(window, Qt::Key_PageDown);
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_EQ(drill().entered(), 47);
    EXPECT_TRUE(test::shows(tens, art::numberCard(QStringLiteral("4"), tens->size(), art::Theme::Berry)));
}

TEST(ObservationPictures, EveryKindTheDrillDrawsIsAPictureOfItsOwn)
{
    std::set<QString> glyphs;
    // The glyph set's size equals kKinds only if no two kinds share a glyph.
    for (int kind = 1; kind <= PictureRows::kKinds; ++kind)
        glyphs.insert(art::catalogGlyph(art::Catalog::Small, kind));
    EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(PictureRows::kKinds));
}

TEST_F(ObservationWindow, LeaveShowsTheMainMenu)
{
    // The run is started first, so leaving happens while the countdown is active.
    click("Picture1");
    leaveWith("Picture2");
}

} // namespace
} // namespace kalvora
