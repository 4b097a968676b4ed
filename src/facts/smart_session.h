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
// - the same fact is never asked twice in a row, and a fact is never asked before it is due.
// The session ends after kProblems problems or when nothing is left to ask.
class SmartSession {
  public:
    static constexpr int kProblems = 30;
    static constexpr int kDueShare = 60; // per cent

    SmartSession() = default;
    SmartSession(const FactRecord& record, Day today);

    // The next fact to ask, or none when the session is over. Call answered() before asking again.
    std::optional<Fact> next();
    void answered(const Fact& fact, bool right);

    int asked() const { return asked_; }
    int dueOrWeakAsked() const { return dueOrWeakAsked_; }

  private:
    struct Again {
        Fact fact;
        int needed = 0;    // right answers still wanted in this session
        int notBefore = 0; // the problem number from which it may come back
        int rights = 0;
    };
    Again* againOf(const Fact& fact);
    void take(const Fact& fact, bool dueOrWeak);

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
