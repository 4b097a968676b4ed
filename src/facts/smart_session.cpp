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

SmartSession::SmartSession(const FactRecord& record, Day today, std::optional<FactsInPlay> facts)
    : wantedAtStart_(kFactCount, 1)
{
    int weak = 0;
    for (const Fact& fact : allFacts()) {
        if (facts && !inPlay(fact, *facts))
            continue;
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

std::optional<Fact> SmartSession::takeAgain(const Again& again)
{
    const Fact fact = again.fact;
    take(fact, true);
    return fact;
}

std::optional<Fact> SmartSession::takeDue()
{
    if (nextDue_ >= dueOrWeak_.size())
        return std::nullopt;
    const Fact fact = dueOrWeak_[nextDue_++];
    take(fact, true);
    return fact;
}

std::optional<Fact> SmartSession::takeFresh()
{
    if (nextFresh_ >= fresh_.size())
        return std::nullopt;
    const Fact fact = fresh_[nextFresh_++];
    ++freshTaken_;
    take(fact, false);
    return fact;
}

bool SmartSession::owing() const
{
    return std::any_of(again_.begin(), again_.end(), [](const Again& a) { return a.owed; });
}

int SmartSession::length() const
{
    const auto coming = std::count_if(again_.begin(), again_.end(), [this](const Again& a) {
        return a.owed && !(last_ && a.fact == *last_);
    });
    return std::clamp(asked_ + static_cast<int>(coming), kProblems, kProblems + kOvertime);
}

std::optional<Fact> SmartSession::next()
{
    if (asked_ >= kProblems)
        return overtime();
    // A fact missed in this session comes before facts that were right and are only reviewed.
    const auto askable = [this](const Again& a) { return a.needed > 0 && !(last_ && a.fact == *last_); };
    const auto before = [](const Again& x, const Again& y) {
        return std::tuple(!x.owed, x.notBefore) < std::tuple(!y.owed, y.notBefore);
    };
    const Again* ready = nullptr;
    const Again* earliest = nullptr;
    for (const Again& a : again_) {
        if (!askable(a))
            continue;
        if (!earliest || before(a, *earliest))
            earliest = &a;
        if (a.notBefore <= asked_ && (!ready || before(a, *ready)))
            ready = &a;
    }
    if (ready)
        return takeAgain(*ready);
    const bool dueLeft = nextDue_ < dueOrWeak_.size();
    const bool waiting =
        std::any_of(again_.begin(), again_.end(), [](const Again& a) { return a.needed > 0; });
    const bool freshAllowed =
        nextFresh_ < fresh_.size() && (freshTaken_ < freshLimit_ || (!dueLeft && !waiting));
    const bool wantDue = dueOrWeakAsked_ * 100 < kDueShare * (asked_ + 1);
    if (dueLeft && (wantDue || !freshAllowed))
        return takeDue();
    if (freshAllowed)
        return takeFresh();
    // Nothing else is left: a missed fact comes back a little early, else one more new fact.
    if (earliest)
        return takeAgain(*earliest);
    return takeFresh();
}

std::optional<Fact> SmartSession::overtime()
{
    // Past the planned problems only a missed fact still owed its return keeps the session going;
    // it comes back at once, after one other problem when it was the last one asked.
    if (asked_ >= kProblems + kOvertime || !owing())
        return std::nullopt;
    for (const Again& a : again_)
        if (a.owed && !(last_ && a.fact == *last_))
            return takeAgain(a);
    return anyOther();
}

std::optional<Fact> SmartSession::anyOther()
{
    // One problem between a missed fact and its return: a fact the session still wants right
    // answers of, else the next due or new fact, else one answered right already.
    const auto other = [this](bool stillWanted) -> const Again* {
        for (const Again& a : again_)
            if (!a.owed && (a.needed > 0 || !stillWanted) && !(last_ && a.fact == *last_))
                return &a;
        return nullptr;
    };
    if (const Again* wanted = other(true))
        return takeAgain(*wanted);
    if (const std::optional<Fact> due = takeDue())
        return due;
    if (const std::optional<Fact> fresh = takeFresh())
        return fresh;
    if (const Again* done = other(false))
        return takeAgain(*done);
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
    again->owed = !right;
    again->notBefore = asked_ + kAgainGap + 2 * again->rights;
}

} // namespace kalvora::facts
