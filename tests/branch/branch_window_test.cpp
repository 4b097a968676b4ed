#include "branch/branch_practice_window.h"
#include "support/controls.h"
#include "ui/answer_box.h"
#include "ui/art/art.h"
#include "ui/controls.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

using branch::Layout;

// Stand-ins for the main menu and the help viewer, so that the window is tested on its own.
template <const char* Name> ui::FormWindow* standIn()
{
    return new ui::FormWindow(QString::fromLatin1(Name), 3000, 2000);
}
// These names are character arrays with static storage because a template's const char* argument
// cannot be a string literal.
constexpr char kHelp[] = "Form4";
constexpr char kMenu[] = "start";
// TearDown and the navigation test look up these same names through Navigator::find.
const ui::WindowEntry kTable[] = {{"Form4", &standIn<kHelp>}, {"start", &standIn<kMenu>}};

// The two arrays run in parallel: clicking layout button i shows panel i, and index 0 is the panel
// the window opens on.
const std::array<const char*, 5> kPanelNames = {"Picture1", "Picture2", "Picture7", "Picture9", "Picture11"};
const std::array<const char*, 5> kLayoutButtons = {"Picture3", "Picture6", "Picture8", "Picture10",
                                                   "Picture12"};

class BranchWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ui::Navigator::instance().setWindowTable(kTable);
        window = new fzTXform();
        window->show();
        // QApplication::focusWidget reports focus only inside the active window, so the focus
        // checks need this call.
        QApplication::setActiveWindow(window);
    }
    void TearDown() override
    {
        for (const char* name : {"Form4", "start"})
            if (ui::FormWindow* other = ui::Navigator::instance().find(name))
                delete other;
        // If the window has already deleted itself (as on exit), the QPointer holds null, and
        // deleting null does nothing.
        delete window.data();
    }

    template <typename T = QWidget> T* child(const char* name)
    {
        return test::findControl<T>(window.data(), QString::fromLatin1(name));
    }
    void click(const char* name)
    {
        test::clickControl<ui::PictureButton>(window.data(), QString::fromLatin1(name));
    }
    ui::AnswerBox* box(const std::string& name) { return child<ui::AnswerBox>(name.c_str()); }
    // Each answer box has two companion widgets named after it, for example "Text2Mark" for the
    // tick or cross and "Text2Right" for the right value.
    static std::string markName(const std::string& box) { return box + "Mark"; }
    static std::string rightName(const std::string& box) { return box + "Right"; }
    QString labelText(const char* name) { return child<QLabel>(name)->text(); }

    // Types the right answer into every box of the panel, as keys, with two leading zeros.
    void typeAnswers()
    {
        // An expected value of 13 is typed as "0013", so a right answer with leading zeros must
        // still count as right.
        for (const branch::AnswerSlot& slot : window->practice().board().boxes)
            QTest::keyClicks(box(slot.box), QStringLiteral("00%1").arg(slot.expected));
    }

    // A QPointer lets the exit test see that the window has deleted itself.
    QPointer<fzTXform> window;
};

TEST_F(BranchWindow, OpensOnTheAddingTreesWithTheirNumbersShown)
{
    for (std::size_t i = 0; i < kPanelNames.size(); ++i)
        EXPECT_EQ(child(kPanelNames[i])->isVisible(), i == 0) << kPanelNames[i];
    EXPECT_EQ(labelText("Label7"), QStringLiteral("0"));
    EXPECT_EQ(window->practice().layout(), Layout::TwoBranchAdd);
    EXPECT_EQ(window->practice().range(), 20);
    for (const auto& [name, text] : window->practice().board().shown)
        EXPECT_EQ(labelText(name.c_str()), QString::fromStdString(text)) << name;
    EXPECT_EQ(labelText("TreeSign2"), QStringLiteral("+"));
    EXPECT_EQ(QApplication::focusWidget(), box("Text1"));
    // The markers stand left of 加减 and left of the 20 option.
    EXPECT_LT(child("Image4")->geometry().right(), child("Label12")->geometry().left());
    // QRect::right() is left + width - 1, so adding 1 means the marker ends exactly where the
    // label begins.
    EXPECT_EQ(child("Image15")->geometry().right() + 1, child("Label8")->geometry().left());
    EXPECT_EQ(child("Image15")->y(), child("Label8")->y());
}

TEST_F(BranchWindow, TypedAnswersAreMarkedByTheFinishButtonOnEveryPanel)
{
    // The score is never reset between layouts, so it adds up over all five panels.
    int score = 0;
    for (std::size_t i = 0; i < kLayoutButtons.size(); ++i) {
        click(kLayoutButtons[i]);
        ASSERT_TRUE(child(kPanelNames[i])->isVisible());
        const auto before = window->practice().board().shown;
        typeAnswers();
        // The mark checks below rely on these characters not landing in the box, which still holds
        // the right answer.
        QTest::keyClicks(box(window->practice().firstBox()), QStringLiteral("x-")); // never typed
        click("Image1");
        // The last panel adds 6 points; every other panel adds one point per box, so a panel with
        // three boxes adds 3.
        score += i == 4 ? 6 : static_cast<int>(window->practice().board().boxes.size());
        EXPECT_EQ(labelText("Label7"), QString::number(score)) << kPanelNames[i];
        // The marked panel stays: every box ticked, no right value needed.
        EXPECT_EQ(window->practice().board().shown, before);
        for (const branch::AnswerSlot& slot : window->practice().board().boxes) {
            EXPECT_TRUE(child(markName(slot.box).c_str())->isVisible()) << slot.box;
            EXPECT_FALSE(child(rightName(slot.box).c_str())->isVisible()) << slot.box;
            EXPECT_FALSE(box(slot.box)->text().isEmpty()) << slot.box;
        }
        // After marking, Image3 brings new problems and clears the boxes, but the score stays.
        click("Image3"); // 继续出题
        EXPECT_EQ(labelText("Label7"), QString::number(score));
        for (const branch::AnswerSlot& slot : window->practice().board().boxes) {
            EXPECT_TRUE(box(slot.box)->text().isEmpty()) << slot.box;
            EXPECT_FALSE(child(markName(slot.box).c_str())->isVisible()) << slot.box;
        }
        EXPECT_EQ(QApplication::focusWidget(), box(window->practice().firstBox()));
        EXPECT_NE(window->practice().board().shown, before) << "new problems after marking";
    }
    EXPECT_FALSE(child("ThinkingLabel")->isVisible());
    // Image2 sets the score back to 0.
    click("Image2");
    EXPECT_EQ(labelText("Label7"), QStringLiteral("0"));
}

TEST_F(BranchWindow, EnterWalksTheBoxesAndTheLastOneMarksOnlyAFullPanel)
{
    click("Picture8"); // the triangles: six boxes
    // The Enter order does not follow the numbers in the names: Text8 comes fourth, between Text11
    // and Text12.
    const std::vector<std::string> order = {"Text9", "Text10", "Text11", "Text8", "Text12", "Text13"};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(box(order[i]), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), box(order[i + 1]));
    }
    typeAnswers();
    // Emptying one box leaves the panel incomplete, so Enter on the last box neither marks nor
    // moves the focus.
    box("Text11")->selectAll();
    QTest::keyClick(box("Text11"), Qt::Key_Backspace);
    EXPECT_EQ(window->practice().answer("Text11"), "");
    QTest::keyClick(box("Text13"), Qt::Key_Return);
    EXPECT_EQ(labelText("Label7"), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), box("Text13"));

    // Once every box has an entry, Enter on the last box marks the panel; the focus then stays on
    // that box.
    QTest::keyClicks(box("Text11"), QStringLiteral("0"));
    QTest::keyClick(box("Text13"), Qt::Key_Return);
    EXPECT_EQ(labelText("Label7"), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), box("Text13")) << "the marked panel stays";
    EXPECT_FALSE(box("Text13")->text().isEmpty());
    // A second Enter on a marked panel brings new problems and sends the focus back to the first
    // box, Text9.
    QTest::keyClick(box("Text13"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box("Text9"));
    EXPECT_TRUE(box("Text13")->text().isEmpty());
    EXPECT_EQ(labelText("Label7"), QStringLiteral("5"));
}

TEST_F(BranchWindow, EnterShowsEveryBoxRightOrWrongWithTheRightValueUntilAKey)
{
    // Tree 1 right (with leading zeros), tree 2 wrong, tree 3 right.
    const auto& boxes = window->practice().board().boxes;
    // The value is copied because boxes refers to the live board, which new problems replace.
    const long long wrongExpected = boxes[1].expected;
    QTest::keyClicks(box("Text1"), QStringLiteral("00%1").arg(boxes[0].expected));
    // Enter on a box other than the last only moves the focus; only Enter on Text3 marks, and two
    // of the three answers are right, which gives the score of 2.
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    QTest::keyClicks(box("Text2"), QString::number(wrongExpected + 1));
    QTest::keyClick(box("Text2"), Qt::Key_Return);
    QTest::keyClicks(box("Text3"), QString::number(boxes[2].expected));
    const auto shownBefore = window->practice().board().shown;
    QTest::keyClick(box("Text3"), Qt::Key_Return);

    EXPECT_EQ(labelText("Label7"), QStringLiteral("2"));
    EXPECT_EQ(window->practice().board().shown, shownBefore) << "the marked problems stay on screen";
    // A mark is correct only when it is visible and its pixmap matches the tick or cross drawn at
    // the mark label's width.
    const auto markIs = [&](const char* name, const QPixmap& picture) {
        auto* mark = child<QLabel>(markName(name).c_str());
        return mark->isVisible() && mark->pixmap().toImage() == picture.toImage();
    };
    const int side = child("Text1Mark")->width();
    EXPECT_TRUE(markIs("Text1", art::tick(side)));
    EXPECT_TRUE(markIs("Text2", art::cross(side)));
    EXPECT_TRUE(markIs("Text3", art::tick(side)));
    EXPECT_FALSE(child("Text1Right")->isVisible());
    EXPECT_FALSE(child("Text3Right")->isVisible());
    ASSERT_TRUE(child("Text2Right")->isVisible());
    EXPECT_EQ(labelText("Text2Right"), QString::number(wrongExpected));
    // The right value stands inside the panel, clear of its own box.
    const QRect value = child("Text2Right")->geometry();
    // Both rectangles are in the panel's own coordinates, because the right-value label is placed
    // inside the panel.
    EXPECT_TRUE(child("Picture1")->rect().contains(value));
    EXPECT_FALSE(value.intersects(box("Text2")->geometry()));
    EXPECT_EQ(box("Text2")->text(), QString::number(wrongExpected + 1)) << "the child's answer stays";
    EXPECT_TRUE(child("MarkedHint")->isVisible());
    EXPECT_TRUE(labelText("MarkedHint").contains(QStringLiteral("继续出题")));

    // A digit goes on to new problems without being typed into them.
    QTest::keyClick(box("Text3"), Qt::Key_5);
    EXPECT_NE(window->practice().board().shown, shownBefore);
    for (const char* name : {"Text1", "Text2", "Text3"}) {
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;
        EXPECT_FALSE(child(markName(name).c_str())->isVisible()) << name;
        EXPECT_FALSE(child(rightName(name).c_str())->isVisible()) << name;
    }
    EXPECT_FALSE(child("MarkedHint")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box("Text1"));
    EXPECT_EQ(labelText("Label7"), QStringLiteral("2"));
    QTest::keyClicks(box("Text1"), QStringLiteral("7"));
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("7")) << "typing works again";
}

TEST_F(BranchWindow, EveryRightValueLabelStaysInsideItsPanel)
{
    for (std::size_t i = 0; i < kLayoutButtons.size(); ++i) {
        click(kLayoutButtons[i]);
        // Marking with every box empty judges each box wrong, so every right-value label is shown.
        click("Image1"); // all empty: every box wrong
        // Nothing else of the panel (numbers, boxes, signs, other right values) lies under a value.
        QWidget* panel = child(kPanelNames[i]);
        std::vector<QWidget*> others;
        // The check leaves out the panel-sized backdrop, the focus rings and the marks, so the
        // right values are tested only against the numbers, boxes, signs and other right values.
        for (QWidget* widget : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (widget->isVisible() && widget->geometry() != panel->rect() && !ui::isFocusRing(widget) &&
                !widget->objectName().endsWith(QStringLiteral("Mark")))
                others.push_back(widget);
        for (const branch::AnswerSlot& slot : window->practice().board().boxes) {
            QWidget* value = child(rightName(slot.box).c_str());
            EXPECT_TRUE(value->isVisible()) << slot.box;
            EXPECT_TRUE(panel->rect().contains(value->geometry())) << slot.box;
            for (const QWidget* other : others)
                if (other != value)
                    EXPECT_FALSE(value->geometry().intersects(other->geometry()))
                        << slot.box << " covers " << other->objectName().toStdString();
        }
        // Image3 clears the marks before the next layout is tried.
        click("Image3");
    }
}

TEST_F(BranchWindow, ModeSpotsSwitchTheSignsAndLayoutButtonsGoBackToAdding)
{
    // Label13 picks multiplying, and the marker Image4 moves to sit between Label12 and Label13.
    click("Label13");
    EXPECT_EQ(window->practice().layout(), Layout::TwoBranchMultiply);
    EXPECT_EQ(labelText("TreeSign1"), QStringLiteral("×"));
    const int multiplyMarker = child("Image4")->x();
    EXPECT_LT(multiplyMarker, child("Label13")->x());
    EXPECT_GT(multiplyMarker, child("Label12")->x());

    click("Picture6");
    click("Label14");
    EXPECT_EQ(window->practice().layout(), Layout::ThreeBranchMultiply);
    EXPECT_EQ(labelText("Label26"), QStringLiteral("×"));
    // The three-branch panel's marker, Image5, takes the same x that Image4 had for multiplying.
    EXPECT_EQ(child("Image5")->x(), multiplyMarker);
    // Going to a layout through its button sets adding again.
    click("Picture3");
    EXPECT_EQ(window->practice().layout(), Layout::TwoBranchAdd);
    EXPECT_EQ(labelText("TreeSign3"), QStringLiteral("+"));
    EXPECT_LT(child("Image4")->x(), child("Label12")->x());
}

TEST_F(BranchWindow, ARangeMovesItsMarkerAndAppliesToTheNextProblems)
{
    click("Picture8");
    const QString shownSum = labelText("Label37");
    click("Label31");
    EXPECT_EQ(window->practice().range(), 10000);
    EXPECT_EQ(child("Image15")->geometry().right() + 1, child("Label31")->geometry().left());
    EXPECT_EQ(child("Image15")->y(), child("Label31")->y());
    // Choosing a range leaves the current problems as they are and takes effect only with the next
    // ones.
    EXPECT_EQ(labelText("Label37"), shownSum);
    bool large = false;
    // The loop tries at most 30 new problems and stops at the first sum of 1000 or more.
    for (int i = 0; i < 30 && !large; ++i) {
        click("Image3");
        large = labelText("Label37").toInt() >= 1000;
    }
    EXPECT_TRUE(large);
}

TEST_F(BranchWindow, TheGalleryGetsOneFaceForEachPanel)
{
    ASSERT_EQ(window->snapshotFaces(), 5);
    // The loop checks faces 1 to 4; for each face only its own panel is visible, and one of that
    // panel's labels has text.
    for (int face = 1; face < 5; ++face) {
        window->showSnapshotFace(face);
        for (std::size_t i = 0; i < kPanelNames.size(); ++i)
            EXPECT_EQ(child(kPanelNames[i])->isVisible(), static_cast<int>(i) == face) << face;
        EXPECT_FALSE(labelText(face == 4   ? "Label63"
                               : face == 3 ? "Label35"
                               : face == 2 ? "Label37"
                                           : "Label21")
                         .isEmpty());
    }
}

TEST_F(BranchWindow, HelpOpensOnTopAndExitShowsTheMainMenu)
{
    click("Picture4");
    EXPECT_NE(ui::Navigator::instance().find("Form4"), nullptr);
    EXPECT_TRUE(window->isVisible());
    click("Picture5");
    // Exit removes the window through deferred deletion, so posted deletions are run before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_NE(ui::Navigator::instance().find("start"), nullptr);
    EXPECT_TRUE(ui::Navigator::instance().find("start")->isVisible());
}

} // namespace
} // namespace kalvora
