#pragma once

#include "fraction_problems.h"

#include "core/random.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvora::fractions {

// The fraction addition and subtraction practice: endless problems of the chosen content, each
// answer marked against the exact reduced form, with counters and a list of verdicts.
class FractionSums {
  public:
    explicit FractionSums(Random& random);

    // A content button (1-3): fresh counters and list, and a first problem.
    void chooseContent(int content);

    // The typed whole part (compared as text, content 2 only), numerator and denominator (read as
    // numbers). Returns whether the answer was right; a next problem follows either way.
    bool mark(std::string_view whole, std::string_view numerator, std::string_view denominator);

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
};

} // namespace kalvora::fractions
