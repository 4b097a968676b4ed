#pragma once

#include "records/score_history.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::records {

// What the standard practice's saved papers and wrong-problem files hold, read back. Reading never
// fails: lines that are not a problem of the practice are passed over.

enum class SavedSign { Plus, Minus, Times, Divide };

// A problem as its saved line records it: the row's three numbers left to right (a op b = c) with
// the right answer in the place of the answer box.
struct SavedProblem {
    std::array<long long, 3> numbers{};
    int box = 2; // 2: a op b = [ ]; 1: a op [ ] = c; 0: [ ] op b = c
    SavedSign sign = SavedSign::Plus;
    long long answer() const { return numbers[static_cast<std::size_t>(box)]; }
    friend bool operator==(const SavedProblem&, const SavedProblem&) = default;
};

// Reads one record line ("12+5=17×", "7+=15×") back into the problem it asked. The slot that was
// the answer box is the empty one; when every slot holds a number, the reading whose numbers the
// practice could have drawn wins, calculation first. Lines that no reading fits give nothing.
std::optional<SavedProblem> readRecordLine(std::string_view line);

// The problems of a saved wrong-problem file's text, in their order: every line marked "×".
std::vector<SavedProblem> readWrongProblems(std::string_view fileText);
// The same, read from the file itself (nothing when it cannot be read).
std::vector<SavedProblem> readWrongProblemFile(const std::filesystem::path& file);

// The row as the child saw it, `box` standing in the answer's place ("7+（　）=15").
std::string savedProblemText(const SavedProblem& problem, std::string_view box);

// The wrong-problem files a folder holds ("错题" + clock text + ".txt"), with the day each was
// saved, in the order of their names (so of their times).
struct SavedFile {
    Day day;
    std::filesystem::path path;
};
std::vector<SavedFile> wrongProblemFiles(const std::filesystem::path& folder);

} // namespace kalvora::records
