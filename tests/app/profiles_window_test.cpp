/*
 * Exercises the profile picker window through its named controls, as a child or parent would use
 * it. Each test gets its own home folder through environment variables, so profiles and the trash
 * land in a throwaway place. Helpers find controls by object name and type into them directly.
 * They answer the parent's multiplication question by reading it off its label, and send keys to
 * whichever picker control has focus. The tests cover the child's view versus the parent's part,
 * Esc and wrong answers, adding and renaming children, removal to the trash, starting a child from
 * one click, and a profile whose file was emptied.
 */
#include "app/window_table.h"
#include "core/profiles.h"
#include "core/program_folder.h"
#include "profiles/profiles_window.h"
#include "support/controls.h"
#include "support/temp_home.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// Shared setup for every picker test: a fresh home, a reset profile list, the window table and an
// empty message record; teardown undoes the responder and closes navigator-opened windows.
class ProfilesWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A folder per test; setenv's last argument 1 overwrites the value left by the test
        // before, and XDG_DATA_HOME under it puts the desktop trash at home_/xdg/Trash, which the
        // removal test checks.
        home_ = test::freshFolder("profiles-window");
        ::setenv("KALVORA_HOME", home_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home_ / "xdg").c_str(), 1);
        // Called once the home has moved, so the profile list this test sees comes from the new
        // folder; TearDown calls it again.
        Profiles::forget();
        // The navigator needs the table to open or find "start" and "ProfilesFRM" by name, as the
        // one-click test does.
        ui::Navigator::instance().setWindowTable(windowTable());
        // The removal test counts recorded messages and expects exactly one, so messages from
        // earlier tests must not remain.
        ui::Messages::clearRecorded();
    }
    void TearDown() override
    {
        // Removes any auto-answer set by a test so that it does not answer questions in the next
        // one.
        ui::Messages::setResponder(nullptr);
        // Windows opened through the navigator are not owned by the test, so they are closed here;
        // a picker made on the stack goes away at the end of its test.
        for (const char* name : {"start", "ProfilesFRM"})
            if (auto* window = ui::Navigator::instance().find(name))
                window->close();
        Profiles::forget();
    }

    // Sets the text outright, with no key events, so focus stays where it was.
    static void type(ProfilesFRM& picker, const QString& name)
    {
        test::findControl<QLineEdit>(&picker, QStringLiteral("nameEdit"))->setText(name);
    }
    static QString message(ProfilesFRM& picker)
    {
        // Empty text means the last action raised no complaint.
        return test::findControl<QLabel>(&picker, QStringLiteral("messageLabel"))->text();
    }

    // The right answer to the question the picker shows, worked out from its text.
    static QString rightAnswer(ProfilesFRM& picker)
    {
        // The label must read in full as the parent's question, for example "家长请回答：7×8=？".
        const QString question = test::findControl<QLabel>(&picker, QStringLiteral("questionLabel"))->text();
        const auto match =
            QRegularExpression(QStringLiteral("^家长请回答：(\\d+)×(\\d+)=？$")).match(question);
        EXPECT_TRUE(match.hasMatch()) << question.toStdString();
        // For 7×8 this gives "56"; on no match the expectation fails, both captures are empty, and
        // the answer comes out as "0".
        return QString::number(match.captured(1).toInt() * match.captured(2).toInt());
    }
    // Opens the parent's part with the mouse, as a parent does.
    static void openParentPart(ProfilesFRM& picker)
    {
        // Opens the question by mouse, answers it right and presses the answer button, leaving the
        // parent's controls shown.
        test::clickControl<ui::PictureButton>(&picker, QStringLiteral("parentButton"));
        test::findControl<QLineEdit>(&picker, QStringLiteral("questionAnswer"))->setText(rightAnswer(picker));
        test::clickControl<ui::PictureButton>(&picker, QStringLiteral("answerButton"));
        // An ASSERT in a helper ends only the helper; the calling test carries on after a failure
        // here.
        ASSERT_TRUE(isShown(picker, "addButton"));
    }
    static bool isShown(ProfilesFRM& picker, const char* name)
    {
        return test::findControl<QWidget>(&picker, QString::fromLatin1(name))->isVisible();
    }
    // Presses a key where the keyboard is, as a parent at the keyboard does.
    static void press(ProfilesFRM& picker, Qt::Key key)
    {
        QWidget* focused = QApplication::focusWidget();
        // Keys go to the focused control when it belongs to the picker, as a real keyboard would
        // send them; otherwise to the picker itself.
        QTest::keyClick(focused != nullptr && focused->window() == &picker ? focused : &picker, key);
    }
    static void typeKeys(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }

    // The test's own home folder, also used to look for the trashed child's files.
    fs::path home_;
};

// Every control of the parent's part.
constexpr const char* kParentControls[] = {"nameEdit",      "childList",    "addButton",    "renameButton",
                                           "pictureButton", "removeButton", "sharedButton", "localButton",
                                           "classButton",   "placeLabel"};

// With children present, the picker opens in the child's view: only the child pictures, close and
// parent buttons; the question and the parent's part need keys alone.
TEST_F(ProfilesWindow, AChildSeesOnlyThePicturesAndAParentGetsInWithKeysAlone)
{
    ASSERT_TRUE(Profiles::add("小红", "0", nullptr));
    ASSERT_TRUE(Profiles::add("小明", "1", nullptr));
    ProfilesFRM picker;
    picker.show();
    QApplication::setActiveWindow(&picker);
    for (const char* name : kParentControls)
        EXPECT_FALSE(isShown(picker, name)) << name << " before the question";
    EXPECT_TRUE(isShown(picker, "child1") && isShown(picker, "child2") && isShown(picker, "closeButton"));
    EXPECT_FALSE(isShown(picker, "questionAnswer"));

    // Tab goes round to the parent's button; Enter asks the question and the answer box waits.
    for (int i = 0; i < 10 && QApplication::focusWidget() != picker.findChild<QWidget*>("parentButton"); ++i)
        press(picker, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picker.findChild<QWidget*>("parentButton"));
    press(picker, Qt::Key_Return);
    ASSERT_TRUE(isShown(picker, "questionAnswer"));
    ASSERT_EQ(QApplication::focusWidget(), picker.findChild<QWidget*>("questionAnswer"));
    EXPECT_FALSE(isShown(picker, "parentButton"));

    // A wrong answer says so, draws another question and keeps the parent's part shut.
    const QString first = rightAnswer(picker);
    // One more than the right product, so for 7×8 the test types "57", which is always wrong.
    typeKeys(QString::number(first.toInt() + 1));
    press(picker, Qt::Key_Return);
    EXPECT_EQ(message(picker), QStringLiteral("答得不对，换一道题再试试。"));
    EXPECT_FALSE(isShown(picker, "addButton"));
    EXPECT_EQ(QApplication::focusWidget(), picker.findChild<QWidget*>("questionAnswer"));
    EXPECT_TRUE(test::findControl<QLineEdit>(&picker, QStringLiteral("questionAnswer"))->text().isEmpty());

    // Read again because a wrong answer draws a new question.
    typeKeys(rightAnswer(picker));
    press(picker, Qt::Key_Return);
    for (const char* name : kParentControls)
        EXPECT_TRUE(isShown(picker, name)) << name << " after the right answer";
    EXPECT_FALSE(isShown(picker, "questionAnswer"));
    EXPECT_EQ(message(picker), QString());
    EXPECT_EQ(QApplication::focusWidget(), picker.findChild<QWidget*>("nameEdit"));

    // Hidden (a child started), the picker is the child's again.
    picker.hide();
    // Showing again after hide returns the picker to the child's view with the parent's part shut.
    picker.show();
    EXPECT_FALSE(isShown(picker, "addButton"));
    EXPECT_TRUE(isShown(picker, "parentButton"));
}

TEST_F(ProfilesWindow, EscTakesBackTheQuestionAndThreeWrongAnswersCloseIt)
{
    ASSERT_TRUE(Profiles::add("小红", "0", nullptr));
    bool ended = false;
    // The ending hook only records a call, so the test can show that Esc closes the question
    // without ending the program; it is cleared at the end.
    ui::Navigator::instance().setProgramEnding([&ended] { ended = true; });
    ProfilesFRM picker;
    picker.show();
    QApplication::setActiveWindow(&picker);

    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("parentButton"));
    press(picker, Qt::Key_Escape);
    EXPECT_TRUE(picker.isVisible() && !ended) << "Esc takes back the question, not the picker";
    EXPECT_FALSE(isShown(picker, "questionAnswer"));
    EXPECT_TRUE(isShown(picker, "parentButton"));

    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("parentButton"));
    // Three wrong answers in a row close the question with the "ask a parent" message.
    for (int i = 0; i < 3; ++i) {
        typeKeys(QStringLiteral("1"));
        press(picker, Qt::Key_Return);
    }
    EXPECT_EQ(message(picker), QStringLiteral("答错三次了，这里是家长管理的地方，请家长来吧。"));
    EXPECT_FALSE(isShown(picker, "questionAnswer"));
    EXPECT_FALSE(isShown(picker, "addButton"));
    EXPECT_TRUE(isShown(picker, "parentButton"));

    // Asked again, the count starts afresh: two wrong answers leave it open.
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("parentButton"));
    // The count of wrong answers started again when the question was reopened, so two wrong
    // answers still leave the box open.
    for (int i = 0; i < 2; ++i) {
        typeKeys(QStringLiteral("1"));
        press(picker, Qt::Key_Return);
    }
    EXPECT_TRUE(isShown(picker, "questionAnswer"));
    ui::Navigator::instance().setProgramEnding({});
}

TEST_F(ProfilesWindow, ChildrenAreAddedRenamedAndABadNameIsRefusedWithItsMessage)
{
    ProfilesFRM picker;
    picker.show();
    // No children yet: the empty notice shows, and the parent's part is open without a question.
    EXPECT_TRUE(test::findControl<QLabel>(&picker, QStringLiteral("emptyLabel"))->isVisible());
    // A first start has no child to guard: the parent adds one at once.
    for (const char* name : kParentControls)
        EXPECT_TRUE(isShown(picker, name)) << name;
    EXPECT_FALSE(isShown(picker, "parentButton"));

    type(picker, QStringLiteral("小红"));
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("addButton"));
    type(picker, QStringLiteral("小明"));
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("addButton"));
    EXPECT_EQ(message(picker), QString());
    ASSERT_EQ(Profiles::list().size(), 2u);
    // Two children added one after another still differ in picture.
    EXPECT_NE(Profiles::list()[0].picture, Profiles::list()[1].picture)
        << "each new child gets a picture of its own";
    EXPECT_TRUE(test::findControl<ui::PictureButton>(&picker, QStringLiteral("child2"))->isVisible());
    EXPECT_FALSE(test::findControl<ui::PictureButton>(&picker, QStringLiteral("child3"))->isVisible());
    EXPECT_FALSE(test::findControl<QLabel>(&picker, QStringLiteral("emptyLabel"))->isVisible());

    // Each refused name with the exact message it raises: a duplicate, blanks only, a path
    // separator, an emoji.
    for (const auto& [name, shown] :
         {std::pair{QStringLiteral("小红"), QStringLiteral("已经有叫\"小红\"的孩子了，请换一个名字。")},
          std::pair{QStringLiteral("   "), QStringLiteral("名字不能只有空格。")},
          std::pair{QStringLiteral("../x"), QStringLiteral("名字里不能有“/”或“\\”。")},
          std::pair{QStringLiteral("小红🐱"), QStringLiteral("名字里不能有表情符号。")}}) {
        type(picker, name);
        test::clickControl<ui::PictureButton>(&picker, QStringLiteral("addButton"));
        EXPECT_EQ(message(picker), shown) << name.toStdString();
        EXPECT_EQ(test::findControl<QLineEdit>(&picker, QStringLiteral("nameEdit"))->text(), name)
            << "a refused name stays to be mended";
    }
    // None of the four refused names was added.
    EXPECT_EQ(Profiles::list().size(), 2u);

    auto* children = test::findControl<QComboBox>(&picker, QStringLiteral("childList"));
    // Index 0 is the first child added, 小红, which the rename turns into 红红 both in the profiles
    // and in the list.
    children->setCurrentIndex(0);
    type(picker, QStringLiteral("红红"));
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("renameButton"));
    EXPECT_EQ(message(picker), QString());
    EXPECT_EQ(Profiles::list()[0].name, "红红");
    EXPECT_EQ(children->itemText(0), QStringLiteral("红红"));
}

TEST_F(ProfilesWindow, RemovingAsksFirstAndMovesTheChildsFolderToTheTrash)
{
    ASSERT_TRUE(Profiles::add("小红", "0", nullptr));
    ASSERT_TRUE(Profiles::add("小明", "1", nullptr));
    ProfilesFRM picker;
    picker.show();
    openParentPart(picker);
    test::findControl<QComboBox>(&picker, QStringLiteral("childList"))->setCurrentIndex(1);

    // Answering no to the removal question must leave both children in place.
    ui::Messages::setResponder([](const QString&) { return false; });
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("removeButton"));
    ASSERT_EQ(ui::Messages::recorded().size(), 1);
    EXPECT_TRUE(ui::Messages::recorded().front().contains(QStringLiteral("\"小明\"的资料")));
    EXPECT_EQ(Profiles::list().size(), 2u) << "answered no: nothing moves";

    ui::Messages::setResponder([](const QString&) { return true; });
    test::clickControl<ui::PictureButton>(&picker, QStringLiteral("removeButton"));
    ASSERT_EQ(Profiles::list().size(), 1u);
    EXPECT_EQ(Profiles::list()[0].name, "小红");
    // The second child lives in folder p2; the whole folder goes to the trash under its name and
    // id, profile file included.
    EXPECT_TRUE(fs::exists(home_ / "xdg" / "Trash" / "files" / "小明 (p2)" / "profile.txt"));
    EXPECT_EQ(test::findControl<QComboBox>(&picker, QStringLiteral("childList"))->count(), 1);
}

TEST_F(ProfilesWindow, OneClickStartsWithThatChildAndTheMenuShowsIt)
{
    ASSERT_TRUE(Profiles::add("小红", "0", nullptr));
    ASSERT_TRUE(Profiles::add("小明", "1", nullptr));
    // Opened through the navigator so that clicking a child can hand over to the "start" menu; the
    // cast assumes that name makes a ProfilesFRM.
    auto* picker = static_cast<ProfilesFRM*>(ui::Navigator::instance().open("ProfilesFRM"));
    ASSERT_TRUE(picker);
    test::clickControl<ui::PictureButton>(picker, QStringLiteral("child2"));
    ASSERT_TRUE(Profiles::current());
    EXPECT_EQ(Profiles::current()->name, "小明");
    // The started child's score log lies in its own folder, p2 for the second child.
    EXPECT_EQ(Profiles::scoreLog(), Profiles::place() / "p2" / "cjb.txt");

    auto* menu = ui::Navigator::instance().find("start");
    ASSERT_TRUE(menu && menu->isVisible());
    EXPECT_EQ(test::findControl<QLabel>(menu, QStringLiteral("childName"))->text(), QStringLiteral("小明"));
    // Changing child goes back to the picker.
    test::clickControl<ui::PictureButton>(menu, QStringLiteral("changeChild"));
    auto* again = ui::Navigator::instance().find("ProfilesFRM");
    ASSERT_TRUE(again && again->isVisible());
    EXPECT_FALSE(test::findControl<QWidget>(again, QStringLiteral("addButton"))->isVisible())
        << "the child's picker again, not the parent's part";
}

// A child whose profile file was emptied: shown as 资料不全 with its folder, opened by giving its
// name again, and then started like any other.
TEST_F(ProfilesWindow, AnIncompleteProfileIsShownWithItsFolderAndNamedAgain)
{
    ASSERT_TRUE(Profiles::add("小红", "0", nullptr));
    const fs::path folder = Profiles::place() / "p1";
    // A profile file of length zero makes the child's record incomplete while its folder stays.
    fs::resize_file(folder / "profile.txt", 0);
    ProfilesFRM window;
    window.show();
    ProfilesFRM* picker = &window;
    auto* face = test::findControl<ui::PictureButton>(picker, QStringLiteral("child1"));
    ASSERT_TRUE(face->isVisible());
    EXPECT_EQ(test::findControl<QComboBox>(picker, QStringLiteral("childList"))->currentText(),
              QStringLiteral("资料不全（p1）"));

    test::clickControl<ui::PictureButton>(picker, QStringLiteral("child1"));
    // A nameless child is not started; the picker asks for the name to be written again instead.
    EXPECT_FALSE(Profiles::current()) << "not started before it has a name";
    EXPECT_TRUE(message(*picker).contains(QStringLiteral("重新写上名字")));
    openParentPart(*picker);
    // The incomplete entry is the one selected, so the rename below gives it a name.
    EXPECT_EQ(test::findControl<QComboBox>(picker, QStringLiteral("childList"))->currentIndex(), 0);
    type(*picker, QStringLiteral("小红"));
    test::clickControl<ui::PictureButton>(picker, QStringLiteral("renameButton"));
    EXPECT_EQ(message(*picker), QString());
    test::clickControl<ui::PictureButton>(picker, QStringLiteral("child1"));
    ASSERT_TRUE(Profiles::current());
    EXPECT_EQ(Profiles::current()->name, "小红");
    // The named child keeps its folder id p1, so its old records stay with it.
    EXPECT_EQ(Profiles::current()->id, "p1");
}

} // namespace
} // namespace kalvora
