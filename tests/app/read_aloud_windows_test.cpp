// The 读题 button of every window where a child reads a problem: what it hands the voice, and that
// it is hidden while there is no voice.
#include "app/window_table.h"
#include "core/read_aloud.h"
#include "facts/fact.h"
#include "facts/smart_practice_window.h"
#include "fractions/fraction_comparison_window.h"
#include "fractions/fraction_sums_window.h"
#include "games/choice_training_window.h"
#include "games/race_window.h"
#include "practice/elementary_practice_window.h"
#include "practice/fill_in_training_window.h"
#include "practice/mistake_drill_window.h"
#include "practice/standard_practice_window.h"
#include "support/controls.h"
#include "support/listening_voice.h"
#include "ui/answer_box.h"
#include "ui/navigator.h"
#include "ui/picture_button.h"
#include "ui/speech.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kalvora;

namespace {

using test::ListeningVoice;

// Spells an integer the way the windows should say it: the decimal digits go to chineseNumber, and
// a negative value is spelled as 负 followed by its magnitude, so -7 becomes "负" plus
// chineseNumber("7").
std::string number(long long n)
{
    return n < 0 ? "负" + chineseNumber(std::to_string(-n)) : chineseNumber(std::to_string(n));
}

// Chinese reads the denominator before the numerator, so 3/4 becomes number(4) + "分之" + number(3).
// A nonzero whole part goes in front with 又, so 2 3/4 becomes number(2) + "又" + that; a zero whole
// part leaves only the proper fraction.
std::string fraction(const fractions::Fraction& f)
{
    const std::string proper = number(f.denominator) + "分之" + number(f.numerator);
    return f.whole != 0 ? number(f.whole) + "又" + proper : proper;
}

// Both ASCII and full-width plus and minus are accepted because the windows may show either. An
// unknown sign records a non-fatal failure and comes back unchanged, so the expected sentence is
// still built and the mismatch shows in the comparison that follows.
std::string signWord(const std::string& sign)
{
    if (sign == "+" || sign == "＋")
        return "加";
    if (sign == "-" || sign == "－")
        return "减";
    if (sign == "×")
        return "乘";
    if (sign == "÷")
        return "除以";
    ADD_FAILURE() << "unknown sign " << sign;
    return sign;
}

std::string practiceSign(practice::Sign sign)
{
    // Goes through signText so the expected word follows the same sign text the practice window
    // shows.
    return signWord(std::string(practice::signText(sign)));
}

// What a teacher says for a problem of the standard practice or the mistake book.
std::string spokenRow(const practice::Problem& p)
{
    const std::string sign = practiceSign(p.sign);
    // FillFirst hides the second operand, and p.second holds the result shown, so {43, 69, Plus,
    // FillFirst} gives "四十三加几等于六十九？". FillLead puts 几 at the front. Calculation breaks out to the
    // plain question after the switch, which also catches any layout not listed here.
    switch (p.layout) {
    case practice::Layout::FillFirst:
        return number(p.first) + sign + "几等于" + number(p.second) + "？";
    case practice::Layout::FillLead:
        return "几" + sign + number(p.first) + "等于" + number(p.second) + "？";
    case practice::Layout::Calculation:
        break;
    }
    return number(p.first) + sign + number(p.second) + "等于多少？";
}

class ReadAloudWindows : public ::testing::Test {
  protected:
    // Speech and Navigator are process-wide, so each test starts with the program's window table
    // installed on the navigator.
    void SetUp() override { ui::Navigator::instance().setWindowTable(windowTable()); }
    // Removing the engine here keeps a voice given in one test from reaching the next. It also
    // drops the ListeningVoice before heard_, which it writes into, is destroyed with the fixture.
    void TearDown() override { ui::Speech::instance().setEngine(nullptr); }

    // Each utterance the windows hand the voice is appended to heard_, which press reads back.
    void giveVoice() { ui::Speech::instance().setEngine(std::make_unique<ListeningVoice>(heard_)); }

    template <typename Window> std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>();
        // The window is shown because press checks the button's visibility, and an unshown widget
        // is never visible.
        window->show();
        return window;
    }

    // Presses 读题 and returns what the voice was handed ("" when nothing).
    std::string press(QWidget& window)
    {
        // Cleared first so that only what this one press produced is counted.
        heard_.clear();
        auto* button = test::findControl<ui::PictureButton>(&window, ui::kReadAloudButtonName);
        // A window without the button gives "", the same as a click that spoke nothing.
        if (!button)
            return {};
        EXPECT_TRUE(button->isVisible()) << window.objectName().toStdString();
        // The click lands at the button's centre, as a child's would.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // One press must hand the voice at most one sentence.
        EXPECT_LE(heard_.size(), 1u);
        return heard_.empty() ? std::string() : heard_.back().toStdString();
    }

    std::vector<QString> heard_;
};

TEST_F(ReadAloudWindows, StandardPracticeReadsTheRowWithItsAnswerPlace)
{
    giveVoice();
    auto window = open<Form1>();
    practice::StandardDrill& drill = window->drill();
    drill.start();
    EXPECT_EQ(press(*window), spokenRow(drill.problem()));
    // The run is stopped before the mode is changed, and a new run is started, so the second press
    // reads a fill-in row that must contain 几.
    drill.stop();
    drill.chooseMode(practice::Mode::FillIn);
    drill.start();
    const std::string spoken = press(*window);
    EXPECT_EQ(spoken, spokenRow(drill.problem()));
    EXPECT_NE(spoken.find("几"), std::string::npos) << spoken;
    drill.stop();
}

TEST_F(ReadAloudWindows, MistakeBookReadsTheProblemAskedNow)
{
    giveVoice();
    auto window = open<ctbFORM>();
    // Only the first of the two problems is asked at first, so only its FillFirst row is read.
    window->practise({{43, 69, practice::Sign::Plus, practice::Layout::FillFirst, 26},
                      {43, 26, practice::Sign::Plus, practice::Layout::Calculation, 69}});
    EXPECT_EQ(press(*window), "四十三加几等于六十九？");
}

TEST_F(ReadAloudWindows, ElementaryPracticeAsksInPracticeAndTellsInDemonstration)
{
    giveVoice();
    auto window = open<dlFORM>();
    practice::ElementaryDrill& drill = window->drill();
    drill.chooseOperation(practice::ElementaryOperation::Subtract);
    // In practice mode the row ends with a question.
    drill.choosePractice();
    const practice::DigitProblem asked = drill.problem();
    EXPECT_EQ(press(*window), number(asked.firstValue()) + "减" + number(asked.secondValue()) + "等于多少？");
    // In demonstration mode the answer is told, with no question mark.
    drill.chooseDemonstration();
    const practice::DigitProblem shown = drill.problem();
    EXPECT_EQ(press(*window), number(shown.firstValue()) + "减" + number(shown.secondValue()) + "等于" +
                                  number(shown.answerValue()));
}

TEST_F(ReadAloudWindows, FillInTrainingReadsTheSentenceWithTheFocus)
{
    giveVoice();
    auto window = open<tkFORM>();
    practice::FillInTraining& training = window->training();
    training.chooseFamily(practice::FillInFamily::AddSub);
    // buildTick is called until it reports the paper built, so the test does not wait on a timer.
    while (!training.buildTick()) {
    }
    auto* fourth = test::findControl<ui::AnswerBox>(window.get(), QStringLiteral("Text4"));
    ASSERT_NE(fourth, nullptr);
    // The window must be the active window before setFocus takes effect; the focus is asserted
    // only after events are processed.
    QApplication::setActiveWindow(window.get());
    fourth->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(fourth->hasFocus());
    // The boxes are numbered from Text1 and the sentences from 0, so Text4 matches sentence(3).
    const practice::Sentence& s = training.sentence(3);
    EXPECT_EQ(press(*window), std::string(practice::verbText(s.kind)) + number(s.a) + "后等于" + number(s.b) +
                                  "，这个数是多少？");
}

TEST_F(ReadAloudWindows, ChoiceTrainingReadsTheExpression)
{
    giveVoice();
    auto window = open<XRZEfrm>();
    // Picture6 starts the training.
    test::clickControl<ui::PictureButton>(window.get(), QStringLiteral("Picture6"));
    ASSERT_TRUE(window->training().running());
    const std::string spoken = press(*window);
    EXPECT_EQ(spoken, readAloud(window->training().problemText()));
    EXPECT_TRUE(spoken.ends_with("等于多少？")) << spoken;
    // Neither a digit nor a plus or minus may reach the voice, so every written number and sign
    // has to be turned into words.
    EXPECT_EQ(spoken.find_first_of("0123456789+-"), std::string::npos) << spoken;
}

TEST_F(ReadAloudWindows, RaceReadsTheProblemOnTheScreen)
{
    giveVoice();
    auto window = open<zmYx>();
    // Before Image8 starts the race there is no problem, so nothing is spoken.
    EXPECT_EQ(press(*window), "") << "no problem before the race starts";
    test::clickControl<ui::PictureButton>(window.get(), QStringLiteral("Image8"));
    const games::Race& race = window->race();
    ASSERT_TRUE(race.playing());
    // The race keeps its operands as text, so they are parsed with stoll before they are spelled.
    EXPECT_EQ(press(*window), number(std::stoll(race.first())) + signWord(race.sign()) +
                                  number(std::stoll(race.second())) + "等于多少？");
}

TEST_F(ReadAloudWindows, FractionWindowsReadFractionsAndMixedNumbers)
{
    giveVoice();
    auto comparison = open<FFuu1>();
    // Before a run starts, the comparison window reads its note instead of a problem.
    EXPECT_EQ(press(*comparison), "请选择练习内容后点击开始进行");
    comparison->practice().chooseContent(3);
    comparison->practice().start();
    const fractions::FractionPair pair = comparison->practice().pair();
    EXPECT_EQ(press(*comparison), fraction(pair.left) + "和" + fraction(pair.right) + "，哪个大？");
    comparison->practice().stop();

    auto sums = open<tebxFRM>();
    // Before a content is chosen, the sums window has nothing to read.
    EXPECT_EQ(press(*sums), "");
    sums->practice().chooseContent(2);
    const fractions::SumProblem& p = sums->practice().problem();
    const std::string spoken = press(*sums);
    EXPECT_EQ(spoken, fraction(p.first) + signWord(p.sign) + fraction(p.second) + "等于多少？");
    // The content chosen must produce a problem with a whole part, so the spoken text has to
    // contain 又.
    EXPECT_NE(spoken.find("又"), std::string::npos) << spoken;
}

TEST_F(ReadAloudWindows, SmartPracticeReadsItsNoteAndThenTheProblem)
{
    giveVoice();
    auto window = open<znlxFORM>();
    // Before the run starts, smart practice reads the note that stands where the problem will
    // appear.
    EXPECT_EQ(press(*window), "点“开始练习”，题目会出现在这里");
    window->practice().start();
    const std::optional<facts::Fact>& fact = window->practice().problem();
    ASSERT_TRUE(fact.has_value());
    EXPECT_EQ(press(*window), number(facts::leftOf(*fact)) +
                                  signWord(std::string(facts::signText(fact->operation))) +
                                  number(facts::rightOf(*fact)) + "等于多少？");
    window->practice().finish();
}

// Every window with a 读题 button hides it while there is no voice and shows it once one is found.
// Looking for the voice starts the speech services, so the main menu does not: the first window
// that reads aloud does, once for the whole program.
TEST_F(ReadAloudWindows, TheVoiceIsLookedForWhenTheFirstWindowThatReadsAloudOpens)
{
    // The counter is static so the capture-less loader can reach it. It is atomic because the test
    // polls it with QTRY while the search is still running.
    static std::atomic<int> loads{0};
    ui::Speech& speech = ui::Speech::instance();
    speech.setEngineLoader([] {
        ++loads;
        // An empty engine means the search finds no voice.
        return std::unique_ptr<ui::SpeechEngine>();
    });
    // Searches are counted from here, because the process-wide Speech may already have begun
    // searches in earlier tests.
    const int before = speech.searchesBegun();
    QWidget* menu = ui::Navigator::instance().showMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QApplication::processEvents();
    EXPECT_EQ(speech.searchesBegun(), before) << "the main menu does not look for the voice";

    auto practice = open<Form1>();
    // Opening the first window that reads aloud begins exactly one search. The QTRY lines wait
    // until the loader has run once and the search has ended.
    EXPECT_EQ(speech.searchesBegun(), before + 1);
    QTRY_COMPARE(loads.load(), 1);
    QTRY_VERIFY(!speech.searching());
    auto more = open<dlFORM>();
    // Once a search has found no voice, another window that reads aloud neither begins a new
    // search nor calls the loader again.
    EXPECT_EQ(speech.searchesBegun(), before + 1) << "a voice found missing is not looked for again";
    EXPECT_EQ(loads.load(), 1);
    menu->close();
}

TEST_F(ReadAloudWindows, HiddenWithoutAVoiceShownWhenOneIsFound)
{
    // Each window below is first opened with no voice.
    ui::Speech::instance().setEngine(nullptr);
    const std::vector<std::function<std::unique_ptr<QWidget>()>> makers = {
        [] { return std::make_unique<Form1>(); },    [] { return std::make_unique<dlFORM>(); },
        [] { return std::make_unique<tkFORM>(); },   [] { return std::make_unique<XRZEfrm>(); },
        [] { return std::make_unique<zmYx>(); },     [] { return std::make_unique<FFuu1>(); },
        [] { return std::make_unique<tebxFRM>(); },  [] { return std::make_unique<ctbFORM>(); },
        [] { return std::make_unique<znlxFORM>(); },
    };
    // Each window is built and shown in turn, and its button is required to exist.
    for (const auto& make : makers) {
        std::unique_ptr<QWidget> window = make();
        window->show();
        auto* button = test::findControl<ui::PictureButton>(window.get(), ui::kReadAloudButtonName);
        ASSERT_NE(button, nullptr);
        const std::string name = window->objectName().toStdString();
        EXPECT_FALSE(button->isVisible()) << name;
        // The click lands on the window itself while no voice is present.
        QTest::mouseClick(window.get(), Qt::LeftButton); // a stray click cannot speak either
        // A voice given while the window is open must show the button without reopening the
        // window, and the button must carry the 读题 tooltip.
        giveVoice();
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_EQ(button->toolTip(), QStringLiteral("读题")) << name;
        // The engine is removed again so the next window also opens without a voice.
        ui::Speech::instance().setEngine(nullptr);
    }
}

} // namespace
