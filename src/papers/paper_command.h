#pragma once

// The "kalvora paper" command: lists the kind lists or writes one paper to standard output.

#include "papers/class_paper.h"
#include "papers/paper.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::papers {

// What the words of "kalvora paper LIST INDEX [options]" ask for.
struct PaperRequest {
    bool listOnly = false; // --list
    PaperList list = PaperList::Common;
    int index = 0; // 0-based, as "--list" prints it
    PaperSettings settings;
    std::optional<std::uint64_t> seed;
    std::string answerFile; // "" = no answer file
    bool gbk = false;
    std::optional<int> count; // --count N: a class set of N different papers
    // --pdf PATH ("" = no PDF of the printed page), --names FILE, --marksheet-csv PATH, --large,
    // --problems N, --class NAME; its count follows --count when the PDF is written.
    ClassSetOptions forClass;
};

// How the command is called, naming every option.
inline constexpr std::string_view kPaperUsage =
    "kalvora paper --list | kalvora paper LIST INDEX [--range R] [--answers] [--no-underline] [--seed N] "
    "[--answer-file PATH] [--gbk] [--pdf PATH] [--count N] [--names FILE] [--marksheet-csv PATH] [--large] "
    "[--problems N] [--class NAME]   (LIST: common, extended, word; INDEX counts from 0, as --list shows; N "
    "papers, each different; --names, --large, --problems and --class need --pdf; --problems does not apply "
    "to the kinds of a fixed set, 找规律出题 and 费波那契数列填空, beyond their 10 problems)";

// Reads the words after "paper"; on a bad word writes a one-line message to err and returns nothing.
std::optional<PaperRequest> parsePaperRequest(const std::vector<std::string>& args, std::ostream& err);

// The command itself: 0 done, 1 the answer file could not be written, 2 bad words or an entry
// whose generator is not built yet.
int paperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::papers
