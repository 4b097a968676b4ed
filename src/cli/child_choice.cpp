/*
 * Picks the child profile a command works on from an optional name and the stored profiles, and
 * reports each refusal as one line on err. On success it makes that profile the one in use, or
 * leaves the choice untouched when no profile exists.
 */
#include "child_choice.h"

#include "core/profiles.h"
#include "core/texts.h"

#include <ostream>
#include <vector>

namespace kalvora::cli {

bool chooseChild(const std::optional<std::string>& name, std::string_view command, std::ostream& err)
{
    if (name) {
        const auto profile = Profiles::find(*name);
        if (!profile) {
            err << command << "no child's profile is called " << quotedWord(*name) << "\n";
            return false;
        }
        Profiles::use(*profile);
        return true;
    }
    const std::vector<Profile> profiles = Profiles::list();
    if (profiles.size() > 1) {
        err << command << "there are " << profiles.size()
            << " children's profiles; name one with --profile NAME\n";
        return false;
    }
    // With no profiles at all nothing is chosen and the result is still true, so a command runs
    // without any profile made current.
    if (profiles.size() == 1)
        Profiles::use(profiles.front());
    return true;
}

} // namespace kalvora::cli
