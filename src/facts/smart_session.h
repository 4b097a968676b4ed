#pragma once

#include "facts/fact_record.h"

#include <optional>
#include <vector>

namespace kalvora::facts {

// Chooses the problems of one smart-practice session from the child's record:
// - at least 60 % of the problems come from facts that are due or often wrong (weakest first,
//   then the longest overdue), the rest are new facts in the order a child meets them;
// - a fact missed in the session comes back a few problems later until it has been answered right
//   twice; a fact missed on its last answers comes back as often (up to three times);
// - a fact missed in the session comes back before other facts that are waiting, and always at
//   least once more: a miss near the end makes the session a few problems longer for it;
// - the same fact is never asked twice in a row, and a fact is never asked before it is due.
// The session ends after kProblems problems, or as soon after as no missed fact is owed its
// return (at most kOvertime more), or when nothing is left to ask.
class SmartSession {
  public:
    static constexpr int kProblems = 30;
    static constexpr int kOvertime = 6;
    static constexpr int kDueShare = 60; // per cent

    SmartSession() = default;
    // Only the facts in play are asked, when given (a school term that has not met the rest).
    SmartSession(const FactRecord& record, Day today, std::optional<FactsInPlay> facts = std::nullopt);

    // The next fact to ask, or none when the session is over. Call answered() before asking again.
    std::optional<Fact> next();
    void answered(const Fact& fact, bool right);

    int asked() const { return asked_; }
    int dueOrWeakAsked() const { return dueOrWeakAsked_; }
    // The problems the session has now: kProblems, or more while a missed fact is still owed.
    int length() const;

  private:
    struct Again {
        Fact fact;
        int needed = 0;    // right answers still wanted in this session
        int notBefore = 0; // the problem number from which it may come back
        int rights = 0;
        bool owed = false; // missed and not answered right since
    };
    Again* againOf(const Fact& fact);
    void take(const Fact& fact, bool dueOrWeak);
    bool owing() const;
    std::optional<Fact> takeAgain(const Again& again);
    std::optional<Fact> takeDue();
    std::optional<Fact> takeFresh();
    std::optional<Fact> overtime();
    std::optional<Fact> anyOther();

    std::vector<Fact> dueOrWeak_; // best first
    std::vector<Fact> fresh_;     // never asked, in the order a child meets them
    std::size_t nextDue_ = 0;
    std::size_t nextFresh_ = 0;
    int freshLimit_ = 0; // new facts while there is still weak work to do
    int freshTaken_ = 0;
    std::vector<Again> again_;
    std::vector<int> wantedAtStart_; // right answers wanted of each due fact, by fact index
    std::optional<Fact> last_;
    int asked_ = 0;
    int dueOrWeakAsked_ = 0;
};

// Right answers a due or weak fact needs in a session: one, and one more for each miss among its
// last three answers.
int rightsWanted(const FactHistory& history);

} // namespace kalvora::facts
