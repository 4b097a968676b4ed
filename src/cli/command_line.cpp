/*
 * Runs a command line that needs no display, either by handling help and version itself or by
 * handing it to a command in a name table. runCommandLine first picks out the word lists the
 * window program takes (none, --snapshot, a lone --tour, --profile with one name) and returns no
 * value for them. Every other list goes through runCommand, which matches the first word against
 * kCommands and passes on the words after it. After the command, standard output is flushed and
 * checked, so a failed write turns a status of 0 or 2 into 1.
 */
#include "command_line.h"

#include "choice_paper_command.h"
#include "mark_command.h"
#include "report_command.h"
#include "term_command.h"

#include "exam/exam_paper_command.h"
#include "papers/paper_command.h"

#include "core/texts.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>
#include <utility>

namespace kalvora::cli {

namespace {

// One row of the command table: the word that selects the command, the function run with the
// remaining words, and the usage line that --help prints.
struct Entry {
    std::string_view name;
    Command run;
    std::string_view usage;
};

// Every command of the command line, by name.
constexpr std::array<Entry, 6> kCommands = {{
    {"choice-paper", choicePaperCommand, kChoicePaperUsage},
    {"exam-paper", exam::examPaperCommand, exam::kExamPaperUsage},
    {"mark", markCommand, kMarkUsage},
    {"paper", papers::paperCommand, papers::kPaperUsage},
    {"report", reportCommand, kReportUsage},
    {"term", termCommand, kTermUsage},
}};

constexpr std::string_view kVersion = KALVORA_VERSION_TEXT;

void printUsage(std::ostream& out)
{
    out << "usage:\n"
        << "  kalvora                      start the program\n"
        << "  kalvora --snapshot DIR [--scale F]\n"
        << "                               draw every window to DIR/<name>.png without a display, at F\n"
        << "                               times the standard size (such as 1.5 or 2; from 1 to 3)\n"
        << "  kalvora --profile NAME       start the program with the child whose profile is NAME\n"
        << "  kalvora --tour               start the program, open and close every window once, then\n"
        << "                               show the main menu and print \"tour done\" (for measuring)\n"
        << "  kalvora --help | -h          show this text\n"
        << "  kalvora --version            show the version\n";
    // The commands' usage lines follow the fixed options in table order, so a command added to
    // kCommands shows up in --help with no other change.
    for (const Entry& entry : kCommands)
        out << "  " << entry.usage << "\n";
}

} // namespace

namespace {

// Runs the words of a command line that is not the windows.
int runCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err)
{
    // The list is never empty here, because runCommandLine returns before calling this for an
    // empty list.
    const std::string& first = words.front();
    const bool alone = first == "--help" || first == "-h" || first == "--version";
    // Words after --help, -h or --version are refused with status 2 instead of being ignored.
    if (alone && words.size() > 1) {
        err << "kalvora: " << first << " takes no further words, not " << quotedWord(words[1]) << "\n";
        return 2;
    }
    if (first == "--help" || first == "-h") {
        printUsage(out);
        return 0;
    }
    if (first == "--version") {
        out << "kalvora " << kVersion << "\n";
        return 0;
    }
    const auto it =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const Entry& e) { return e.name == first; });
    if (it == kCommands.end()) {
        // A word with a leading dash is reported as an option and any other word as a command:
        // "--foo" gives "unknown option".
        err << "kalvora: unknown " << (first.starts_with("-") ? "option" : "command") << " "
            << quotedWord(first) << " (kalvora --help lists the commands)\n";
        return 2;
    }
    // The command sees only the words after its name: "kalvora mark a.png" passes {"a.png"}.
    return it->run(std::vector<std::string>(words.begin() + 1, words.end()), out, err);
}

} // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& words, std::ostream& out, std::ostream& err)
{
    // Only these exact shapes start the windows. "--profile" with no name, or "--tour" with a
    // further word, goes on to runCommand and is refused as an unknown option, since no table name
    // starts with a dash.
    if (words.empty() || words.front() == "--snapshot" || (words.size() == 1 && words.front() == "--tour") ||
        (words.size() == 2 && words.front() == "--profile"))
        return std::nullopt;
    const int status = runCommand(words, out, err);
    // What could not be written (a full disk, a closed pipe) is never reported as done; a command
    // that said so itself is not told twice.
    out.flush();
    // Status 1 is kept as it is, because the command has already put its own line on err.
    if (!out && status != 1) {
        err << "kalvora: cannot write the standard output\n";
        return 1;
    }
    return status;
}

} // namespace kalvora::cli
