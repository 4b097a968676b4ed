#pragma once

#include "core/random.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::exam {

// The three paper layouts of the exam room: two columns of 20 one-step rows, ten two-step
// rows, and ten rows that each hold a whole problem text.
enum class Grid { One = 1, Two = 2, Three = 3 };

// One problem of an exam paper as the child sees it.
struct ExamProblem {
    std::vector<long long> numbers; // grids 1 and 2: the operands as shown (2 or 3)
    std::vector<std::string> signs; // grids 1 and 2: the operator signs between them
    std::string text;               // grid 3: the whole problem text, without blanks
    long long answer = 0;           // the correct answer

    // The problem as one line: grid 1 and 2 rows joined by single blanks ("30 × 2 + 5"),
    // grid 3 rows as their text.
    std::string shown() const;
};

// A paper kind: its caption on the kind selector, how many problems it has, the grid they go
// into and whether the window places them one by one.
struct ExamKind {
    int number;
    std::string_view caption;
    int problems;
    Grid grid;
    bool stepwise;
};

inline constexpr int kKindCount = 17;
const std::array<ExamKind, kKindCount>& examKinds();
const ExamKind& examKind(int number); // number 1-17

// The range limits the exam offers, smallest first; 50 when the exam room opens.
inline constexpr std::array<int, 10> kExamRanges = {20, 50, 100, 500, 1000, 2000, 3000, 4000, 5000, 10000};
inline constexpr int kDefaultExamRange = 50;
bool isExamRange(int range);

// Problem `number` (1-based) of a paper of the given kind (1-15) at range limit `range`.
ExamProblem drawExamProblem(Random& random, int kind, int number, int range);

// Kinds 2 and 3: all twenty addition or subtraction problems at once.
std::vector<ExamProblem> IUTI2(Random& random, int range);
std::vector<ExamProblem> IUTI3(Random& random, int range);

// One find-the-unknown problem (kind 16): one of 25 templates, answer = x.
ExamProblem IUTiX(Random& random, int range);
// One compound-expression problem (kind 17): one of 25 templates, text ends with "=".
ExamProblem IUTi(Random& random, int range);

// One problem of a chosen template (1-25) of either table, for checking single templates.
ExamProblem unknownFromTemplate(Random& random, int range, int number);
ExamProblem compoundFromTemplate(Random& random, int range, int number);

// A whole paper of the kind, problem 1 first.
std::vector<ExamProblem> generatePaper(Random& random, int kind, int range);

// The paper that greets the child when the exam room opens: five each of addition,
// subtraction, multiplication and division at range 50.
std::vector<ExamProblem> XINGCHENG(Random& random);

// The value a grid-1 or grid-2 row stands for, worked out from its shown operands and signs
// (multiplication and division before addition and subtraction); for grid 3 the kept answer.
long long expectedValue(const ExamProblem& problem);

} // namespace kalvora::exam
