/*
 * Runs one multiple-choice practice of kProblems problems. start resets the grid, the report and
 * the counters, then draws the first problem. Each choose marks the problem on screen, adds it to
 * the report and to recorder_, and draws the next one. finish closes the report when the last
 * problem is passed or stop is called. running_ gates every change: range and content change only
 * between practices, and choices and stop count only during one. start never resets totalScore_,
 * so it keeps adding up over every practice this object runs.
 */
#include "choice_training.h"

#include "core/profiles.h"
#include "core/text_file.h"

#include <algorithm>

namespace kalvora::games {

namespace {

const std::string kLineEnd(kCrLf);

// Tip for a cell that has no answer yet. cell is 0-based but shown 1-based, so cell 0 reads as
// problem 1.
std::string untouchedTip(int cell)
{
    return "第" + decimal(cell + 1) + "题，目前未出题";
}

} // namespace

ChoiceTraining::ChoiceTraining(Random& random, const Clock& clock) : random_(random), clock_(clock)
{
    for (int i = 0; i < kProblems; ++i)
        cells_[static_cast<std::size_t>(i)].tip = untouchedTip(i);
}

void ChoiceTraining::chooseRange(int range)
{
    // A range outside kRanges, such as 2000, is ignored, as is any change while a practice runs.
    if (!running_ && std::find(kRanges.begin(), kRanges.end(), range) != kRanges.end())
        range_ = range;
}

void ChoiceTraining::chooseContent(ChoiceContent content)
{
    // Cuboid is never taken here; the other contents are taken only between practices.
    if (!running_ && content != ChoiceContent::Cuboid)
        content_ = content;
}

const char* ChoiceTraining::contentName() const
{
    switch (content_) {
    case ChoiceContent::Mixed:
        return "混合";
    case ChoiceContent::FindX:
        return "求X";
    default:
        return "四则";
    }
}

const char* ChoiceTraining::saveStateText() const
{
    switch (saveState_) {
    case SaveState::Can:
        return "可";
    case SaveState::Saved:
        return "已";
    default:
        return "否";
    }
}

std::string ChoiceTraining::optionText(int option) const
{
    // Before the first draw, and for an option outside 0 to 3, a placeholder text stands where a
    // number would be.
    if (!drawn_ || option < 0 || option >= kChoiceOptions)
        return "未出题";
    return decimal(problem_.options[static_cast<std::size_t>(option)]);
}

void ChoiceTraining::start()
{
    if (running_)
        return;
    for (int i = 0; i < kProblems; ++i)
        cells_[static_cast<std::size_t>(i)] = {Mark::Blank, untouchedTip(i)};
    running_ = true;
    // The start time also names the save file, so it stays fixed for the whole practice.
    startTime_ = timeText(clock_.now());
    seconds_ = 0;
    saveState_ = SaveState::No;
    report_ = "开始练习时间：" + startTime_ + kLineEnd + "练习内容：" + contentName();
    problemNumber_ = 0;
    answered_ = 0;
    score_ = 0;
    recorder_.begin(std::string(contentName()) + " " + decimal(range_) + "以内");
    makeProblem();
}

void ChoiceTraining::makeProblem()
{
    // start leaves the number at 0, so its call here makes the first problem number 1.
    ++problemNumber_;
    problem_ = drawChoiceProblem(random_, content_, range_);
    problemText_ = problem_.text;
    drawn_ = true;
    // The problem after the last one stays on screen, but the practice is over.
    if (problemNumber_ > kProblems) {
        // The 100th choice pushes the number to 101. That closes the report with the full-run
        // wording and records the practice as finished.
        finish("已完成本次练习，共用时：");
        recorder_.finish(score_);
    }
}

void ChoiceTraining::choose(int option)
{
    if (!running_ || option < 0 || option >= kChoiceOptions)
        return;
    ++answered_;
    static constexpr const char* kLetters[] = {"A", "B", "C", "D"};
    report_ += kLineEnd + "第" + decimal(problemNumber_) + "题" + kLineEnd + "题目：" + problemText_ +
               kLineEnd + "可供选择的答案：";
    for (int i = 0; i < kChoiceOptions; ++i)
        report_ += kLineEnd + kLetters[i] + "：" + optionText(i);
    report_ += kLineEnd + "使用者所选择的答案：" + kLetters[option] + "－" + optionText(option);

    // A wrong option that happens to show the answer counts as right.
    const bool right = problem_.options[static_cast<std::size_t>(option)] == problem_.answer;
    recorder_.mark(right, problemText_, optionText(option), decimal(problem_.answer));
    const char* verdict = right ? "选择正确，加1分" : "选择错误，不得分";
    report_ += kLineEnd + verdict;
    // While running, problemNumber_ lies between 1 and 100, so this index stays inside the grid.
    cells_[static_cast<std::size_t>(problemNumber_ - 1)] = {right ? Mark::Right : Mark::Wrong, verdict};
    if (right) {
        ++score_;
        ++totalScore_;
    }
    makeProblem();
}

void ChoiceTraining::stop()
{
    if (!running_)
        return;
    finish("使用者终止练习，共用时：");
    recorder_.stop(score_);
}

void ChoiceTraining::leave()
{
    // Passes the current score whether or not a practice runs; recorder_ decides what that means.
    recorder_.leave(score_);
}

void ChoiceTraining::finish(const char* howItEnded)
{
    running_ = false;
    report_ += kLineEnd + howItEnded + elapsedTime() + "。" + kLineEnd + "本次答题数：" + decimal(answered_) +
               "道。" + kLineEnd + "本次练习得分：" + decimal(score_) + "分。";
    if (score_ == 0) {
        report_ += kLineEnd + "没有正确的回答，可惜。";
    } else {
        // With kProblems at 100, the score already is the percent of the set count. For example,
        // 37 right of 50 answered gives 37 here and 3700 / 50 = 74 below. answered_ is above zero
        // whenever score_ is.
        report_ += kLineEnd + "按规定答题数正确率：百分之" + decimal(score_) + "。";
        // Whole percent, rounded down, in exact integer arithmetic.
        report_ += kLineEnd + "按实际答题数正确率：百分之" + decimal(score_ * 100LL / answered_) + "。";
    }
    // Only a practice that ran to its end may be saved.
    if (answered_ >= kProblems)
        saveState_ = SaveState::Can;
}

void ChoiceTraining::clockTick()
{
    if (running_)
        ++seconds_;
}

std::filesystem::path ChoiceTraining::savePath() const
{
    // The file is named after the start text, so each practice gets its own file under "xzt".
    return Profiles::savedWork("xzt") / std::filesystem::path(startTime_ + "选择大练习.txt");
}

bool ChoiceTraining::save()
{
    // If the state is not Can, nothing is written. If the write fails, the state stays Can, so a
    // later call may try again.
    if (saveState_ != SaveState::Can || !appendText(savePath(), report_ + kLineEnd))
        return false;
    saveState_ = SaveState::Saved;
    return true;
}

} // namespace kalvora::games
