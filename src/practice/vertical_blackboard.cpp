/*
 * Models a blackboard of vertical arithmetic problems. It draws one problem at a time for the
 * chosen operation, difficulty and range, and takes each typed answer through enter(), which
 * scores it through markTyped and the recorder. After the last problem it closes the sheet and
 * builds a text report that save() appends to a file. Operation and range are locked while a sheet
 * runs. The recorder begins in start(), finishes after the last answer, stops on handIn and is
 * told of leave. clockTick counts elapsed seconds and recomputes the per-minute rate.
 */
#include "vertical_blackboard.h"

#include "core/profiles.h"
#include "practice/marked_sheet.h"
#include "practice/run_marking.h"

#include "core/text_file.h"
#include "papers/paper_text.h"

#include <cstdio>

namespace kalvora::practice {

std::string_view boardSign(BoardOperation operation)
{
    switch (operation) {
    case BoardOperation::Addition:
        return "+";
    case BoardOperation::Subtraction:
        return "-";
    case BoardOperation::Multiplication:
        return "×";
    case BoardOperation::Division:
        return "÷";
    }
    // Reached only for values outside the four named operations.
    return "";
}

std::string_view boardOperationName(BoardOperation operation)
{
    switch (operation) {
    case BoardOperation::Addition:
        return "加法练习";
    case BoardOperation::Subtraction:
        return "减法练习";
    case BoardOperation::Multiplication:
        return "乘法练习";
    case BoardOperation::Division:
        return "除法练习";
    }
    return "";
}

std::string horizontalForm(const BoardProblem& problem)
{
    return decimal(problem.top) + std::string(boardSign(problem.operation)) + decimal(problem.second);
}

BoardProblem drawBoardProblem(Random& random, BoardOperation operation, BoardDifficulty difficulty, int range)
{
    BoardProblem p{.operation = operation};
    // The second factor or divisor: one digit (2-10) when simple, up to half the range when hard.
    const long long factorMost = difficulty == BoardDifficulty::Simple ? 10 : range / 2;
    switch (operation) {
    case BoardOperation::Addition: {
        long long a = 0, b = 0;
        do {
            a = random.U(range);
            b = random.U(range);
        } while (!(a + b < range && a > 1 && b > 1));
        p.top = a;
        p.second = b;
        p.expected = a + b;
        break;
    }
    case BoardOperation::Subtraction: {
        long long b = 0, c = 0;
        do {
            c = random.U(range / 2);
            b = random.U(range / 2);
        } while (!(b + c < range && b > 1 && c > 1));
        // The minuend is built as b + c, so the answer c is at least 2 and never negative.
        p.top = b + c;
        p.second = b;
        p.expected = c;
        break;
    }
    case BoardOperation::Multiplication: {
        // Every pair a × b below the range with a in 2..R and b in 2..factorMost is equally likely,
        // as when both are redrawn until the product fits, without thousands of wasted draws.
        const papers::Factors f = papers::drawFactors(random, range, 2, range, 2, factorMost);
        p.top = f.a;
        p.second = f.b;
        p.expected = f.a * f.b;
        break;
    }
    case BoardOperation::Division: {
        const papers::Factors f = papers::drawFactors(random, range, 1, range, 2, factorMost);
        // The dividend is built as a product, so every quotient is exact; a may be 1, while the
        // divisor is at least 2.
        p.top = f.a * f.b;
        p.second = f.b;
        p.expected = f.a;
        break;
    }
    }
    return p;
}

std::string ratePerMinute(long long done, long long elapsedSeconds)
{
    // Guards against dividing by zero before the first tick.
    if (elapsedSeconds <= 0)
        return "0";
    // Tenths of a problem per minute, rounded half up.
    const long long tenths = (done * 600 * 2 + elapsedSeconds) / (elapsedSeconds * 2);
    const long long whole = tenths / 10;
    return (whole == 0 ? std::string() : decimal(whole)) + "." + decimal(tenths % 10);
}

VerticalBlackboard::VerticalBlackboard(Random& random, const Clock& clock)
    : random_(random), clock_(clock), recorder_(std::string(kTitle), clock)
{
    // The board is not left empty before the first sheet.
    nextProblem();
}

void VerticalBlackboard::nextProblem()
{
    problem_ = drawBoardProblem(random_, operation_, difficulty_, range());
}

void VerticalBlackboard::chooseOperation(BoardOperation operation)
{
    if (running_)
        return;
    operation_ = operation;
    status_ = "进行" + std::string(boardOperationName(operation)) + "。";
    nextProblem();
}

void VerticalBlackboard::chooseDifficulty(BoardDifficulty difficulty)
{
    // Difficulty is not locked while a sheet runs; it only affects problems that nextProblem draws
    // afterwards.
    difficulty_ = difficulty;
    status_ = difficulty == BoardDifficulty::Simple ? "重新设置练习难度，降低乘除法的练习难度。"
                                                    : "重新设置练习难度，乘除法难度将会增加。";
}

void VerticalBlackboard::chooseRange(int spot)
{
    // An out-of-bounds spot is ignored, and the range and status stay as they are.
    if (running_ || spot < 0 || spot >= static_cast<int>(kBoardRanges.size()))
        return;
    rangeSpot_ = spot;
    status_ = "取值范围已定位在" + decimal(range()) + "以内。";
}

void VerticalBlackboard::start()
{
    if (running_)
        return;
    savePanelShown_ = false;
    // total_ is not reset here, so it keeps adding up across sheets.
    sheetScore_ = 0;
    markers_ = {};
    index_ = 0;
    nextProblem();
    running_ = true;
    status_ = "练习开始，为防止作弊现象，所有选择功能暂时锁定。直到终止练习或完成练习方可重新选择。"
              "光标将自动移至输入框中，请输入答案并回车。";
    startedAt_ = clock_.now();
    startTime_ = timeText(startedAt_);
    elapsed_ = 0;
    done_ = 0;
    right_ = 0;
    wrong_ = 0;
    rate_ = "0";
    saveable_ = false;
    // The difficulty only changes products and quotients, so only their sheets name it.
    const bool withDifficulty =
        operation_ == BoardOperation::Multiplication || operation_ == BoardOperation::Division;
    // The name passed to the recorder reads, for example, "乘法练习 困难 100以内"; addition and
    // subtraction omit the difficulty word.
    recorder_.begin(std::string(boardOperationName(operation_)) + " " +
                    (withDifficulty ? (difficulty_ == BoardDifficulty::Simple ? "简单 " : "困难 ") : "") +
                    decimal(range()) + "以内");
}

void VerticalBlackboard::clockTick()
{
    if (!running_)
        return;
    ++elapsed_;
    // The rate is recomputed only on ticks, so the report uses the value from the last second that
    // was counted.
    rate_ = ratePerMinute(done_, elapsed_);
}

std::string VerticalBlackboard::elapsedText() const
{
    char text[24];
    // The count is zero-padded to four digits (37 becomes "0037"); longer counts are shown in
    // full.
    std::snprintf(text, sizeof text, "%04lld", elapsed_);
    return text;
}

void VerticalBlackboard::enter(const std::string& typed)
{
    if (!running_ || index_ >= kBoardProblems)
        return;
    // Every Enter counts as done, including empty answers, which are marked wrong.
    ++done_;
    Marker& marker = markers_[static_cast<std::size_t>(index_)];
    const std::string written = horizontalForm(problem_) + "=" + typed;
    const std::string number = decimal(index_ + 1);
    if (markTyped(recorder_, horizontalForm(problem_) + "=", typed, problem_.expected)) {
        sheetScore_ += kBoardPoints;
        total_ += kBoardPoints;
        ++right_;
        marker = {MarkerState::Right, written + "  回答正确"};
        status_ = "第" + number + "题回答正确，加2分。鼠标移动至题号可看见完成内容。";
    } else {
        ++wrong_;
        const std::string expected = decimal(problem_.expected);
        marker = {MarkerState::Wrong, written + " 回答错误，正确答案应为：" + expected + "。"};
        status_ = "第" + number + "题回答错误，不得分。鼠标移动至题号可看见完成内容。正确答案应为：" +
                  expected + "。";
        if (typed.empty())
            status_ += "没有回答问题就回车将被直接判断为错误答案，请注意。";
    }
    // The last answer closes the sheet and builds the report, which enables saving; handIn closes
    // without building a report.
    if (index_ == kBoardProblems - 1) {
        saveable_ = true;
        closeSheet();
        recorder_.finish(sheetScore_);
        canSave_ = true;
        horizontalEnabled_ = true;
        buildReport();
    }
    // index_ goes past the last problem, which makes enter() return early until the next start,
    // and the board still gets a fresh problem.
    ++index_;
    nextProblem();
}

void VerticalBlackboard::handIn()
{
    if (!running_)
        return;
    closeSheet();
    recorder_.stop(sheetScore_);
}

void VerticalBlackboard::leave()
{
    recorder_.leave(sheetScore_);
}

void VerticalBlackboard::closeSheet()
{
    running_ = false;
    status_ = "试卷已答完，可重新选取范围及类型继续练习。";
    savePanelShown_ = true;
}

void VerticalBlackboard::buildReport()
{
    // Report lines end in CR LF.
    const std::string lineEnd(kCrLf);
    report_ = "开始时间：" + startTime_ + lineEnd;
    report_ += "进行时间：" + elapsedText() + "秒" + lineEnd;
    report_ += "进行数量：" + decimal(done_) + "道" + lineEnd;
    report_ += "正确数量：" + decimal(right_) + "道" + lineEnd;
    report_ += "错题数量：" + decimal(wrong_) + "道" + lineEnd;
    report_ += "平均每分钟完成：" + rate_ + "道" + lineEnd;
    report_ += "本次练习得分：" + decimal(sheetScore_) + lineEnd;
    report_ += "详细情况：" + lineEnd;
    for (int k = 0; k < kBoardProblems; ++k)
        report_ += decimal(k + 1) + "、 " + markers_[static_cast<std::size_t>(k)].tip + lineEnd;
}

std::filesystem::path VerticalBlackboard::reportFile() const
{
    return practice::reportFile("uuhb", startedAt_, "竖式黑板.txt");
}

SaveOutcome VerticalBlackboard::save()
{
    // Before the first completed sheet there is nothing to save, and the default outcome names no
    // file.
    if (report_.empty()) {
        status_ = kBoardNothingToSave;
        return {};
    }
    SaveOutcome outcome{reportFile()};
    if (!canSave_)
        return outcome;
    // The extra line end leaves a blank line between appended reports.
    outcome.saved = appendText(outcome.file, report_ + std::string(kCrLf));
    if (outcome.saved) {
        status_ = kBoardSavedStatus;
        canSave_ = false;
        horizontalEnabled_ = false;
        savePanelShown_ = false;
    }
    return outcome;
}

void VerticalBlackboard::hover(int marker)
{
    // Indexes outside the sheet's problems leave the status unchanged.
    if (marker >= 0 && marker < kBoardProblems)
        status_ = markers_[static_cast<std::size_t>(marker)].tip;
}

} // namespace kalvora::practice
