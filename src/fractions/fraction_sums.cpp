#include "fraction_sums.h"

#include "core/answer.h"
#include "core/texts.h"

namespace kalvora::fractions {

namespace {

// What the child typed, written the way a fraction is read: "3/4", or "1又3/4" with a whole part;
// "" when every box was left empty.
std::string typedFraction(std::string_view whole, std::string_view numerator, std::string_view denominator)
{
    if (whole.empty() && numerator.empty() && denominator.empty())
        return {};
    std::string text = whole.empty() ? std::string() : std::string(whole) + "又";
    return text.append(numerator).append("/").append(denominator);
}

} // namespace

FractionSums::FractionSums(Random& random, const Clock& clock)
    : random_(random), recorder_(std::string(kTitle), clock)
{
}

void FractionSums::chooseContent(int content)
{
    if (content < 1 || content > kSumContents)
        return;
    content_ = content;
    // The problems never end by themselves: choosing a content again ends the run before.
    recorder_.stop();
    recorder_.begin(contentName());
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
    recorder_.mark(right,
                   writtenFraction(problem_.first) + problem_.sign + writtenFraction(problem_.second) + "=",
                   typedFraction(withWholeParts() ? whole : std::string_view(), numerator, denominator),
                   writtenFraction(expected));
    if (right)
        ++right_;
    else
        ++wrong_;
    history_.push_back("第" + decimal(done_) + "题：" + (right ? "计算正确" : "计算错误"));
    problem_ = drawSum(random_, content_);
    return right;
}

void FractionSums::leave()
{
    recorder_.leave();
}

} // namespace kalvora::fractions
