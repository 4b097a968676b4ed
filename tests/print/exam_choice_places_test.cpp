#include "cli/choice_paper_command.h"
#include "exam/exam_paper.h"
#include "exam/exam_paper_command.h"
#include "print/answer_places_check.h"

#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

// The exam papers and the choice papers are made for a class by builders of their own, not from a
// paper text: every kind and every content gets answer places that fit and touch no text.
TEST(PrintAnswerPlaces, EveryExamKindAndChoiceContentGetsBoxesThatFitAndTouchNoText)
{
    for (int kind = 1; kind <= exam::kKindCount; ++kind)
        for (const bool large : {false, true}) {
            SCOPED_TRACE("exam kind " + std::to_string(kind) + (large ? " 大字" : ""));
            Random random(static_cast<std::uint64_t>(kind));
            papers::ClassPaper paper = exam::examClassPaper(random, kind, exam::kDefaultExamRange, 0);
            paper.title = "考试试卷（" + std::string(exam::examKind(kind).caption) + "）　第2份";
            checkAnswerPlaces(paper, large);
        }
    for (const auto content : {games::ChoiceContent::FourOperations, games::ChoiceContent::Mixed,
                               games::ChoiceContent::FindX, games::ChoiceContent::Cuboid})
        for (const int range : {100, 10000})
            for (const bool large : {false, true}) {
                SCOPED_TRACE("choice content " + std::to_string(static_cast<int>(content)) + " range " +
                             std::to_string(range) + (large ? " 大字" : ""));
                Random random(3);
                papers::ClassPaper paper = cli::choiceClassPaper(random, content, range, 40);
                paper.title = "选择题试卷　第2份";
                checkAnswerPlaces(paper, large);
            }
}

} // namespace
} // namespace kalvora::print
