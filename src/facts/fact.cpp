/*
 * Builds the list of all 542 basic facts in teaching order once, on first use, along with a table
 * from operation and pair to each fact's place in that list. It also converts facts to and from
 * the text of a problem row. Subtraction and division are stored by the pair of their addition or
 * multiplication, so leftOf(), rightOf() and answerOf() rebuild the shown numbers from a and b,
 * and factOf() turns shown numbers back into that pair. inPlay() filters facts by a school term's
 * limits.
 */
#include "fact.h"

#include "core/answer.h"
#include "core/texts.h"

#include <algorithm>
#include <array>

namespace kalvora::facts {

namespace {

// Pairs each a from 1 to sum - 1 with sum - a: sum 3 gives (1, 2) and (2, 1), so sums 2 to 10 add
// 45 facts and sums 11 to 20 add 145.
void addSums(std::vector<Fact>& list, Operation operation, int from, int to)
{
    for (int sum = from; sum <= to; ++sum)
        for (int a = 1; a < sum; ++a)
            list.push_back({operation, a, sum - a});
}

std::vector<Fact> makeOrder()
{
    std::vector<Fact> list;
    list.reserve(kFactCount);
    addSums(list, Operation::Add, 2, 10);
    addSums(list, Operation::Subtract, 2, 10);
    addSums(list, Operation::Add, 11, 20);
    addSums(list, Operation::Subtract, 11, 20);
    // The table of k holds the facts whose larger number is k, as the times-table rhyme groups them.
    for (int k = 1; k <= 9; ++k)
        for (const Operation operation : {Operation::Multiply, Operation::Divide})
            for (int small = 1; small <= k; ++small) {
                // Table k adds (small, k) and its swap, once when small == k, so 2k - 1 facts;
                // tables 1 to 9 give 81 per operation, which makes the reserve of kFactCount
                // exact.
                list.push_back({operation, small, k});
                if (small != k)
                    list.push_back({operation, k, small});
            }
    return list;
}

const std::vector<Fact>& order()
{
    static const std::vector<Fact> list = makeOrder();
    return list;
}

// Places in the list by operation and pair, so index() is a look-up.
const std::array<std::array<std::array<int, 20>, 20>, 4>& places()
{
    // Twenty entries per axis cover additive numbers up to 19, as in (19, 1); cells that name no
    // fact stay -1.
    static const auto table = [] {
        std::array<std::array<std::array<int, 20>, 20>, 4> t{};
        for (auto& op : t)
            for (auto& row : op)
                row.fill(-1);
        const auto& list = order();
        for (std::size_t i = 0; i < list.size(); ++i)
            t[static_cast<std::size_t>(list[i].operation)][static_cast<std::size_t>(list[i].a)]
             [static_cast<std::size_t>(list[i].b)] = static_cast<int>(i);
        return t;
    }();
    return table;
}

bool additive(Operation operation)
{
    return operation == Operation::Add || operation == Operation::Subtract;
}

} // namespace

std::span<const Fact> allFacts()
{
    return order();
}

bool isFact(const Fact& fact)
{
    if (fact.a < 1 || fact.b < 1)
        return false;
    return additive(fact.operation) ? fact.a + fact.b <= 20 : fact.a <= 9 && fact.b <= 9;
}

int index(const Fact& fact)
{
    // isFact() keeps a and b inside the table before they index it, and every pair it accepts is
    // in the list, so -1 comes back only for non-facts.
    if (!isFact(fact))
        return -1;
    return places()[static_cast<std::size_t>(fact.operation)][static_cast<std::size_t>(fact.a)]
                   [static_cast<std::size_t>(fact.b)];
}

std::string_view signText(Operation operation)
{
    switch (operation) {
    case Operation::Add:
        return "+";
    case Operation::Subtract:
        return "-";
    case Operation::Multiply:
        return "×";
    case Operation::Divide:
        return "÷";
    }
    return "+";
}

// Subtract (8, 7) shows 15 - 8 and answers 7; Divide (7, 8) shows 56 ÷ 7 and answers 8.
long long leftOf(const Fact& fact)
{
    switch (fact.operation) {
    case Operation::Add:
    case Operation::Multiply:
        return fact.a;
    case Operation::Subtract:
        return fact.a + fact.b;
    case Operation::Divide:
        return fact.a * fact.b;
    }
    return fact.a;
}

long long rightOf(const Fact& fact)
{
    const bool first = fact.operation == Operation::Add || fact.operation == Operation::Multiply;
    return first ? fact.b : fact.a;
}

long long answerOf(const Fact& fact)
{
    switch (fact.operation) {
    case Operation::Add:
        return fact.a + fact.b;
    case Operation::Multiply:
        return fact.a * fact.b;
    case Operation::Subtract:
    case Operation::Divide:
        return fact.b;
    }
    return 0;
}

std::string problemText(const Fact& fact)
{
    return decimal(leftOf(fact)) + std::string(signText(fact.operation)) + decimal(rightOf(fact));
}

std::optional<Fact> factOf(Operation operation, long long left, long long right)
{
    // Capping both numbers at 81, the largest shown number (9 × 9), keeps the int casts exact;
    // isFact() then applies the real limits.
    if (left < 1 || right < 1 || left > 81 || right > 81)
        return std::nullopt;
    const int l = static_cast<int>(left), r = static_cast<int>(right);
    Fact fact{operation, l, r};
    // A take-away is stored by what is taken and what is left, so 15 - 8 becomes (8, 7); a left
    // not above the right leaves b below 1, which isFact() rejects.
    if (operation == Operation::Subtract)
        fact = {operation, r, l - r};
    else if (operation == Operation::Divide) {
        // 56 ÷ 7 becomes (7, 8); a remainder, as in 57 ÷ 7, means no fact.
        if (l % r != 0)
            return std::nullopt;
        fact = {operation, r, l / r};
    }
    if (!isFact(fact))
        return std::nullopt;
    return fact;
}

std::optional<Fact> factOf(std::string_view left, std::string_view sign, std::string_view right)
{
    static constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                               Operation::Divide};
    const auto found = std::find_if(kOperations.begin(), kOperations.end(),
                                    [sign](Operation operation) { return signText(operation) == sign; });
    // Only written numbers count: an empty text would read as 0 and is never a fact anyway.
    if (found == kOperations.end() || left.empty() || right.empty())
        return std::nullopt;
    const std::optional<long long> l = parseAnswer(left), r = parseAnswer(right);
    if (!l || !r)
        return std::nullopt;
    return factOf(*found, *l, *r);
}

std::optional<Fact> readProblemText(std::string_view text)
{
    for (const Operation operation :
         {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
        const std::string_view sign = signText(operation);
        // Signs are tried in enum order, and the first one found past position 0 splits the text,
        // so "15-8" reads as 15, "-", 8, while a sign at the very start never splits it.
        const std::size_t at = text.find(sign);
        if (at != std::string_view::npos && at > 0)
            return factOf(text.substr(0, at), sign, text.substr(at + sign.size()));
    }
    return std::nullopt;
}

bool inPlay(const Fact& fact, const FactsInPlay& facts)
{
    const int sum = fact.a + fact.b;
    switch (fact.operation) {
    case Operation::Add:
        return sum <= facts.sumsUpTo;
    // For 15 - 3, a = 3 and 3 <= 15 - 10 holds; for 15 - 8, a = 8 fails, so that fact needs
    // borrowing.
    case Operation::Subtract:
        // Without borrowing a take-away from a teen leaves the tens whole: 15-3, not 15-8.
        return sum <= facts.sumsUpTo && (facts.borrowing || sum <= 10 || fact.a <= sum - 10);
    case Operation::Multiply:
        // A table fact is in play once the larger of its numbers is within tablesUpTo, the same k
        // that groups it in makeOrder().
        return std::max(fact.a, fact.b) <= facts.tablesUpTo;
    case Operation::Divide:
        return facts.division && std::max(fact.a, fact.b) <= facts.tablesUpTo;
    }
    return false;
}

} // namespace kalvora::facts
