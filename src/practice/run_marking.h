#pragma once

#include "records/practice_record.h"

#include "core/answer.h"
#include "core/texts.h"

#include <cstddef>
#include <string>

namespace kalvora::practice {

// Marks a typed answer and notes it in the run: right when it reads as the answer. The problem is
// the text the practice record keeps for it ("48÷6=").
inline bool markTyped(records::RunRecorder& run, const std::string& problem, const std::string& typed,
                      long long answer)
{
    const bool right = answerEquals(typed, answer);
    run.mark(right, problem, typed, decimal(answer));
    return right;
}

// A sheet that goes before it is handed in: the answers filled in so far are noted as hand in would
// mark them, so the run keeps what the child did. Does nothing when no run is open.
template <typename Answers, typename ProblemOf, typename AnswerOf>
void markFilledIn(records::RunRecorder& run, const Answers& typed, ProblemOf problemOf, AnswerOf answerOf)
{
    if (!run.open())
        return;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (!typed[i].empty())
            markTyped(run, problemOf(static_cast<int>(i)), typed[i], answerOf(static_cast<int>(i)));
}

} // namespace kalvora::practice
