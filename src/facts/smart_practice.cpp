#include "smart_practice.h"

#include "facts/fact_store.h"

#include "core/answer.h"

#include <algorithm>

namespace kalvora::facts {

namespace {

constexpr std::size_t kWorkOnShown = 6;

} // namespace

SmartPractice::SmartPractice(const Clock& clock) : clock_(clock) {}

void SmartPractice::start()
{
    record_ = loadRecord();
    atStart_ = record_;
    session_ = SmartSession(record_, today());
    misses_.clear();
    lastRight_.reset();
    running_ = true;
    finished_ = false;
    seconds_ = rights_ = wrongs_ = 0;
    status_ = "开始了！看清题目，算好后按回车";
    ask();
}

void SmartPractice::ask()
{
    typed_.clear();
    problem_ = session_.next();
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
    if (!running_)
        return;
    running_ = false;
    finished_ = true;
    problem_.reset();
    typed_.clear();
    status_ = session_.asked() == 0 ? "今天没有要练的题了，过几天再来吧！" : "练习结束！看看今天的收获吧";
}

bool SmartPractice::submit(long long elapsedMs)
{
    if (!running_ || !problem_)
        return false;
    const Fact fact = *problem_;
    const bool right = answerEquals(typed_, answerOf(fact));
    const int tenths = static_cast<int>(std::clamp<long long>(elapsedMs / 100, 0, 99999));
    record_.note(fact, right, tenths, today());
    const bool saved = noteAnswer(fact, right, tenths, today());
    session_.answered(fact, right);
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
    const std::string marked = status_;
    ask();
    if (finished_)
        status_ = marked + "　练习结束！";
    return right;
}

int SmartPractice::learnedToday() const
{
    const auto facts = allFacts();
    return static_cast<int>(std::count_if(facts.begin(), facts.end(), [this](const Fact& fact) {
        return record_.fluent(fact) && !atStart_.fluent(fact);
    }));
}

std::string SmartPractice::learnedText() const
{
    return "今天新掌握了 " + decimal(learnedToday()) + " 道";
}

std::vector<Fact> SmartPractice::missed() const
{
    std::vector<std::pair<Fact, int>> sorted = misses_;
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
    if (facts.size() > kWorkOnShown)
        text += "等" + decimal(static_cast<long long>(facts.size())) + "道";
    return text;
}

} // namespace kalvora::facts
