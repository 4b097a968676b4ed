/*
 * Runs the parent's multiplication question. ask draws two factors and opens the question; answer
 * compares the typed text with their product. Each wrong try draws a new pair, until kTries wrong
 * answers in a row close the question.
 */
#include "parent_gate.h"

#include "core/answer.h"
#include "core/texts.h"

namespace kalvora::profiles {

int ParentGate::drawFactor()
{
    // Ten times a digit is too easy to work out, so such factors are drawn again.
    int factor = 0;
    do
        factor = 11 + random_.U(88);
    while (factor % 10 == 0);
    return factor;
}

void ParentGate::draw()
{
    first_ = drawFactor();
    second_ = drawFactor();
}

void ParentGate::ask()
{
    draw();
    wrong_ = 0;
    asking_ = true;
    message_.clear();
}

void ParentGate::close()
{
    wrong_ = 0;
    asking_ = false;
    message_.clear();
}

std::string ParentGate::question() const
{
    return "家长请回答：" + decimal(first_) + "×" + decimal(second_) + "=？";
}

ParentGate::Verdict ParentGate::answer(std::string_view typed)
{
    if (!asking_)
        return Verdict::Closed;
    // A blank entry keeps the same question and does not count toward the wrong tries.
    if (typedText(typed).empty()) {
        message_ = "请先算一算，把答案写在框里。";
        return Verdict::Again;
    }
    if (answerEquals(typed, static_cast<long long>(first_) * second_)) {
        asking_ = false;
        wrong_ = 0;
        message_.clear();
        return Verdict::Open;
    }
    // wrong_ goes back to 0 only in ask, close or after a right answer, so the tries counted are
    // the wrong ones in a row.
    if (++wrong_ >= kTries) {
        asking_ = false;
        message_ = "答错三次了，这里是家长管理的地方，请家长来吧。";
        return Verdict::Closed;
    }
    draw();
    message_ = "答得不对，换一道题再试试。";
    return Verdict::Again;
}

} // namespace kalvora::profiles
