#include "fractions/fraction_comparison_window.h"
#include "fractions/fraction_sums_window.h"

#include "app/main_menu_window.h"
#include "app/window_table.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "core/texts.h"
#include "support/controls.h"
#include "support/files.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

using fractions::Sign;

// Stands in for the games menu that the comparison practice goes back to.
class GamesMenuStandIn final : public ui::FormWindow {
  public:
    // Named GAMESTART so `Navigator::find` locates it after the comparison window exits.
    GamesMenuStandIn() : FormWindow(QStringLiteral("GAMESTART"), 1500, 1500) {}
};

template <typename Window> class WindowTest : public testing::Test {
  protected:
    void SetUp() override
    {
        static const ui::WindowEntry table[] = {
            {"GAMESTART", []() -> ui::FormWindow* { return new GamesMenuStandIn(); }},
        };
        ui::Navigator::instance().setWindowTable(table);
        ui::Messages::clearRecorded();
        std::error_code ignored;
        // Each test starts with no saved practices; the `error_code` overload does not throw when
        // the folder is missing.
        fs::remove_all(ProgramFolder::root() / "fubj", ignored);
        window = new Window();
        window->show();
        window->activateWindow();
        // Makes the window active so focus and key events reach its controls.
        QApplication::setActiveWindow(window);
    }
    void TearDown() override
    {
        // The window may already be gone after an exit click; the `QPointer` is then null and is
        // not deleted twice.
        if (window)
            delete window.data();
        if (auto* menu = ui::Navigator::instance().find("GAMESTART"))
            delete menu;
    }

    template <typename T = ui::PictureButton> T* control(const char* name)
    {
        return test::findControl<T>(window, QString::fromLatin1(name));
    }
    void click(const char* name) { test::clickControl<ui::PictureButton>(window, QString::fromLatin1(name)); }
    QString text(const char* name) { return control<QLabel>(name)->text(); }

    // Guarded pointer: it becomes null once the window deletes itself.
    QPointer<Window> window;
};

// ---- comparison --------------------------------------------------------------------------

using ComparisonWindow = WindowTest<FFuu1>;

const char* signButton(Sign sign)
{
    // Maps a sign to its answer button: Picture1 is greater, Picture2 equal, Picture3 less.
    return sign == Sign::Greater ? "Picture1" : sign == Sign::Equal ? "Picture2" : "Picture3";
}

TEST_F(ComparisonWindow, AChildCompletesAPracticeAndSavesIt)
{
    EXPECT_TRUE(control<QLabel>("prompt")->isVisible());
    EXPECT_EQ(text("prompt"), QStringLiteral("请选择练习内容后点击开始进行"));
    EXPECT_FALSE(control<QLabel>("leftFraction")->isVisible());
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture8"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    EXPECT_FALSE(control("Picture28")->isVisible());
    EXPECT_EQ(text("Label10"), QStringLiteral("真分数"));
    EXPECT_EQ(text("Label19"), QStringLiteral("00时00分00秒"));
    EXPECT_EQ(text("Label21"), QStringLiteral("否"));
    EXPECT_EQ(control<QLabel>("Picture9_41")->toolTip(), QStringLiteral("第42题：未开始"));

    // One Picture5 click switches the content label from the default, and Picture6 starts a
    // practice with content 3.
    click("Picture5");
    EXPECT_EQ(text("Label10"), QStringLiteral("带分数"));
    click("Picture6");
    EXPECT_EQ(window->practice().content(), 3);
    EXPECT_FALSE(control<QLabel>("prompt")->isVisible());
    EXPECT_TRUE(control<QLabel>("leftFraction")->isVisible());
    EXPECT_FALSE(control<QLabel>("leftFraction")->pixmap().isNull());
    EXPECT_EQ(text("signPlace"), QStringLiteral("?"));
    EXPECT_FALSE(control("Picture6")->isEnabled());
    EXPECT_FALSE(control("Picture10")->isEnabled());
    EXPECT_TRUE(control("Picture2")->isEnabled());
    // Content buttons are disabled while running, so this click leaves the label unchanged.
    click("Picture10"); // disabled during a practice
    EXPECT_EQ(text("Label10"), QStringLiteral("带分数"));

    // The mouse over a sign button shows that sign.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(control("Picture3"), &enter);
    EXPECT_EQ(text("signPlace"), QStringLiteral("<"));

    // Two ticks give exactly 00时00分02秒.
    window->clockTick();
    window->clockTick();
    EXPECT_EQ(text("Label19"), QStringLiteral("00时00分02秒"));
    EXPECT_FALSE(control<QLabel>("missNote")->isVisible());

    for (int n = 1; n <= 100; ++n) {
        const Sign right = window->practice().correctSign();
        // Only question 4 gets a wrong sign, always different from the right one: Greater when the
        // right sign is Less, otherwise Less.
        click(signButton(n == 4 ? (right == Sign::Less ? Sign::Greater : Sign::Less) : right));
        if (n == 4) {
            EXPECT_EQ(control<QLabel>("Picture9_3")->toolTip(), QStringLiteral("第4题：选择错误"));
            // After four answers with one miss, Label12 reads 3.
            EXPECT_EQ(text("Label11"), QStringLiteral("4"));
            EXPECT_EQ(text("Label12"), QStringLiteral("3"));
            // The missed pair stays with its right sign big between the fractions and a cross,
            // also after some seconds without a click.
            const QString rightSign = QString::fromUtf8(fractions::signText(right).data());
            for (int second = 0; second < 3; ++second) {
                window->clockTick();
                EXPECT_EQ(text("signPlace"), rightSign);
                EXPECT_TRUE(control<QLabel>("missMark")->isVisible());
                EXPECT_TRUE(control<QLabel>("missNote")->isVisible());
                EXPECT_EQ(text("missNote"), QStringLiteral("应是 %1，点一下继续").arg(rightSign));
            }
            // The next click only puts it away: nothing is answered, the next pair shows.
            click("Picture2");
            EXPECT_EQ(text("Label11"), QStringLiteral("4"));
            EXPECT_FALSE(control<QLabel>("missNote")->isVisible());
            EXPECT_EQ(text("signPlace"), QStringLiteral("?"));
        }
    }
    // 100 answers with one miss leave 99.
    EXPECT_EQ(text("Label12"), QStringLiteral("99"));
    EXPECT_EQ(text("Label13"), QStringLiteral("99"));
    EXPECT_EQ(control<QLabel>("Picture9_99")->toolTip(), QStringLiteral("第100题：选择正确"));
    EXPECT_EQ(text("Label21"), QStringLiteral("可"));
    EXPECT_TRUE(control("Picture28")->isVisible());
    EXPECT_TRUE(control("Picture6")->isEnabled());
    EXPECT_FALSE(control("Picture1")->isEnabled());
    const QString report = control<QPlainTextEdit>("Text1")->toPlainText();
    // Five seconds in total: the two ticks before the loop plus three while the miss was shown.
    EXPECT_TRUE(report.endsWith(
        QStringLiteral("本次练习共用时间为：00时00分05秒\n本次练习共得分：99\n练习已经完成，可存盘")))
        << report.right(80).toStdString();

    click("Picture28");
    EXPECT_EQ(text("Label21"), QStringLiteral("已"));
    EXPECT_FALSE(control("Picture28")->isVisible());
    const fs::path file =
        ProgramFolder::root() / "fubj" / (window->practice().startTime() + "分数比较加强练习.txt");
    // The saved file is the GBK encoding of the report plus a CRLF, named from the practice start
    // time.
    EXPECT_EQ(test::fileBytes(file), toGbk(window->practice().report() + "\r\n"));
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());
}

TEST_F(ComparisonWindow, StopOffersNoSaveAndExitGoesBackToTheGamesMenu)
{
    click("Picture6");
    click(signButton(window->practice().correctSign()));
    // Picture8 stops after one right answer, so the practice cannot be saved.
    click("Picture8");
    EXPECT_TRUE(control<QLabel>("prompt")->isVisible());
    EXPECT_FALSE(control<QLabel>("rightFraction")->isVisible());
    EXPECT_FALSE(control("Picture28")->isVisible());
    EXPECT_TRUE(control("Picture21")->isEnabled());
    EXPECT_TRUE(control<QPlainTextEdit>("Text1")->toPlainText().endsWith(
        QStringLiteral("练习被中途停止，不能存盘。")));
    EXPECT_EQ(text("Label13"), QStringLiteral("1"));

    click("Picture7");
    // Lets the deferred close and deletion run before checking the pointer.
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    ui::FormWindow* menu = ui::Navigator::instance().find("GAMESTART");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(ComparisonWindow, ASaveThatFailsIsToldAndStaysOffered)
{
    click("Picture6");
    while (window->practice().running())
        click(signButton(window->practice().correctSign()));
    fs::create_directories(ProgramFolder::root());
    // A plain file named `fubj` blocks creating the save folder, so the save must fail.
    std::ofstream(ProgramFolder::root() / "fubj") << "not a folder";
    click("Picture28");
    // Exactly one message is recorded, and the label and save button stay as they were so the
    // child can try again.
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().startsWith(QStringLiteral("文件没有保存成功：")));
    EXPECT_EQ(text("Label21"), QStringLiteral("可"));
    EXPECT_TRUE(control("Picture28")->isVisible());
    // Removes the blocking file; `SetUp` would also clear it.
    fs::remove(ProgramFolder::root() / "fubj");
}

// ---- addition and subtraction ------------------------------------------------------------

using SumsWindow = WindowTest<tebxFRM>;

TEST_F(SumsWindow, TheRowAppearsWithAContentAndEnterWalksThroughTheBoxes)
{
    EXPECT_EQ(text("Label1"), QStringLiteral("无"));
    EXPECT_FALSE(control<QLineEdit>("Text1")->isVisible());
    EXPECT_FALSE(control<QLabel>("firstFraction")->isVisible());
    // No content is chosen yet, so these buttons change nothing and record no message.
    click("sameDenominatorTimes");
    click("differentDenominatorTimes");
    EXPECT_EQ(window->practice().content(), 0);
    EXPECT_FALSE(control<QLineEdit>("Text1")->isVisible());
    EXPECT_TRUE(ui::Messages::recorded().isEmpty());
    EXPECT_EQ(control("Picture4")->toolTip(), QStringLiteral("要求答案必须准确约分"));

    click("Picture4");
    EXPECT_EQ(text("Label1"), QStringLiteral("分数异分母加减练习"));
    EXPECT_TRUE(control<QLineEdit>("Text1")->isVisible());
    EXPECT_TRUE(control<QLineEdit>("Text2")->isVisible());
    // Text3 is the whole-part box, hidden for a content without mixed numbers.
    EXPECT_FALSE(control<QLineEdit>("Text3")->isVisible());
    EXPECT_FALSE(control<QLabel>("firstFraction")->pixmap().isNull());
    EXPECT_EQ(text("sign"), QString::fromStdString(window->practice().problem().sign));

    auto* numerator = control<QLineEdit>("Text1");
    auto* denominator = control<QLineEdit>("Text2");
    const fractions::Fraction first = window->practice().problem().expected;
    QTest::keyClicks(numerator, QString::number(first.numerator));
    // Return moves focus from the numerator to the denominator without answering; only Return in
    // the last box submits.
    QTest::keyClick(numerator, Qt::Key_Return);
    EXPECT_TRUE(denominator->hasFocus());
    EXPECT_EQ(text("Label23"), QStringLiteral("0"));
    QTest::keyClicks(denominator, QString::number(first.denominator));
    QTest::keyClick(denominator, Qt::Key_Return);
    // The answer is counted, both boxes are cleared and focus goes back to the first box.
    EXPECT_EQ(text("Label23"), QStringLiteral("1"));
    EXPECT_EQ(text("Label26"), QStringLiteral("1"));
    EXPECT_EQ(text("Label29"), QStringLiteral("0"));
    EXPECT_TRUE(numerator->text().isEmpty());
    EXPECT_TRUE(denominator->text().isEmpty());
    EXPECT_TRUE(numerator->hasFocus());

    // Twice the numerator over twice the denominator is the same value, but not the reduced form.
    const fractions::Fraction second = window->practice().problem().expected;
    // An equal but unreduced answer counts as wrong: reducing is required.
    numerator->setText(QString::number(2 * second.numerator));
    denominator->setText(QString::number(2 * second.denominator));
    QTest::keyClick(denominator, Qt::Key_Return);
    EXPECT_EQ(text("Label29"), QStringLiteral("1"));
    auto* history = control<QListWidget>("List1");
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->item(0)->text(), QStringLiteral("第1题：计算正确"));
    EXPECT_EQ(history->item(1)->text(), QStringLiteral("第2题：计算错误"));

    // A new content clears the counters and the list.
    click("Picture1");
    EXPECT_EQ(text("Label1"), QStringLiteral("分数同分母加减练习"));
    EXPECT_EQ(text("Label23"), QStringLiteral("0"));
    EXPECT_EQ(history->count(), 0);
}

TEST_F(SumsWindow, MixedNumbersCompareTheWholePartAsTyped)
{
    click("Picture3");
    // Picture3 picks the mixed content, which shows the whole-part box and focuses it first.
    EXPECT_EQ(text("Label1"), QStringLiteral("同分母带分数加减练习"));
    auto* whole = control<QLineEdit>("Text3");
    auto* numerator = control<QLineEdit>("Text1");
    auto* denominator = control<QLineEdit>("Text2");
    EXPECT_TRUE(whole->isVisible());
    EXPECT_TRUE(whole->hasFocus());

    const fractions::Fraction first = window->practice().problem().expected;
    QTest::keyClicks(whole, QString::number(first.whole));
    QTest::keyClick(whole, Qt::Key_Return);
    EXPECT_TRUE(numerator->hasFocus());
    // Leading zeros in the numerator are still accepted as right.
    QTest::keyClicks(numerator, QStringLiteral("00") + QString::number(first.numerator));
    QTest::keyClick(numerator, Qt::Key_Return);
    QTest::keyClicks(denominator, QString::number(first.denominator));
    QTest::keyClick(denominator, Qt::Key_Return);
    EXPECT_EQ(text("Label26"), QStringLiteral("1"));
    EXPECT_TRUE(whole->hasFocus());

    const fractions::Fraction second = window->practice().problem().expected;
    // A leading zero on the whole part makes the answer wrong, because the whole part is compared
    // as typed.
    whole->setText(QStringLiteral("0") + QString::number(second.whole));
    numerator->setText(QString::number(second.numerator));
    denominator->setText(QString::number(second.denominator));
    QTest::keyClick(denominator, Qt::Key_Return);
    EXPECT_EQ(text("Label29"), QStringLiteral("1"));
    EXPECT_EQ(control<QListWidget>("List1")->item(1)->text(), QStringLiteral("第2题：计算错误"));

    // An empty answer is wrong and the next problem follows.
    QTest::keyClick(denominator, Qt::Key_Return);
    EXPECT_EQ(text("Label23"), QStringLiteral("3"));
    EXPECT_EQ(text("Label29"), QStringLiteral("2"));
}

TEST_F(SumsWindow, ExitClosesOnlyThisWindow)
{
    click("Picture2");
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    // Unlike the comparison window, this exit opens no games menu.
    EXPECT_EQ(ui::Navigator::instance().find("GAMESTART"), nullptr);
}

TEST(MainMenu, TheRoundFractionsButtonOpensTheSumsPracticeInFrontOfTheMenu)
{
    // Uses the program's real window table, so the main menu and the sums window are built as in
    // the app.
    ui::Navigator::instance().setWindowTable(windowTable());
    auto* menu = qobject_cast<start*>(ui::Navigator::instance().showMainMenu());
    ASSERT_NE(menu, nullptr);
    // Stops the menu's demo timer so it cannot act during the test.
    menu->demoTimer()->stop();
    test::clickControl<ui::PictureButton>(menu, QStringLiteral("Picture6"));
    QPointer<ui::FormWindow> sums = ui::Navigator::instance().find("tebxFRM");
    ASSERT_FALSE(sums.isNull());
    EXPECT_TRUE(sums->isVisible());
    // The sums window opens on top while the menu stays shown.
    EXPECT_TRUE(menu->isVisible());

    test::clickControl<ui::PictureButton>(sums, QStringLiteral("Picture2"));
    QApplication::processEvents();
    EXPECT_TRUE(sums.isNull());
    EXPECT_TRUE(menu->isVisible());
    // Closes the menu so it does not outlive the test.
    menu->close();
    QApplication::processEvents();
}

} // namespace
} // namespace kalvora
