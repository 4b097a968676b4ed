#pragma once

#include "fraction_problems.h"

#include "core/random.h"
#include "core/texts.h"
#include "records/practice_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvora::fractions {

// The fraction addition and subtraction practice: endless problems of the chosen content, each
// answer marked against the exact reduced form, with counters and a list of verdicts.
class FractionSums {
  public:
    // The window's name, as its title and the practice record show it.
    static constexpr std::string_view kTitle = "分数加减练习";

    explicit FractionSums(Random& random, const Clock& clock = SystemClock::instance());

    // A content button (1-3): fresh counters and list, and a first problem.
    void chooseContent(int content);

    // The typed whole part (compared as text, content 2 only), numerator and denominator (read as
    // numbers). Returns whether the answer was right; a next problem follows either way.
    bool mark(std::string_view whole, std::string_view numerator, std::string_view denominator);
    // The window is left: the problems done since the content was chosen go into the practice
    // record as left.
    void leave();

    int content() const { return content_; }
    std::string contentName() const { return std::string(sumContentName(content_)); }
    bool withWholeParts() const { return content_ == 2; }
    const SumProblem& problem() const { return problem_; }
    int done() const { return done_; }
    int right() const { return right_; }
    int wrong() const { return wrong_; }
    const std::vector<std::string>& history() const { return history_; }

  private:
    Random& random_;
    int content_ = 0;
    SumProblem problem_;
    int done_ = 0;
    int right_ = 0;
    int wrong_ = 0;
    std::vector<std::string> history_;
    records::RunRecorder recorder_;
};

} // namespace kalvora::fractions
