#include "smart_session.h"

#include <algorithm>
#include <tuple>

namespace kalvora::facts {

namespace {

// Problems between two askings of a fact missed in the session; it grows with each right answer.
constexpr int kAgainGap = 3;

// Weak facts before reviews: often wrong, then missed, then learning, then fluent ones due.
int weakness(const FactRecord& record, const Fact& fact)
{
    const FactHistory& h = record.history(fact);
    if (record.knowledge(fact) == Knowledge::OftenWrong)
        return 0;
    return std::min(h.box, kFluentBox);
}

} // namespace

int rightsWanted(const FactHistory& history)
{
    const std::size_t from = history.recent.size() > 3 ? history.recent.size() - 3 : 0;
    const auto misses = std::count_if(history.recent.begin() + static_cast<std::ptrdiff_t>(from),
                                      history.recent.end(), [](const Attempt& a) { return !a.right; });
    return 1 + static_cast<int>(std::min<std::ptrdiff_t>(misses, 2));
}

SmartSession::SmartSession(const FactRecord& record, Day today) : wantedAtStart_(kFactCount, 1)
{
    int weak = 0;
    for (const Fact& fact : allFacts()) {
        const FactHistory& h = record.history(fact);
        const Knowledge knowledge = record.knowledge(fact);
        if (knowledge == Knowledge::Never) {
            fresh_.push_back(fact);
            continue;
        }
        if (knowledge != Knowledge::Fluent)
            ++weak;
        if (record.due(fact, today) || knowledge == Knowledge::OftenWrong) {
            dueOrWeak_.push_back(fact);
            wantedAtStart_[static_cast<std::size_t>(index(fact))] = rightsWanted(h);
        }
    }
    std::stable_sort(dueOrWeak_.begin(), dueOrWeak_.end(), [&](const Fact& x, const Fact& y) {
        return std::tuple(weakness(record, x), record.history(x).due) <
               std::tuple(weakness(record, y), record.history(y).due);
    });
    // Many weak facts leave little room for new ones; with none, new facts fill the session.
    freshLimit_ = weak >= 30 ? 3 : weak >= 15 ? 6 : 12;
}

SmartSession::Again* SmartSession::againOf(const Fact& fact)
{
    const auto found =
        std::find_if(again_.begin(), again_.end(), [&](const Again& a) { return a.fact == fact; });
    return found == again_.end() ? nullptr : &*found;
}

void SmartSession::take(const Fact& fact, bool dueOrWeak)
{
    last_ = fact;
    ++asked_;
    if (dueOrWeak)
        ++dueOrWeakAsked_;
}

std::optional<Fact> SmartSession::next()
{
    if (asked_ >= kProblems)
        return std::nullopt;
    const auto askable = [this](const Again& a) { return a.needed > 0 && !(last_ && a.fact == *last_); };
    const Again* ready = nullptr;
    const Again* earliest = nullptr;
    for (const Again& a : again_) {
        if (!askable(a))
            continue;
        if (!earliest || a.notBefore < earliest->notBefore)
            earliest = &a;
        if (a.notBefore <= asked_ && (!ready || a.notBefore < ready->notBefore))
            ready = &a;
    }
    if (ready) {
        const Fact fact = ready->fact;
        take(fact, true);
        return fact;
    }
    const bool dueLeft = nextDue_ < dueOrWeak_.size();
    const bool waiting =
        std::any_of(again_.begin(), again_.end(), [](const Again& a) { return a.needed > 0; });
    const bool freshAllowed =
        nextFresh_ < fresh_.size() && (freshTaken_ < freshLimit_ || (!dueLeft && !waiting));
    const bool wantDue = dueOrWeakAsked_ * 100 < kDueShare * (asked_ + 1);
    if (dueLeft && (wantDue || !freshAllowed)) {
        const Fact fact = dueOrWeak_[nextDue_++];
        take(fact, true);
        return fact;
    }
    if (freshAllowed) {
        const Fact fact = fresh_[nextFresh_++];
        ++freshTaken_;
        take(fact, false);
        return fact;
    }
    // Nothing else is left: a missed fact comes back a little early, else one more new fact.
    if (earliest) {
        const Fact fact = earliest->fact;
        take(fact, true);
        return fact;
    }
    if (nextFresh_ < fresh_.size()) {
        const Fact fact = fresh_[nextFresh_++];
        ++freshTaken_;
        take(fact, false);
        return fact;
    }
    return std::nullopt;
}

void SmartSession::answered(const Fact& fact, bool right)
{
    if (index(fact) < 0)
        return;
    Again* again = againOf(fact);
    if (!again) {
        again_.push_back({.fact = fact, .needed = wantedAtStart_[static_cast<std::size_t>(index(fact))]});
        again = &again_.back();
    }
    if (right) {
        again->needed = std::max(again->needed - 1, 0);
        ++again->rights;
    } else {
        again->needed = std::max(again->needed, 2);
    }
    again->notBefore = asked_ + kAgainGap + 2 * again->rights;
}

} // namespace kalvora::facts
