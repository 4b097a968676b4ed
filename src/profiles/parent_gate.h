#pragma once

#include "core/random.h"

#include <string>
#include <string_view>

namespace kalvora::profiles {

// The question before the parent's part of the picker: a two-digit by two-digit product that a
// parent works out in a moment and a young child cannot. A wrong answer draws a new question; three
// wrong answers in a row close it.
class ParentGate {
  public:
    static constexpr int kTries = 3;

    enum class Verdict {
        Open,   // right: the parent's part opens
        Again,  // blank or wrong: a new question (or the same one, when blank) waits
        Closed, // the third wrong answer in a row: the question is put away
    };

    explicit ParentGate(Random& random) : random_(random) {}

    // Draws a fresh question and forgets earlier wrong answers.
    void ask();
    // Puts the question away (cancelled, or the picker left) with its wrong answers.
    void close();
    bool asking() const { return asking_; }

    int first() const { return first_; }
    int second() const { return second_; }
    // "家长请回答：23×47=？"
    std::string question() const;

    // Checks the typed answer. A blank answer counts as no try.
    Verdict answer(std::string_view typed);
    // What the last answer brings: a friendly line, "" after a right answer or before any.
    const std::string& message() const { return message_; }
    int wrongInRow() const { return wrong_; }

  private:
    // A factor from 12 to 99 that is not a multiple of ten.
    int drawFactor();
    void draw();

    Random& random_;
    int first_ = 0;
    int second_ = 0;
    int wrong_ = 0;
    bool asking_ = false;
    std::string message_;
};

} // namespace kalvora::profiles
