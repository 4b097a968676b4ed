/*
 * Checks the parent gate, which asks a product of two two-digit factors that are never round tens
 * and judges the typed answer. A right answer opens the gate. A wrong one draws a new question and
 * counts towards a run of three that closes it, while a blank answer only asks again. Each gate
 * takes a seeded Random, so the questions repeat from run to run. Answers count only after ask(),
 * a later ask() starts the count afresh, and close() puts the question away.
 */
#include "profiles/parent_gate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kalvora::profiles {
namespace {

using Verdict = ParentGate::Verdict;

TEST(ParentGate, AsksATwoDigitProductWithoutRoundTens)
{
    // Gathers every factor drawn over 2000 seeds, so the test can check that the draw reaches the
    // whole allowed range.
    std::set<int> factors;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        Random random(seed);
        ParentGate gate(random);
        gate.ask();
        // Both factors lie in 12..99 and skip round tens. That range holds 88 numbers, less the
        // eight from 20 to 90, which leaves the 80 counted at the end.
        for (const int factor : {gate.first(), gate.second()}) {
            ASSERT_GE(factor, 12) << seed;
            ASSERT_LE(factor, 99) << seed;
            ASSERT_NE(factor % 10, 0) << seed;
            factors.insert(factor);
        }
        const int product = gate.first() * gate.second();
        // Two such factors give at least 12 × 12 = 144 and at most 99 × 99 = 9801, so the product
        // always has three or four digits.
        ASSERT_TRUE(product >= 100 && product <= 9999) << seed;
        // The question text puts the two factors in the order first() then second(), joined by the
        // full-width times sign.
        ASSERT_EQ(gate.question(), "家长请回答：" + std::to_string(gate.first()) + "×" +
                                       std::to_string(gate.second()) + "=？");
    }
    // Every allowed factor turns up: 12 to 99 without 20, 30 ... 90.
    EXPECT_EQ(factors.size(), 88u - 8u);
}

// One answer of a row: what is typed, built from the question's right answer, and what follows.
struct Step {
    const char* typed; // "R": the right answer, "W": a wrong number, else typed as it is
    Verdict verdict;
    // The run of wrong answers expected after this answer; blanks leave it as it was.
    int wrongInRow;
    // Whether the gate is still asking afterwards: false once it has opened or closed.
    bool asking;
    // The message expected after the answer; an empty string when the gate opens.
    const char* message;
};

// A named series of answers given to one gate, starting from its first question.
struct Row {
    const char* name;
    std::vector<Step> steps;
};

// The gate's three messages: wrong with a new question drawn, nothing typed yet, and closed after
// three wrong answers in a row.
constexpr const char* kTryAgain = "答得不对，换一道题再试试。";
constexpr const char* kBlank = "请先算一算，把答案写在框里。";
constexpr const char* kClosed = "答错三次了，这里是家长管理的地方，请家长来吧。";

TEST(ParentGate, RightOpensWrongRedrawsAndThreeWrongClose)
{
    // After closing, even the right answer stays Closed. Blank and space-only input is never a
    // try. Text around the answer ("12a", "R x") or a minus sign makes it wrong.
    // 18446744073709551616 is 2^64, one past the largest 64-bit unsigned value, so it must be
    // judged wrong and not wrap around.
    const std::vector<Row> rows = {
        {"right", {{"R", Verdict::Open, 0, false, ""}}},
        {"leading zeros do not count", {{"00R", Verdict::Open, 0, false, ""}}},
        {"wrong twice then right",
         {{"W", Verdict::Again, 1, true, kTryAgain},
          {"W", Verdict::Again, 2, true, kTryAgain},
          {"R", Verdict::Open, 0, false, ""}}},
        {"three wrong close",
         {{"W", Verdict::Again, 1, true, kTryAgain},
          {"W", Verdict::Again, 2, true, kTryAgain},
          {"W", Verdict::Closed, 3, false, kClosed},
          {"R", Verdict::Closed, 3, false, kClosed}}},
        {"blank is no try",
         {{"", Verdict::Again, 0, true, kBlank},
          {"  ", Verdict::Again, 0, true, kBlank},
          {"W", Verdict::Again, 1, true, kTryAgain},
          {"", Verdict::Again, 1, true, kBlank},
          {"W", Verdict::Again, 2, true, kTryAgain},
          {"W", Verdict::Closed, 3, false, kClosed}}},
        {"non-digits are wrong",
         {{"12a", Verdict::Again, 1, true, kTryAgain},
          {"-5", Verdict::Again, 2, true, kTryAgain},
          {"R x", Verdict::Closed, 3, false, kClosed}}},
        {"a huge number is wrong, not an overflow",
         {{"99999999999999999999999999", Verdict::Again, 1, true, kTryAgain},
          {"18446744073709551616", Verdict::Again, 2, true, kTryAgain}}},
    };
    for (const Row& row : rows) {
        // The same seed for each row gives each row the same first question, so rows do not depend
        // on each other.
        Random random(7);
        ParentGate gate(random);
        gate.ask();
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            const Step& step = row.steps[i];
            // Rebuilt at each answer from the current question, since a wrong answer draws new
            // factors.
            const std::string right = std::to_string(gate.first() * gate.second());
            std::string typed = step.typed;
            // "R" is replaced wherever it stands, so "00R" and "R x" carry the right answer inside
            // other text. "W" is the product plus one, which is always wrong.
            if (const auto at = typed.find('R'); at != std::string::npos)
                typed.replace(at, 1, right);
            if (typed == "W")
                typed = std::to_string(gate.first() * gate.second() + 1);
            // The factors before the answer, to tell afterwards whether a new question was drawn.
            const int firstBefore = gate.first();
            const int secondBefore = gate.second();
            SCOPED_TRACE(std::string(row.name) + ", answer " + std::to_string(i + 1) + ": " + typed);
            EXPECT_EQ(gate.answer(typed), step.verdict);
            EXPECT_EQ(gate.wrongInRow(), step.wrongInRow);
            EXPECT_EQ(gate.asking(), step.asking);
            EXPECT_EQ(gate.message(), step.message);
            // A wrong answer while asking draws a new question; a blank one keeps it.
            const bool redrawn = gate.first() != firstBefore || gate.second() != secondBefore;
            // A new question comes exactly with the try-again message. Opening, a blank answer and
            // closing all leave the factors as they were.
            EXPECT_EQ(redrawn, step.message == kTryAgain);
        }
    }
}

TEST(ParentGate, AskingAgainStartsAFreshCountAndClosingPutsTheQuestionAway)
{
    Random random(11);
    ParentGate gate(random);
    // A gate that was never asked is not asking, and every answer to it is Closed.
    EXPECT_FALSE(gate.asking());
    EXPECT_EQ(gate.answer("0"), Verdict::Closed) << "nothing opens without a question";

    gate.ask();
    // "1" can never be right, because every product is at least 144, so kTries answers of it close
    // the gate.
    for (int i = 0; i < ParentGate::kTries; ++i)
        gate.answer("1");
    ASSERT_FALSE(gate.asking());
    // Asking again after closing clears the wrong count and the message, and the next wrong answer
    // is again a plain try.
    gate.ask();
    EXPECT_TRUE(gate.asking());
    EXPECT_EQ(gate.wrongInRow(), 0);
    EXPECT_EQ(gate.message(), "");
    EXPECT_EQ(gate.answer("1"), Verdict::Again);

    // Once closed, the right answer to the last question drawn opens nothing.
    gate.close();
    EXPECT_FALSE(gate.asking());
    EXPECT_EQ(gate.answer(std::to_string(gate.first() * gate.second())), Verdict::Closed);
}

} // namespace
} // namespace kalvora::profiles
