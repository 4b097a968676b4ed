/*
 * Marking rules for the standard practice: which sound an answer makes, its record line, the star
 * board and the set a sign belongs to.
 */
#include "marking.h"

#include "core/texts.h"

namespace kalvora::practice {

Cheer cheerFor(bool right, OperationSet set, Mode mode, bool soundOn)
{
    // Only a right or wrong answer in addition and subtraction, calculation mode, with sound on,
    // cheers.
    if (set != OperationSet::AddSub || mode != Mode::Calculation || !soundOn)
        return Cheer::None;
    return right ? Cheer::Win : Cheer::Lose;
}

std::string recordLine(const Problem& problem, std::string_view typed, bool right)
{
    std::string line;
    for (const std::string& slot : rowTexts(problem, typed))
        line += slot;
    line += right ? "√" : "×";
    line += kCrLf;
    return line;
}

void lightStars(std::array<bool, kStars>& stars, long long score)
{
    for (int k = 0; k < kStars; ++k) {
        const long long low = 20LL * (k + 1);
        // Star k's band is 20(k+1) to 20(k+1)+19, so a score of 45 lights only star 1.
        if (score >= low && score <= low + 19)
            stars[static_cast<std::size_t>(k)] = true;
    }
}

void lightEarnedStars(std::array<bool, kStars>& stars, long long score)
{
    // The loop stops at the first band not reached, so a score of 45 lights stars 0 and 1.
    for (int k = 0; k < kStars && score >= 20LL * (k + 1); ++k)
        stars[static_cast<std::size_t>(k)] = true;
}

OperationSet setOfSign(Sign sign)
{
    return sign == Sign::Plus || sign == Sign::Minus ? OperationSet::AddSub : OperationSet::MulDiv;
}

} // namespace kalvora::practice
