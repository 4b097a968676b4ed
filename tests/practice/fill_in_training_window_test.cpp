/*
 * Tests the fill-in training window tkFORM together with its FillInTraining model. Each test gets
 * a temporary home, a fixed clock, a shown and active window, and an empty list of recorded
 * messages, and finds controls by object name. Builds are advanced by calling buildTick directly
 * instead of waiting for the 60 ms timer, so tests never sleep. The tests type into the ten answer
 * boxes, click picture buttons and range hot spots, and compare labels' text and pixmaps with the
 * model's sentences and freshly drawn art. Saving is checked through the GBK bytes written into
 * the program folder.
 */
#include "practice/fill_in_training_window.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/texts.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/temp_home.h"
#include "ui/answer_box.h"
#include "ui/art/art.h"
#include "ui/messages.h"
#include "ui/picture_button.h"
#include "ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using practice::FillInTraining;
using practice::kSentences;

// The fixed time the expected saved file names are built from.
constexpr ClockTime kNow{2026, 6, 1, 10, 20, 30};

class FillInWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        test::useTemporaryHome();
        // Messages recorded by earlier tests are cleared, so each test sees only its own.
        ui::Messages::clearRecorded();
        window = new tkFORM(clock);
        window->show();
        // The window is made active so that keyboard focus checks see its boxes.
        QApplication::setActiveWindow(window);
    }
    // QPointer is null if the window is already gone, and deleting null does nothing.
    void TearDown() override { delete window.data(); }

    ui::AnswerBox* box(int i)
    {
        // Boxes are named Text1 to Text10, so a zero-based index i finds Text{i+1}.
        return test::findControl<ui::AnswerBox>(window, QStringLiteral("Text%1").arg(i + 1));
    }
    QLabel* label(const QString& name) { return test::findControl<QLabel>(window, name); }
    void click(const char* name) { test::clickControl<ui::PictureButton>(window, QString::fromLatin1(name)); }
    bool usable(const char* name)
    {
        return test::findControl(window, QString::fromLatin1(name))->isEnabled();
    }
    FillInTraining& training() { return window->training(); }
    // Runs the build timer until the paper is complete, as its 60 ms ticks would.
    void buildPaper()
    {
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 60);
        // Ticks at most ten times, stopping early if the timer stops first.
        for (int tick = 0; tick < kSentences && timer->isActive(); ++tick)
            window->buildTick();
        EXPECT_FALSE(timer->isActive());
    }
    bool showsDigit(const char* name, int value)
    {
        // Compares the label's pixmap as an image with a large digit drawn afresh.
        return label(QString::fromLatin1(name))->pixmap().toImage() ==
               art::digit(value, art::DigitSize::Large).toImage();
    }

    FixedClock clock{kNow};
    QPointer<tkFORM> window;
};

TEST_F(FillInWindow, PapersAreBuiltAnsweredWithTheKeyboardMarkedAndTotalled)
{
    // The opening paper: subtraction sentences in the odd places, addition in the even ones.
    EXPECT_EQ(label(QStringLiteral("verb1"))->text(), QStringLiteral("一个数减去"));
    EXPECT_EQ(label(QStringLiteral("verb2"))->text(), QStringLiteral("一个数加上"));
    // The row number labels end with the enumeration comma shown in the text.
    EXPECT_EQ(label(QStringLiteral("number10"))->text(), QStringLiteral("10、"));
    EXPECT_EQ(label(QStringLiteral("first1"))->text(), QString::number(training().sentence(0).a));
    EXPECT_EQ(label(QStringLiteral("second1"))->text(), QString::number(training().sentence(0).b));
    EXPECT_TRUE(usable("Picture5"));

    // Picture3 starts a new build, during which hand-in is disabled.
    click("Picture3");
    EXPECT_FALSE(usable("Picture5")); // a paper being built cannot be handed in
    buildPaper();
    // A finished build puts focus in the first box.
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    EXPECT_EQ(label(QStringLiteral("verb1"))->text(), QStringLiteral("一个数除以"));
    EXPECT_EQ(label(QStringLiteral("verb2"))->text(), QStringLiteral("一个数乘以"));
    EXPECT_TRUE(usable("Picture5"));

    // Every answer typed, Enter moving on; from the tenth box back to the first.
    for (int i = 0; i < kSentences; ++i) {
        QTest::keyClicks(box(i), QString::number(training().sentence(i).answer));
        QTest::keyClick(box(i), Qt::Key_Return);
        // Return moves to the next box, and the modulo wraps the tenth box back to the first.
        EXPECT_EQ(QApplication::focusWidget(), box((i + 1) % kSentences));
    }
    click("Picture5");
    // The two score digit images read 1 and 0, and Label1 holds the running total.
    EXPECT_TRUE(showsDigit("scoreDigit1", 1));
    EXPECT_TRUE(showsDigit("scoreDigit2", 0));
    EXPECT_EQ(label(QStringLiteral("Label1"))->text(), QStringLiteral("100"));
    // Hand-in is disabled after a paper has been handed in.
    EXPECT_FALSE(usable("Picture5"));

    click("Picture4");
    buildPaper();
    EXPECT_TRUE(showsDigit("scoreDigit1", 0));
    EXPECT_EQ(label(QStringLiteral("verb3"))->text(), QStringLiteral("一个数除以"));
    EXPECT_EQ(label(QStringLiteral("verb4"))->text(), QStringLiteral("一个数乘以"));
    // Nine right, letters swallowed; the last box keeps a pasted 10,000-digit number.
    for (int i = 0; i < kSentences - 1; ++i)
        QTest::keyClicks(box(i), QStringLiteral("a") + QString::number(training().sentence(i).answer) +
                                     QStringLiteral("-"));
    // The pasted text is 10000 eights, far longer than any answer. The box keeps all of it, and
    // the hand-in must simply score it wrong.
    QApplication::clipboard()->setText(QString(10000, QLatin1Char('8')));
    box(kSentences - 1)->paste();
    EXPECT_EQ(box(kSentences - 1)->text().size(), 10000);
    click("Picture5");
    EXPECT_TRUE(showsDigit("scoreDigit1", 0));
    EXPECT_TRUE(showsDigit("scoreDigit2", 9));
    EXPECT_EQ(label(QStringLiteral("Label1"))->text(), QStringLiteral("190"));

    // Image1 resets the running total.
    click("Image1");
    EXPECT_EQ(label(QStringLiteral("Label1"))->text(), QStringLiteral("0"));
}

TEST_F(FillInWindow, AMarkBesideEveryRowAndTheRightNumberBesideAWrongOne)
{
    const auto shown = [this](const QString& name) { return label(name)->isVisible(); };
    for (int i = 1; i <= kSentences; ++i) {
        EXPECT_FALSE(shown(QStringLiteral("row%1Mark").arg(i)));
        EXPECT_FALSE(shown(QStringLiteral("row%1Right").arg(i)));
    }
    const long long right = training().sentence(0).answer;
    const long long second = training().sentence(1).answer;
    QTest::keyClicks(box(0), QString::number(right));
    QTest::keyClicks(box(1), QString::number(second + 3));
    // The paper text is kept to check that marking does not change it.
    const std::string before = training().paperText();
    click("Picture5");

    EXPECT_TRUE(shown(QStringLiteral("row1Mark")));
    EXPECT_EQ(label(QStringLiteral("row1Mark"))->pixmap().toImage(),
              art::tick(label(QStringLiteral("row1Mark"))->height()).toImage());
    EXPECT_FALSE(shown(QStringLiteral("row1Right")));
    EXPECT_TRUE(shown(QStringLiteral("row2Mark")));
    EXPECT_EQ(label(QStringLiteral("row2Mark"))->pixmap().toImage(),
              art::cross(label(QStringLiteral("row2Mark"))->height()).toImage());
    QLabel* rightNumber = label(QStringLiteral("row2Right"));
    EXPECT_TRUE(rightNumber->isVisible());
    // The right-number label ends with the right answer, so it can carry text before the number.
    EXPECT_TRUE(rightNumber->text().endsWith(QString::number(second))) << rightNumber->text().toStdString();
    EXPECT_TRUE(shown(QStringLiteral("row10Right"))) << "an empty box is wrong too";
    // Each box's verdict property records its mark, and a new paper clears it.
    EXPECT_EQ(box(1)->property("verdict").toString(), QStringLiteral("wrong"));
    EXPECT_EQ(box(0)->property("verdict").toString(), QStringLiteral("right"));
    // Each row's right number stands clear of its answer box and inside the rows' panel.
    for (int i = 0; i < kSentences; ++i) {
        QLabel* said = label(QStringLiteral("row%1Right").arg(i + 1));
        // Each right-number label starts at or past its box's right edge, ends within 7380
        // converted by ui::px, and is wide enough for its text.
        EXPECT_GE(said->x(), box(i)->geometry().right()) << i;
        EXPECT_LE(said->geometry().right(), ui::px(7380)) << i;
        EXPECT_GE(said->width(), QFontMetrics(said->font()).horizontalAdvance(said->text())) << i;
    }
    // The paper itself is what it was: marks are shown, never saved.
    EXPECT_EQ(training().paperText(), before);

    // The next paper takes the marks away.
    click("Picture2");
    // Picture2 builds a new paper, which hides every mark and right number.
    EXPECT_FALSE(shown(QStringLiteral("row2Mark")));
    EXPECT_FALSE(shown(QStringLiteral("row2Right")));
    EXPECT_TRUE(box(1)->property("verdict").toString().isEmpty());
}

TEST_F(FillInWindow, ARangeClickWhileAPaperIsBuiltCountsForTheNextPaper)
{
    click("range100");
    // The build starts with range 100, and one tick runs before the range click, so the click
    // lands mid-build.
    click("Picture2");
    window->buildTick();
    click("range10000"); // while the paper is being built
    buildPaper();
    for (int i = 0; i < kSentences; ++i)
        EXPECT_LE(training().sentence(i).b, 100) << i;
    const fs::path file = ProgramFolder::root() / "填空特训试卷2026年06月01日10时20分30秒.txt";
    // Any leftover file or folder is removed before saving.
    fs::remove_all(file);
    click("Image2");
    // The saved paper states the range it was built with, not the one clicked during the build.
    EXPECT_NE(test::fileBytes(file).find(toGbk("出题范围：100\r\n")), std::string::npos);
}

TEST_F(FillInWindow, DemonstrationWritesTheAnswersAndEndsThePaper)
{
    click("Picture6");
    buildPaper();
    EXPECT_EQ(label(QStringLiteral("verb1"))->text(), QStringLiteral("一个数除以"));
    EXPECT_EQ(label(QStringLiteral("verb6"))->text(), QStringLiteral("一个数乘以"));
    // Picture7 runs the demonstration, which fills every box and disables hand-in.
    click("Picture7");
    for (int i = 0; i < kSentences; ++i)
        EXPECT_EQ(box(i)->text(), QString::number(training().sentence(i).answer));
    EXPECT_FALSE(usable("Picture5"));
    // Clicking the disabled hand-in button changes nothing, and the total stays 0.
    click("Picture5");
    EXPECT_EQ(label(QStringLiteral("Label1"))->text(), QStringLiteral("0"));
}

TEST_F(FillInWindow, RangeHotSpotMovesTheArrowAndSetsTheNextPapersRange)
{
    auto* spot = test::findControl(window, QStringLiteral("range200"));
    click("range200");
    EXPECT_EQ(training().range(), 200);
    auto* arrow = label(QStringLiteral("Image3"));
    // In the gap left of the spot, level with it.
    EXPECT_EQ(arrow->geometry().right(), spot->x() - 2);
    EXPECT_LE(std::abs(arrow->geometry().center().y() - spot->geometry().center().y()), 1);
    click("Picture2");
    buildPaper();
    long long largest = 0;
    for (int i = 0; i < kSentences; ++i)
        largest = std::max(largest, training().sentence(i).a);
    EXPECT_LE(largest, 100);
    // The largest of ten draws should exceed 10 when the range is 100, which shows the range
    // actually took effect.
    EXPECT_GT(largest, 10); // ten draws from 1..100 all at most 10 would be a broken range
}

TEST_F(FillInWindow, SaveWritesThePaperIntoTheProgramFolderOrSaysWhyNot)
{
    const fs::path file = ProgramFolder::root() / "填空特训试卷2026年06月01日10时20分30秒.txt";
    fs::remove_all(file);
    QTest::keyClicks(box(0), QStringLiteral("15"));
    click("Image2");
    // A successful save shows no message.
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());
    const std::string bytes = test::fileBytes(file);
    // The file is the paper text plus one closing CRLF, in GBK encoding.
    EXPECT_EQ(bytes, toGbk(training().paperText() + "\r\n"));
    // 18 bytes cover the header: eight GBK characters of 2 bytes each plus the 2-byte CRLF.
    EXPECT_EQ(bytes.substr(0, 18), toGbk("判断特训试卷内容\r\n"));
    EXPECT_NE(bytes.find(toGbk("，这个数是： 15 。\r\n\r\n")), std::string::npos);

    fs::remove(file);
    // A folder with the file's name makes the write fail.
    fs::create_directories(file); // the name is taken by a folder: nothing can be written
    click("Image2");
    // A failed save shows exactly one message, which begins with the failure text.
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("文件没有保存成功")));
    fs::remove_all(file);
}

} // namespace
} // namespace kalvora
