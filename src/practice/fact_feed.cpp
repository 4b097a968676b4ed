/*
 * Passes marked answers on to the child's fact record through facts::noteShownAnswer, after
 * mapping the practice's own operation enums onto the record's. feedColumns splits a no-carry
 * digit problem into one basic fact per column. feedFact reduces a problem row to the two numbers
 * either side of its sign.
 */
#include "fact_feed.h"

#include "facts/fact_store.h"

namespace kalvora::practice {

namespace {

facts::Operation operationOf(Sign sign)
{
    switch (sign) {
    case Sign::Plus:
        return facts::Operation::Add;
    case Sign::Minus:
        return facts::Operation::Subtract;
    case Sign::Times:
        return facts::Operation::Multiply;
    case Sign::Divide:
        return facts::Operation::Divide;
    }
    // Reached only for a value outside the four named signs, and it falls back to addition.
    return facts::Operation::Add;
}

facts::Operation operationOf(ElementaryOperation operation)
{
    switch (operation) {
    case ElementaryOperation::Add:
        return facts::Operation::Add;
    case ElementaryOperation::Subtract:
        return facts::Operation::Subtract;
    case ElementaryOperation::Multiply:
        return facts::Operation::Multiply;
    case ElementaryOperation::Divide:
        return facts::Operation::Divide;
    }
    return facts::Operation::Add;
}

} // namespace

void feedColumns(const DigitProblem& problem, const std::array<std::optional<int>, 2>& typed)
{
    const bool times = problem.operation == ElementaryOperation::Multiply;
    const bool divide = problem.operation == ElementaryOperation::Divide;
    for (std::size_t column = 0; column < 2; ++column) {
        const std::optional<int> top = problem.first[column];
        // In multiplication the second number's units digit multiplies both columns. With first
        // digits 2 and 3 and a second units digit of 3, the facts noted are 2 × 3 and 3 × 3.
        const std::optional<int> bottom = times ? problem.second[1] : problem.second[column];
        if (!top || !bottom)
            continue;
        // A quotient is one digit, the same for both columns, typed in the units place.
        const std::size_t place = divide ? 1 : column;
        // An empty typed digit counts as 0, so it is marked right against an answer place that is
        // empty or 0.
        const bool right = typed[place].value_or(0) == problem.answer[place].value_or(0);
        facts::noteShownAnswer(operationOf(problem.operation), *top, *bottom, right);
    }
}

void feedFact(const Problem& problem, bool right)
{
    // The row's numbers either side of the sign, with the answer standing in for the blank.
    const long long left = problem.layout == Layout::FillLead ? problem.answer : problem.first;
    // Calculation notes first and second, FillFirst notes first and answer, and FillLead notes
    // answer and first.
    const long long other = problem.layout == Layout::Calculation ? problem.second
                            : problem.layout == Layout::FillFirst ? problem.answer
                                                                  : problem.first;
    facts::noteShownAnswer(operationOf(problem.sign), left, other, right);
}

} // namespace kalvora::practice
