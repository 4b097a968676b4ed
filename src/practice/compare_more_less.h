#pragma once

#include "core/random.h"
#include "core/texts.h"
#include "records/practice_record.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora::practice {

// The game's name: its window's title and its runs in the practice record.
inline constexpr std::string_view kCompareTitle = "图形比较";

// One question: "how many more of the first object than of the second?"
struct CompareQuestion {
    int first = 0;        // objects in the first group, 2-19
    int second = 0;       // objects in the second group, 1-18, fewer than the first
    int firstPicture = 0; // object pictures 1-98; the two may be the same
    int secondPicture = 0;
    int difference() const { return first - second; }
};

// The question as one line, the pictures counted: "7个比3个多（　）个".
std::string askedText(const CompareQuestion& question);

CompareQuestion drawCompareQuestion(Random& random);

// Whether star k (0-12) belongs to the score: each star has a band of scores that shows it.
bool starBand(int star, int score);

// The compare-more-or-less game: count two groups and pick the difference from twenty numbers.
// A game from start to stop is one run of the practice record.
class CompareGame {
  public:
    static constexpr int kStars = 13;
    static constexpr int kNumbers = 20;
    static constexpr int kGroupPlaces = 20;

    CompareGame(Random& random, const Clock& clock);

    // A new game; one going on is stopped.
    void start();
    void stop();
    // The window is left: a game going on goes to the practice record as left.
    void leave();
    // Picks number 1-20 (no effect unless playing); true when it was the difference. A right pick
    // brings the next question at once; after a wrong one the same pictures stay with the mark, so the
    // child can count again, until the next pick, key or click moves on (that pick is not marked).
    bool pick(int number);
    // Ends the showing of a wrong pick: the next question comes.
    void moveOn();
    bool showingMistake() const { return showingMistake_; }

    // Keyboard answers: up to two digits, then Enter picks them. A digit typed while a wrong pick is
    // shown moves on first and starts the answer to the next question.
    void typeDigit(int digit);
    void eraseDigit();
    bool enter();

    bool playing() const { return playing_; }
    // The question on screen; no question exists before the first start.
    const std::optional<CompareQuestion>& question() const { return question_; }
    std::optional<int> picked() const { return picked_; }
    // The question answered last and the number picked for it, until the next start.
    struct Answer {
        CompareQuestion question;
        int picked = 0;
        bool right() const { return picked == question.difference(); }
    };
    const std::optional<Answer>& lastAnswer() const { return lastAnswer_; }
    std::optional<int> typed() const { return typed_; }
    int score() const { return score_; }
    bool starShown(int k) const { return stars_[static_cast<std::size_t>(k)]; }
    int starCount() const;

  private:
    Random& random_;
    records::RunRecorder recorder_;
    bool playing_ = false;
    std::optional<CompareQuestion> question_;
    std::optional<int> picked_;
    std::optional<Answer> lastAnswer_;
    std::optional<int> typed_;
    bool showingMistake_ = false;
    int score_ = 0;
    std::array<bool, kStars> stars_{};
};

} // namespace kalvora::practice
