#include "facts/fact_store.h"
#include "facts/smart_practice.h"
#include "facts/smart_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kalvora::facts {
namespace {

constexpr Day kToday = 20'000;
constexpr Fact k8x7{Operation::Multiply, 8, 7};

// Runs one session in which the child answers as `answer` says; returns the facts asked in order.
std::vector<Fact> runSession(FactRecord& record, Day today, const std::function<bool(const Fact&)>& answer)
{
    SmartSession session(record, today);
    std::vector<Fact> asked;
    while (const std::optional<Fact> fact = session.next()) {
        asked.push_back(*fact);
        const bool right = answer(*fact);
        record.note(*fact, right, right ? 20 : 50, today);
        session.answered(*fact, right);
    }
    return asked;
}

int timesAsked(const std::vector<Fact>& asked, const Fact& fact)
{
    return static_cast<int>(std::count(asked.begin(), asked.end(), fact));
}

void expectNoFactTwiceInARow(const std::vector<Fact>& asked)
{
    for (std::size_t i = 1; i < asked.size(); ++i)
        EXPECT_FALSE(asked[i] == asked[i - 1]) << problemText(asked[i]) << " twice at " << i;
}

// A record in which the first `known` facts were learned fluently on `day`, due `due` days later.
FactRecord knowing(int known, Day day)
{
    FactRecord record;
    for (int i = 0; i < known; ++i)
        record.note(allFacts()[static_cast<std::size_t>(i)], true, 15, day);
    return record;
}

TEST(SmartSession, AFactMissedThreeTimesReturnsAtLeastThreeTimes)
{
    for (const bool rightNow : {true, false}) {
        FactRecord record = knowing(200, kToday - 5); // plenty of other work due
        for (int i = 0; i < 3; ++i)
            record.note(k8x7, false, 60, kToday - 1);
        const std::vector<Fact> asked =
            runSession(record, kToday, [&](const Fact& fact) { return rightNow || !(fact == k8x7); });
        EXPECT_GE(timesAsked(asked, k8x7), 3) << "answered " << (rightNow ? "right" : "wrong");
        EXPECT_EQ(asked.size(), static_cast<std::size_t>(SmartSession::kProblems));
        expectNoFactTwiceInARow(asked);
    }
}

TEST(SmartSession, AFactMissedInTheSessionIsAskedAgainLater)
{
    FactRecord record;
    bool missedOnce = false;
    const Fact first = allFacts()[0];
    const std::vector<Fact> asked = runSession(record, kToday, [&](const Fact& fact) {
        if (fact == first && !missedOnce)
            return !(missedOnce = true);
        return true;
    });
    ASSERT_EQ(asked.front(), first);
    const auto again = std::find(asked.begin() + 1, asked.end(), first);
    ASSERT_NE(again, asked.end());
    EXPECT_GE(again - asked.begin(), 4) << "a few other problems come between";
    EXPECT_EQ(timesAsked(asked, first), 3) << "until it was right twice";
}

TEST(SmartSession, AFluentFactIsNotAskedBeforeItsInterval)
{
    FactRecord record = knowing(300, kToday); // fluent today, each due in intervalDays(3) days
    for (Day day = kToday + 1; day < kToday + intervalDays(kFluentBox); ++day) {
        const std::vector<Fact> asked = runSession(record, day, [](const Fact&) { return true; });
        for (const Fact& fact : asked)
            EXPECT_GE(index(fact), 300) << problemText(fact) << " asked on day " << day - kToday;
        EXPECT_FALSE(asked.empty()) << "new facts still come";
    }
    const std::vector<Fact> dueDay =
        runSession(record, kToday + intervalDays(kFluentBox), [](const Fact&) { return true; });
    EXPECT_TRUE(std::any_of(dueDay.begin(), dueDay.end(), [](const Fact& f) { return index(f) < 300; }))
        << "once due, fluent facts are reviewed";
}

TEST(SmartSession, AChildWhoKnowsEverythingGetsOnlyReviewAndNewFacts)
{
    FactRecord record = knowing(150, kToday - intervalDays(kFluentBox));
    for (int i = 150; i < 250; ++i) // more fluent facts that are not due yet
        record.note(allFacts()[static_cast<std::size_t>(i)], true, 15, kToday - 1);
    const FactRecord before = record;
    const std::vector<Fact> asked = runSession(record, kToday, [](const Fact&) { return true; });
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(SmartSession::kProblems));
    int review = 0, fresh = 0;
    for (const Fact& fact : asked) {
        if (before.due(fact, kToday) && before.fluent(fact))
            ++review;
        else if (before.knowledge(fact) == Knowledge::Never)
            ++fresh;
        else
            ADD_FAILURE() << problemText(fact) << " is neither due nor new";
    }
    EXPECT_GE(review * 100, SmartSession::kDueShare * SmartSession::kProblems);
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(timesAsked(asked, allFacts()[150]), 0) << "new facts in order: 250 comes first";
    EXPECT_EQ(timesAsked(asked, allFacts()[250]), 1);
    expectNoFactTwiceInARow(asked);
}

TEST(SmartSession, DueOrWeakFactsMakeAtLeastSixtyPerCent)
{
    // Many shapes of record and of child; the rule holds whenever there is enough weak work.
    for (int shape = 0; shape < 40; ++shape) {
        FactRecord record = knowing(60 + 10 * shape, kToday - 7);
        for (int i = 0; i < 25 + shape; ++i)
            record.note(allFacts()[static_cast<std::size_t>(3 * i + shape)], false, 40, kToday - 1);
        SmartSession session(record, kToday);
        std::vector<Fact> asked;
        while (const std::optional<Fact> fact = session.next()) {
            asked.push_back(*fact);
            session.answered(*fact, (index(*fact) + shape) % 4 != 0);
        }
        EXPECT_EQ(asked.size(), static_cast<std::size_t>(SmartSession::kProblems)) << shape;
        EXPECT_GE(session.dueOrWeakAsked() * 100, SmartSession::kDueShare * session.asked()) << shape;
        expectNoFactTwiceInARow(asked);
    }
}

TEST(SmartSession, NothingDueNothingNewEndsAtOnce)
{
    FactRecord record = knowing(kFactCount, kToday);
    EXPECT_TRUE(runSession(record, kToday + 1, [](const Fact&) { return true; }).empty());
}

TEST(SmartPractice, MarksAtOnceShowsTheRightAnswerAndSumsUp)
{
    std::filesystem::remove(recordPath());
    FixedClock clock({.year = 2026, .month = 12, .day = 14, .hour = 19});
    SmartPractice practice(clock);
    practice.start();
    ASSERT_TRUE(practice.running());
    int number = 0;
    std::map<int, int> wrongOf; // fact index → misses
    std::vector<Fact> missedInOrder;
    while (practice.running()) {
        const Fact fact = *practice.problem();
        EXPECT_EQ(practice.number(), ++number);
        const bool miss = fact.operation == Operation::Add && fact.a == 1 && wrongOf[index(fact)] == 0;
        practice.setTyped(decimal(answerOf(fact) + (miss ? 1 : 0)));
        EXPECT_EQ(practice.submit(miss ? 2500 : 1500), !miss);
        if (miss) {
            ++wrongOf[index(fact)];
            missedInOrder.push_back(fact);
            EXPECT_EQ(practice.status().substr(0, practice.status().find("，等")),
                      "不对哦，" + problemText(fact) + "=" + decimal(answerOf(fact)));
        }
    }
    EXPECT_TRUE(practice.finished());
    EXPECT_EQ(number, SmartSession::kProblems);
    EXPECT_EQ(practice.wrongs(), static_cast<int>(wrongOf.size()));
    EXPECT_EQ(practice.rights(), number - practice.wrongs());
    EXPECT_EQ(practice.starsShown(), std::min(practice.rights() / 3, SmartPractice::kStars));
    // Every fact answered right at once is known; the missed ones are still to work on.
    const FactRecord file = loadRecord();
    EXPECT_EQ(file, practice.record());
    EXPECT_EQ(practice.learnedText(), "今天新掌握了 " + decimal(file.count(Knowledge::Fluent)) + " 道");
    EXPECT_GT(file.count(Knowledge::Fluent), 5);
    ASSERT_GE(missedInOrder.size(), 2u);
    std::string workOn = "还要加油的：";
    for (std::size_t i = 0; i < std::min<std::size_t>(6, missedInOrder.size()); ++i)
        workOn += (i ? "、" : "") + problemText(missedInOrder[i]);
    if (missedInOrder.size() > 6)
        workOn += "等" + decimal(static_cast<long long>(missedInOrder.size())) + "道";
    EXPECT_EQ(practice.workOnText(), workOn);

    clock.set({.year = 2026, .month = 12, .day = 15, .hour = 19}); // the next day comes back to them
    practice.start();
    EXPECT_TRUE(wrongOf.contains(index(*practice.problem()))) << problemText(*practice.problem());
}

TEST(SmartPractice, TheSessionEndsAfterFiveMinutes)
{
    FixedClock clock({.year = 2026, .month = 12, .day = 14});
    SmartPractice practice(clock);
    practice.start();
    for (int second = 1; second < SmartPractice::kSeconds; ++second)
        practice.tick();
    EXPECT_TRUE(practice.running());
    EXPECT_EQ(practice.secondsLeft(), 1);
    practice.tick();
    EXPECT_FALSE(practice.running());
    EXPECT_FALSE(practice.submit(1000));
    EXPECT_EQ(practice.workOnText(), "今天一道也没有做错，真棒！");
}

} // namespace
} // namespace kalvora::facts
