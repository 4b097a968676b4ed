/*
 * Runs the pattern fill-in sheet behind its window. start() clears answers and marks and opens a
 * record; placementTick() then draws one sequence per tick until all rows are placed, which gates
 * handIn(). setAnswer() stores what was typed in each gap; handIn() marks every gap against
 * answerOf(), adds to the set's score and the visit's total, builds the report and closes the
 * record with it. save() writes the report to a file named by the hand-in time.
 */
#include "pattern_drill.h"

#include "core/answer.h"

#include <algorithm>

namespace kalvora::practice {

namespace {

// How a gap is written in the report, in place of its box.
constexpr std::string_view kReportGap = "(   )";

// Turns an int index into the size_t the arrays take.
std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

} // namespace

PatternDrill::PatternDrill(Random& random, const Clock& clock)
    : random_(random), clock_(clock), record_(kPatternTitle, clock)
{
    marks_.fill(Mark::Pencil);
}

void PatternDrill::chooseRange(int choice)
{
    // A choice out of range is pulled to the nearest valid index, so -1 gives 0 and a large value
    // gives the last range.
    rangeChoice_ = std::clamp(choice, 0, static_cast<int>(kSheetRanges.size()) - 1);
}

void PatternDrill::start()
{
    placement_ = 0;
    answers_.fill({});
    marks_.fill(Mark::Pencil);
    canStart_ = false;
    handInAllowed_ = true;
    reportShown_ = false;
    // The record begins with the text of the chosen range, so the range must be chosen before
    // start().
    record_.begin(sheetRangeText(range()));
}

void PatternDrill::placementTick()
{
    if (!placing())
        return;
    // Ticks 1 to kPatternRows each build row placement_ - 1 with placement_ as its pattern kind;
    // the one extra tick builds nothing and only ends placing().
    ++placement_;
    if (placement_ <= kPatternRows) {
        const int row = placement_ - 1;
        rows_[at(row)] =
            patterns::drawPattern(placement_, range(), random_, patterns::FallingStart::BelowRange);
        placed_[at(row)] = true;
    }
}

// For items 2, 4, ?, 8, ?, 12 with gaps at 2 and 4: before is "2、4、", between is "、8、" and after
// is "、12". The gap items themselves never appear, and an empty sequence gives three empty texts.
PatternRowTexts rowTextsOf(const patterns::PatternSequence& s)
{
    PatternRowTexts texts;
    if (s.items.empty())
        return texts;
    // The items from..to-1 joined by "、".
    const auto joined = [&](int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i)
            text += (i > from ? "、" : "") + decimal(s.items[at(i)]);
        return text;
    };
    const int count = static_cast<int>(s.items.size());
    if (s.firstGap > 0)
        texts.before = joined(0, s.firstGap) + "、";
    texts.between = "、";
    if (s.secondGap > s.firstGap + 1)
        texts.between += joined(s.firstGap + 1, s.secondGap) + "、";
    if (s.secondGap + 1 < count)
        texts.after = "、" + joined(s.secondGap + 1, count);
    return texts;
}

long long PatternDrill::answerOf(int gap) const
{
    // Gap g belongs to row g / 2; even gaps are the row's first gap and odd ones its second, so
    // gap 7 is the second gap of row 3.
    const patterns::PatternSequence& s = rows_[at(gap / 2)];
    if (s.items.empty())
        return 0;
    return gap % 2 == 0 ? s.firstAnswer() : s.secondAnswer();
}

void PatternDrill::setAnswer(int gap, std::string text)
{
    if (gap >= 0 && gap < kPatternGaps)
        answers_[at(gap)] = std::move(text);
}

void PatternDrill::handIn()
{
    if (!canHandIn())
        return;
    // Every gap starts crossed and only a matching answer turns it to a tick, so an empty answer
    // stays crossed.
    marks_.fill(Mark::Cross);
    canStart_ = true;
    handInAllowed_ = false;
    score_ = 0;
    for (int gap = 0; gap < kPatternGaps; ++gap) {
        if (!answerEquals(answers_[at(gap)], answerOf(gap)))
            continue;
        score_ += kPointsPerAnswer;
        // score_ is this sheet's points and is reset above; total_ keeps growing over every sheet
        // handed in.
        total_ += kPointsPerAnswer;
        marks_[at(gap)] = Mark::Tick;
    }
    report_ = buildReport();
    reportShown_ = true;
    handedInAt_ = clock_.now();
    record_.handIn(sheetAnswers(), score_);
}

std::vector<SheetAnswer> PatternDrill::sheetAnswers() const
{
    std::vector<SheetAnswer> answers;
    for (int gap = 0; gap < kPatternGaps; ++gap) {
        const PatternRowTexts texts = rowTexts(gap / 2);
        // Both gaps of the row stay empty; the mark's own words say which one this is.
        const std::string problem = texts.before + "（　）" + texts.between + "（　）" + texts.after + " 第" +
                                    decimal(gap % 2 + 1) + "空";
        answers.push_back({problem, answers_[at(gap)], decimal(answerOf(gap)),
                           answerEquals(answers_[at(gap)], answerOf(gap))});
    }
    return answers;
}

std::string PatternDrill::buildReport() const
{
    std::vector<std::string> lines = {"当然找规律题完成情况详述：",
                                      "本次练习得分为：" + decimal(score_) + "分"};
    for (int row = 0; row < kPatternRows; ++row) {
        lines.push_back("第" + decimal(row + 1) + "题：");
        lines.push_back(patterns::patternText(rows_[at(row)], false, std::string(kReportGap)));
        lines.push_back("操作者的答案分别为：" + answers_[at(2 * row)] + "、" + answers_[at(2 * row + 1)]);
        lines.push_back("实际答案分别为：" + decimal(answerOf(2 * row)) + "、" +
                        decimal(answerOf(2 * row + 1)));
    }
    return joinCrLf(lines);
}

std::filesystem::path PatternDrill::reportFile() const
{
    return practice::reportFile("glys", handedInAt_, "找规律.txt");
}

SaveOutcome PatternDrill::save()
{
    const SaveOutcome outcome = saveReport(reportFile(), report_);
    // The report stays shown after a failed save, so it can be saved again.
    if (outcome.saved)
        reportShown_ = false;
    return outcome;
}

} // namespace kalvora::practice
