#pragma once

// The "kalvora paper" command: lists the kind lists or writes one paper to standard output.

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
    std::string pdfFile;      // "" = no PDF of the printed page
    std::optional<int> count; // --count N: a class set of N different papers
    std::string namesFile;    // --names FILE: one paper per name of a roster
    bool largePrint = false;  // --large: 大字 in the PDF
    std::string markSheetCsv; // --marksheet-csv PATH: the mark sheet's table, instead of beside the PDF
};

// How the command is called, naming every option.
inline constexpr std::string_view kPaperUsage =
    "kalvora paper --list | kalvora paper LIST INDEX [--range R] [--answers] [--no-underline] [--seed N] "
    "[--answer-file PATH] [--gbk] [--pdf PATH] [--count N] [--names FILE] [--marksheet-csv PATH] [--large]   "
    "(LIST: common, "
    "extended, "
    "word; INDEX counts from 0, as --list shows; N papers, each different; --names and --large need --pdf)";

// Reads the words after "paper"; on a bad word writes a one-line message to err and returns nothing.
std::optional<PaperRequest> parsePaperRequest(const std::vector<std::string>& args, std::ostream& err);

// The command itself: 0 done, 1 the answer file could not be written, 2 bad words or an entry
// whose generator is not built yet.
int paperCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kalvora::papers
