#pragma once

#include "core/random.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora::practice {

// The operation sets of the standard practice.
enum class OperationSet { AddSub, MulDiv, SimpleMulDiv };

// Calculation asks for the result; fill-in asks for a missing operand.
enum class Mode { Calculation = 1, FillIn = 2 };

// Where the answer box stands in the problem row:
//   Calculation  a op b = [ ]
//   FillFirst    a op [ ] = c      (fill-in, kind 1)
//   FillLead     [ ] op a = b      (fill-in, kind 2)
enum class Layout { Calculation, FillFirst, FillLead };

enum class Sign { Plus, Minus, Times, Divide };

// One problem as the row shows it: the two numbers in the row (left to right, skipping the
// answer box), the sign, the layout and the number that answers it.
struct Problem {
    long long first = 0;
    long long second = 0;
    Sign sign = Sign::Plus;
    Layout layout = Layout::Calculation;
    long long answer = 0;
};

std::string_view signText(Sign sign);

// The name of a set as its choice reads: "加减练习", "乘除练习", "低位乘除".
std::string_view setName(OperationSet set);
// The set of that name, if there is one.
std::optional<OperationSet> setNamed(std::string_view name);

// The five slots of the row left to right (number, sign, number, "=", number); the answer box's
// slot holds the typed text.
std::array<std::string, 5> rowTexts(const Problem& problem, std::string_view typed);

// The row as one line with its answer place empty ("43+（　）=69"), as it is read aloud.
std::string askedLine(const Problem& problem);

// The slot of the row (0-4) that holds the answer box.
int answerSlot(Layout layout);

// The row a set shows when it is chosen: "0", its first sign, "0", answered by 0.
Problem emptyProblem(OperationSet set);

// Calculation kind 1: a sum or a product.
Problem shiTI(Random& random, OperationSet set, int range);
// Calculation kind 2: a difference or an exact quotient.
Problem JF(Random& random, OperationSet set, int range);
// Fill-in kind 1: a + [ ] = c or a × [ ] = c.
Problem JAFATK(Random& random, OperationSet set, int range);
// Fill-in kind 2: [ ] - a = b or [ ] ÷ a = b, with a larger than b.
Problem JMFATMKS(Random& random, OperationSet set, int range);

// Draws the kind (1 or 2) and the problem of that kind for the set and mode.
Problem generateProblem(Random& random, OperationSet set, Mode mode, int range);

} // namespace kalvora::practice
