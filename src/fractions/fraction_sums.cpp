#include "fraction_sums.h"

#include "core/answer.h"
#include "core/texts.h"

namespace kalvora::fractions {

FractionSums::FractionSums(Random& random) : random_(random) {}

void FractionSums::chooseContent(int content)
{
    if (content < 1 || content > kSumContents)
        return;
    content_ = content;
    done_ = right_ = wrong_ = 0;
    history_.clear();
    problem_ = drawSum(random_, content_);
}

bool FractionSums::mark(std::string_view whole, std::string_view numerator, std::string_view denominator)
{
    if (content_ == 0)
        return false;
    ++done_;
    const Fraction& expected = problem_.expected;
    const bool right = answerEquals(numerator, expected.numerator) &&
                       answerEquals(denominator, expected.denominator) &&
                       (!withWholeParts() || typedTextIs(whole, decimal(expected.whole)));
    if (right)
        ++right_;
    else
        ++wrong_;
    history_.push_back("第" + decimal(done_) + "题：" + (right ? "计算正确" : "计算错误"));
    problem_ = drawSum(random_, content_);
    return right;
}

} // namespace kalvora::fractions
