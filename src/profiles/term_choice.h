#pragma once

#include "core/profiles.h"
#include "core/school_term.h"

#include <optional>
#include <string>

namespace kalvora::profiles {

// What the window that asks a child's school year and term shows and does: whose term it is, the
// one set now, and saving the one chosen.
class TermChoice {
  public:
    // The current child's term (the data folder's when no child is chosen).
    TermChoice();
    // The term of one child as its profile was read, chosen or not (a child the parent just added).
    explicit TermChoice(const Profile& child);

    // "小明在上几年级？"; "你在上几年级？" when the child has no name to call.
    std::string title() const;
    // The term set now, shown marked; nullopt when not set.
    std::optional<SchoolTerm> marked() const { return marked_; }
    // Saves the term: "" when saved, else why not.
    std::string choose(SchoolTerm term);
    // Notes that the child was asked, so that closing the question does not bring it back at the
    // next start.
    void noteAsked() const;

    // Whether the current child should be asked at start: chosen, no term set and never asked.
    static bool askAtStart();

  private:
    std::optional<Profile> child_;
    std::optional<SchoolTerm> marked_;
};

} // namespace kalvora::profiles
