/*
 * Tests the scheduler that picks which basic fact to ask next from a child's fact record on a
 * given day, and the timed practice window built on it. A session is driven by calling next()
 * until it returns no fact, reporting each answer with answered(); runSession also notes each
 * answer in the record first, while some tests report only to the session and leave the record as
 * it was. The session tests check its length bounds, that no fact comes twice in a row, when
 * missed facts return, the share of due or weak work and when fluent facts wait. The practice
 * tests use a fixed clock and the record file at recordPath(), check the stars and summary texts,
 * and check the run each session adds to the practice record.
 */
#include "facts/fact_store.h"
#include "facts/smart_practice.h"
#include "facts/smart_session.h"

#include "core/profiles.h"
#include "records/practice_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kalvora::facts {
namespace {

// The day number the tests count from: a fact noted on kToday - 5 was last answered five days
// before the session.
constexpr Day kToday = 20'000;
constexpr Fact k8x7{Operation::Multiply, 8, 7};

// A session runs its planned problems and, for facts missed late in it, a few more.
void expectSessionLength(std::size_t asked)
{
    // A session never asks fewer than its planned kProblems and never more than kOvertime beyond
    // them.
    EXPECT_GE(asked, static_cast<std::size_t>(SmartSession::kProblems));
    EXPECT_LE(asked, static_cast<std::size_t>(SmartSession::kProblems + SmartSession::kOvertime));
}

// Runs one session in which the child answers as `answer` says; returns the facts asked in order.
std::vector<Fact> runSession(FactRecord& record, Day today, const std::function<bool(const Fact&)>& answer)
{
    // Each answer is noted in the record with 20 tenths of a second if right or 50 if wrong, then
    // reported to the session; the loop ends when next() returns no fact.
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
    // Counting relies on Fact's operator==, so a fact is counted by value wherever it appears.
    return static_cast<int>(std::count(asked.begin(), asked.end(), fact));
}

void expectNoFactTwiceInARow(const std::vector<Fact>& asked)
{
    // Starting at 1 compares each neighbouring pair once, so an empty or one-fact list always
    // passes.
    for (std::size_t i = 1; i < asked.size(); ++i)
        EXPECT_FALSE(asked[i] == asked[i - 1]) << problemText(asked[i]) << " twice at " << i;
}

// A record in which the first `known` facts were learned fluently on `day`, due `due` days later.
FactRecord knowing(int known, Day day)
{
    // Each of the first `known` facts in allFacts() order gets one quick right answer (15 tenths);
    // a `known` above the number of facts would index past the end.
    FactRecord record;
    for (int i = 0; i < known; ++i)
        record.note(allFacts()[static_cast<std::size_t>(i)], true, 15, day);
    return record;
}

TEST(SmartSession, AFactMissedThreeTimesReturnsAtLeastThreeTimes)
{
    // Runs twice: once with 8×7 answered right whenever asked, once with it always wrong; either
    // way it must come at least three times.
    for (const bool rightNow : {true, false}) {
        // The 200 facts last answered five days ago give the session other work to choose, so 8×7
        // has competition.
        FactRecord record = knowing(200, kToday - 5); // plenty of other work due
        for (int i = 0; i < 3; ++i)
            record.note(k8x7, false, 60, kToday - 1);
        const std::vector<Fact> asked =
            runSession(record, kToday, [&](const Fact& fact) { return rightNow || !(fact == k8x7); });
        EXPECT_GE(timesAsked(asked, k8x7), 3) << "answered " << (rightNow ? "right" : "wrong");
        expectSessionLength(asked.size());
        expectNoFactTwiceInARow(asked);
    }
}

// With an empty record the first fact asked is allFacts()[0], which the test asserts; it is missed
// once and then answered right.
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
    // A distance of 4 from the first asking at index 0 leaves at least three other problems
    // between.
    EXPECT_GE(again - asked.begin(), 4) << "a few other problems come between";
    // One miss followed by two right answers gives exactly three askings.
    EXPECT_EQ(timesAsked(asked, first), 3) << "until it was right twice";
}

TEST(SmartSession, AFactMissedNearTheEndComesBackBeforeTheSessionEnds)
{
    // Forty due facts that were often missed lately each want three right answers, so facts
    // already answered right keep coming back near the end of the session.
    FactRecord record = knowing(120, kToday - 10);
    // Facts 120 to 159 were wrong twice and right once in the last three days, so each is due and
    // weak.
    for (int i = 120; i < 160; ++i) {
        const Fact fact = allFacts()[static_cast<std::size_t>(i)];
        record.note(fact, false, 60, kToday - 3);
        record.note(fact, false, 60, kToday - 2);
        record.note(fact, true, 20, kToday - 1);
    }
    for (const int missAt : {24, 26, 28, 29, 30}) {
        SCOPED_TRACE("missed at problem " + std::to_string(missAt));
        // This loop reports answers only to the session, so every pass of missAt starts from the
        // same record.
        SmartSession session(record, kToday);
        std::vector<Fact> asked;
        std::optional<Fact> missed;
        while (const std::optional<Fact> fact = session.next()) {
            asked.push_back(*fact);
            // The planned length may grow during the session, but it never falls below the count
            // already asked.
            EXPECT_GE(session.length(), session.asked());
            // missAt is 1-based, because asked.size() counts the problem just pushed.
            const bool miss = static_cast<int>(asked.size()) == missAt;
            if (miss)
                missed = *fact;
            session.answered(*fact, !miss);
        }
        ASSERT_TRUE(missed);
        // Searching from index missAt starts at the problem right after the miss, which sits at
        // index missAt - 1.
        const auto back = std::find(asked.begin() + missAt, asked.end(), *missed);
        ASSERT_NE(back, asked.end()) << problemText(*missed) << " never came back";
        // Example: a miss at problem 24 coming back at index 25 gives backAt 26, the smallest
        // value the next check allows.
        const int backAt = static_cast<int>(back - asked.begin()) + 1;
        EXPECT_GE(backAt, missAt + 2) << "another problem comes between";
        // Only misses at least four problems before the planned end must return within the plan;
        // later ones may run into the extra problems.
        if (missAt <= SmartSession::kProblems - 4) {
            EXPECT_LE(backAt, SmartSession::kProblems) << "within the planned problems";
        }
        EXPECT_LE(asked.size(), static_cast<std::size_t>(SmartSession::kProblems + SmartSession::kOvertime));
        // If the missed fact returns inside the plan the session runs its full kProblems; if it
        // returns after them, the session ends exactly on its return.
        EXPECT_EQ(asked.size(), static_cast<std::size_t>(std::max(SmartSession::kProblems, backAt)))
            << "the session ends once the missed fact came back";
        EXPECT_EQ(session.length(), static_cast<int>(asked.size()));
        expectNoFactTwiceInARow(asked);
    }
}

TEST(SmartSession, AFactMissedAgainInTheExtraProblemsStopsAtTheirEnd)
{
    FactRecord record = knowing(100, kToday - 10);
    SmartSession session(record, kToday);
    std::vector<Fact> asked;
    std::optional<Fact> stubborn;
    while (const std::optional<Fact> fact = session.next()) {
        asked.push_back(*fact);
        // The fact asked 29th is then answered wrong every time it comes, so its misses keep
        // wanting more problems.
        if (asked.size() == 29)
            stubborn = *fact;
        session.answered(*fact, !(stubborn && *fact == *stubborn));
    }
    // Even with that fact still wrong, the session stops at the end of its extra problems.
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(SmartSession::kProblems + SmartSession::kOvertime));
    EXPECT_GE(timesAsked(asked, *stubborn), 3);
    expectNoFactTwiceInARow(asked);
}

TEST(SmartSession, AFluentFactIsNotAskedBeforeItsInterval)
{
    FactRecord record = knowing(300, kToday); // fluent today, each due in intervalDays(3) days
    // Covers each day after kToday up to the day before the fluent interval ends; runSession notes
    // the answers, so the new facts asked on these days join the record.
    for (Day day = kToday + 1; day < kToday + intervalDays(kFluentBox); ++day) {
        const std::vector<Fact> asked = runSession(record, day, [](const Fact&) { return true; });
        for (const Fact& fact : asked)
            EXPECT_GE(index(fact), 300) << problemText(fact) << " asked on day " << day - kToday;
        EXPECT_FALSE(asked.empty()) << "new facts still come";
    }
    // On the day the interval ends, at least one of the first 300 facts must be reviewed.
    const std::vector<Fact> dueDay =
        runSession(record, kToday + intervalDays(kFluentBox), [](const Fact&) { return true; });
    EXPECT_TRUE(std::any_of(dueDay.begin(), dueDay.end(), [](const Fact& f) { return index(f) < 300; }))
        << "once due, fluent facts are reviewed";
}

TEST(SmartSession, AChildWhoKnowsEverythingGetsOnlyReviewAndNewFacts)
{
    // Facts 0 to 149 were fluent exactly one fluent interval ago, so they are due today.
    FactRecord record = knowing(150, kToday - intervalDays(kFluentBox));
    for (int i = 150; i < 250; ++i) // more fluent facts that are not due yet
        record.note(allFacts()[static_cast<std::size_t>(i)], true, 15, kToday - 1);
    // A copy taken before the session, because runSession notes answers into `record` and would
    // change what counts as due or new.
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
    // kDueShare is a percentage: multiplying both sides by 100 keeps the comparison in integers.
    EXPECT_GE(review * 100, SmartSession::kDueShare * SmartSession::kProblems);
    EXPECT_GT(fresh, 0);
    // Fact 150 is fluent and due, so it may be reviewed, but it must not be taken as new.
    EXPECT_EQ(timesAsked(asked, allFacts()[150]), 0) << "new facts in order: 250 comes first";
    EXPECT_EQ(timesAsked(asked, allFacts()[250]), 1);
    expectNoFactTwiceInARow(asked);
}

TEST(SmartSession, DueOrWeakFactsMakeAtLeastSixtyPerCent)
{
    // Many shapes of record and of child; the rule holds whenever there is enough weak work.
    for (int shape = 0; shape < 40; ++shape) {
        // Each shape has 60 + 10·shape facts fluent a week ago, and 25 + shape misses yesterday at
        // indices 3i + shape; for shape 0 that is 60 fluent facts, 20 of them now missed, plus 5
        // misses beyond them.
        FactRecord record = knowing(60 + 10 * shape, kToday - 7);
        for (int i = 0; i < 25 + shape; ++i)
            record.note(allFacts()[static_cast<std::size_t>(3 * i + shape)], false, 40, kToday - 1);
        SmartSession session(record, kToday);
        std::vector<Fact> asked;
        while (const std::optional<Fact> fact = session.next()) {
            asked.push_back(*fact);
            // About one answer in four is wrong, and which facts are missed changes with the
            // shape.
            session.answered(*fact, (index(*fact) + shape) % 4 != 0);
        }
        expectSessionLength(asked.size());
        // The share is checked against everything asked, extra problems included.
        EXPECT_GE(session.dueOrWeakAsked() * 100, SmartSession::kDueShare * session.asked()) << shape;
        expectNoFactTwiceInARow(asked);
    }
}

TEST(SmartSession, NothingDueNothingNewEndsAtOnce)
{
    // Every fact was noted fluent today, so on the next day none is new and none is due, and the
    // first next() returns no fact.
    FactRecord record = knowing(kFactCount, kToday);
    EXPECT_TRUE(runSession(record, kToday + 1, [](const Fact&) { return true; }).empty());
}

TEST(SmartPractice, MarksAtOnceShowsTheRightAnswerAndSumsUp)
{
    // No record file, so the practice starts from an empty record.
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
        // Each addition with 1 as its first number is missed the first time it comes and answered
        // right afterwards.
        const bool miss = fact.operation == Operation::Add && fact.a == 1 && wrongOf[index(fact)] == 0;
        practice.setTyped(decimal(answerOf(fact) + (miss ? 1 : 0)));
        EXPECT_EQ(practice.submit(miss ? 2500 : 1500), !miss);
        if (miss) {
            ++wrongOf[index(fact)];
            missedInOrder.push_back(fact);
            // The status after a miss, cut before its "，等" part, names the problem with its right
            // answer.
            EXPECT_EQ(practice.status().substr(0, practice.status().find("，等")),
                      "不对哦，" + problemText(fact) + "=" + decimal(answerOf(fact)));
        }
    }
    EXPECT_TRUE(practice.finished());
    EXPECT_EQ(number, SmartSession::kProblems);
    // Each missed fact is missed only once, so wrongs() equals the number of distinct missed
    // facts.
    EXPECT_EQ(practice.wrongs(), static_cast<int>(wrongOf.size()));
    EXPECT_EQ(practice.rights(), number - practice.wrongs());
    // One star per three right answers, capped at kStars: 20 right answers would give 6 stars if
    // kStars is at least 6.
    EXPECT_EQ(practice.starsShown(), std::min(practice.rights() / 3, SmartPractice::kStars));
    // Every fact answered right at once is known; the missed ones are still to work on.
    const FactRecord file = loadRecord();
    // The record file holds exactly the practice's record after the session.
    EXPECT_EQ(file, practice.record());
    EXPECT_EQ(practice.learnedText(), "今天新掌握了 " + decimal(file.count(Knowledge::Fluent)) + " 道");
    EXPECT_GT(file.count(Knowledge::Fluent), 5);
    ASSERT_GE(missedInOrder.size(), 2u);
    std::string workOn = "还要加油的：";
    // At most six missed facts are named, in the order they were missed; for eight misses the text
    // ends with 等8道 after six names.
    for (std::size_t i = 0; i < std::min<std::size_t>(6, missedInOrder.size()); ++i)
        workOn += (i ? "、" : "") + problemText(missedInOrder[i]);
    if (missedInOrder.size() > 6)
        workOn += "等" + decimal(static_cast<long long>(missedInOrder.size())) + "道";
    EXPECT_EQ(practice.workOnText(), workOn);

    clock.set({.year = 2026, .month = 12, .day = 15, .hour = 19}); // the next day comes back to them
    practice.start();
    // On the next day the first problem is one of the facts missed today.
    EXPECT_TRUE(wrongOf.contains(index(*practice.problem()))) << problemText(*practice.problem());
}

// A child's record on the morning of 2026-12-14, with an earlier session of that day in it.
constexpr std::string_view kMorning =
    "2+3 问1 对0 错1 第1盒 下次2026年12月13日 首次2026年12月13日 末次2026年12月13日 答题 5.0秒×\r\n"
    "3+5 问2 对0 错2 第1盒 下次2026年12月13日 首次2026年12月12日 末次2026年12月13日 答题 5.0秒× 5.0秒×\r\n"
    "1+1 问1 对1 错0 第2盒 下次2026年12月14日 首次2026年12月13日 末次2026年12月13日 答题 4.0秒√\r\n"
    "4+4 问1 对1 错0 第2盒 下次2026年12月14日 首次2026年12月13日 末次2026年12月13日 答题 4.0秒√\r\n"
    "3+3 问3 对3 错0 第3盒 下次2026年12月14日 首次2026年12月01日 末次2026年12月11日 答题 2.0秒√ 2.0秒√ "
    "2.0秒√\r\n"
    "8×8 问1 对1 错0 第3盒 下次2026年12月16日 首次2026年12月13日 末次2026年12月13日 答题 2.0秒√\r\n"
    "6×6 问1 对1 错0 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题 2.0秒√\r\n"
    "7×7 问1 对1 错0 第2盒 下次2026年12月15日 首次2026年12月14日 末次2026年12月14日 答题 4.0秒√\r\n"
    "9×9 问1 对1 错0 第2盒 下次2026年12月14日 首次2026年12月12日 末次2026年12月12日 答题 4.0秒√\r\n";

TEST(SmartPractice, TodayCountsFactsLearnedAndFactsRightForTheFirstTime)
{
    const Day today = dayOf({.year = 2026, .month = 12, .day = 14});
    const FactRecord atStart = FactRecord::read(kMorning);
    FactRecord now = atStart;
    const auto answer = [&](const char* problem, bool right, int tenths) {
        now.note(*readProblemText(problem), right, tenths, today);
    };
    answer("2+3", true, 50);  // missed yesterday, right (slowly) today: first right
    answer("3+5", false, 50); // never right before; wrong, then quickly right: first right
    answer("3+5", true, 20);
    answer("1+1", true, 20);  // slow yesterday, quick on its due day: learned
    answer("4+4", true, 50);  // right before today and still slow: neither
    answer("3+3", true, 20);  // fluent already: neither
    answer("9×9", false, 50); // right before, wrong today: neither
    answer("5+5", true, 20);  // new and quick: learned
    answer("2×3", true, 50);  // new and slow: first right
    answer("2×4", false, 50); // new and wrong: neither
    // Also counted: 6×6 learned and 7×7 first right in the morning; not 8×8, learned yesterday.
    const TodayProgress progress = todayProgress(atStart, now, today);
    // Three learned: 1+1 and 5+5 now, and 6×6 in the morning; four first right: 2+3, 3+5 and 2×3
    // now, and 7×7 in the morning.
    EXPECT_EQ(progress.learned, 3);
    EXPECT_EQ(progress.firstRight, 4);
    // becameFluentOn reads only the current record and the day, which is why 6×6 from the morning
    // session counts.
    for (const char* fact : {"1+1", "5+5", "6×6"})
        EXPECT_TRUE(becameFluentOn(now, *readProblemText(fact), today)) << fact;
    for (const char* fact : {"3+3", "8×8", "4+4"})
        EXPECT_FALSE(becameFluentOn(now, *readProblemText(fact), today)) << fact;
    // The next day none of it is today's any more.
    const TodayProgress tomorrow = todayProgress(now, now, today + 1);
    EXPECT_EQ(tomorrow.learned, 0);
    EXPECT_EQ(tomorrow.firstRight, 0);
}

TEST(SmartPractice, ASessionIsOneRunOfThePracticeRecordAndTheSummaryReadsTheDay)
{
    for (const bool leftEarly : {false, true}) {
        SCOPED_TRACE(leftEarly ? "left after two answers" : "finished");
        std::filesystem::remove(recordPath());
        saveRecord(FactRecord::read(kMorning));
        // The two passes use different days, so each reads only its own runs even though the
        // practice record is not removed between them.
        const int dayOfMonth = leftEarly ? 22 : 21;
        FixedClock clock({.year = 2026, .month = 12, .day = dayOfMonth, .hour = 18});
        const kalvora::Day day{2026, 12, dayOfMonth};
        // Earlier that day, in another window.
        records::PracticeRun drill{.start = {2026, 12, dayOfMonth, 8, 0, 0},
                                   .seconds = 300,
                                   .window = "标准练习",
                                   .content = "加减练习 20以内",
                                   .answered = 20,
                                   .right = 18,
                                   .wrong = 2};
        // This earlier run in another window is the first of the two runs the day holds.
        ASSERT_TRUE(records::addRun(drill));

        SmartPractice practice(clock);
        practice.start();
        const Fact missed = *practice.problem();
        practice.setTyped(decimal(answerOf(missed) + 1));
        // Only the first answer is wrong; the clock then moves to 70 seconds after the start, so
        // the run lasts 70 seconds.
        practice.submit(4000);
        clock.set({.year = 2026, .month = 12, .day = dayOfMonth, .hour = 18, .minute = 1, .second = 10});
        int answered = 1;
        // The early-leaving pass stops after two answers and leaves while still running.
        while (practice.running() && !(leftEarly && answered == 2)) {
            practice.setTyped(decimal(answerOf(*practice.problem())));
            practice.submit(1500);
            ++answered;
        }
        if (leftEarly)
            practice.leave();
        practice.leave(); // a second leave adds nothing

        const auto runs = records::readRunsIn(Profiles::childFolder(), day, day).runs;
        ASSERT_EQ(runs.size(), 2u);
        const records::PracticeRun& run = runs.back();
        EXPECT_EQ(run.window, "智能练习");
        EXPECT_EQ(run.content, "20以内加减和表内乘除");
        // The 70 seconds come from the clock moved after the first answer.
        EXPECT_EQ(run.seconds, 70);
        EXPECT_EQ(run.end, leftEarly ? records::RunEnd::Left : records::RunEnd::Finished);
        EXPECT_EQ(run.answered, answered);
        EXPECT_EQ(run.right, answered - 1);
        EXPECT_EQ(run.wrong, 1);
        // This window keeps no score, and its stars are the ones the window showed.
        EXPECT_EQ(run.score, std::nullopt);
        EXPECT_EQ(run.stars, practice.starsShown());
        ASSERT_EQ(run.missed.size(), 1u);
        // The missed entry holds the problem with "=", the wrong answer typed and the right
        // answer.
        EXPECT_EQ(run.missed[0],
                  (records::MissedProblem{problemText(missed) + "=", decimal(answerOf(missed) + 1),
                                          decimal(answerOf(missed))}));
        // The day's summary is checked only for the finished pass.
        if (leftEarly)
            continue;
        EXPECT_GE(answered, SmartSession::kProblems);
        // The summary: this session and the drill, in two windows, 300 + 70 seconds.
        EXPECT_EQ(practice.practiceTodayText(), "今天在 2 个练习里一共做了 " + decimal(20 + answered) +
                                                    " 道题，做对 " + decimal(18 + answered - 1) +
                                                    " 道，练了 6 分钟");
        const TodayProgress progress =
            todayProgress(FactRecord::read(kMorning), practice.record(), dayOf(clock.now()));
        EXPECT_EQ(practice.learnedText(), "今天新掌握了 " + decimal(progress.learned) + " 道");
        EXPECT_EQ(practice.firstRightText(), "今天第一次做对 " + decimal(progress.firstRight) + " 道");
        EXPECT_GT(progress.learned, 0);
    }
}

TEST(SmartPractice, TheDaysPracticeInOneSentence)
{
    const auto run = [](const char* window, int answered, int right, long long seconds) {
        return records::PracticeRun{.seconds = seconds,
                                    .window = window,
                                    .answered = answered,
                                    .right = right,
                                    .wrong = answered - right};
    };
    // Runs with no answers count for nothing, whatever their time.
    EXPECT_EQ(practiceDayText({}), "今天还没有做过别的练习");
    EXPECT_EQ(practiceDayText({run("智能练习", 0, 0, 40)}), "今天还没有做过别的练习");
    // 20 seconds still shows as 1 minute.
    EXPECT_EQ(practiceDayText({run("智能练习", 12, 10, 20)}),
              "今天一共做了 12 道题，做对 10 道，练了 1 分钟");
    // Several runs from a single window give no window count; 290 + 60 seconds show as 6 minutes.
    EXPECT_EQ(practiceDayText({run("智能练习", 30, 28, 290), run("智能练习", 5, 5, 60)}),
              "今天一共做了 35 道题，做对 33 道，练了 6 分钟");
    // The third run has no answers, so it is dropped: two windows, 50 answers, and 905 seconds
    // shown as 15 minutes.
    EXPECT_EQ(practiceDayText(
                  {run("模拟考场", 20, 19, 600), run("智能练习", 30, 28, 300), run("标准练习", 0, 0, 5)}),
              "今天在 2 个练习里一共做了 50 道题，做对 47 道，练了 15 分钟");
}

TEST(SmartPractice, TheSessionEndsAfterFiveMinutes)
{
    FixedClock clock({.year = 2026, .month = 12, .day = 14});
    SmartPractice practice(clock);
    practice.start();
    // After kSeconds - 1 ticks one second is left; the next tick ends the session.
    for (int second = 1; second < SmartPractice::kSeconds; ++second)
        practice.tick();
    EXPECT_TRUE(practice.running());
    EXPECT_EQ(practice.secondsLeft(), 1);
    practice.tick();
    EXPECT_FALSE(practice.running());
    // A submit after the end is refused and marks nothing, so no wrong answer is listed.
    EXPECT_FALSE(practice.submit(1000));
    EXPECT_EQ(practice.workOnText(), "今天一道也没有做错，真棒！");
}

} // namespace
} // namespace kalvora::facts
