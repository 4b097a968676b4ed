/*
 * Holds the standard drill's state. The child chooses an operation set, a mode and a range, either
 * from a fixed hot spot or from the three-digit picker. Runs last five minutes and are driven by
 * tick once a second. start resets the run and draws a problem; each submit marks the typed
 * answer, writes it to the paper and the practice record (and to the wrong-problem list when
 * wrong), changes the score and draws the next problem. stop and the timer's end pass through
 * closeRun, which files the score. The Random, Clock and ScoreLog are held by reference and must
 * outlive the drill.
 */
#include "standard_practice.h"
#include "fact_feed.h"

#include "core/answer.h"
#include "core/profiles.h"
#include "core/text_file.h"
#include "records/practice_record.h"

#include <algorithm>

namespace kalvora::practice {

namespace {

// A problem as the record keeps it: the row as shown, the answer place empty ("7+8=", "（　）-5=9").
std::string missedText(const Problem& problem)
{
    std::string text;
    // A calculation row leaves the answer slot empty; the other layouts put the full-width
    // brackets there.
    for (const std::string& slot : rowTexts(problem, problem.layout == Layout::Calculation ? "" : "（　）"))
        text += slot;
    return text;
}

} // namespace

BarPlace chartBar(int k, long long score)
{
    // Worked: bar 0 with score 30 is 30*4+100 = 220 twips tall, and bar 5 with score 30 is
    // 30*10+100 = 400. A score of -20 on bar 5 gives -100, which is clamped to 0. The tallest bar
    // is 3720-700 = 3020 twips.
    const long long scale = k < 2 ? 4 : 10;
    const long long tallest = kChartBaseLine - kChartTopMargin;
    const long long height = std::clamp(score * scale + 100, 0LL, tallest);
    BarPlace place;
    // Bars stand 640 twips apart starting at 600, so bar 10 starts at 7000.
    place.left = 600 + k * 640;
    place.width = 360;
    place.height = static_cast<int>(height);
    place.top = kChartBaseLine - place.height;
    place.labelTop = place.top - 200;
    return place;
}

void RangePicker::up(Digit digit)
{
    if (digits_[digit] < 9)
        ++digits_[digit];
}

void RangePicker::down(Digit digit)
{
    int& d = digits_[digit];
    if (digit != Tens) {
        if (d > 0)
            --d;
        return;
    }
    // Without thousands and hundreds the tens stop at 2, so the range stays at least 20 there.
    const bool higherDigits = digits_[Thousands] > 0 || digits_[Hundreds] > 0;
    // Worked: with no thousands or hundreds, tens stays at 2 (range 20). With 1 hundred, tens can
    // fall to 0, giving 100.
    if ((higherDigits && d > 0) || (!higherDigits && d > 2))
        --d;
}

StandardDrill::StandardDrill(Random& random, const Clock& clock, records::ScoreLog& log)
    : random_(random), clock_(clock), log_(log),
      recorder_(std::make_unique<records::RunRecorder>(std::string(kTitle), clock)),
      problem_(emptyProblem(OperationSet::AddSub))
{
    // The start line is logged once, when the drill is built; leave writes the end line.
    log_.addStartLine(clock_.now());
}

StandardDrill::~StandardDrill() = default;

std::string StandardDrill::setText() const
{
    return std::string(setName(set_));
}

std::string StandardDrill::modeName() const
{
    return mode_ == Mode::Calculation ? "计算练习" : "填空练习";
}

std::string StandardDrill::modeText() const
{
    return "目前类型：" + modeName();
}

std::string StandardDrill::rangeText() const
{
    return "出题范围：" + decimal(range_) + "以内";
}

void StandardDrill::chooseSet(OperationSet set)
{
    set_ = set;
    // The shown problem becomes the new set's empty problem. A real problem is drawn only by start
    // or submit.
    problem_ = emptyProblem(set);
    switch (set) {
    case OperationSet::AddSub:
        status_ = "您选择了加减法的练习";
        break;
    case OperationSet::MulDiv:
        status_ = "您选择了乘除法的练习";
        break;
    case OperationSet::SimpleMulDiv:
        status_ = "您选择了简单乘除法的练习";
        break;
    }
}

void StandardDrill::chooseMode(Mode mode)
{
    mode_ = mode;
}

void StandardDrill::chooseRange(int spot)
{
    // Spots are clamped: -3 picks spot 0 and 20 picks spot 7 (10000). Choosing a spot closes the
    // picker and drops a custom range.
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(spot, 0)), kRangeSpots.size() - 1);
    rangeSpot_ = static_cast<int>(index);
    pickerOpen_ = false;
    customRange_ = false;
    range_ = kRangeSpots[index].range;
    status_ = rangeText();
}

bool StandardDrill::startFrom(const TermStart& start)
{
    const auto spot = std::find_if(kRangeSpots.begin(), kRangeSpots.end(),
                                   [&](const RangeSpot& s) { return s.range == start.range; });
    const auto set = setNamed(start.content);
    if (spot == kRangeSpots.end() || !set)
        return false;
    // The greeting the window opens with stays; only the choices move.
    const std::string opening = status_;
    // chooseSet and chooseRange both overwrite status_, so it is saved and restored around them.
    chooseSet(*set);
    chooseRange(static_cast<int>(spot - kRangeSpots.begin()));
    status_ = opening;
    return true;
}

void StandardDrill::openPicker()
{
    // Only the first open remembers the spot, so opening twice and then cancelling returns to the
    // spot from before the first open.
    if (!pickerOpen_)
        spotBeforePicker_ = rangeSpot_;
    rangeSpot_ = kCustomSpot;
    pickerOpen_ = true;
    status_ = "自定义出题范围";
}

void StandardDrill::confirmPicker()
{
    // A range of 0 would leave nothing to draw: the picker stays open until a real range is set.
    if (picker_.value() == 0) {
        status_ = "出题范围不能为0，请调大数字后再确认";
        return;
    }
    range_ = picker_.value();
    customRange_ = true;
    rangeSpot_ = kCustomSpot;
    pickerOpen_ = false;
    status_ = "出题范围已确认";
}

void StandardDrill::cancelPicker()
{
    pickerOpen_ = false;
    // Cancelling moves only the arrows back; range_ is left as it was.
    rangeSpot_ = spotBeforePicker_;
    status_ = "未进行自定义出题范围";
}

void StandardDrill::start()
{
    status_ = "开始进行练习，正确将有鼓声鼓励！";
    wrong_ = 0;
    pickerOpen_ = false;
    lightIndex_ = 0;
    redLight_ = -1;
    score_ = 0;
    paper_ = "练习试卷";
    paper_ += kCrLf;
    wrongProblems_ = "错题内容";
    wrongProblems_ += kCrLf;
    running_ = true;
    seconds_ = 0;
    // runs_ counts every start during the visit, and closeRun uses it to pick the run's slot.
    ++runs_;
    stars_.fill(false);
    redMinutes_ = 0;
    typed_.clear();
    lastAnswer_.reset();
    recorder_->begin(setText() + " " + modeName() + " " + decimal(range_) + "以内");
    nextProblem();
}

std::optional<RunEnd> StandardDrill::stop()
{
    if (!running_)
        return std::nullopt;
    status_ = "标准练习被手动停止";
    // The board keeps the stars it shows and adds those the score earned; a run stopped at 0 has none.
    lightEarnedStars(stars_, score_);
    running_ = false;
    RunEnd end = closeRun();
    recorder_->stop(score_, starsShown());
    return end;
}

std::optional<RunEnd> StandardDrill::tick()
{
    if (!running_)
        return std::nullopt;
    // The running light moves one place a second through the ten lights and starts again.
    if (lightIndex_ == kRunningLights)
        lightIndex_ = 0;
    redLight_ = lightIndex_;
    ++lightIndex_;

    ++seconds_;
    // Worked: at 125 seconds two minute lights are red. The count stops at 5, which is reached at
    // 300 seconds, when the run ends.
    redMinutes_ = std::min(seconds_ / 60, kMinuteLights);
    std::optional<RunEnd> end;
    if (seconds_ >= kRunSeconds) {
        running_ = false;
        end = closeRun();
    }
    lightStars(stars_, score_);
    if (end)
        recorder_->finish(score_, starsShown());
    return end;
}

RunEnd StandardDrill::closeRun()
{
    const int n = runs_;
    // Runs 1-11 fill slots 0-10, and runs 12-22 overwrite them from slot 0. From run 23 on, the
    // slots keep their values, but the line still goes to the results and the log.
    if (n >= 1 && n <= kRunSlots)
        runScores_[static_cast<std::size_t>(n - 1)] = score_;
    else if (n > kRunSlots && n <= 2 * kRunSlots)
        runScores_[static_cast<std::size_t>(n - kRunSlots - 1)] = score_;
    RunEnd end;
    // The advice comes only at exactly the 11th and the 22nd run.
    end.restAdvice = n == kRunSlots || n == 2 * kRunSlots;
    end.line = "第" + decimal(n) + "次练习成绩：" + modeText() + "，" + rangeText() + "，" + "得分：" +
               decimal(score_) + "分";
    results_.push_back(end.line);
    log_.addLine(end.line);
    return end;
}

void StandardDrill::nextProblem()
{
    problem_ = generateProblem(random_, set_, mode_, range_);
}

void StandardDrill::typeDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        typed_ += digit;
}

void StandardDrill::deleteFirst()
{
    if (typed_.size() >= 2)
        typed_.erase(0, 1);
}

Cheer StandardDrill::submit()
{
    if (!running_)
        return Cheer::None;
    const bool right = answerEquals(typed_, problem_.answer); // empty reads as 0
    feedFact(problem_, right);
    const std::string line = recordLine(problem_, typed_, right);
    paper_ += line;
    lastAnswer_ = MarkedAnswer{problem_, right};
    recorder_->mark(right, missedText(problem_), typed_, decimal(problem_.answer));
    if (right) {
        // Each answer moves the score by the same amount either way, so score_ can fall below
        // zero.
        score_ += kDrillPointsPerAnswer;
    } else {
        score_ -= kDrillPointsPerAnswer;
        wrongProblems_ += line;
        ++wrong_;
    }
    // The answer is cleared and the next problem drawn before the cheer is chosen. cheerFor is
    // given only the verdict, the set, the mode and the sound setting.
    typed_.clear();
    nextProblem();
    return cheerFor(right, set_, mode_, soundOn_);
}

SaveOutcome StandardDrill::save(std::string_view prefix, const std::string& text,
                                std::string_view savedStatus)
{
    SaveOutcome outcome;
    // The file is named from the prefix, a clock stamp and ".txt" inside the profile's saved-work
    // folder. The text goes in with a trailing CRLF.
    outcome.file = Profiles::savedWork("ttlss") / (std::string(prefix) + clockStamp(clock_.now()) + ".txt");
    outcome.saved = appendText(outcome.file, text + std::string(kCrLf));
    status_ = outcome.saved ? std::string(savedStatus) : "文件没有保存成功";
    return outcome;
}

SaveOutcome StandardDrill::savePaper()
{
    return save("练习", paper_, "练习试卷已被保存到当前文件夹中");
}

SaveOutcome StandardDrill::saveWrongProblems()
{
    return save("错题", wrongProblems_, "已经将本次练习中的错误习题保存");
}

void StandardDrill::showResult(int row)
{
    // Rows outside the list, such as -1, are ignored.
    if (row >= 0 && row < static_cast<int>(results_.size()))
        status_ = results_[static_cast<std::size_t>(row)];
}

int StandardDrill::starsShown() const
{
    return static_cast<int>(std::count(stars_.begin(), stars_.end(), true));
}

void StandardDrill::leaveRun()
{
    recorder_->leave(score_, starsShown());
}

bool StandardDrill::leave()
{
    // The run is recorded as left before the end line is logged, and running_ is cleared so a
    // later tick does nothing.
    leaveRun();
    running_ = false;
    log_.addEndLine(clock_.now());
    return log_.write();
}

} // namespace kalvora::practice
