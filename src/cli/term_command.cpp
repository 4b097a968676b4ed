/*
 * Shows and optionally sets a child's school term. The --set value is parsed before the child is
 * chosen, so an unknown term fails with 2 without touching the profiles, and "none" means
 * clearing. After any write, the term is read back and printed with each window's starting line
 * from termTable, or a single line when no term is set.
 */
#include "term_command.h"

#include "child_choice.h"

#include "core/profiles.h"
#include "core/school_term.h"
#include "core/texts.h"

#include <optional>
#include <ostream>

namespace kalvora::cli {

namespace {

constexpr std::string_view kName = "kalvora term: ";

// Both fields stay empty when their option is absent: no --profile leaves the choice to
// chooseChild, and no --set only shows the term.
struct TermRequest {
    std::optional<std::string> profile;
    std::optional<std::string> set;
};

std::optional<TermRequest> parse(const std::vector<std::string>& args, std::ostream& err)
{
    TermRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--profile" || word == "--set") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << kName << word << " needs " << (word == "--set" ? "TERM" : "NAME") << "\n";
                return std::nullopt;
            }
            (word == "--set" ? request.set : request.profile) = args[++i];
            continue;
        }
        err << kName << "unknown " << (word.starts_with("-") ? "option " : "word ") << quotedWord(word)
            << " (" << kTermUsage << ")\n";
        return std::nullopt;
    }
    return request;
}

} // namespace

int termCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto request = parse(args, err);
    if (!request)
        return 2;
    std::optional<SchoolTerm> newTerm;
    // "none" leaves newTerm empty, so setSchoolTerm below is handed no value and the setting is
    // cleared.
    if (request->set && *request->set != "none") {
        newTerm = parseTerm(*request->set);
        if (!newTerm) {
            err << kName << "unknown term " << quotedWord(*request->set)
                << " (一上 … 六下, 一年级上册 … 六年级下册, 还没上学 or none)\n";
            return 2;
        }
    }
    if (!chooseChild(request->profile, kName, err))
        return 2;
    // Writes only when --set was given; without it the command only reads.
    if (request->set && !Profiles::setSchoolTerm(newTerm)) {
        err << kName << "cannot write the setting into " << quotedWord(Profiles::childFolder().string())
            << "\n";
        return 1;
    }
    const auto child = Profiles::current();
    // When no child profile is current, a fixed name is printed instead of a child's name.
    const std::string who = child ? child->name : std::string("本机");
    // The term is read back after the write, so the output shows what is now stored.
    const auto term = Profiles::schoolTerm();
    if (!term) {
        out << who << "：没有设置年级学期，每个练习从它自己的设置开始\n";
        return 0;
    }
    out << who << "：" << termName(*term) << "\n";
    for (const WindowTerms& row : termTable())
        out << termStartLine(row, *term) << "\n";
    out.flush();
    return 0;
}

} // namespace kalvora::cli
