/*
 * Keeps whose term is being asked, either one profile or none, together with the term marked now.
 * It saves a choice for that child's id or, when there is no child, for the current data. The
 * window shows title() and marked(), and calls choose() and noteAsked().
 */
#include "term_choice.h"

namespace kalvora::profiles {

TermChoice::TermChoice() : child_(Profiles::current()), marked_(Profiles::schoolTerm()) {}

TermChoice::TermChoice(const Profile& child) : child_(child), marked_(parseTerm(child.term)) {}

std::string TermChoice::title() const
{
    const bool named = child_ && !child_->incomplete && !child_->name.empty();
    return (named ? child_->name : std::string("你")) + "在上几年级？";
}

std::string TermChoice::choose(SchoolTerm term)
{
    // Each path saves, and marked_ moves only after a save succeeds, so a failed save still shows
    // the earlier term.
    const bool saved = child_ ? Profiles::setSchoolTermOf(child_->id, term) : Profiles::setSchoolTerm(term);
    if (!saved)
        return "年级没能记住，请看看孩子的资料夹能不能写入。";
    marked_ = term;
    return {};
}

void TermChoice::noteAsked() const
{
    if (child_)
        Profiles::markTermAsked(child_->id);
}

bool TermChoice::askAtStart()
{
    return Profiles::current().has_value() && !Profiles::termAsked();
}

} // namespace kalvora::profiles
