/*
 * Drives the standard practice window, Form1, the way a child would. It clicks picture buttons and
 * labels by object name, types into the answer box, and advances the window's clocks with runTick
 * and clockTick. It then checks the labels, the score, the paper, the run list and the files
 * written under the program folder. The fixture clears the log cjb.txt and the saved-paper folder
 * ttlss, registers a table so the navigator can create the past-records viewer Form3, and clears
 * recorded message boxes before showing a fresh window. The window is held in a QPointer, so tests
 * can see it deleted once it leaves.
 */
#include "practice/standard_practice_window.h"
#include "records/past_records_window.h"
#include "records/practice_record.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "support/controls.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/temp_home.h"
#include "ui/answer_box.h"
#include "ui/art/art.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

// A shown practice window on a fresh data folder; the navigator knows the past-records viewer.
class PracticeWindow : public testing::Test {
  protected:
    // The error_code overloads keep a missing log or folder from throwing. Each test therefore
    // starts with no log lines and no saved papers.
    void SetUp() override
    {
        std::error_code ignored;
        fs::remove(ProgramFolder::root() / "cjb.txt", ignored);
        fs::remove_all(ProgramFolder::root() / "ttlss", ignored);
        static const ui::WindowEntry table[] = {{"Form3", [] -> ui::FormWindow* { return new Form3(); }}};
        ui::Navigator::instance().setWindowTable(table);
        ui::Messages::clearRecorded();
        window = new Form1();
        window->show();
    }
    void TearDown() override
    {
        // Leaving deletes the window and nulls the pointer, so only a window still alive is
        // deleted here.
        if (window)
            delete window.data();
        // The viewer exists only if a test opened it through the navigator.
        if (auto* viewer = ui::Navigator::instance().find("Form3"))
            delete viewer;
    }

    // Finds a child by object name, by default as a PictureButton.
    template <typename T = ui::PictureButton> T* control(const char* name)
    {
        return test::findControl<T>(window, name);
    }
    void click(const char* name) { test::clickControl<ui::PictureButton>(window, name); }
    QString text(const char* name) { return control<QLabel>(name)->text(); }
    practice::StandardDrill& drill() { return window->drill(); }
    // Types the number on the on-screen keypad (Picture3-Picture11 are 1-9, Picture12 is 0).
    void typeOnKeypad(long long number)
    {
        // For example, 305 clicks Picture5, then Picture12, then Picture7: a digit d maps to
        // Picture(d + 2), and 0 to Picture12.
        for (QChar c : QString::number(number)) {
            const int digit = c.digitValue();
            click(digit == 0 ? "Picture12"
                             : QByteArray("Picture").append(QByteArray::number(digit + 2)).constData());
        }
    }

    QPointer<Form1> window;
};

TEST_F(PracticeWindow, AChildRunsFiveMinutesSavesThePaperAndLeaves)
{
    // Before a start, the range is 20, and the OK button (Picture13) and the stop button
    // (Picture17) are both disabled.
    EXPECT_EQ(text("rangeText"), QStringLiteral("出题范围：20以内"));
    EXPECT_EQ(text("statusLine"), QStringLiteral("成绩表内容显示"));
    EXPECT_FALSE(control("Picture13")->isEnabled());
    EXPECT_FALSE(control("Picture17")->isEnabled());

    // Label15 picks range 100, Picture2 the multiplying set, and Label29 the fill-in mode. Each
    // change shows in its label.
    click("Label15");
    EXPECT_EQ(text("rangeText"), QStringLiteral("出题范围：100以内"));
    click("Picture2");
    EXPECT_EQ(text("operationSet"), QStringLiteral("乘除练习"));
    EXPECT_EQ(text("statusLine"), QStringLiteral("您选择了乘除法的练习"));
    click("Label29");
    EXPECT_EQ(text("modeText"), QStringLiteral("目前类型：填空练习"));

    // Starting with Picture16 shows the answer box, enables OK and disables the start button
    // itself.
    click("Picture16");
    auto* answer = control<ui::AnswerBox>("Text1");
    EXPECT_TRUE(answer->isVisible());
    EXPECT_TRUE(control("Picture13")->isEnabled());
    EXPECT_FALSE(control("Picture16")->isEnabled());
    EXPECT_EQ(text("statusLine"), QStringLiteral("开始进行练习，正确将有鼓声鼓励！"));

    // Right on the keypad, wrong on the keyboard.
    typeOnKeypad(drill().problem().answer);
    EXPECT_EQ(answer->text(), QString::number(drill().problem().answer));
    click("Picture13");
    // A right answer scores 2. The wrong one after it takes 2 off, leaving 0 with one wrong answer
    // counted.
    EXPECT_EQ(text("score"), QStringLiteral("2"));
    QTest::keyClicks(answer, QString::number(drill().problem().answer + 1) + QStringLiteral("x"));
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_EQ(text("score"), QStringLiteral("0"));
    EXPECT_EQ(text("wrongCount"), QStringLiteral("1"));
    EXPECT_TRUE(control<QPlainTextEdit>("paperView")->toPlainText().startsWith(QStringLiteral("练习试卷\n")));

    // 300 ticks end the run. The box hides, OK and start swap back, and the run's line goes into
    // List1 and its score into runScore1.
    for (int second = 0; second < 300; ++second)
        window->runTick();
    EXPECT_FALSE(answer->isVisible());
    EXPECT_FALSE(control("Picture13")->isEnabled());
    EXPECT_TRUE(control("Picture16")->isEnabled());
    const QString line = QStringLiteral("第1次练习成绩：目前类型：填空练习，出题范围：100以内，得分：0分");
    ASSERT_EQ(control<QListWidget>("List1")->count(), 1);
    EXPECT_EQ(control<QListWidget>("List1")->item(0)->text(), line);
    EXPECT_EQ(text("runScore1"), QStringLiteral("0"));

    // Picture18 saves the paper into ttlss. Exactly one file is expected, holding the paper plus
    // CRLF in GBK.
    click("Picture18");
    EXPECT_EQ(text("statusLine"), QStringLiteral("练习试卷已被保存到当前文件夹中"));
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(ProgramFolder::root() / "ttlss"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].filename().string().starts_with("练习"));
    EXPECT_EQ(fileBytes(saved[0]), toGbk(drill().paper() + "\r\n"));

    click("Picture26");
    // Deletion is deferred, so posted DeferredDelete events must be flushed before the QPointer
    // reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "leaving closes the practice";
    const std::string log = fromGbk(fileBytes(ProgramFolder::root() / "cjb.txt"));
    const std::vector<std::string> lines = splitLines(log);
    // The log holds three lines: the start entry, the run's score line (the same text as in
    // List1), and the exit entry, which ends in CRLF.
    ASSERT_EQ(lines.size(), 3u) << log;
    EXPECT_TRUE(lines[0].ends_with("启动软件"));
    EXPECT_EQ(QString::fromStdString(lines[1]), line);
    EXPECT_TRUE(lines[2].ends_with("退出本软件"));
    EXPECT_TRUE(log.ends_with("退出本软件\r\n"));
}

// The problem with its right answer in the box, as the verdict line writes it.
QString solvedText(const practice::Problem& problem)
{
    // Joins the slots with the right answer in the box. For example, 12, 5, Plus with answer 17
    // gives "12+5=17".
    QString text;
    for (const std::string& slot : practice::rowTexts(problem, std::to_string(problem.answer)))
        text += QString::fromStdString(slot);
    return text;
}

TEST_F(PracticeWindow, WithTheSoundOffAWrongAnswerShowsAtTheRowWithItsRightAnswer)
{
    // Sound starts off. The answer box is grabbed before any answer so its changed frame can be
    // seen later.
    ASSERT_FALSE(drill().soundOn());
    click("Picture16");
    auto* answer = control<ui::AnswerBox>("Text1");
    auto* mark = control<QLabel>("answerMark");
    auto* note = control<QLabel>("rightAnswer");
    EXPECT_FALSE(mark->isVisible());
    const QImage plainBox = answer->grab().toImage();

    // After each answer, problem() is the next problem, so each one is read just before answering.
    const practice::Problem right = drill().problem();
    QTest::keyClicks(answer, QString::number(right.answer));
    QTest::keyClick(answer, Qt::Key_Return);
    // The mark art is drawn square, at the label's smaller side.
    const int side = std::min(mark->width(), mark->height());
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->pixmap().toImage(), art::tick(side).toImage());
    EXPECT_EQ(note->text(), QStringLiteral("对了：") + solvedText(right));

    const practice::Problem wrong = drill().problem();
    QTest::keyClicks(answer, QString::number(wrong.answer + 1));
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_EQ(mark->pixmap().toImage(), art::cross(side).toImage());
    EXPECT_EQ(note->text(), QStringLiteral("应是：") + solvedText(wrong));
    EXPECT_NE(answer->grab().toImage(), plainBox) << "the box's frame shows the wrong answer too";

    // The verdict is as large as the problem row, all of it shows, and it stands clear of the row
    // and of the panels under it, through the run's seconds until the next answer.
    const QLabel* rowSlot = control<QLabel>("rowSlot1");
    // The verdict uses the row's pixel size, fits its width and sits below the problem panel but
    // above the caption labels.
    EXPECT_EQ(note->font().pixelSize(), rowSlot->font().pixelSize());
    EXPECT_GE(mark->height(), QFontMetrics(note->font()).ascent());
    EXPECT_LE(QFontMetrics(note->font()).horizontalAdvance(note->text()), note->width());
    EXPECT_GE(note->y(), Form1::problemPanel().bottom());
    EXPECT_GE(mark->y(), Form1::problemPanel().bottom());
    for (const char* below : {"contentCaption", "rangeCaption"})
        EXPECT_LT(note->geometry().bottom(), control<QLabel>(below)->y()) << below;
    // Sixty run ticks and one clock tick leave the last verdict up until the next answer.
    for (int second = 0; second < 60; ++second)
        window->runTick();
    window->clockTick();
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("应是：") + solvedText(wrong));

    // Below zero the run's score goes on counting, but the star row shows 0.
    QTest::keyClicks(answer, QString::number(drill().problem().answer + 1));
    QTest::keyClick(answer, Qt::Key_Return);
    // The score goes 2 - 2 - 2 = -2 over one right and two wrong answers. The label clamps it to
    // 0.
    ASSERT_EQ(drill().score(), -2);
    EXPECT_EQ(control<QLabel>("score")->text(), QStringLiteral("0"));

    click("Picture17"); // stop at 0: the run's marks go, and no star was earned
    EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(note->isVisible());
    // Stars are named star1 to starN for kStars stars, and none show after stopping at 0.
    for (int k = 0; k < practice::kStars; ++k)
        EXPECT_FALSE(
            control<QLabel>(QStringLiteral("star%1").arg(k + 1).toLatin1().constData())->isVisible());
}

// Run also at 150 % and 200 % (QT_SCALE_FACTOR): the status row's texts end above the problem
// panel, with room to spare, at every window size.
TEST_F(PracticeWindow, TheStatusRowStandsClearOfTheProblemPanel)
{
    const int panelTop = Form1::problemPanel().top();
    for (const char* name : {"setCaption", "operationSet", "modeText", "rangeText"}) {
        const auto* label = control<QLabel>(name);
        ASSERT_FALSE(label->text().isEmpty()) << name;
        const QFontMetrics metrics(label->font());
        // A label centres its text: where the lowest ink of the line can reach.
        const int textBottom = label->y() + (label->height() + metrics.height()) / 2;
        EXPECT_LE(label->geometry().bottom(), panelTop - 2) << name;
        EXPECT_LE(textBottom, panelTop - 2) << name << " at scale " << window->devicePixelRatio();
    }
}

TEST_F(PracticeWindow, NumericKeypadKeysAnimateTheOnScreenKeys)
{
    click("Picture16");
    auto* answer = control<ui::AnswerBox>("Text1");
    auto* five = control("Picture7");
    const QImage normal = five->grab().toImage();
    // Picture7 is the 5 key. Only a press carrying KeypadModifier draws it pressed, while both
    // kinds of press type a 5.
    QTest::keyPress(answer, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_NE(five->grab().toImage(), normal) << "held numeric-keypad 5 shows the pressed key";
    QTest::keyRelease(answer, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(five->grab().toImage(), normal);
    EXPECT_EQ(answer->text(), QStringLiteral("5"));

    QTest::keyPress(answer, Qt::Key_5);
    EXPECT_EQ(five->grab().toImage(), normal) << "the main keyboard's digits do not animate the keypad";
    QTest::keyRelease(answer, Qt::Key_5);
    EXPECT_EQ(answer->text(), QStringLiteral("55"));

    auto* clear = control("Picture15");
    const QImage clearNormal = clear->grab().toImage();
    // Delete draws the clear key (Picture15) pressed while held and empties the box.
    QTest::keyPress(answer, Qt::Key_Delete);
    EXPECT_NE(clear->grab().toImage(), clearNormal);
    EXPECT_EQ(answer->text(), QString()) << "Delete empties the answer";
    QTest::keyRelease(answer, Qt::Key_Delete);
    EXPECT_EQ(clear->grab().toImage(), clearNormal);

    QTest::keyClicks(answer, QStringLiteral("123"));
    // "123" becomes "23", so Picture14 removes the leading character.
    click("Picture14");
    EXPECT_EQ(answer->text(), QStringLiteral("23")) << "the delete key removes the first character";
}

TEST_F(PracticeWindow, SoundsFollowTheSwitch)
{
    // Resources 134, 135 and 136 are written out as the three wave files so playback has them. The
    // folder is removed at the end.
    const fs::path sounds = ProgramFolder::folder("sound");
    for (auto [id, name] :
         {std::pair{134, "click.wav"}, std::pair{135, "lose.wav"}, std::pair{136, "win.wav"}})
        ASSERT_TRUE(ui::SaveFileFromRes(id, QStringLiteral("CUSTOM"),
                                        QString::fromStdString((sounds / name).string())));
    // -1 clears the record of the last sound, so an empty result afterwards means nothing played.
    ui::PlaySoundEffect(-1); // forget the last sound
    click("Picture16");
    EXPECT_TRUE(ui::lastSoundPlayed().isEmpty()) << "silent while the switch is off";
    // Label43 turns sound on. A right answer then plays the win sound, a second Return is judged
    // wrong and plays the lose sound, and the clear key clicks.
    click("Label43");
    auto* answer = control<ui::AnswerBox>("Text1");
    QTest::keyClicks(answer, QString::number(drill().problem().answer));
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_TRUE(ui::lastSoundPlayed().endsWith(QStringLiteral("win.wav")));
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_TRUE(ui::lastSoundPlayed().endsWith(QStringLiteral("lose.wav")));
    click("Picture15");
    EXPECT_TRUE(ui::lastSoundPlayed().endsWith(QStringLiteral("click.wav")));
    ui::PlaySoundEffect(-1);
    click("Label25");
    EXPECT_TRUE(ui::lastSoundPlayed().isEmpty()) << "this range hot spot is silent";
    EXPECT_EQ(text("rangeText"), QStringLiteral("出题范围：1000以内"));
    fs::remove_all(sounds);
}

TEST_F(PracticeWindow, RestAdviceAfterTheEleventhAndTwentySecondRun)
{
    // The advice constant holds UTF-8 bytes. Each start/stop pair is one run, and the advice box
    // appears once from run 11 and twice from run 22.
    const QString advice = QString::fromUtf8(practice::kRestAdvice.data(), practice::kRestAdvice.size());
    for (int run = 1; run <= 22; ++run) {
        click("Picture16");
        click("Picture17");
        EXPECT_EQ(ui::Messages::recorded().count(advice), run < 11 ? 0 : (run < 22 ? 1 : 2)) << "run " << run;
    }
    EXPECT_EQ(control<QListWidget>("List1")->count(), 22);
    EXPECT_EQ(text("statusLine"), QStringLiteral("标准练习被手动停止"));
    // Clicking row index 4 shows the fifth run's line in the status line.
    control<QListWidget>("List1")->setCurrentRow(4);
    QTest::mouseClick(
        control<QListWidget>("List1")->viewport(), Qt::LeftButton, {},
        control<QListWidget>("List1")->visualItemRect(control<QListWidget>("List1")->item(4)).center());
    EXPECT_TRUE(text("statusLine").startsWith(QStringLiteral("第5次练习成绩：")))
        << text("statusLine").toStdString();
}

TEST_F(PracticeWindow, ClosedByTheDesktopItLeavesAsItsLeaveButtonDoes)
{
    // The table includes "start" so that leaving can open that window. The close is sent to the
    // native window handle, as the desktop would send it.
    static const ui::WindowEntry table[] = {
        {"Form3", []() -> ui::FormWindow* { return new Form3(); }},
        {"start",
         []() -> ui::FormWindow* { return new ui::FormWindow(QStringLiteral("start"), 3000, 2000); }}};
    ui::Navigator::instance().setWindowTable(table);
    click("Picture16");
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent fromDesktop; // what Alt+F4 or the window list sends to the window
    QCoreApplication::sendEvent(window->windowHandle(), &fromDesktop);
    // Events posted to the window are delivered first, then the deferred deletion.
    QCoreApplication::sendPostedEvents(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    const std::vector<std::string> lines = splitLines(fromGbk(fileBytes(ProgramFolder::root() / "cjb.txt")));
    // A run that has just started adds no score line to the log; only the start and exit entries
    // are there.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("启动软件"));
    EXPECT_TRUE(lines[1].ends_with("退出本软件"));
    ui::FormWindow* menu = ui::Navigator::instance().find("start");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    delete menu;
}

// However the child goes from a run under way (the leave button, the desktop's close, or the window
// simply closed), the run is added to the practice record once, as left, with the score shown.
TEST_F(PracticeWindow, ARunUnderWayIsRecordedOnceHoweverTheWindowGoes)
{
    // One window is reused until it is closed. Each later pass builds a fresh one, so the default
    // set, mode and range apply every time.
    static const ui::WindowEntry table[] = {
        {"start",
         []() -> ui::FormWindow* { return new ui::FormWindow(QStringLiteral("start"), 3000, 2000); }}};
    ui::Navigator::instance().setWindowTable(table);
    enum class Way { LeaveButton, Desktop, Closed };
    for (const Way way : {Way::LeaveButton, Way::Desktop, Way::Closed}) {
        SCOPED_TRACE(static_cast<int>(way));
        if (!window) {
            window = new Form1();
            window->show();
        }
        const ClockTime now = SystemClock::instance().now();
        const Day today{now.year, now.month, now.day};
        // Reads today's runs from the child's record, so each pass compares the count before and
        // after.
        const auto runs = [&] { return records::readRunsIn(Profiles::childFolder(), today, today).runs; };
        const std::size_t before = runs().size();
        click("Picture16");
        typeOnKeypad(drill().problem().answer);
        click("Picture13"); // OK
        switch (way) {
        case Way::LeaveButton:
            click("Picture24");
            break;
        case Way::Desktop: {
            QCloseEvent fromDesktop;
            QCoreApplication::sendEvent(window->windowHandle(), &fromDesktop);
            QCoreApplication::sendPostedEvents(window);
            break;
        }
        case Way::Closed:
            window->close();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        const std::vector<records::PracticeRun> after = runs();
        ASSERT_EQ(after.size(), before + 1);
        const records::PracticeRun& run = after.back();
        EXPECT_EQ(run.window, "标准练习");
        EXPECT_EQ(run.content, "加减练习 计算练习 20以内");
        EXPECT_EQ(run.end, records::RunEnd::Left);
        EXPECT_EQ(run.answered, 1);
        EXPECT_EQ(run.right, 1);
        // One right answer gives answered 1, right 1 and score 2 with no stars, and the run ends
        // as left.
        EXPECT_EQ(run.score, 2);
        EXPECT_EQ(run.stars, 0);
    }
    delete ui::Navigator::instance().find("start");
}

TEST_F(PracticeWindow, CustomRangePicker)
{
    // Label30 opens the picker. From 20, lowering the tens does nothing, and raising the hundreds
    // makes 120.
    click("Label30");
    EXPECT_TRUE(control<QWidget>("pickerPanel")->isVisible());
    EXPECT_EQ(text("statusLine"), QStringLiteral("自定义出题范围"));
    click("pickerTensDown"); // stays at 2 with nothing above it
    click("pickerHundredsUp");
    click("pickerConfirm");
    EXPECT_FALSE(control<QWidget>("pickerPanel")->isVisible());
    EXPECT_EQ(text("rangeText"), QStringLiteral("出题范围：120以内"));
    EXPECT_EQ(text("statusLine"), QStringLiteral("出题范围已确认"));

    click("Label30");
    // Tens 2 to 1 to 0 and hundreds 1 to 0 make 0, which confirm refuses.
    click("pickerTensDown");
    click("pickerTensDown");
    click("pickerHundredsDown");
    click("pickerConfirm"); // 0 is refused and the picker stays open
    EXPECT_TRUE(control<QWidget>("pickerPanel")->isVisible());
    EXPECT_EQ(text("rangeText"), QStringLiteral("出题范围：120以内"));
    click("pickerCancel");
    EXPECT_EQ(text("statusLine"), QStringLiteral("未进行自定义出题范围"));
    EXPECT_FALSE(control<QWidget>("pickerPanel")->isVisible());

    // Cancelling puts the arrows back on the spot in force, also the second of two spots of 1000.
    for (const char* spot : {"Label38", "Label25", "Label15"}) {
        click(spot);
        const QPoint arrow = control<QWidget>("rangeArrowLeft")->pos();
        click("Label30");
        EXPECT_NE(control<QWidget>("rangeArrowLeft")->pos(), arrow);
        click("pickerCancel");
        EXPECT_EQ(control<QWidget>("rangeArrowLeft")->pos(), arrow) << spot;
    }
}

TEST_F(PracticeWindow, PaperViewShowsTheNewestAnswerAndStaysPutOnTicks)
{
    click("Picture16");
    auto* view = control<QPlainTextEdit>("paperView");
    auto* answer = control<ui::AnswerBox>("Text1");
    // Thirty right answers make the paper longer than the view, so the scroll bar must be at its
    // end with the newest line showing.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClicks(answer, QString::number(drill().problem().answer));
        QTest::keyClick(answer, Qt::Key_Return);
    }
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QString last = QString::fromStdString(splitLines(drill().paper()).back());
    EXPECT_TRUE(view->toPlainText().trimmed().endsWith(last)) << last.toStdString();

    // The child scrolls up to look back; the clock ticks on without moving the view.
    bar->setValue(0);
    window->runTick();
    window->clockTick();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PracticeWindow, ChartDrawsNegativeScoresAsEmptyBars)
{
    click("Picture16");
    // Each Return on the empty box is wrong, so twenty of them give -40.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(control<ui::AnswerBox>("Text1"), Qt::Key_Return);
    click("Picture17");
    EXPECT_EQ(text("runScore1"), QStringLiteral("-40"));
    click("Picture33");
    auto* chart = control<QWidget>("chartPanel");
    EXPECT_TRUE(chart->isVisible());
    auto* bar = chart->findChild<QLabel*>(QStringLiteral("chartBar1"));
    auto* label = chart->findChild<QLabel*>(QStringLiteral("chartLabel1"));
    ASSERT_TRUE(bar && label);
    // A negative score draws a bar at most 3 px tall, sitting on the chart's base line, with its
    // label above it.
    EXPECT_LE(bar->height(), 3);
    EXPECT_EQ(bar->geometry().bottom() + 1, ui::px(practice::kChartBaseLine));
    EXPECT_EQ(label->text(), QStringLiteral("-40"));
    EXPECT_LT(label->geometry().top(), bar->geometry().top());
    kalvora::test::clickControl<ui::PictureButton>(chart, "chartClose");
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(PracticeWindow, PastRecordsViewerEditsTheLogThePracticeWrites)
{
    // Picture23 opens the viewer through the navigator, with the cursor at the end of the log.
    click("Picture23");
    auto* viewer = qobject_cast<Form3*>(ui::Navigator::instance().find("Form3"));
    ASSERT_TRUE(viewer);
    auto* box = viewer->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("启动软件")));
    EXPECT_EQ(box->textCursor().position(), box->toPlainText().size()) << "the latest lines are in view";

    // Image1 replaces the text with a fixed line and writes it to cjb.txt as GBK with CRLF.
    kalvora::test::clickControl<ui::PictureButton>(viewer, "Image1");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("看看孩子今天的成绩"));
    EXPECT_EQ(fileBytes(ProgramFolder::root() / "cjb.txt"), toGbk("看看孩子今天的成绩\r\n"));

    // Leaving through Label31 writes the exit entry. The log keeps a single line that begins with
    // the fixed line followed by "20" and ends with the exit text and CRLF.
    click("Label31");
    const std::string log = fromGbk(fileBytes(ProgramFolder::root() / "cjb.txt"));
    EXPECT_TRUE(log.starts_with("看看孩子今天的成绩20")) << log;
    EXPECT_TRUE(log.ends_with("退出本软件\r\n")) << log;
    EXPECT_EQ(splitLines(log).size(), 1u);
}

TEST_F(PracticeWindow, LeavingWithAnUnwritableLogSaysSo)
{
    {
        // The folder is read-only only inside this block, while leaving writes the log.
        const test::ReadOnlyFolder readOnly(ProgramFolder::root());
        click("Picture24");
    }
    const QStringList& boxes = ui::Messages::recorded();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const QString& box) {
        return box.startsWith(QStringLiteral("文件没有保存成功"));
    }));
    // Failing to write leaves no log file behind, and a recorded message box reports it.
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "cjb.txt"));
}

} // namespace
} // namespace kalvora
