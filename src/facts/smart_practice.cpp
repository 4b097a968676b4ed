/*
 * Runs one smart-practice session over the child's fact record and sums up the day. start reads
 * the record, which includes any fed answers still waiting, keeps a copy as atStart_, and builds a
 * SmartSession that supplies problems until it runs dry or tick reaches kSeconds. Each submit
 * marks the typed answer, notes it both in the in-memory record and through noteAnswer in the
 * file, and tallies misses. finish compares atStart_ with the current record through todayProgress
 * and reads today's runs for practiceDayText. submit and tick do nothing until start has run.
 */
#include "smart_practice.h"

#include "facts/fact_store.h"

#include "core/answer.h"
#include "core/profiles.h"

#include <algorithm>
#include <set>

namespace kalvora::facts {

namespace {

// How many missed facts the closing sentence names one by one; any beyond these are only counted.
constexpr std::size_t kWorkOnShown = 6;

} // namespace

bool becameFluentOn(const FactRecord& record, const Fact& fact, Day day)
{
    // A fact enters the first fluent box only from below, and is then not due again for that
    // box's interval: a due date that far from the day means it got there that day.
    const FactHistory& h = record.history(fact);
    // For example, a fact in box kFluentBox that was last answered on day 100 counts only if its
    // due date is day 100 plus that box's interval.
    return record.fluent(fact) && h.box == kFluentBox && h.last == day &&
           h.due == day + intervalDays(kFluentBox);
}

TodayProgress todayProgress(const FactRecord& atStart, const FactRecord& now, Day today)
{
    TodayProgress progress;
    for (const Fact& fact : allFacts()) {
        const FactHistory& h = now.history(fact);
        if (becameFluentOn(now, fact, today)) {
            ++progress.learned;
            continue;
        }
        // No right answer before today: the fact was first met today, or it had none when the
        // session started and has one now.
        const bool rightBefore = h.first < today && atStart.history(fact).right > 0;
        // Fluent facts are left out here, because they were either counted as learned above or
        // were already known before today.
        if (!now.fluent(fact) && h.right > 0 && h.last == today && !rightBefore)
            ++progress.firstRight;
    }
    return progress;
}

std::string practiceDayText(const std::vector<records::PracticeRun>& runs)
{
    long long answered = 0, right = 0, seconds = 0;
    std::set<std::string> windows;
    for (const records::PracticeRun& run : runs) {
        answered += run.answered;
        right += run.right;
        seconds += run.seconds;
        if (run.answered > 0)
            windows.insert(run.window);
    }
    if (answered == 0)
        return "今天还没有做过别的练习";
    // Rounds to the nearest minute with a floor of one: 89 seconds gives (89+30)/60 = 1, 90
    // seconds gives 2, and 10 seconds gives 0, which is raised to 1.
    const long long minutes = std::max(1LL, (seconds + 30) / 60);
    // Only windows with at least one answer are counted, and they are named only when there are
    // two or more.
    const std::string where =
        windows.size() > 1 ? "在 " + decimal(static_cast<long long>(windows.size())) + " 个练习里" : "";
    return "今天" + where + "一共做了 " + decimal(answered) + " 道题，做对 " + decimal(right) + " 道，练了 " +
           decimal(minutes) + " 分钟";
}

SmartPractice::SmartPractice(const Clock& clock)
    : clock_(clock), recorder_(std::string(kSmartPracticeTitle), clock)
{
}

void SmartPractice::start()
{
    // A new session while one runs: the child gave that one up.
    if (running_)
        recorder_.stop(std::nullopt, starsShown());
    // atStart_ must be a copy taken before any answer of this session, because todayProgress
    // compares it with record_ at finish.
    record_ = loadRecord();
    atStart_ = record_;
    // facts_ is read only here, so a limitTo call takes effect from the next start.
    session_ = SmartSession(record_, today(), facts_);
    misses_.clear();
    lastRight_.reset();
    running_ = true;
    finished_ = false;
    seconds_ = rights_ = wrongs_ = 0;
    status_ = "开始了！看清题目，算好后按回车";
    recorder_.begin(std::string(kSmartPracticeContent));
    ask();
}

void SmartPractice::ask()
{
    typed_.clear();
    problem_ = session_.next();
    // When nothing is due, the first ask ends the session at once with asked() at 0.
    if (!problem_)
        finish();
}

void SmartPractice::tick()
{
    if (!running_)
        return;
    if (++seconds_ >= kSeconds)
        finish();
}

void SmartPractice::finish()
{
    // The guard makes finish safe to call again from tick or ask after the session has ended.
    if (!running_)
        return;
    running_ = false;
    finished_ = true;
    problem_.reset();
    typed_.clear();
    status_ = session_.asked() == 0 ? "今天没有要练的题了，过几天再来吧！" : "练习结束！看看今天的收获吧";
    // A session with nothing to ask was no practice.
    if (session_.asked() > 0)
        recorder_.finish(std::nullopt, starsShown());
    today_ = todayProgress(atStart_, record_, today());
    const ClockTime now = clock_.now();
    const kalvora::Day day{now.year, now.month, now.day};
    practiceToday_ = practiceDayText(records::readRunsIn(Profiles::childFolder(), day, day).runs);
}

void SmartPractice::leave()
{
    if (running_)
        recorder_.leave(std::nullopt, starsShown());
}

bool SmartPractice::submit(long long elapsedMs)
{
    if (!running_ || !problem_)
        return false;
    const Fact fact = *problem_;
    const bool right = answerEquals(typed_, answerOf(fact));
    // Whole tenths: 3150 ms gives 31, which is slower than kQuickTenths (30) and so shows the "a
    // bit faster" praise. A negative time counts as 0.
    const int tenths = static_cast<int>(std::clamp<long long>(elapsedMs / 100, 0, 99999));
    record_.note(fact, right, tenths, today());
    // A failed file write only adds a note to the status line; record_ still holds the answer, so
    // the end summary counts it.
    const bool saved = noteAnswer(fact, right, tenths, today());
    session_.answered(fact, right);
    recorder_.mark(right, problemText(fact) + "=", typed_, decimal(answerOf(fact)));
    lastRight_ = right;
    if (right) {
        ++rights_;
        status_ = tenths <= kQuickTenths ? "答对了！真快！" : "答对了！再快一点就更好了";
    } else {
        ++wrongs_;
        const auto found =
            std::find_if(misses_.begin(), misses_.end(), [&](const auto& m) { return m.first == fact; });
        if (found == misses_.end())
            misses_.emplace_back(fact, 1);
        else
            ++found->second;
        status_ = "不对哦，" + problemText(fact) + "=" + decimal(answerOf(fact)) + "，等一会儿再考你一次";
    }
    if (!saved)
        status_ += "（练习记录没有保存成功）";
    // ask can call finish, which overwrites status_, so the verdict is kept here and the end
    // notice is appended to it.
    const std::string marked = status_;
    ask();
    if (finished_)
        status_ = marked + "　练习结束！";
    return right;
}

std::string SmartPractice::learnedText() const
{
    return "今天新掌握了 " + decimal(learnedToday()) + " 道";
}

std::string SmartPractice::firstRightText() const
{
    return "今天第一次做对 " + decimal(firstRightToday()) + " 道";
}

std::vector<Fact> SmartPractice::missed() const
{
    std::vector<std::pair<Fact, int>> sorted = misses_;
    // A stable sort keeps facts with the same miss count in the order they were first missed.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    std::vector<Fact> facts;
    for (const auto& [fact, times] : sorted)
        facts.push_back(fact);
    return facts;
}

std::string SmartPractice::workOnText() const
{
    const std::vector<Fact> facts = missed();
    if (facts.empty())
        return "今天一道也没有做错，真棒！";
    std::string text = "还要加油的：";
    for (std::size_t i = 0; i < std::min(facts.size(), kWorkOnShown); ++i)
        text += (i ? "、" : "") + problemText(facts[i]);
    // With 8 missed facts, six are named and then "等8道" is added.
    if (facts.size() > kWorkOnShown)
        text += "等" + decimal(static_cast<long long>(facts.size())) + "道";
    return text;
}

} // namespace kalvora::facts
