#pragma once

// What every paper generator shares: the settings it reads, the paper it returns and the one table
// that binds each entry of the generator window's three kind lists to its generator. The window
// and the command line both go through this table, so they produce the same paper.

#include "core/random.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::papers {

// The seven ranges the window offers; 100 is chosen when it opens.
inline constexpr std::array<int, 7> kRanges = {20, 50, 100, 500, 1000, 5000, 10000};
inline constexpr int kDefaultRange = 100;

// The generator settings of the window.
struct PaperSettings {
    int range = kDefaultRange; // R, one of kRanges
    bool withAnswers = false;  // answers written into the paper, or collected in the answer window
    bool underline = true;     // "_____" behind an unanswered common-kind problem

    // The hidden word that mirrors the answer mode; word-problem papers test this word.
    std::string_view answerWord() const { return withAnswers ? "有答案" : "无答案"; }
};

// Everything one generated paper changes in the window. A generator always starts with an answer
// reset (answers button hidden, answer text emptied, answer window hidden); the window applies
// that before showing the result.
struct Paper {
    std::string text;                  // the new paper text (CR LF line ends)
    std::string answers;               // the new answer text (CR LF line ends), "" when none
    bool answersReady = false;         // show the answers button afterwards
    std::vector<std::string> statuses; // every status-line text, in order; the last one stays
    std::vector<std::string> messages; // message boxes, shown in order before the paper
    std::optional<int> newRange; // a range the generator imposed on the settings (labels keep their border)
    std::string cellText;        // what the cell box shows afterwards ("" leaves it unchanged)

    // Papers that grow step by step on the window's 500 ms timer (the pattern paper): when above 0,
    // the window runs that many ticks, doing an answer reset and showing statuses[tick - 1] on each,
    // and shows text and answers only on the last tick. 0 shows everything at once.
    int timerTicks = 0;
};

// A paper generator: one function shared by the window and the command line.
using PaperGenerator = Paper (*)(const PaperSettings& settings, Random& random);

// The window's three kind lists.
enum class PaperList { Common, Extended, Word };

// The command-line name of a list: "common", "extended", "word".
std::string_view listName(PaperList list);
std::optional<PaperList> listFromName(std::string_view name);

// One entry of a kind list. `index` is the entry's 0-based place in its list (the command line
// uses the same numbering); `text` is the exact entry text; `generate` is nullptr for an entry
// whose generator is not built yet.
struct PaperEntry {
    PaperList list;
    int index;
    std::string_view text;
    PaperGenerator generate;
};

// Every entry of the three lists: common (20), extended (41), word (8), each in list order.
std::span<const PaperEntry> paperTable();

// The entries of one list, in list order.
std::vector<PaperEntry> paperList(PaperList list);
// The entries of one list that `named` names (a school term's kinds), in list order.
std::vector<PaperEntry> namedPapers(PaperList list, std::span<const std::string_view> named);
// The entry with exactly that text, in any list; nullptr when there is none.
const PaperEntry* findPaperNamed(std::string_view text);

// The entry at `index` of `list`, or nullptr when there is none.
const PaperEntry* findPaper(PaperList list, int index);

} // namespace kalvora::papers
