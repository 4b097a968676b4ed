/*
 * Tests the more-or-less comparison window through its widgets. The fixture opens the BIJCGAME
 * window, and its helpers map a number to its button and count the visible stars. Each test clicks
 * "Picture2" to start a game, then reads the current question from the game model. It answers by
 * clicking a number button or by typing digit keys and Return. It then checks the score label, the
 * mark, the note and the answer box. The mistake tests depend on a wrong answer leaving the game
 * in a showing-mistake state that only a later click or key clears.
 */
#include "picture_drill_fixture.h"
#include "practice/compare_more_less_window.h"
#include "practice/picture_drill_art.h"

#include <QTest>
#include <set>

namespace kalvora {
namespace {

class CompareWindow : public test::PictureDrillWindow<BIJCGAME> {
  protected:
    const practice::CompareGame& game() { return window->game(); }
    // Buttons are named from zero, so number 1 is "Picture1_0" and number 20 is "Picture1_19".
    QString numberButton(int number) { return QStringLiteral("Picture1_%1").arg(number - 1); }
    int starsShown()
    {
        int shown = 0;
        // Thirteen star labels, Image13_0 to Image13_12, are checked; the result counts how many
        // are visible, not which ones.
        for (int k = 0; k < 13; ++k)
            shown += label(QStringLiteral("Image13_%1").arg(k))->isVisible() ? 1 : 0;
        return shown;
    }
};

TEST_F(CompareWindow, NumberButtonsWaitForStart)
{
    // Before a start, each of the 20 group labels holds a placeholder, so all 20 count as filled.
    EXPECT_EQ(test::filledLabels(window, QStringLiteral("Image1_"), 20), 20) << "placeholders before a start";
    EXPECT_FALSE(button(numberButton(1))->isEnabled());
    // Clicking a disabled button must leave the game with no pick and no star.
    click(numberButton(1));
    EXPECT_FALSE(game().picked());
    EXPECT_EQ(starsShown(), 0);
}

TEST_F(CompareWindow, GroupsShowTheCountsAndPicksScore)
{
    click("Picture2");
    EXPECT_TRUE(button(numberButton(20))->isEnabled());
    for (int round = 0; round < 10; ++round) {
        const practice::CompareQuestion q = *game().question();
        // The groups show exactly as many pictures as the question's counts; ASSERT ends the test
        // at the first mismatch, since later rounds would read stale counts.
        ASSERT_EQ(test::filledLabels(window, QStringLiteral("Image1_"), 20), q.first);
        ASSERT_EQ(test::filledLabels(window, QStringLiteral("Image2_"), 20), q.second);
        // The extra label at index 20, outside the 20 counted, must carry the same picture as the
        // group's first label.
        EXPECT_TRUE(test::shows(label("Image1_20"), label("Image1_0")->pixmap()));
        EXPECT_TRUE(test::shows(label("Image2_20"), label("Image2_0")->pixmap()));
        // Clicking the button for the difference is the right answer, so the score rises by one
        // each round.
        click(numberButton(q.difference()));
        EXPECT_EQ(label("Label1")->text(), QString::number(round + 1));
        EXPECT_TRUE(test::showsMark(label("answerMark"), true));
    }
    EXPECT_EQ(starsShown(), 1) << "the first star at 10";
    EXPECT_TRUE(label("Image13_0")->isVisible());

    click(numberButton(20)); // never right
    // The wrong pick leaves the score at 10 after the ten right rounds.
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("10"));

    click("Picture3"); // stop
    EXPECT_FALSE(button(numberButton(1))->isEnabled());
    EXPECT_EQ(starsShown(), 1);
    // Starting again resets both the score and the stars.
    click("Picture2"); // a new game
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("0"));
    EXPECT_EQ(starsShown(), 0);
}

TEST_F(CompareWindow, APickIsMarkedAndTheBoxIsEmptiedForTheNextQuestion)
{
    click("Picture2");
    QLabel* mark = label("answerMark");
    QLabel* note = label("answerNote");
    QLabel* box = label("Image3");
    EXPECT_FALSE(mark->isVisible());

    const practice::CompareQuestion right = *game().question();
    // A right pick leaves the box as an empty Sunny card, and the note names the difference of the
    // question just answered.
    click(numberButton(right.difference()));
    EXPECT_TRUE(test::showsMark(mark, true));
    EXPECT_EQ(note->text(), QStringLiteral("答对了！上一题多%1个").arg(right.difference()));
    EXPECT_TRUE(test::shows(box, art::emptyCard(box->size(), art::Theme::Sunny)));

    const practice::CompareQuestion wrong = *game().question();
    // One more than the difference is always wrong; a value of 10 or more is typed as two keys, so
    // 13 becomes "1" then "3".
    const int picked = wrong.difference() + 1;
    if (picked >= 10)
        QTest::keyClick(window, Qt::Key_1);
    // The digit keys are consecutive codes, so Qt::Key_0 plus a digit gives that digit's key.
    QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_0 + picked % 10));
    // Typed digits show in the box as a Lilac number card before Return is pressed.
    EXPECT_TRUE(test::shows(box, art::numberCard(QString::number(picked), box->size(), art::Theme::Lilac)));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(test::showsMark(mark, false));
    EXPECT_EQ(note->text(), QStringLiteral("不对哦，是多%1个，不是%2个").arg(wrong.difference()).arg(picked));
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("1"));

    // The missed pictures stay with the mark and the wrong number until the next click.
    const auto showsMissed = [&] {
        return test::filledLabels(window, QStringLiteral("Image1_"), 20) == wrong.first &&
               test::filledLabels(window, QStringLiteral("Image2_"), 20) == wrong.second &&
               test::shows(box, art::numberCard(QString::number(picked), box->size(), art::Theme::Lilac));
    };
    EXPECT_TRUE(showsMissed());
    // Running pending events must not clear the mistake, so no timer may take the missed pictures
    // away.
    QApplication::processEvents();
    EXPECT_TRUE(showsMissed()) << "nothing but a click takes the pictures away";
    EXPECT_TRUE(test::showsMark(mark, false));

    // A left click near the bottom-left corner of the window is the click that moves on; after it,
    // the note speaks of the previous question.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, window->height() - 10));
    EXPECT_FALSE(game().showingMistake());
    EXPECT_TRUE(test::shows(box, art::emptyCard(box->size(), art::Theme::Sunny)))
        << "the wrong number does not stand beside the next question";
    EXPECT_EQ(note->text(),
              QStringLiteral("不对哦，上一题是多%1个，不是%2个").arg(wrong.difference()).arg(picked));
    EXPECT_EQ(test::filledLabels(window, QStringLiteral("Image1_"), 20), game().question()->first);

    // A number clicked while a slip shows only brings the next question; it is not marked.
    const practice::CompareQuestion slipped = *game().question();
    // The wrong click on 20 shows a slip; the click on the right number only clears it, so the
    // score stays 1 and the note still names 20.
    click(numberButton(20));
    click(numberButton(slipped.difference()));
    EXPECT_FALSE(game().showingMistake());
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("1"));
    EXPECT_EQ(note->text(),
              QStringLiteral("不对哦，上一题是多%1个，不是%2个").arg(slipped.difference()).arg(20));

    click("Picture2"); // a new game starts unmarked
    EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(note->isVisible());
}

TEST_F(CompareWindow, TheKeyboardAnswersToo)
{
    click("Picture2");
    // The right difference is typed digit by digit and then Return, which must score one point.
    const int difference = game().question()->difference();
    if (difference >= 10)
        QTest::keyClick(window, Qt::Key_1);
    QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_0 + difference % 10));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("1"));
}

TEST(ComparePictures, EveryObjectTheGameDrawsIsAPictureOfItsOwn)
{
    std::set<QString> glyphs;
    // Indices 1 to 98 are drawn; the set drops duplicates, so a size of 98 proves every index has
    // its own glyph.
    for (int index = 1; index <= 98; ++index)
        glyphs.insert(art::catalogGlyph(art::Catalog::Objects, index));
    EXPECT_EQ(glyphs.size(), 98u);
}

TEST_F(CompareWindow, LeaveShowsTheMainMenu)
{
    leaveWith("Picture4");
}

} // namespace
} // namespace kalvora
