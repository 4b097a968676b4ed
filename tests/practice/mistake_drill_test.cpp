#include "practice/mistake_drill.h"

#include "run_record_check.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvora::practice {
namespace {

const FixedClock kBookClock({2024, 8, 1, 19, 0, 0});

struct LineCase {
    const char* line;
    bool read;
    Layout layout;
    long long first;
    long long second;
    Sign sign;
    long long answer;
};

TEST(PracticeMistakeBook, ReadsEveryKindOfRecordLineBack)
{
    const LineCase cases[] = {
        // calculation lines: the result slot was the answer box
        {"12+5=16×", true, Layout::Calculation, 12, 5, Sign::Plus, 17},
        {"30÷6=4×", true, Layout::Calculation, 30, 6, Sign::Divide, 5},
        {"9×6=56×", true, Layout::Calculation, 9, 6, Sign::Times, 54},
        {"41-17=23×", true, Layout::Calculation, 41, 17, Sign::Minus, 24},
        {"12+5=×", true, Layout::Calculation, 12, 5, Sign::Plus, 17}, // nothing typed
        {"12+5=0016×\r", true, Layout::Calculation, 12, 5, Sign::Plus, 17},
        // fill-in with a blank answer: the blank slot was the box
        {"7+=15×", true, Layout::FillFirst, 7, 15, Sign::Plus, 8},
        {"-8=3×", true, Layout::FillLead, 8, 3, Sign::Minus, 11},
        {"÷6=4×", true, Layout::FillLead, 6, 4, Sign::Divide, 24},
        // fill-in with a typed answer: only the fill-in reading fits the numbers
        {"3-9=2×", true, Layout::FillLead, 9, 2, Sign::Minus, 11},   // 9 > 3: no subtraction of the practice
        {"20÷6=3×", true, Layout::FillLead, 6, 3, Sign::Divide, 18}, // 6 does not divide 20
        // not problems of the practice
        {"练习试卷", false},
        {"错题内容", false},
        {"12+5", false},
        {"+=5×", false},                       // two blanks
        {"3-9=12×", false},                    // neither reading fits
        {"12+5=99999999999999999999×", false}, // too long to be a number of the practice
        {"12*5=60×", false},
        {"", false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Problem> problem = readRecordLine(c.line);
        ASSERT_EQ(problem.has_value(), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(problem->layout, c.layout);
        EXPECT_EQ(problem->first, c.first);
        EXPECT_EQ(problem->second, c.second);
        EXPECT_EQ(problem->sign, c.sign);
        EXPECT_EQ(problem->answer, c.answer);
        // The problem shows as it was saved, with the right answer in the box.
        const std::string line = recordLine(*problem, std::to_string(c.answer), true);
        EXPECT_TRUE(readRecordLine(line).has_value());
    }
}

TEST(PracticeMistakeBook, TakesOnlyWrongLinesOfAFile)
{
    const std::string file = "错题内容\r\n12+5=16×\r\n7+=15×\r\n8+1=9√\r\n？？\r\n30÷6=4×\r\n\r\n";
    const std::vector<Problem> problems = readWrongProblems(file);
    ASSERT_EQ(problems.size(), 3U);
    EXPECT_EQ(problems[0].answer, 17);
    EXPECT_EQ(problems[1].answer, 8);
    EXPECT_EQ(problems[2].answer, 5);
}

TEST(PracticeMistakeBook, AsksEveryProblemUntilEachIsRightOnce)
{
    MistakeDrill drill(kBookClock, readWrongProblems("12+5=16×\r\n30÷6=4×\r\n7+=15×\r\n"));
    ASSERT_EQ(drill.total(), 3);
    std::vector<std::string> asked;
    // First round: right, wrong, right; the wrong one comes back last.
    const auto answer = [&](bool right) {
        asked.push_back(drill.row()[0] + drill.row()[1] + drill.row()[2] + drill.row()[4]);
        drill.setTyped(std::to_string(drill.problem().answer + (right ? 0 : 1)));
        return drill.submit();
    };
    answer(true);
    answer(false);
    EXPECT_EQ(drill.remaining(), 2);
    answer(true);
    EXPECT_FALSE(drill.done());
    EXPECT_EQ(drill.remaining(), 1);
    answer(false);
    answer(true);
    EXPECT_TRUE(drill.done());
    EXPECT_EQ(asked, (std::vector<std::string>{"12+5", "30÷6", "7+15", "30÷6", "30÷6"}));
    EXPECT_EQ(drill.score(), 3 * 2 - 2 * 2);
    EXPECT_EQ(drill.wrongCount(), 2);
    EXPECT_EQ(drill.paper(), "12+5=17√\r\n30÷6=6×\r\n7+8=15√\r\n30÷6=6×\r\n30÷6=5√\r\n");
    EXPECT_NE(drill.status().find("全部做对了"), std::string::npos);

    // Once done, answers change nothing; a restart asks all again.
    drill.setTyped("1");
    EXPECT_EQ(drill.submit(), Cheer::None);
    EXPECT_EQ(drill.score(), 2);
    drill.restart();
    EXPECT_EQ(drill.remaining(), 3);
    EXPECT_EQ(drill.score(), 0);
}

TEST(PracticeMistakeBook, SoundsAndStarsAsInTheStandardPractice)
{
    // Addition in calculation layout cheers when the sound is on; fill-in and products never do.
    MistakeDrill drill(kBookClock, readWrongProblems("12+5=16×\r\n7+=15×\r\n9×6=56×\r\n12+5=16×\r\n"));
    drill.setTyped("17");
    EXPECT_EQ(drill.submit(), Cheer::None) << "sound is off at first";
    drill.setSound(true);
    drill.setTyped("8");
    EXPECT_EQ(drill.submit(), Cheer::None) << "fill-in is silent";
    drill.setTyped("54");
    EXPECT_EQ(drill.submit(), Cheer::None) << "products are silent";
    drill.setTyped("");
    EXPECT_EQ(drill.submit(), Cheer::Lose);
    drill.setTyped("17");
    EXPECT_EQ(drill.submit(), Cheer::Win);

    // Stars: twelve right answers reach 24 points, the first star.
    std::vector<Problem> many(12, *readRecordLine("2+2=5×"));
    MistakeDrill stars(kBookClock, many);
    for (int i = 0; i < 9; ++i) {
        stars.setTyped("4");
        stars.submit();
    }
    EXPECT_FALSE(stars.starShown(0)) << "18 points";
    stars.setTyped("4");
    stars.submit();
    EXPECT_TRUE(stars.starShown(0)) << "20 points";
    EXPECT_FALSE(stars.starShown(1));
}

TEST(PracticeMistakeBook, AnEmptyFileLeavesNothingToDo)
{
    MistakeDrill drill(kBookClock, readWrongProblems("错题内容\r\n"));
    EXPECT_TRUE(drill.done());
    EXPECT_EQ(drill.submit(), Cheer::None);
    EXPECT_EQ(drill.status(), "这个文件里没有可以再练的错题");
}

// One session through the saved mistakes is one run of the practice record: it is finished when
// every problem was right once, stopped by practising again or another file, or left.
TEST(PracticeMistakeBook, EachSessionIsOneRunOfThePracticeRecord)
{
    using records::RunEnd;
    enum class Then { AllRight, Again, OtherFile, Leave };
    struct Case {
        Then then;
        ExpectedRun expected;
    };
    const std::string file = "错题2024年08月01日19时05分07秒.txt";
    const Case cases[] = {
        {Then::AllRight, {"错题本", file, 4, 2, 0, 0, RunEnd::Finished, 61}},
        {Then::Again, {"错题本", file, 3, 1, -2, 0, RunEnd::Stopped, 61}},
        {Then::OtherFile, {"错题本", file, 3, 1, -2, 0, RunEnd::Stopped, 61}},
        {Then::Leave, {"错题本", file, 3, 1, -2, 0, RunEnd::Left, 61}},
    };
    int day = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        const ClockTime start{2024, 8, day++, 19, 0, 0};
        FixedClock clock(start);
        MistakeDrill drill(clock);
        drill.practise(readWrongProblems("错题内容\r\n"), "空.txt");
        drill.leave();
        EXPECT_TRUE(runsOn(start).empty()) << "a file with nothing to drill makes no run";
        drill.practise(readWrongProblems("30÷6=4×\r\n7+=15×\r\n"), file);
        // 30÷6 wrong, 7+（　）=15 right, 30÷6 wrong again.
        for (const char* typed : {"7", "8", "4"}) {
            drill.setTyped(typed);
            drill.submit();
        }
        clock.set({2024, 8, start.day, 19, 1, 1});
        switch (c.then) {
        case Then::AllRight:
            drill.setTyped("5");
            drill.submit();
            break;
        case Then::Again:
            drill.restart();
            break;
        case Then::OtherFile:
            drill.practise(readWrongProblems("9×6=56×\r\n"), "另一个.txt");
            break;
        case Then::Leave:
            drill.leave();
            break;
        }
        drill.leave();
        ASSERT_EQ(runsOn(start).size(), 1u) << "the session begun again has no answer yet";
        const records::PracticeRun run = expectLastRun(start, c.expected);
        EXPECT_EQ(run.missed, (std::vector<records::MissedProblem>{{"30÷6=（　）", "7", "5"},
                                                                   {"30÷6=（　）", "4", "5"}}));
    }
}

} // namespace
} // namespace kalvora::practice
