#include "branch/branch_practice_window.h"
#include "support/controls.h"
#include "ui/answer_box.h"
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
constexpr char kHelp[] = "Form4";
constexpr char kMenu[] = "start";
const ui::WindowEntry kTable[] = {{"Form4", &standIn<kHelp>}, {"start", &standIn<kMenu>}};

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
        QApplication::setActiveWindow(window);
    }
    void TearDown() override
    {
        for (const char* name : {"Form4", "start"})
            if (ui::FormWindow* other = ui::Navigator::instance().find(name))
                delete other;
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
    QString labelText(const char* name) { return child<QLabel>(name)->text(); }

    // Types the right answer into every box of the panel, as keys, with two leading zeros.
    void typeAnswers()
    {
        for (const branch::AnswerSlot& slot : window->practice().board().boxes)
            QTest::keyClicks(box(slot.box), QStringLiteral("00%1").arg(slot.expected));
    }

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
    EXPECT_EQ(child("Image15")->geometry().right() + 1, child("Label8")->geometry().left());
    EXPECT_EQ(child("Image15")->y(), child("Label8")->y());
}

TEST_F(BranchWindow, TypedAnswersAreMarkedByTheFinishButtonOnEveryPanel)
{
    int score = 0;
    for (std::size_t i = 0; i < kLayoutButtons.size(); ++i) {
        click(kLayoutButtons[i]);
        ASSERT_TRUE(child(kPanelNames[i])->isVisible());
        const auto before = window->practice().board().shown;
        typeAnswers();
        QTest::keyClicks(box(window->practice().firstBox()), QStringLiteral("x-")); // never typed
        click("Image1");
        score += i == 4 ? 6 : static_cast<int>(window->practice().board().boxes.size());
        EXPECT_EQ(labelText("Label7"), QString::number(score)) << kPanelNames[i];
        for (const branch::AnswerSlot& slot : window->practice().board().boxes)
            EXPECT_TRUE(box(slot.box)->text().isEmpty()) << slot.box;
        EXPECT_EQ(QApplication::focusWidget(), box(window->practice().firstBox()));
        EXPECT_NE(window->practice().board().shown, before) << "new problems after marking";
    }
    EXPECT_FALSE(child("ThinkingLabel")->isVisible());
    click("Image2");
    EXPECT_EQ(labelText("Label7"), QStringLiteral("0"));
}

TEST_F(BranchWindow, EnterWalksTheBoxesAndTheLastOneMarksOnlyAFullPanel)
{
    click("Picture8"); // the triangles: six boxes
    const std::vector<std::string> order = {"Text9", "Text10", "Text11", "Text8", "Text12", "Text13"};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(box(order[i]), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), box(order[i + 1]));
    }
    typeAnswers();
    box("Text11")->selectAll();
    QTest::keyClick(box("Text11"), Qt::Key_Backspace);
    EXPECT_EQ(window->practice().answer("Text11"), "");
    QTest::keyClick(box("Text13"), Qt::Key_Return);
    EXPECT_EQ(labelText("Label7"), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), box("Text13"));

    QTest::keyClicks(box("Text11"), QStringLiteral("0"));
    QTest::keyClick(box("Text13"), Qt::Key_Return);
    EXPECT_EQ(labelText("Label7"), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), box("Text9"));
    EXPECT_TRUE(box("Text13")->text().isEmpty());
}

TEST_F(BranchWindow, ModeSpotsSwitchTheSignsAndLayoutButtonsGoBackToAdding)
{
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
    EXPECT_EQ(child("Image5")->x(), multiplyMarker);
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
    EXPECT_EQ(labelText("Label37"), shownSum);
    bool large = false;
    for (int i = 0; i < 30 && !large; ++i) {
        click("Image3");
        large = labelText("Label37").toInt() >= 1000;
    }
    EXPECT_TRUE(large);
}

TEST_F(BranchWindow, TheGalleryGetsOneFaceForEachPanel)
{
    ASSERT_EQ(window->snapshotFaces(), 5);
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_NE(ui::Navigator::instance().find("start"), nullptr);
    EXPECT_TRUE(ui::Navigator::instance().find("start")->isVisible());
}

} // namespace
} // namespace kalvora
