/*
 * Tests the fill-in training model without any window. It covers sentences drawn per kind and
 * range, the tick-by-tick building of a ten-sentence paper for each family, hand-in scoring and
 * marks, the demonstration, the practice record each paper writes, and the saved paper file.
 * Random with a fixed seed and FixedClock make draws and file names repeatable. A newly
 * constructed FillInTraining already holds a built add/sub paper of range 20. chooseFamily starts
 * a new build that buildTick advances one sentence at a time until it returns true, and only a
 * finished paper can be handed in. Answers are set per box as strings.
 */
#include "practice/fill_in_training.h"

#include "support/recorded_runs.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kalvora::practice {
namespace {

namespace fs = std::filesystem;

// The fixed time the save test's expected file name is built from, field by field.
constexpr ClockTime kSaveTime{2026, 3, 7, 9, 5, 2};

using Kind = SentenceKind;

// The bounds each kind keeps, checked over many seeds and every range.
TEST(PracticeFillIn, SentencesStayInsideTheirBoundsAndAnswerBack)
{
    // The seed is fixed, so a failing draw is reproduced on every run; SCOPED_TRACE reports its
    // numbers.
    Random random(7);
    for (const int range : kFillInRanges) {
        // Half the range bounds most numbers; for example, range 20 gives 10.
        const long long half = range / 2;
        for (const Kind kind : {Kind::Subtraction, Kind::Addition, Kind::Division, Kind::Multiplication,
                                Kind::SmallDivision, Kind::SmallMultiplication}) {
            for (int n = 0; n < 2000; ++n) {
                const Sentence s = drawSentence(random, kind, range);
                SCOPED_TRACE(testing::Message() << "range " << range << " kind " << static_cast<int>(kind)
                                                << " a " << s.a << " b " << s.b);
                // Recomputing the answer from the two shown numbers must give the stored answer,
                // for every kind.
                EXPECT_EQ(answerFromShown(s), s.answer);
                switch (kind) {
                // The saved text reads "a number minus a gives b", so the unknown is a + b. With
                // both at most half, it stays within the range.
                case Kind::Subtraction:
                    EXPECT_TRUE(s.a >= 1 && s.a <= half && s.b >= 1 && s.b <= half);
                    break;
                // Here the unknown is b − a, kept between 1 and half, while b itself may reach the
                // range.
                case Kind::Addition:
                    EXPECT_TRUE(s.a >= 1 && s.a <= half && s.answer >= 1 && s.answer <= half);
                    break;
                case Kind::Division:
                case Kind::SmallDivision: {
                    // The small kinds keep the divisor to one digit; the others allow up to half
                    // the range.
                    const long long divisorMost = kind == Kind::Division ? half : 9;
                    EXPECT_TRUE(s.a >= 2 && s.a <= half && s.b >= 2 && s.b <= divisorMost);
                    // The unknown of a division sentence is a * b, so this keeps it inside the
                    // range. For example, with range 20, a = 3 and b = 6 give 18.
                    EXPECT_LT(s.a * s.b, range);
                    break;
                }
                case Kind::Multiplication:
                case Kind::SmallMultiplication: {
                    const long long factorMost = kind == Kind::Multiplication ? half : 9;
                    EXPECT_TRUE(s.a >= 2 && s.a <= factorMost);
                    // The unknown of a multiplication sentence is b / a, so b must divide evenly
                    // and that quotient stays between 2 and half.
                    EXPECT_EQ(s.b % s.a, 0);
                    EXPECT_TRUE(s.answer >= 2 && s.answer <= half);
                    EXPECT_LT(s.b, range);
                    break;
                }
                }
            }
        }
    }
}

// Which sentence each build tick makes, and of what kind, for every family.
TEST(PracticeFillIn, BuildTableOfEachFamily)
{
    struct Case {
        FillInFamily family;
        // AddSub and MulDiv fill the odd places first and then the even ones; Mixed and
        // SimpleMulDiv fill places in order.
        std::array<int, kSentences> places; // tick 1..10 -> sentence (1-based)
        std::array<Kind, kSentences> kinds; // sentence 1..10 after the build
    };
    const Kind S = Kind::Subtraction, A = Kind::Addition, D = Kind::Division, M = Kind::Multiplication;
    // Lower-case letters stand for the small kinds, so each table row stays one line.
    const Kind d = Kind::SmallDivision, m = Kind::SmallMultiplication;
    const Case cases[] = {
        {FillInFamily::AddSub, {1, 3, 5, 7, 9, 2, 4, 6, 8, 10}, {S, A, S, A, S, A, S, A, S, A}},
        {FillInFamily::MulDiv, {1, 3, 5, 7, 9, 2, 4, 6, 8, 10}, {D, M, D, M, D, M, D, M, D, M}},
        {FillInFamily::Mixed, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {S, A, D, M, S, A, D, M, S, A}},
        {FillInFamily::SimpleMulDiv, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {d, d, d, d, d, m, m, m, m, m}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.family));
        Random random(3);
        FixedClock clock(kSaveTime);
        FillInTraining training(random, clock);
        // Every box is preset to "5" so the test can see that chooseFamily leaves boxes alone and
        // each build tick empties exactly its own sentence's box.
        for (int i = 0; i < kSentences; ++i)
            training.setAnswer(i, "5");
        training.chooseFamily(c.family);
        // A paper being built cannot be handed in.
        EXPECT_FALSE(training.canHandIn());
        for (int tick = 1; tick <= kSentences; ++tick) {
            const int place = c.places[static_cast<std::size_t>(tick - 1)] - 1;
            // buildStep, a free function, is the table the ticks follow; it must agree with the
            // expected place.
            EXPECT_EQ(buildStep(c.family, tick).sentence, place) << "tick " << tick;
            EXPECT_EQ(training.answer(place), "5");
            // buildTick returns true only on the tenth tick, when the paper is complete.
            EXPECT_EQ(training.buildTick(), tick == kSentences);
            EXPECT_EQ(training.answer(place), "") << "tick " << tick; // the built sentence's box is emptied
        }
        for (int i = 0; i < kSentences; ++i)
            EXPECT_EQ(training.sentence(i).kind, c.kinds[static_cast<std::size_t>(i)])
                << "sentence " << i + 1;
        EXPECT_TRUE(training.canHandIn());
        EXPECT_FALSE(training.building());
        EXPECT_EQ(training.paperFamily(), c.family);
    }
}

TEST(PracticeFillIn, OpeningPaperIsBuiltAtOnce)
{
    Random random(11);
    FixedClock clock(kSaveTime);
    FillInTraining training(random, clock);
    EXPECT_EQ(training.range(), 20);
    EXPECT_EQ(training.paperFamily(), FillInFamily::AddSub);
    EXPECT_TRUE(training.canHandIn());
    EXPECT_FALSE(training.building());
    for (int i = 0; i < kSentences; ++i) {
        // The opening paper alternates subtraction and addition, starting with subtraction.
        EXPECT_EQ(training.sentence(i).kind, i % 2 == 0 ? Kind::Subtraction : Kind::Addition);
        // 10 is half of the opening range 20.
        EXPECT_LE(training.sentence(i).a, 10);
        EXPECT_EQ(training.answer(i), "");
    }
    // chooseRange takes an index rather than a range: in these tests 2 gives 100, 3 gives 200 and
    // 12 gives 10000.
    training.chooseRange(3);
    EXPECT_EQ(training.range(), 200);
}

TEST(PracticeFillIn, HandInScoresAndTotalsOverTwoPapers)
{
    Random random(5);
    FixedClock clock(kSaveTime);
    FillInTraining training(random, clock);
    // All ten right, one written with leading zeros.
    for (int i = 0; i < kSentences; ++i)
        training.setAnswer(i, (i == 4 ? "00" : "") + decimal(training.sentence(i).answer));
    // The fifth box is written "00" followed by its answer and still counts, so answers are
    // compared as numbers, not as text.
    ASSERT_TRUE(training.handIn());
    // The paper's score is also given as hundreds and tens digits; 100 is 1 and 0.
    EXPECT_EQ(training.hundreds(), 1);
    EXPECT_EQ(training.tens(), 0);
    EXPECT_EQ(training.total(), 100);
    EXPECT_EQ(training.mood(), FillInMood::Perfect);
    // A second hand-in of the same paper is refused and adds nothing to the total.
    EXPECT_FALSE(training.handIn()); // once per paper
    EXPECT_EQ(training.total(), 100);

    training.chooseFamily(FillInFamily::Mixed);
    // The empty loop ticks the build until it reports completion.
    while (!training.buildTick()) {
    }
    // A new paper starts with its score digits reset.
    EXPECT_EQ(training.hundreds(), 0);
    // Nine right and one box left empty; an empty box is 0, never right.
    for (int i = 0; i < kSentences - 1; ++i)
        training.setAnswer(i, decimal(training.sentence(i).answer));
    ASSERT_TRUE(training.handIn());
    EXPECT_EQ(training.hundreds(), 0);
    EXPECT_EQ(training.tens(), 9);
    EXPECT_EQ(training.paperScore(), 90);
    // The total keeps both papers: 100 + 90.
    EXPECT_EQ(training.total(), 190);

    training.clearTotal();
    EXPECT_EQ(training.total(), 0);
}

TEST(PracticeFillIn, WrongAndOversizedAnswersScoreNothing)
{
    Random random(8);
    FixedClock clock(kSaveTime);
    FillInTraining training(random, clock);
    // One more than the right answer scores nothing.
    training.setAnswer(0, decimal(training.sentence(0).answer + 1));
    // A 10000-digit number cannot equal any answer and must score nothing rather than fail.
    training.setAnswer(1, std::string(10000, '9'));
    training.setAnswer(2, std::string("0").append(decimal(training.sentence(2).answer)));
    ASSERT_TRUE(training.handIn());
    // Only the third sentence, written with a leading zero, is right, and each right sentence is
    // worth 10.
    EXPECT_EQ(training.paperScore(), 10);
}

TEST(PracticeFillIn, HandInMarksEverySentenceAndKnowsTheRightNumber)
{
    Random random(12);
    FixedClock clock(kSaveTime);
    FillInTraining training(random, clock);
    for (int i = 0; i < kSentences; ++i)
        EXPECT_EQ(training.mark(i), Mark::Hidden) << "nothing is marked before a hand in";
    training.setAnswer(0, decimal(training.sentence(0).answer));
    training.setAnswer(1, decimal(training.sentence(1).answer + 1));
    ASSERT_TRUE(training.handIn());
    EXPECT_EQ(training.mark(0), Mark::Tick);
    EXPECT_EQ(training.mark(1), Mark::Cross);
    EXPECT_EQ(training.mark(2), Mark::Cross) << "an empty box is wrong";
    // The right answer given for each sentence matches the one recomputed from its shown numbers.
    for (int i = 0; i < kSentences; ++i)
        EXPECT_EQ(training.rightAnswer(i), answerFromShown(training.sentence(i)));

    // A new paper and a demonstration show no marks.
    training.chooseFamily(FillInFamily::AddSub);
    // Marks are hidden as soon as a new build starts, before it finishes.
    EXPECT_EQ(training.mark(0), Mark::Hidden);
    while (!training.buildTick()) {
    }
    training.demonstrate();
    EXPECT_EQ(training.mark(1), Mark::Hidden);
}

TEST(PracticeFillIn, APaperKeepsTheRangeItWasBuiltWith)
{
    Random random(14);
    FixedClock clock(kSaveTime);
    FillInTraining training(random, clock);
    // Cuts the range line out of the paper text, up to its CRLF.
    const auto rangeLine = [&training] {
        const std::string text = training.paperText();
        const std::size_t from = text.find("出题范围：");
        return text.substr(from, text.find("\r\n", from) - from);
    };
    // The range applies to the next paper, not to the paper already built.
    training.chooseRange(12); // 10000, for the next paper
    EXPECT_EQ(training.paperRange(), 20);
    EXPECT_EQ(rangeLine(), "出题范围：20");

    training.chooseRange(2); // 100
    training.chooseFamily(FillInFamily::AddSub);
    // Two ticks leave the build unfinished, so the next range click falls in the middle of it.
    ASSERT_FALSE(training.buildTick());
    ASSERT_FALSE(training.buildTick());
    training.chooseRange(12); // clicked while the paper is being built
    while (!training.buildTick()) {
    }
    // The click changes the current range but not the paper being built.
    EXPECT_EQ(training.range(), 10000);
    EXPECT_EQ(training.paperRange(), 100);
    EXPECT_EQ(rangeLine(), "出题范围：100");
    // Every sentence of the paper is drawn within 100: numbers up to 50, sums up to 100.
    for (int i = 0; i < kSentences; ++i) {
        // Subtraction keeps a and b at or below 50; addition keeps a at or below 50 and its total
        // b at or below 100.
        EXPECT_LE(training.sentence(i).a, 50) << i;
        EXPECT_LE(training.sentence(i).b, 100) << i;
    }

    // The click counts for the next paper.
    training.chooseFamily(FillInFamily::AddSub);
    // The new build picks up the range chosen during the previous build.
    while (!training.buildTick()) {
    }
    EXPECT_EQ(training.paperRange(), 10000);
    EXPECT_EQ(rangeLine(), "出题范围：10000");
}

TEST(PracticeFillIn, DemonstrationFillsEveryBoxAndEndsThePaper)
{
    Random random(9);
    FixedClock clock(kSaveTime);
    FillInTraining training(random, clock);
    training.chooseFamily(FillInFamily::MulDiv);
    while (!training.buildTick()) {
    }
    training.demonstrate();
    // The demonstration writes each answer recomputed from the shown numbers into its box.
    for (int i = 0; i < kSentences; ++i)
        EXPECT_EQ(training.answer(i), decimal(answerFromShown(training.sentence(i))));
    // A demonstrated paper cannot be handed in, so it adds nothing to the total.
    EXPECT_FALSE(training.handIn());
    EXPECT_EQ(training.total(), 0);
    EXPECT_EQ(training.mood(), FillInMood::Demonstrated);
}

// Each paper is a run of the practice record: marked at hand in, or left, replaced or shown by the
// demonstration before that with the answers filled in so far.
TEST(PracticeFillIn, PapersGoIntoThePracticeRecord)
{
    using records::RunEnd;
    // The four ways a paper can end before the record is read.
    enum class Then { HandIn, Leave, NewPaper, Demonstrate };
    struct Case {
        Then then;
        RunEnd end;
        int answered;
        int right;
        // A score is recorded only for a paper that was handed in.
        std::optional<long long> score;
    };
    // At hand-in, all ten boxes count as answered, empty ones as wrong, and one right answer
    // scores 10. In the other cases only the two filled boxes count.
    const Case cases[] = {{Then::HandIn, RunEnd::Finished, 10, 1, 10},
                          {Then::Leave, RunEnd::Left, 2, 1, std::nullopt},
                          {Then::NewPaper, RunEnd::Stopped, 2, 1, std::nullopt},
                          {Then::Demonstrate, RunEnd::Stopped, 2, 1, std::nullopt}};
    // Each case starts on a new day, so the runs read back for one case are not mixed with an
    // earlier case's runs.
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        // The same seed in every case gives the same opening paper.
        Random random(5);
        const ClockTime start{2026, 6, ++day, 8, 0, 0};
        FixedClock clock(start);
        FillInTraining training(random, clock);
        training.setAnswer(0, decimal(training.rightAnswer(0)));
        const std::string wrong = decimal(training.rightAnswer(1) + 1);
        training.setAnswer(1, wrong);
        // The wrong answer is expected back as a missed problem: the sentence as asked, the given
        // text and the right answer.
        const records::MissedProblem missed{askedSentence(training.sentence(1)), wrong,
                                            decimal(training.rightAnswer(1))};
        // One minute forty seconds after the start, which the run records as 100 seconds.
        clock.set({2026, 6, day, 8, 1, 40});
        switch (c.then) {
        case Then::HandIn:
            ASSERT_TRUE(training.handIn());
            break;
        case Then::Leave:
            break;
        case Then::NewPaper:
            // The new paper uses range index 1 and MulDiv. It is handed in with every box empty,
            // so it ends in a second run of its own that scores 0.
            training.chooseRange(1);
            training.chooseFamily(FillInFamily::MulDiv);
            while (!training.buildTick()) {
            }
            training.handIn();
            break;
        case Then::Demonstrate:
            training.demonstrate();
            break;
        }
        // Leaving twice must not record a run twice; the run count below checks this.
        training.leave();
        training.leave();

        const auto runs = test::recordedRuns("填空题特训", start);
        ASSERT_EQ(runs.size(), c.then == Then::NewPaper ? 2u : 1u);
        const records::PracticeRun& run = runs[0];
        // The content names the first paper's family and its range of 20.
        EXPECT_EQ(run.content, "加减练习 20以内");
        EXPECT_EQ(run.seconds, 100);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.answered, c.answered);
        EXPECT_EQ(run.right, c.right);
        EXPECT_EQ(run.wrong, c.answered - c.right);
        EXPECT_EQ(run.score, c.score);
        EXPECT_EQ(run.stars, std::nullopt);
        ASSERT_FALSE(run.missed.empty());
        EXPECT_EQ(run.missed[0], missed) << "the sentence as shown, with its answer place empty";
        if (c.then == Then::HandIn)
            EXPECT_EQ(run.missed[1].given, "") << "an empty box is a wrong answer at hand in";
        if (c.then == Then::NewPaper) {
            EXPECT_EQ(runs[1].content, "乘除练习 50以内") << "the next paper is a run of its own";
            EXPECT_EQ(runs[1].answered, 10);
            EXPECT_EQ(runs[1].score, 0);
        }
    }
}

TEST(PracticeFillIn, SavedPaperBytesAndSecondSaveAppends)
{
    // Every save goes into a temporary home, so files from other runs do not interfere.
    test::useTemporaryHome();
    Random random(21);
    FixedClock clock(kSaveTime);
    FillInTraining training(random, clock);
    // Choosing range index 2 after the paper is built leaves the file saying 20.
    training.chooseRange(2); // the paper was built with 20, and its file says so
    training.setAnswer(0, "12");
    // The answer is saved exactly as typed, leading zeros included.
    training.setAnswer(3, "007");

    // The header and every line end in CRLF.
    std::string expected = "判断特训试卷内容\r\n内容：加减练习\r\n出题范围：20\r\n\r\n";
    for (int i = 0; i < kSentences; ++i) {
        const Sentence& s = training.sentence(i);
        // Even places are subtraction sentences and odd places are addition sentences; each box's
        // text is placed between the answer markers.
        expected += decimal(i + 1) + "、" + (i % 2 == 0 ? "一个数减去" : "一个数加上") + decimal(s.a) +
                    "后等于" + decimal(s.b) + "，这个数是： " + training.answer(i) + " 。\r\n\r\n";
    }
    // One more CRLF closes each saved copy, and it is repeated when the paper is saved again.
    expected += "\r\n";

    // The file name is built from the clock time, so FixedClock makes it known in advance.
    const fs::path file = ProgramFolder::root() / "填空特训试卷2026年03月07日09时05分02秒.txt";
    // A file left by an earlier run is removed, so the first save creates it.
    fs::remove(file);
    const auto first = training.save();
    EXPECT_TRUE(first.saved);
    EXPECT_EQ(first.file, file);
    // The file holds the paper text in GBK encoding, compared byte for byte.
    EXPECT_EQ(test::fileBytes(file), toGbk(expected));
    EXPECT_TRUE(training.save().saved);
    // A second save appends another copy instead of overwriting the file.
    EXPECT_EQ(test::fileBytes(file), toGbk(expected + expected));
}

TEST(PracticeFillIn, SaveThatCannotWriteSaysSo)
{
    test::useTemporaryHome();
    Random random(2);
    // The time is one second later than in the save test, so its file name differs.
    FixedClock clock(ClockTime{2026, 3, 7, 9, 5, 3});
    FillInTraining training(random, clock);
    // A folder where the file should go: nothing can be appended.
    const fs::path blocked = ProgramFolder::root() / "填空特训试卷2026年03月07日09时05分03秒.txt";
    // A folder with the file's name makes the append fail.
    fs::create_directories(blocked);
    const auto outcome = training.save();
    EXPECT_FALSE(outcome.saved);
    // A failed save still reports the file it tried to write.
    EXPECT_EQ(outcome.file, blocked);
    fs::remove_all(blocked);
}

} // namespace
} // namespace kalvora::practice
