/*
 * Tests Form4, the help window, through its controls. The fixture writes click.wav into the
 * program's sound folder, shows the window, and clicks PictureButton controls by object name. It
 * then reads labels and the read-only text box back. The cases cover the opening topic and
 * geometry, the topic buttons with their titles and click sound, the calculator keys, the fitting
 * of long results, close that only hides, and the navigator handing back the same window.
 * PlaySoundEffect(-1) is called before an action, so lastSoundPlayed then reports only what that
 * action played.
 */
#include "core/program_folder.h"
#include "help/help_topics.h"
#include "help/help_window.h"
#include "support/controls.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/sound.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace kalvora::help {
namespace {

class HelpWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        // The sound folder is created under ProgramFolder::root() first, so SaveFileFromRes has a
        // directory to write click.wav into.
        const auto sound = ProgramFolder::root() / "sound";
        std::filesystem::create_directories(sound);
        ui::SaveFileFromRes(134, QStringLiteral("CUSTOM"),
                            QString::fromStdString((sound / "click.wav").string()));
        // The window is shown before each test, so geometry, visibility and close behave as they
        // would on screen.
        window.show();
    }

    // Finds the PictureButton with this object name in the window and clicks it through the shared
    // control helper.
    void click(const char* name) { test::clickControl<ui::PictureButton>(&window, name); }

    // Presses the keys of an expression one by one ('C' is clear, '=' evaluates).
    void press(const std::string& keys)
    {
        // Maps digits 0–9, then + - * / ( ) = and C, to Picture11 through Picture28 in order.
        // names.at throws for any key not listed here.
        static const std::map<char, const char*> names = {
            {'0', "Picture11"}, {'1', "Picture12"}, {'2', "Picture13"}, {'3', "Picture14"},
            {'4', "Picture15"}, {'5', "Picture16"}, {'6', "Picture17"}, {'7', "Picture18"},
            {'8', "Picture19"}, {'9', "Picture20"}, {'+', "Picture21"}, {'-', "Picture22"},
            {'*', "Picture23"}, {'/', "Picture24"}, {'(', "Picture25"}, {')', "Picture26"},
            {'=', "Picture27"}, {'C', "Picture28"}};
        for (char key : keys)
            click(names.at(key));
    }

    QString label(const char* name) const
    {
        // Reads a label's current text by its object name.
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QString helpText() const
    {
        return window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText();
    }
    static QString shown(Topic topic)
    {
        // The text box holds the topic with "\n" breaks, so the expected text has its CRLF pairs
        // turned into LF before comparing.
        return QString::fromStdString(topicText(topic)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    Form4 window;
};

TEST_F(HelpWindow, OpensOnTheIntroductionAsAFixedTopmostWindow)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kalvora使用帮助"));
    EXPECT_EQ(helpText(), shown(Topic::Introduction));
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"));
    EXPECT_TRUE(text->isReadOnly());
    // The text box and the window have fixed pixel geometry that the test pins.
    EXPECT_EQ(text->geometry(), QRect(171, 66, 530, 319));
    EXPECT_EQ(window.size(), QSize(720, 498));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The background cannot drag this window.
    const QPoint before = window.pos();
    // Presses low on the window background, away from any control, and drags. The window position
    // must stay where it was.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(300, 470));
    QTest::mouseMove(&window, QPoint(350, 480));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(350, 480));
    EXPECT_EQ(window.pos(), before);
}

TEST_F(HelpWindow, TopicButtonsClickAndShowTheirTopic)
{
    // Picture2 comes last, so choosing the Introduction by button is checked after another topic.
    // Its title then carries the "---软件简介" suffix, which the opening title lacks.
    const struct {
        const char* button;
        Topic topic;
        const char* title;
    } cases[] = {{"Picture3", Topic::Operation, "Kalvora使用帮助---操作说明"},
                 {"Picture5", Topic::Modules, "Kalvora使用帮助---六大模块简介"},
                 {"Picture2", Topic::Introduction, "Kalvora使用帮助---软件简介"}};
    for (const auto& c : cases) {
        ui::PlaySoundEffect(-1); // forget the last sound
        click(c.button);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(helpText(), shown(c.topic)) << c.button;
        EXPECT_TRUE(ui::lastSoundPlayed().endsWith(QStringLiteral("click.wav"))) << c.button;
    }
}

TEST_F(HelpWindow, CalculatorKeysBuildTheExpressionAndEqualsShowsItsValue)
{
    ui::PlaySoundEffect(-1);
    // Calculator keys update the expression label but play no sound, unlike the topic buttons.
    press("(1+2)*3");
    EXPECT_EQ(label("Label2"), QStringLiteral("(1+2)*3"));
    EXPECT_TRUE(ui::lastSoundPlayed().isEmpty()) << "calculator keys are silent";
    press("=");
    EXPECT_EQ(label("Label11"), QStringLiteral("9"));

    // The expression stays after "=", so typing goes on from it.
    press("/2=");
    // "/2" is appended to the kept expression, so "=" now gives 9 / 2 = 4.5.
    EXPECT_EQ(label("Label2"), QStringLiteral("(1+2)*3/2"));
    EXPECT_EQ(label("Label11"), QStringLiteral("4.5"));

    // Clear empties the expression but keeps the result; "=" on nothing shows nothing.
    press("C");
    EXPECT_EQ(label("Label2"), QString());
    EXPECT_EQ(label("Label11"), QStringLiteral("4.5"));
    press("=");
    // "=" on an empty expression empties the result label.
    EXPECT_EQ(label("Label11"), QString());

    // Each case starts with C. The test expects 10/0 to show 0, a leading minus to show nothing,
    // and an unclosed parenthesis still to give 3.
    for (const auto& [keys, result] : {std::pair{"C7/2=", "3.5"},
                                       {"C10/0=", "0"},
                                       {"C2+3*4=", "14"},
                                       {"C1234567890-1=", "1234567889"},
                                       {"C-5=", ""},
                                       {"C(1+2=", "3"}}) {
        press(keys);
        EXPECT_EQ(label("Label11"), QString::fromUtf8(result)) << keys;
    }
}

TEST_F(HelpWindow, EveryResultShowsWholeOnOneReadableLine)
{
    auto* result = window.findChild<QLabel*>(QStringLiteral("Label11"));
    auto* expression = window.findChild<QLabel*>(QStringLiteral("Label2"));
    // These key sequences give long results (a big product, 1/3, a large negative product), a
    // one-digit result, and division by zero.
    for (const std::string keys :
         {"C123456789*987654321=", "C1/3=", "C0-123456789*987654321*987654321=", "C7=", "C1/0="}) {
        press(keys);
        const QString text = result->text();
        ASSERT_FALSE(text.isEmpty()) << keys;
        EXPECT_FALSE(result->wordWrap());
        EXPECT_GE(result->font().pixelSize(), 15) << keys;
        // The result must fit on one line, at no less than 15 px, with an 8 px margin inside the
        // label. The label must stay inside the window and to the right of the expression label,
        // and the expression label must keep at least 100 px.
        EXPECT_LE(QFontMetrics(result->font()).horizontalAdvance(text), result->contentsRect().width() - 8)
            << keys << " " << text.toStdString();
        EXPECT_TRUE(window.rect().contains(result->geometry())) << keys;
        EXPECT_LE(expression->geometry().right(), result->geometry().left()) << keys;
        EXPECT_GE(expression->width(), 100) << keys;
    }
    press("C123456789*987654321=");
    // 123456789 × 987654321 = 121932631112635269 is expected as 15 significant digits in exponent
    // form.
    EXPECT_EQ(label("Label11"), QStringLiteral("1.21932631112635e+17"));
}

TEST_F(HelpWindow, CloseOnlyHidesAndKeepsTheState)
{
    click("Picture5");
    press("6*7=");
    ui::PlaySoundEffect(-1);
    // The close button plays the click and hides the window.
    click("Picture7");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui::lastSoundPlayed().endsWith(QStringLiteral("click.wav")));

    // Closing the window by the system also hides it and keeps the window alive.
    window.show();
    // A system close returns false because the window only hides. The topic, expression and result
    // are still there when it is shown again.
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kalvora使用帮助---六大模块简介"));
    EXPECT_EQ(label("Label2"), QStringLiteral("6*7"));
    EXPECT_EQ(label("Label11"), QStringLiteral("42"));
}

// Other windows open the viewer through the navigator: after it was closed they find the same
// window again, as it was left.
TEST(HelpWindowNavigation, ReopeningFindsTheSameViewer)
{
    // The window table gives the navigator a factory for "Form4", which open uses to create the
    // window.
    static const ui::WindowEntry table[] = {{"Form4", []() -> ui::FormWindow* { return new Form4(); }}};
    ui::Navigator& navigator = ui::Navigator::instance();
    navigator.setWindowTable(table);
    ui::FormWindow* first = navigator.open("Form4");
    ASSERT_NE(first, nullptr);
    auto* five = first->findChild<ui::PictureButton*>(QStringLiteral("Picture16"));
    // Picture16 is the 5 key, so the expression label should read "5" when the window is reopened.
    QTest::mouseClick(five, Qt::LeftButton, {}, five->rect().center());
    EXPECT_FALSE(first->close());
    EXPECT_FALSE(first->isVisible());

    ui::FormWindow* again = navigator.open("Form4");
    // The second open returns the same pointer and makes the hidden window visible again.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("5"));
    delete again;
}

} // namespace
} // namespace kalvora::help
