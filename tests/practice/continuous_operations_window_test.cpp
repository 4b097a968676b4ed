/*
 * Tests the LXYS continuous-operations window through its named widgets. The fixture shows the
 * window, makes it active so keyboard focus can be checked, and deletes it through a QPointer at
 * teardown. Helpers start a sheet by clicking Image2 and calling buildTick while Timer1 runs. They
 * type each box's answer followed by Enter, and read the right answers from the window's drill
 * model. The tests check the locked sample sheet, where focus moves, the marks and right-value
 * labels shown after clicking Image3, and the score and total labels.
 */
#include "practice/continuous_operations_window.h"

#include "core/texts.h"
#include "support/controls.h"
#include "ui/answer_box.h"
#include "ui/art/art.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

using practice::kChainBoxes;

class ContinuousWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        window = new LXYS();
        window->show();
        // The window is made active so that QApplication::focusWidget reports the boxes as Enter
        // moves the focus.
        QApplication::setActiveWindow(window);
    }
    // The QPointer is null if the window is already gone, and deleting null does nothing.
    void TearDown() override { delete window.data(); }

    ui::AnswerBox* box(int i)
    {
        // Boxes are named from one, so box(0) is "Text1".
        return test::findControl<ui::AnswerBox>(window, QStringLiteral("Text%1").arg(i + 1));
    }
    QString text(const char* name)
    {
        return test::findControl<QLabel>(window, QString::fromLatin1(name))->text();
    }
    void click(const char* name) { test::clickControl<ui::PictureButton>(window, QString::fromLatin1(name)); }
    bool usable(const char* name)
    {
        return test::findControl(window, QString::fromLatin1(name))->isEnabled();
    }
    // Starts a sheet and fires the 50 ms build timer until it stops.
    void startSheet()
    {
        click("Image2");
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), 50);
        int ticks = 0;
        // buildTick is called directly instead of waiting 50 ms; the cap of 10 stops a timer that
        // never stops from hanging the test, and exactly 5 ticks are expected.
        while (timer->isActive() && ticks < 10) {
            window->buildTick();
            ++ticks;
        }
        EXPECT_EQ(ticks, 5);
    }
    // Types each box's text and presses Enter, checking where the focus goes.
    void answerAll(const std::array<QString, kChainBoxes>& typed)
    {
        box(0)->setFocus();
        for (int i = 0; i < kChainBoxes; ++i) {
            QTest::keyClicks(box(i), typed[static_cast<std::size_t>(i)]);
            QTest::keyClick(box(i), Qt::Key_Return);
            // Enter moves the focus to the next box, and from the last box the modulo wraps it
            // back to the first.
            EXPECT_EQ(QApplication::focusWidget(), box((i + 1) % kChainBoxes)) << "after box " << i + 1;
        }
    }
    std::array<QString, kChainBoxes> rightAnswers()
    {
        std::array<QString, kChainBoxes> typed;
        for (int i = 0; i < kChainBoxes; ++i)
            typed[static_cast<std::size_t>(i)] = QString::number(window->drill().expected(i));
        return typed;
    }

    QPointer<LXYS> window;
};

TEST_F(ContinuousWindow, EveryBoxIsMarkedAndAWrongOneShowsItsRightValue)
{
    startSheet();
    std::array<QString, kChainBoxes> typed = rightAnswers();
    const long long third = window->drill().expected(2);
    typed[2] = QString::number(third + 1);
    // Box 7 is left empty, which counts as wrong.
    typed[6] = QString();
    answerAll(typed);
    for (int i = 0; i < kChainBoxes; ++i)
        EXPECT_FALSE(test::findControl<QLabel>(window, QStringLiteral("Text%1Mark").arg(i + 1))->isVisible());
    click("Image3");
    for (int i = 0; i < kChainBoxes; ++i) {
        const bool wrong = i == 2 || i == 6;
        auto* mark = test::findControl<QLabel>(window, QStringLiteral("Text%1Mark").arg(i + 1));
        auto* right = test::findControl<QLabel>(window, QStringLiteral("Text%1Right").arg(i + 1));
        EXPECT_TRUE(mark->isVisible()) << i;
        EXPECT_EQ(mark->pixmap().toImage(),
                  (wrong ? art::cross(mark->height()) : art::tick(mark->height())).toImage())
            << i;
        // The right-value label shows only under a wrong box.
        EXPECT_EQ(right->isVisible(), wrong) << i;
        EXPECT_EQ(box(i)->property("verdict").toString(),
                  wrong ? QStringLiteral("wrong") : QStringLiteral("right"));
        // Under its own box, clear of the next row.
        EXPECT_GE(mark->y(), box(i)->geometry().bottom()) << i;
        // The right-value label must be wide enough to show its whole text.
        EXPECT_GE(right->width(), QFontMetrics(right->font()).horizontalAdvance(right->text())) << i;
    }
    EXPECT_EQ(text("Text3Right"), QStringLiteral("应为%1").arg(third));
    EXPECT_EQ(text("Text7Right"), QStringLiteral("应为%1").arg(window->drill().expected(6)));
    // Two wrong boxes out of ten leave a sheet score of 80.
    EXPECT_EQ(text("Label1"), QStringLiteral("80"));

    // The next sheet is answered unmarked.
    startSheet();
    EXPECT_FALSE(test::findControl<QLabel>(window, QStringLiteral("Text3Mark"))->isVisible());
    EXPECT_FALSE(test::findControl<QLabel>(window, QStringLiteral("Text3Right"))->isVisible());
}

TEST_F(ContinuousWindow, SampleSheetIsShownLockedBeforeTheFirstStart)
{
    // The chain labels are one-based: firstN is chain N's first expression, and stepN_M is its Mth
    // step.
    EXPECT_EQ(text("first1"), QStringLiteral("58-10"));
    EXPECT_EQ(text("step1_1"), QStringLiteral("÷6"));
    EXPECT_EQ(text("first2"), QStringLiteral("5×8"));
    EXPECT_EQ(text("step2_2"), QStringLiteral("÷7"));
    EXPECT_EQ(text("step3_1"), QStringLiteral("+30"));
    EXPECT_EQ(text("first4"), QStringLiteral("4÷2"));
    EXPECT_EQ(text("step4_2"), QStringLiteral("+18"));
    for (int i = 0; i < kChainBoxes; ++i)
        EXPECT_FALSE(box(i)->isEnabled());
    // Hand-in stays disabled while the sample sheet is locked.
    EXPECT_FALSE(usable("Image3"));
    EXPECT_EQ(text("Label3"),
              QStringLiteral("目前没有开始练习，所以输入框处于锁定状态，请点击“开始练习”进入练习状态。"));
}

TEST_F(ContinuousWindow, TwoSheetsPlayedWithTheKeyboard)
{
    click("range1000");
    auto* marker = test::findControl<QLabel>(window, QStringLiteral("Image4"));
    auto* spot = test::findControl(window, QStringLiteral("range1000"));
    // The range marker sits two pixels to the left of the chosen range spot.
    EXPECT_EQ(marker->geometry().right() + 2, spot->x());
    EXPECT_EQ(window->drill().range(), 1000);

    startSheet();
    EXPECT_NE(text("first1"), QStringLiteral("58-10"));
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    // While a sheet runs, Image2 is disabled and Image3 is enabled.
    EXPECT_FALSE(usable("Image2"));
    EXPECT_TRUE(usable("Image3"));
    EXPECT_EQ(text("Label3"),
              QStringLiteral("可用回车键调整光标到下一个输入框中，答完后请点击“答完交卷”按钮。"));
    answerAll(rightAnswers());
    click("Image3");
    EXPECT_EQ(text("Label1"), QStringLiteral("100"));
    EXPECT_EQ(text("Label2"), QStringLiteral("100"));
    EXPECT_FALSE(box(0)->isEnabled());
    EXPECT_FALSE(usable("Image3"));
    EXPECT_EQ(text("Label3"), QStringLiteral("可点击“开始练习”按钮继续练习，可增加累计积分。"));

    startSheet();
    EXPECT_EQ(box(0)->text(), QString());
    EXPECT_EQ(text("Label1"), QStringLiteral("0"));
    std::array<QString, kChainBoxes> typed = rightAnswers();
    typed[2] = QString();                                  // empty: 0, wrong
    typed[5] = QStringLiteral("00") + typed[5];            // leading zeros: right
    typed[9] = QString::number(typed[9].toLongLong() + 1); // one off
    answerAll(typed);
    click("Image3");
    EXPECT_EQ(text("Label1"), QStringLiteral("80"));
    // The second sheet scores 80, so the total becomes 100 + 80 = 180.
    EXPECT_EQ(text("Label2"), QStringLiteral("180"));
}

} // namespace
} // namespace kalvora
