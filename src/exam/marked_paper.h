#pragma once

#include "exam_paper.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvora::exam {

// The marks that start a marked answer: "√19", "×35", and "×" alone for an empty box.
inline constexpr std::string_view kRightMark = "√";
inline constexpr std::string_view kWrongMark = "×";

// The verdict a paper's answer carries: right or wrong once marked, none before.
enum class AnswerMark { None, Right, Wrong };
inline AnswerMark markOf(std::string_view answer)
{
    if (answer.starts_with(kRightMark))
        return AnswerMark::Right;
    return answer.starts_with(kWrongMark) ? AnswerMark::Wrong : AnswerMark::None;
}

// The typed text of an answer without the mark that marking put in front of it.
inline std::string_view withoutMark(std::string_view answer)
{
    for (std::string_view mark : {kRightMark, kWrongMark})
        if (answer.starts_with(mark))
            return answer.substr(mark.size());
    return answer;
}

// The colour a paper row is painted in: black while open, green when right, red when wrong.
enum class RowColour { Black, Green, Red };

// One row of a paper in the exam room: the problem, the text in its answer box and its colour.
struct PaperRow {
    ExamProblem problem;
    std::string answer;
    RowColour colour = RowColour::Black;
};

// A marked paper as the review window shows and saves it: the kind, the score and a copy of
// every row with its marked answer ("√19", "×35", "×").
struct MarkedPaper {
    int kind = 1;
    int score = 100;
    std::vector<PaperRow> rows;
};

// The grid a kind's paper goes into.
inline Grid gridOf(int kind)
{
    return examKind(kind).grid;
}

} // namespace kalvora::exam
