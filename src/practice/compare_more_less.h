#pragma once

#include "core/random.h"

#include <array>
#include <optional>

namespace kalvora::practice {

// One question: "how many more of the first object than of the second?"
struct CompareQuestion {
    int first = 0;        // objects in the first group, 2-19
    int second = 0;       // objects in the second group, 1-18, fewer than the first
    int firstPicture = 0; // object pictures 1-98; the two may be the same
    int secondPicture = 0;
    int difference() const { return first - second; }
};

CompareQuestion drawCompareQuestion(Random& random);

// Whether star k (0-12) belongs to the score: each star has a band of scores that shows it.
bool starBand(int star, int score);

// The compare-more-or-less game: count two groups and pick the difference from twenty numbers.
class CompareGame {
  public:
    static constexpr int kStars = 13;
    static constexpr int kNumbers = 20;
    static constexpr int kGroupPlaces = 20;

    explicit CompareGame(Random& random);

    void start();
    void stop();
    // Picks number 1-20 (no effect unless playing); true when it was the difference.
    bool pick(int number);

    // Keyboard answers: up to two digits, then Enter picks them.
    void typeDigit(int digit);
    void eraseDigit();
    bool enter();

    bool playing() const { return playing_; }
    // No question exists before the first start.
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

  private:
    Random& random_;
    bool playing_ = false;
    std::optional<CompareQuestion> question_;
    std::optional<int> picked_;
    std::optional<Answer> lastAnswer_;
    std::optional<int> typed_;
    int score_ = 0;
    std::array<bool, kStars> stars_{};
};

} // namespace kalvora::practice
