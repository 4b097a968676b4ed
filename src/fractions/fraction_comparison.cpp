/*
 * Runs one comparison practice of kComparisonProblems pairs. start resets the counters and draws
 * the first pair. Each choose marks the answer, fills a grid cell, adds to the CRLF-joined report
 * and draws the next pair, until the last answer ends the run and offers the save. The recorder
 * hears of the start, every answer, and the finish, stop or leave.
 */
#include "fraction_comparison.h"

#include "core/profiles.h"
#include "core/text_file.h"

namespace kalvora::fractions {

namespace {

// A fraction as the report writes it: the whole part (nothing when 0), a blank, numerator/denominator.
std::string reportText(const Fraction& f)
{
    // With whole 0 the text starts with the blank, so 3/4 is written as " 3/4" and one and two
    // thirds as "1 2/3".
    return (f.whole > 0 ? decimal(f.whole) : std::string()) + " " + decimal(f.numerator) + "/" +
           decimal(f.denominator);
}

} // namespace

FractionComparison::FractionComparison(Random& random, const Clock& clock) : random_(random), clock_(clock) {}

void FractionComparison::chooseContent(int content)
{
    // A change of content is refused during a run, or when it falls outside 1 to
    // kComparisonContents; the current content then stays.
    if (running_ || content < 1 || content > kComparisonContents)
        return;
    content_ = content;
}

void FractionComparison::line(std::string_view text)
{
    report_ += kCrLf;
    report_ += text;
}

void FractionComparison::start()
{
    if (running_)
        return;
    miss_.reset();
    running_ = true;
    started_ = true;
    // total_ is not reset here, so it adds up over every practice since this object was made.
    score_ = 0;
    answered_ = 0;
    startTime_ = timeText(clock_.now());
    seconds_ = 0;
    cells_.fill(CellMark::Blank);
    saveState_ = "否";
    // problemNumber_ runs one ahead of the pair on show, because makeProblem increments it after
    // writing that pair's line.
    problemNumber_ = 1;
    report_ = "本次练习内容：" + contentName() + std::string(kCrLf) + "练习开始时间：" + startTime_;
    recorder_.begin(contentName());
    makeProblem();
}

void FractionComparison::makeProblem()
{
    hovered_.reset();
    pair_ = drawComparison(random_, content_);
    correct_ = compare(pair_.left, pair_.right);
    std::string text = "第";
    text += decimal(problemNumber_);
    text += "题：";
    text += reportText(pair_.left);
    text += "(   )";
    text += reportText(pair_.right);
    line(text);
    ++problemNumber_;
}

void FractionComparison::tick()
{
    if (running_)
        ++seconds_;
}

void FractionComparison::hoverSign(Sign sign)
{
    if (running_)
        hovered_ = sign;
}

void FractionComparison::choose(Sign sign)
{
    miss_.reset();
    if (!running_)
        return;
    // This is the number of the pair on show. After the first answer problemNumber_ is 2, so
    // number is 1 and grid cell 0 is marked; number 100 finishes the run.
    const int number = problemNumber_ - 1;
    switch (sign) {
    case Sign::Greater:
        line("练习者所选答案为：大于");
        break;
    case Sign::Equal:
        line("练习者所选答案为：等于");
        break;
    case Sign::Less:
        line("练习者所选答案为：小于");
        break;
    }
    const bool right = sign == correct_;
    recorder_.mark(right, writtenFraction(pair_.left) + "（　）" + writtenFraction(pair_.right),
                   std::string(signText(sign)), std::string(signText(correct_)));
    if (right) {
        ++score_;
        ++total_;
        line("选择正确，加1分。");
    } else {
        line("选择错误，不得分。");
        // The miss copies pair_ before makeProblem below replaces it, so the window can still show
        // the pair that was answered.
        miss_ = ComparisonMiss{pair_, correct_, sign};
    }
    cells_[static_cast<std::size_t>(number - 1)] = right ? CellMark::Right : CellMark::Wrong;
    line("-------------------------");
    ++answered_;
    if (number < kComparisonProblems) {
        makeProblem();
        return;
    }
    line("本次练习共用时间为：" + elapsed());
    line("本次练习共得分：" + decimal(score_));
    line("练习已经完成，可存盘");
    running_ = false;
    saveState_ = "可";
    recorder_.finish(score_);
}

void FractionComparison::stop()
{
    miss_.reset();
    if (!running_)
        return;
    running_ = false;
    line("练习被中途停止，不能存盘。");
    recorder_.stop(score_);
}

void FractionComparison::leave()
{
    recorder_.leave(score_);
}

ComparisonSave FractionComparison::save()
{
    // Only a finished run offers the save. After a successful append the state moves on and a
    // second save returns an empty result; a failed append leaves the save offered, so it can be
    // tried again.
    if (!saveOffered())
        return {};
    const std::filesystem::path file = Profiles::savedWork("fubj") / (startTime_ + "分数比较加强练习.txt");
    const bool saved = appendText(file, report_ + std::string(kCrLf));
    if (saved)
        saveState_ = "已";
    return {file, saved};
}

std::string FractionComparison::cellTip(int index) const
{
    const std::string prefix = "第" + decimal(index + 1) + "题：";
    switch (cells_[static_cast<std::size_t>(index)]) {
    case CellMark::Right:
        return prefix + "选择正确";
    case CellMark::Wrong:
        return prefix + "选择错误";
    case CellMark::Blank:
        break;
    }
    return prefix + (started_ ? "未选择" : "未开始");
}

} // namespace kalvora::fractions
