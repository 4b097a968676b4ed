#pragma once

#include "practice/marking.h"
#include "practice/practice_problems.h"
#include "records/practice_record.h"
#include "records/saved_practice.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::practice {

// The practice's problem for a problem read back from a saved file.
Problem problemOf(const records::SavedProblem& saved);
std::vector<Problem> problemsOf(const std::vector<records::SavedProblem>& saved);

// A saved record line ("12+5=17×", "7+=15×") or the wrong lines of a saved wrong-problem file's
// text, read by the records and asked as the practice asks them.
std::optional<Problem> readRecordLine(std::string_view line);
std::vector<Problem> readWrongProblems(std::string_view fileText);

// The mistake book's name: its window's title and its runs in the practice record.
inline constexpr std::string_view kMistakeBookTitle = "错题本";

// Practising saved mistakes again: each problem is asked in turn and marked as in the standard
// practice (±2 points, the same sounds and stars); a wrong answer puts the problem back at the end,
// so the drill ends once every problem has been answered right once. One session through the
// problems is one run of the practice record.
class MistakeDrill {
  public:
    // `content` says where the problems came from (the file's name).
    explicit MistakeDrill(const Clock& clock, std::vector<Problem> problems = {}, std::string content = {});

    // Practises other problems from the first with a fresh score; a session going on is stopped.
    void practise(std::vector<Problem> problems, std::string content);
    // Starts again from the first problem with a fresh score; a session going on is stopped.
    void restart();
    // The window is left: a session going on goes to the practice record as left.
    void leave() { recorder_.leave(score_, starCount()); }

    // The answer, as typed into the one answer box (digits only).
    void setTyped(std::string typed) { typed_ = std::move(typed); }
    // Marks the typed answer; nothing happens once the drill is done.
    Cheer submit();
    void setSound(bool on) { soundOn_ = on; }

    // What the window shows.
    bool done() const { return queue_.empty(); }
    const Problem& problem() const; // the problem asked now (an empty row once done)
    std::array<std::string, 5> row() const { return rowTexts(problem(), typed_); }
    const std::string& typed() const { return typed_; }
    int total() const { return static_cast<int>(problems_.size()); }
    int remaining() const { return static_cast<int>(queue_.size()); }
    long long score() const { return score_; }
    int wrongCount() const { return wrong_; }
    bool soundOn() const { return soundOn_; }
    bool starShown(int k) const { return stars_[static_cast<std::size_t>(k)]; }
    const std::string& status() const { return status_; }
    const std::string& paper() const { return paper_; } // every answer's record line

  private:
    int starCount() const;

    records::RunRecorder recorder_;
    std::string content_;
    std::vector<Problem> problems_;
    std::deque<std::size_t> queue_; // indexes into problems_ still to be answered right
    std::string typed_;
    long long score_ = 0;
    int wrong_ = 0;
    bool soundOn_ = false;
    std::array<bool, kStars> stars_{};
    std::string status_;
    std::string paper_;
};

} // namespace kalvora::practice
