// The windows that mark answers of basic facts add them to the fact record: standard practice,
// mistake book, elementary practice (its columns) and the race. What they show and save stays as it was.
#include "facts/fact_store.h"
#include "games/race.h"
#include "practice/elementary_practice.h"
#include "practice/mistake_drill.h"
#include "practice/standard_practice.h"

#include "core/program_folder.h"
#include "core/text_file.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <map>

namespace kalvora {
namespace {

namespace fs = std::filesystem;
using facts::Fact;
using facts::FactRecord;

// Right and wrong answers per fact, as the test expects them in the record.
struct Tally {
    std::map<int, std::pair<int, int>> counts;
    void add(const std::optional<Fact>& fact, bool right)
    {
        if (fact)
            ++(right ? counts[facts::index(*fact)].first : counts[facts::index(*fact)].second);
    }
    void expectIn(const facts::FactRecord& record) const
    {
        int asked = 0;
        for (const Fact& fact : facts::allFacts()) {
            const auto found = counts.find(facts::index(fact));
            const auto [right, wrong] = found == counts.end() ? std::pair{0, 0} : found->second;
            EXPECT_EQ(record.history(fact).right, right) << facts::problemText(fact);
            EXPECT_EQ(record.history(fact).wrong, wrong) << facts::problemText(fact);
            asked += right + wrong;
        }
        EXPECT_GT(asked, 0) << "some basic facts were asked";
    }
};

// The fact a row asks: its five slots with the answer filled in, read as "left sign right".
std::optional<Fact> factOfRow(const practice::Problem& problem)
{
    const auto slots = practice::rowTexts(problem, decimal(problem.answer));
    return facts::factOf(slots[0], slots[1], slots[2]);
}

class Feeding : public ::testing::Test {
  protected:
    // Each test starts from no record, with no answer of an earlier test still waiting.
    void SetUp() override
    {
        fs::remove_all(facts::recordPath());
        facts::flushFedAnswers();
        fs::remove_all(facts::recordPath());
    }
};

// A standard practice run of 60 answers, every third one wrong; returns its paper.
std::string standardRun(practice::OperationSet set, practice::Mode mode, Tally& tally)
{
    Random random(11);
    FixedClock clock({.year = 2026, .month = 12, .day = 14, .hour = 19});
    records::ScoreLog log(ProgramFolder::root() / "cjb.txt");
    practice::StandardDrill drill(random, clock, log);
    drill.chooseSet(set);
    drill.chooseMode(mode);
    drill.chooseRange(0);
    drill.start();
    for (int i = 0; i < 60; ++i) {
        const practice::Problem problem = drill.problem();
        const bool right = i % 3 != 0;
        drill.setTyped(decimal(problem.answer + (right ? 0 : 1)));
        drill.submit();
        tally.add(factOfRow(problem), right);
    }
    return drill.paper() + drill.wrongProblems();
}

TEST_F(Feeding, StandardPracticeInEveryLayout)
{
    Tally tally;
    const std::string addition =
        standardRun(practice::OperationSet::AddSub, practice::Mode::Calculation, tally);
    const std::string fillIn =
        standardRun(practice::OperationSet::SimpleMulDiv, practice::Mode::FillIn, tally);
    tally.expectIn(facts::loadRecord());
    ASSERT_TRUE(facts::flushFedAnswers());
    tally.expectIn(FactRecord::read(readText(facts::recordPath())));

    // With a record that cannot be written the runs show and save exactly the same.
    fs::remove(facts::recordPath());
    fs::create_directory(facts::recordPath());
    Tally ignored;
    EXPECT_EQ(standardRun(practice::OperationSet::AddSub, practice::Mode::Calculation, ignored), addition);
    EXPECT_EQ(standardRun(practice::OperationSet::SimpleMulDiv, practice::Mode::FillIn, ignored), fillIn);
    EXPECT_TRUE(fs::is_directory(facts::recordPath()));

    // The answers wait and are written once the file can be written again.
    EXPECT_FALSE(facts::flushFedAnswers());
    fs::remove(facts::recordPath());
    EXPECT_TRUE(facts::flushFedAnswers());
    ignored.expectIn(FactRecord::read(readText(facts::recordPath())));
}

TEST_F(Feeding, MistakeBook)
{
    std::vector<practice::Problem> problems;
    for (const char* line : {"8×7=54×", "7+=15×", "-8=3×", "30÷6=4×", "41-17=23×"}) {
        const std::optional<practice::Problem> problem = practice::readRecordLine(line);
        ASSERT_TRUE(problem) << line;
        problems.push_back(*problem);
    }
    practice::MistakeDrill drill(SystemClock::instance(), problems);
    Tally tally;
    for (int i = 0; !drill.done() && i < 20; ++i) {
        const practice::Problem problem = drill.problem();
        const bool right = i >= 2;
        drill.setTyped(decimal(problem.answer + (right ? 0 : 3)));
        drill.submit();
        tally.add(factOfRow(problem), right);
    }
    EXPECT_TRUE(drill.done());
    tally.expectIn(facts::loadRecord());
    const facts::FactRecord record = facts::loadRecord();
    EXPECT_EQ(record.history({facts::Operation::Multiply, 8, 7}).wrong, 1);
    EXPECT_EQ(record.history({facts::Operation::Add, 7, 8}).right, 1) << "7+[ ]=15 asks 7+8";
    EXPECT_EQ(record.history({facts::Operation::Subtract, 8, 3}).asked, 1) << "[ ]-8=3 asks 11-8";
    EXPECT_EQ(record.history({facts::Operation::Divide, 6, 5}).asked, 1) << "30÷6";
}

// Its rows are two-digit, but every column is a basic fact with the digit typed under it.
TEST_F(Feeding, ElementaryPracticeColumnsInPracticeModeOnly)
{
    Tally tally;
    Random random(5);
    practice::ElementaryDrill drill(random);
    drill.demoTick();
    drill.confirm(); // the demonstration marks nothing
    for (const auto operation :
         {practice::ElementaryOperation::Add, practice::ElementaryOperation::Subtract,
          practice::ElementaryOperation::Multiply, practice::ElementaryOperation::Divide}) {
        drill.chooseOperation(operation);
        drill.choosePractice();
        drill.start();
        for (int i = 0; i < 30; ++i) {
            // A wrong answer has a wrong units digit; the tens column is answered right.
            const practice::DigitProblem problem = drill.problem();
            const bool right = i % 4 != 1;
            const int units = right ? *problem.answer[1] : (*problem.answer[1] + 1) % 10;
            if (!drill.oneDigitAnswer())
                drill.typeDigit(problem.answer[0].value_or(0));
            drill.typeDigit(units);
            EXPECT_EQ(drill.confirm(), right);
            if (!right)
                drill.moveOn(); // a wrong answer stays shown a moment with its right answer
            const bool divide = operation == practice::ElementaryOperation::Divide;
            const bool times = operation == practice::ElementaryOperation::Multiply;
            for (std::size_t column = 0; column < 2; ++column) {
                const int bottom = *problem.second[times ? 1 : column];
                tally.add(facts::factOf(decimal(*problem.first[column]), practice::operatorSign(operation),
                                        decimal(bottom)),
                          right || (column == 0 && !divide));
            }
        }
    }
    tally.expectIn(facts::loadRecord());
}

TEST_F(Feeding, RaceEveryEnteredAnswer)
{
    Tally tally;
    Random random(3);
    games::Race race(random);
    race.answer("5"); // before the start: nothing
    for (const int operation : {1, 2}) {
        race.chooseOperation(operation);
        race.start();
        for (int i = 0; i < 40 && race.playing(); ++i) {
            const std::optional<Fact> fact = facts::factOf(race.first(), race.sign(), race.second());
            const bool right = i % 5 != 2;
            race.answer(right ? race.correctAnswer() : race.correctAnswer() + "1");
            tally.add(fact, right);
            race.answer(""); // an empty Enter is no answer
        }
    }
    tally.expectIn(facts::loadRecord());
}

} // namespace
} // namespace kalvora
