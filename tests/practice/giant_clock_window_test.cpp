/*
 * Checks the window that puts the giant clock on screen, through the shared picture-drill fixture:
 * named picture buttons, the space key and the scroll bars drive the clock, count-up and countdown
 * Qt timers. Tests call the window's tick methods directly instead of waiting on the timers, then
 * compare the six time digit labels with the art drawn for each digit at that label's size.
 */
#include "picture_drill_fixture.h"
#include "practice/giant_clock_window.h"

#include "ui/art/art.h"

#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace kalvora {
namespace {

class ClockWindow : public test::PictureDrillWindow<RFUIUIJM> {
  protected:
    // The six large digits show hh mm ss.
    bool timeShows(const std::array<int, 6>& digits)
    {
        // Returns false at the first of the labels timeDigit1 to timeDigit6 whose picture is not
        // the art for its digit at that label's size.
        for (std::size_t i = 0; i < digits.size(); ++i) {
            QLabel* place = label(QStringLiteral("timeDigit%1").arg(i + 1));
            if (!test::shows(place, art::digit(digits[i], place->size())))
                return false;
        }
        return true;
    }
    QScrollBar* scroll(int n)
    {
        // Bars are found by the object name HScroll followed by n.
        return test::findControl<QScrollBar>(window, QStringLiteral("HScroll%1").arg(n));
    }
};

TEST_F(ClockWindow, ClockRunsAtOpeningAndPauses)
{
    EXPECT_TRUE(window->clockTimer()->isActive());
    // One second between clock ticks.
    EXPECT_EQ(window->clockTimer()->interval(), 1000);
    // Picture1 pauses the clock by stopping its timer.
    click("Picture1");
    EXPECT_FALSE(window->clockTimer()->isActive());
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(window->clockTimer()->isActive()) << "space continues";
}

TEST_F(ClockWindow, CountUpToZeroStopsAtItsFirstTick)
{
    // Picture4 starts the count-up; with no bar moved it stops at its first tick.
    click("Picture4");
    EXPECT_FALSE(window->clockTimer()->isActive());
    EXPECT_TRUE(window->countUpTimer()->isActive());
    window->countUpTick();
    EXPECT_FALSE(window->countUpTimer()->isActive());
    EXPECT_TRUE(timeShows({0, 0, 0, 0, 0, 0}));
}

TEST_F(ClockWindow, CountdownFromTheScrollBarsAndContinue)
{
    // Bar 4 sets the countdown's hours and its value label follows; the checks below show a run
    // from 01:00:00.
    scroll(4)->setValue(1);
    EXPECT_EQ(label("HScrollValue4")->text(), QStringLiteral("1"));
    scroll(6)->setValue(99); // beyond the bar's end
    // The bar clamps a value past its end to 59, and the label shows the clamped value.
    EXPECT_EQ(label("HScrollValue6")->text(), QStringLiteral("59"));
    scroll(6)->setValue(0);

    click("Picture5");
    EXPECT_TRUE(window->countdownTimer()->isActive());
    EXPECT_FALSE(window->clockTimer()->isActive());
    // The first tick shows 00:59:59, as in the model's countdown test.
    window->countdownTick();
    EXPECT_TRUE(timeShows({0, 0, 5, 9, 5, 9}));
    for (int i = 1; i < 3600; ++i)
        window->countdownTick();
    EXPECT_TRUE(timeShows({0, 0, 0, 0, 0, 0}));
    window->countdownTick();
    EXPECT_FALSE(window->countdownTimer()->isActive());

    // Picture5 starts a fresh countdown so that continuing has a running one to stop.
    click("Picture5");
    click("Picture2"); // continue: the countdown stops, the clock runs again
    EXPECT_FALSE(window->countdownTimer()->isActive());
    EXPECT_TRUE(window->clockTimer()->isActive());
}

TEST_F(ClockWindow, LeaveShowsTheMainMenu)
{
    leaveWith("Picture3");
}

} // namespace
} // namespace kalvora
