/*
 * A timed sheet of time conversions built on TimedSheet. The rows come in two panels. The first
 * panel turns hours and minutes into minutes, with one box per row. The second turns minutes into
 * hours and minutes, with two boxes per row, so firstBoxOf and rowOfBox map between boxes and
 * rows. start works only after loading or after a hand-in; it begins the run and draws new rows.
 * handIn works only after start; it marks each row, ends the run with the score and builds the
 * report, and reportSaved then closes the report.
 */
#include "time_conversion_drill.h"

#include "core/answer.h"

namespace kalvora::practice {

namespace {

constexpr std::string_view kAnswering = "正在回答";
constexpr std::string_view kRight = "回答正确";
constexpr std::string_view kWrong = "回答错误";
constexpr std::string_view kLoadStatus = "请点击“开始练习”按钮出题并开始计时，做完后点击“答完交卷”。";
constexpr std::string_view kStartedStatus =
    "为防止作弊现象，开始后已将“开始练习”按钮进行锁定，可在练习后或练习中随时点击“答完交卷”。";
constexpr std::string_view kHandedInStatus =
    "已完成试卷，“答完交卷”按钮自动锁定，请随时点击“开始练习”按钮重新开始。";
constexpr std::string_view kSavedStatus = "练习内容已保存，“保存试卷”按钮已重新锁定。请重新开始练习。)";

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

} // namespace

// With N rows per panel, the first N boxes match rows one to one and each later row takes two
// boxes. For example, row N + 2 starts at box N + 4, and rowOfBox maps boxes N + 4 and N + 5 back
// to row N + 2.
int firstBoxOf(int row)
{
    return row < kTimeRowsPerPanel ? row : kTimeRowsPerPanel + 2 * (row - kTimeRowsPerPanel);
}

int rowOfBox(int box)
{
    return box < kTimeRowsPerPanel ? box : kTimeRowsPerPanel + (box - kTimeRowsPerPanel) / 2;
}

bool splitIsRight(std::string_view hours, std::string_view minutes, long long totalMinutes)
{
    const std::optional<long long> h = parseAnswer(hours);
    const std::optional<long long> m = parseAnswer(minutes);
    // Each part alone must stay within the total, which also keeps h × 60 from overflowing.
    if (!h || !m || *h > totalMinutes / 60 || *m > totalMinutes)
        return false;
    return *h * 60 + *m == totalMinutes;
}

TimeConversionDrill::TimeConversionDrill(Random& random, const Clock& clock)
    : TimedSheet(clock, kTimeConversionTitle, "ujvh", "时间转换.txt"), random_(random), status_(kLoadStatus)
{
    drawRows();
    sheetShown();
}

void TimeConversionDrill::drawRows()
{
    for (int row = 0; row < kTimeRowsPerPanel; ++row) {
        // A row of each panel is drawn together; both are drawn again while the first panel's
        // hours and minutes are out of bounds.
        HoursMinutes shown;
        HoursMinutes hidden;
        do {
            shown = {random_.U(10), random_.U(59)};
            hidden = {random_.U(10), random_.U(59)};
        } while (!(shown.hours > 1 && shown.hours < 10 && shown.minutes > 1));
        times_[at(row)] = shown;
        times_[at(row + kTimeRowsPerPanel)] = hidden;
    }
    // Every draw also clears the answers and resets each mark to pencil.
    answers_.fill({});
    marks_.fill(Mark::Pencil);
    tooltips_.fill(std::string(kAnswering));
}

void TimeConversionDrill::start()
{
    // Start is ignored until the last run has been handed in. Each start redraws the rows, which
    // clears any answers typed before it.
    if (!canStart_)
        return;
    beginRun();
    drawRows();
    status_ = kStartedStatus;
    canStart_ = false;
    canHandIn_ = true;
}

void TimeConversionDrill::setAnswer(int box, std::string text)
{
    // A box number outside the sheet is ignored.
    if (box >= 0 && box < kTimeBoxes)
        answers_[at(box)] = std::move(text);
}

bool TimeConversionDrill::rowIsRight(int row) const
{
    const int box = firstBoxOf(row);
    if (row < kTimeRowsPerPanel)
        return answerEquals(answers_[at(box)], times_[at(row)].inMinutes());
    return splitIsRight(answers_[at(box)], answers_[at(box + 1)], times_[at(row)].inMinutes());
}

std::string TimeConversionDrill::rightAnswer(int row) const
{
    const HoursMinutes& t = times_[at(row)];
    if (row < kTimeRowsPerPanel)
        return decimal(t.inMinutes()) + "分";
    return decimal(t.hours) + "小时" + decimal(t.minutes) + "分";
}

std::vector<SheetAnswer> TimeConversionDrill::sheetAnswers() const
{
    std::vector<SheetAnswer> answers;
    for (int row = 0; row < kTimeRows; ++row) {
        const HoursMinutes& t = times_[at(row)];
        const std::string& first = answers_[at(firstBoxOf(row))];
        SheetAnswer a{.right = rowIsRight(row)};
        if (row < kTimeRowsPerPanel) {
            a.problem = decimal(t.hours) + "小时" + decimal(t.minutes) + "分=（　）分";
            a.given = first;
            a.answer = decimal(t.inMinutes());
        } else {
            const std::string& second = answers_[at(firstBoxOf(row) + 1)];
            a.problem = decimal(t.inMinutes()) + "分=（　）小时（　）分";
            // A box left empty beside a typed one counts as 0, as the marking reads it.
            if (!first.empty() || !second.empty())
                a.given = (first.empty() ? "0" : first) + "小时" + (second.empty() ? "0" : second) + "分";
            a.answer = rightAnswer(row);
        }
        answers.push_back(std::move(a));
    }
    return answers;
}

void TimeConversionDrill::handIn()
{
    if (!canHandIn_)
        return;
    canHandIn_ = false;
    canStart_ = true;
    status_ = kHandedInStatus;
    // Each right row adds kPointsPerAnswer to the score.
    int score = 0;
    for (int row = 0; row < kTimeRows; ++row) {
        const bool right = rowIsRight(row);
        marks_[at(row)] = right ? Mark::Tick : Mark::Cross;
        tooltips_[at(row)] = right ? kRight : kWrong;
        if (right)
            score += kPointsPerAnswer;
    }
    // endRun comes before buildReport, which reads this run's elapsed time and score.
    endRun(score);
    reportShown_ = true;
    canOpenReport_ = true;
    buildReport();
}

void TimeConversionDrill::buildReport()
{
    const std::string end(kCrLf);
    std::string head = "开始时间：" + startTime() + end;
    head += "进行时间：" + decimal(elapsed()) + "秒" + end;
    head += "本次练习得分：" + decimal(score()) + end;
    head += "详细情况：" + end;
    report_ = head;
    // report_ and shownReport_ share the head and the row lines; only shownReport_ adds the right
    // answer after each crossed row.
    shownReport_ = head;
    for (int row = 0; row < kTimeRows; ++row) {
        const HoursMinutes& t = times_[at(row)];
        const int box = firstBoxOf(row);
        std::string line = decimal(row + 1) + "、 ";
        if (row < kTimeRowsPerPanel)
            line += decimal(t.hours) + "小时" + decimal(t.minutes) + "分=" + answers_[at(box)] + "分";
        else
            line +=
                decimal(t.inMinutes()) + "分=" + answers_[at(box)] + "小时" + answers_[at(box + 1)] + "分";
        line += "   " + tooltips_[at(row)];
        report_ += line + end;
        shownReport_ +=
            line + (marks_[at(row)] == Mark::Cross ? "，正确答案：" + rightAnswer(row) : "") + end;
    }
}

void TimeConversionDrill::reportSaved()
{
    canOpenReport_ = false;
    withdrawSave();
    status_ = kSavedStatus;
}

} // namespace kalvora::practice
