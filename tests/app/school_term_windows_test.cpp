/*
 * Tests that every window is placed in the school-term table and that each term start it lists
 * names a range and content the window actually has. Most checks come from the window's own lists;
 * three build the window's real model and let its startFrom judge. The window tests each begin
 * with useChildOfTerm, which points KALVORA_HOME at a fresh folder and resets the process-wide
 * Profiles, so no profile leaks from one test into the next. They then open real windows and check
 * what a chosen term does: the standard practice, fill-in and paper generator windows open on that
 * term's settings, the term picker answers keys, Escape and a second child, and the main menu asks
 * a child without a term exactly once.
 */
#include "app/main_menu_window.h"
#include "app/window_table.h"
#include "branch/branch_practice.h"
#include "core/profiles.h"
#include "core/school_term.h"
#include "exam/exam_paper.h"
#include "fractions/fraction_problems.h"
#include "papers/paper.h"
#include "papers/paper_generator_window.h"
#include "practice/continuous_operations.h"
#include "practice/fill_in_training_window.h"
#include "practice/marked_sheet.h"
#include "practice/standard_practice_window.h"
#include "practice/vertical_blackboard.h"
#include "profiles/term_choice.h"
#include "profiles/term_window.h"
#include "support/temp_home.h"
#include "ui/art_button.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace kalvora {
namespace {

template <typename List, typename Value> bool has(const List& list, const Value& value)
{
    // A linear search, usable with any list that has begin and end.
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool hasSheetRange(int range)
{
    // kSheetRanges holds RangeSpot entries, so a range is matched on their range field rather than
    // with has.
    return std::any_of(practice::kSheetRanges.begin(), practice::kSheetRanges.end(),
                       [&](const practice::RangeSpot& spot) { return spot.range == range; });
}

// Whether each window has the range and content the table names, from the windows' own lists.
const std::map<std::string_view, std::function<bool(const TermStart&)>>& windowChecks()
{
    // Built once and keyed by the window names the term table uses; each check returns whether a
    // TermStart is acceptable. For Form1, tkFORM and xjw the real model is built with a fixed seed
    // and its startFrom decides, so the check follows the model itself.
    static const std::map<std::string_view, std::function<bool(const TermStart&)>> checks = {
        {"Form1",
         [](const TermStart& s) {
             Random random(1);
             // The drill's score log goes into a fresh folder of its own.
             records::ScoreLog log(test::freshFolder("term-form1-log") / "cjb.txt");
             practice::StandardDrill drill(random, SystemClock::instance(), log);
             return drill.startFrom(s);
         }},
        {"tkFORM",
         [](const TermStart& s) {
             Random random(1);
             practice::FillInTraining training(random, SystemClock::instance());
             return training.startFrom(s);
         }},
        {"xjw",
         [](const TermStart& s) {
             Random random(1);
             papers::PaperDesk desk(random, SystemClock::instance());
             return desk.startFrom(s);
         }},
        {"UUJS",
         [](const TermStart& s) {
             bool named = false;
             // The content must be the name of one of the four board operations, and the range one
             // of kBoardRanges.
             for (auto op : {practice::BoardOperation::Addition, practice::BoardOperation::Subtraction,
                             practice::BoardOperation::Multiplication, practice::BoardOperation::Division})
                 named = named || practice::boardOperationName(op) == s.content;
             return named && has(practice::kBoardRanges, s.range);
         }},
        {"LXYS",
         [](const TermStart& s) { return s.content.empty() && has(practice::kChainRanges, s.range); }},
        {"GVLVTMUU", [](const TermStart& s) { return s.content.empty() && hasSheetRange(s.range); }},
        {"ZVDATMUU", [](const TermStart& s) { return s.content.empty() && hasSheetRange(s.range); }},
        {"mnkc",
         [](const TermStart& s) {
             const auto named = [](std::string_view caption) {
                 return std::any_of(exam::examKinds().begin(), exam::examKinds().end(),
                                    [&](const exam::ExamKind& kind) { return kind.caption == caption; });
             };
             // The exam start needs an exam range and a known exam caption as its content. Its
             // thisTerm list must be non-empty, begin with that same caption, and hold only known
             // captions.
             return exam::isExamRange(s.range) && named(s.content) && !s.thisTerm.empty() &&
                    s.thisTerm.front() == s.content &&
                    std::all_of(s.thisTerm.begin(), s.thisTerm.end(), named);
         }},
        {"fzTXform",
         [](const TermStart& s) {
             // The content must be one of the two mode names, and the range one of
             // branch::kRanges.
             return has(branch::kRanges, s.range) &&
                    (s.content == branch::modeName(false) || s.content == branch::modeName(true));
         }},
        {"FFuu1",
         [](const TermStart& s) {
             // Contents are numbered from 1 to kComparisonContents. At the first name that
             // matches, the range must be 0; a name that matches none fails the check.
             for (int content = 1; content <= fractions::kComparisonContents; ++content)
                 if (fractions::comparisonContentName(content) == s.content)
                     return s.range == 0;
             return false;
         }},
        {"tebxFRM",
         [](const TermStart& s) {
             for (int content = 1; content <= fractions::kSumContents; ++content)
                 if (fractions::sumContentName(content) == s.content)
                     return s.range == 0;
             return false;
         }},
        // Smart practice names its facts in words; what it asks comes from factsInPlay.
        {"znlxFORM", [](const TermStart& s) { return s.range == 0 && !s.content.empty(); }},
    };
    return checks;
}

TEST(SchoolTermTable, EveryWindowIsPlacedAndEveryTermNamesWhatItsWindowHas)
{
    // EXPECT_NE on the two booleans passes only when exactly one holds, so a window listed in both
    // places, or in neither, fails.
    for (const ui::WindowEntry& entry : windowTable()) {
        const bool inTable = std::any_of(termTable().begin(), termTable().end(),
                                         [&](const WindowTerms& row) { return row.window == entry.name; });
        EXPECT_NE(inTable, has(windowsWithoutTermStart(), entry.name))
            << entry.name << " must be in the term table or in the list of windows without a term start";
    }
    for (const WindowTerms& row : termTable()) {
        const auto check = windowChecks().find(row.window);
        // A row without a check stops the test, because its terms cannot be judged.
        ASSERT_NE(check, windowChecks().end()) << row.window << " has no check of its names";
        // Every row is checked for all terms, with the start the table gives for that window and
        // term.
        for (SchoolTerm term : allTerms())
            EXPECT_TRUE(check->second(*termStart(row.window, term))) << row.window << " " << termName(term);
    }
}

// A child's profile with a term, chosen as the picker chooses it.
void useChildOfTerm(const char* folder, std::optional<SchoolTerm> term)
{
    ::setenv("KALVORA_HOME", test::freshFolder(folder).c_str(), 1);
    ::unsetenv("KALVORA_PROFILES");
    // Profiles is process-wide, so it forgets what it knew before the fresh child is added and
    // chosen.
    Profiles::forget();
    const auto child = Profiles::add("小华", "1", nullptr);
    ASSERT_TRUE(child);
    Profiles::use(*child);
    // std::nullopt chooses a child with no term.
    ASSERT_TRUE(Profiles::setSchoolTerm(term));
}

QString labelText(QWidget& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(name);
    // A missing label gives "(no name)" instead of failing, so the comparison that follows shows
    // which label was absent.
    return label ? label->text() : QStringLiteral("(no %1)").arg(name);
}

TEST(SchoolTermWindows, ASecondGradersWindowsOpenOnTheFirstTermOfSecondGrade)
{
    useChildOfTerm("term-windows-2a", SchoolTerm::Grade2First);

    Form1 standard;
    // For the first term of second grade, the standard practice opens on the term's operation set
    // and a range within 100.
    EXPECT_EQ(labelText(standard, "operationSet"), "低位乘除");
    EXPECT_TRUE(labelText(standard, "rangeText").contains("100以内"))
        << labelText(standard, "rangeText").toStdString();

    tkFORM fillIn(SystemClock::instance());
    EXPECT_EQ(fillIn.training().range(), 100);
    EXPECT_EQ(fillIn.training().family(), practice::FillInFamily::SimpleMulDiv);

    xjw generator;
    EXPECT_EQ(generator.desk().settings().range, 100);
    auto* common = generator.findChild<QListWidget*>("List2");
    ASSERT_TRUE(common);
    ASSERT_GE(common->count(), 4);
    // The term's own papers come first, under a heading, and the remaining papers follow under a
    // second heading.
    EXPECT_EQ(common->item(0)->text(), "—— 本学期 ——");
    EXPECT_EQ(common->item(1)->text(), "二步加减试卷");
    EXPECT_EQ(common->item(2)->text(), "乘法试卷");
    EXPECT_EQ(common->item(3)->text(), "—— 其他 ——");
    // The rest is all still there, once each.
    EXPECT_EQ(common->count(), static_cast<int>(papers::paperList(papers::PaperList::Common).size()) + 2);
    // A double click on a kind of the term makes that kind's paper; on a heading nothing.
    common->itemDoubleClicked(common->item(0));
    // A heading makes no paper, so the desk's text stays empty.
    EXPECT_TRUE(generator.desk().paperText().empty());
    common->itemDoubleClicked(common->item(2));
    ASSERT_TRUE(generator.desk().lastEntry());
    EXPECT_EQ(generator.desk().lastEntry()->text, "乘法试卷");
}

TEST(SchoolTermWindows, WithoutATermTheWindowsOpenAsTheyAlwaysDid)
{
    useChildOfTerm("term-windows-none", std::nullopt);
    Form1 standard;
    // Without a term, the standard practice opens on addition and subtraction within 20.
    EXPECT_EQ(labelText(standard, "operationSet"), "加减练习");
    EXPECT_EQ(standard.drill().range(), 20);
    xjw generator;
    EXPECT_EQ(generator.desk().settings().range, papers::kDefaultRange);
    auto* common = generator.findChild<QListWidget*>("List2");
    ASSERT_TRUE(common);
    // Without a term, the paper list has no heading and begins with a paper.
    EXPECT_EQ(common->item(0)->text(), "加法试卷");
}

TEST(TermWindow, NamesTheChildMarksItsTermAndKeepsTheOneChosenWithTheKeys)
{
    useChildOfTerm("term-window-keys", SchoolTerm::Grade2First);
    TermFRM window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.model().title(), "小华在上几年级？");
    // The current term's button is named as the current one; the other buttons carry only their
    // term.
    EXPECT_EQ(window.buttonOf(SchoolTerm::Grade2First)->accessibleName(), "二年级上册（现在的年级）");
    EXPECT_EQ(window.buttonOf(SchoolTerm::Grade2Second)->accessibleName(), "二年级下册");
    EXPECT_EQ(window.buttonOf(SchoolTerm::Preschool)->accessibleName(), "还没上学");

    // Right one, down a row of four, Enter: from 一年级上册 to 三年级下册.
    window.buttonOf(SchoolTerm::Grade1First)->setFocus();
    // The buttons stand in rows of four. Right moves from 一年级上册 to 一年级下册, and Down moves four
    // terms further, to 三年级下册.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), window.buttonOf(SchoolTerm::Grade1Second));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), window.buttonOf(SchoolTerm::Grade3Second));
    // Return saves the focused term for the chosen child and closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade3Second);
    EXPECT_FALSE(window.isVisible());
}

TEST(TermWindow, EscapeLeavesTheTermAsItWasAndBeforeSchoolIsATermToo)
{
    useChildOfTerm("term-window-escape", SchoolTerm::Grade4Second);
    {
        TermFRM window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Escape closes the window and leaves the saved term unchanged.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade4Second);
    }
    TermFRM window;
    // A click works even on an unshown window, and the before-school choice is saved like any
    // term.
    window.buttonOf(SchoolTerm::Preschool)->click();
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Preschool);
}

TEST(TermWindow, AnotherChildIsAskedWithoutBeingChosen)
{
    useChildOfTerm("term-window-other", SchoolTerm::Grade1First);
    const auto other = Profiles::add("乐乐", "2", nullptr);
    ASSERT_TRUE(other);
    TermFRM window;
    // Asking for the second child puts that child's name in the title and marks nothing.
    window.askFor(*other);
    EXPECT_EQ(window.model().title(), "乐乐在上几年级？");
    EXPECT_EQ(window.model().marked(), std::nullopt);
    window.buttonOf(SchoolTerm::Grade5First)->click();
    // The chosen child keeps its own term; the other child has the one just chosen.
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade1First);
    // The second child is chosen only to read back the term just given to it.
    Profiles::use(*Profiles::find("乐乐"));
    EXPECT_EQ(Profiles::schoolTerm(), SchoolTerm::Grade5First);
}

TEST(TermWindow, TheMainMenuShowsTheTermAndAsksAChildWithoutOneOnce)
{
    // The main menu is opened through the navigator, so the navigator needs the window table.
    ui::Navigator::instance().setWindowTable(windowTable());
    useChildOfTerm("term-main-menu", std::nullopt);
    // The menu writes the desktop entry once it is on the screen: into the test's own folder.
    ::setenv("XDG_DATA_HOME", (std::string(std::getenv("KALVORA_HOME")) + "/xdg").c_str(), 1);
    // A child without a term is due to be asked at start.
    ASSERT_TRUE(profiles::TermChoice::askAtStart());
    auto* menu = ui::Navigator::instance().showMainMenu();
    ASSERT_TRUE(menu);
    auto* termButton = menu->findChild<ui::PictureButton*>("termButton");
    ASSERT_TRUE(termButton);
    EXPECT_EQ(termButton->property(ui::kCaptionProperty).toString(), "选年级");

    // Once the menu is on the screen, the child is asked, and only this once.
    ASSERT_TRUE(QTest::qWaitFor([] { return ui::Navigator::instance().find("TermFRM") != nullptr; }));
    auto* asking = qobject_cast<TermFRM*>(ui::Navigator::instance().find("TermFRM"));
    ASSERT_TRUE(asking);
    EXPECT_FALSE(profiles::TermChoice::askAtStart());
    asking->buttonOf(SchoolTerm::Grade3First)->click();
    // Choosing a term updates the menu button's caption at once.
    EXPECT_EQ(termButton->property(ui::kCaptionProperty).toString(), "三年级上册");

    // The menu's button opens the question again, the term marked.
    termButton->click();
    auto* again = qobject_cast<TermFRM*>(ui::Navigator::instance().find("TermFRM"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->model().marked(), SchoolTerm::Grade3First);
    again->close();
    menu->close();
}

} // namespace
} // namespace kalvora
