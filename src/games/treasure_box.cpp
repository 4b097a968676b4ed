/*
 * Runs one treasure-box game as plain state that the window reads and drives. start resets the 50
 * cells and the report, then makeProblem draws each problem from the chosen range. answer scores
 * the typed text, writes it into the current cell and moves on until the last problem calls end.
 * The window must call prizeTick and clockTick from its timers; prizeTick picks the prize a right
 * answer would win, and clockTick counts seconds only while a game runs. end builds the report
 * from every cell's record and allows one save; the recorder hears the start, each answer, the
 * finish and a leave.
 */
#include "treasure_box.h"

#include "core/answer.h"
#include "core/profiles.h"
#include "core/text_file.h"

#include <cstdio>

namespace kalvora::games {

namespace {

// Cells are counted from 0 but shown to the child from 1, so cell 0 reads "1".
std::string number(int cell)
{
    return decimal(cell + 1);
}

} // namespace

TreasureBox::TreasureBox(Random& random, const Clock& clock) : random_(random), clock_(clock)
{
    for (int i = 0; i < kProblems; ++i)
        cells_[static_cast<std::size_t>(i)].record = "第" + number(i) + "题，还没有做啊！";
    tip_ = "请点击开始游戏进行各种连续算法的练习，每得一分奖励图片一张。";
}

void TreasureBox::chooseRange(int range)
{
    // Ignored while a game runs, so a game's range never changes midway; the value itself is not
    // checked here, and drawTreasureKind raises too small a range.
    if (running_)
        return;
    range_ = range;
    tip_ = "出题范围被设置为" + decimal(range) + "。";
}

void TreasureBox::start()
{
    // index_ goes back to 0 before makeProblem, because makeProblem writes into current(), the
    // cell at index_.
    index_ = 0;
    for (int i = 0; i < kProblems; ++i)
        cells_[static_cast<std::size_t>(i)] = {0, "第" + number(i) + "题，还没有完成这道题！"};
    running_ = true;
    reportShown_ = false;
    // A prize is on offer from the first problem on, so that even the quickest right answer wins one.
    prizeTick();
    makeProblem();
    gameScore_ = 0;
    tip_ = "练习已经开始，所有控制功能在完成时间内被锁定。";
    startedAt_ = clock_.now();
    startTime_ = timeText(startedAt_);
    // The clock restarts from zero; clockTick adds one per second only while running_ is true.
    seconds_ = 0;
    canSave_ = false;
    // Only the start line goes in now; end appends the elapsed time and every cell's record.
    report_ = "开始时间：" + startTime_ + std::string(kCrLf);
    recorder_.begin(decimal(range_) + "以内");
}

void TreasureBox::makeProblem()
{
    tip_ = "电脑正在思考产生新题，请稍等 ... ...";
    problem_ = drawTreasureProblem(random_, range_);
    problemText_ = problem_.text;
    current().record = "第" + number(index_) + "题：" + problemText_ + "，目前没有回答。";
    tip_ = "题目已产生，请输入正确答案并回车。";
}

void TreasureBox::answer(const std::string& typed)
{
    // Answers between games or past the last problem are dropped, which also keeps current()
    // inside cells_.
    if (!running_ || index_ >= kProblems)
        return;
    const std::string head = "第" + number(index_) + "题答题情况：" + problemText_ + typed;
    const bool right = answerEquals(typed, problem_.answer);
    recorder_.mark(right, problemText_, typed, decimal(problem_.answer));
    if (right) {
        // The prize on offer at this moment goes into the cell; for example, if the last prizeTick
        // drew 37, the cell shows picture 37. A wrong answer changes only the record and leaves
        // the cell's prize at the 0 set by start.
        current() = {prize_, head + "，回答正确，奖励小图片一张。"};
        gameScore_ += kPointsPerRight;
        totalScore_ += kPointsPerRight;
    } else {
        current().record = head + "，回答错误。正确答案是：" + decimal(problem_.answer);
    }
    // Every answer advances: answering problem 50 (index 49) makes index_ 50, which ends the game
    // instead of drawing another problem.
    ++index_;
    if (index_ < kProblems)
        makeProblem();
    else
        end();
}

void TreasureBox::end()
{
    running_ = false;
    problemText_ = "练习完毕！继续努力！";
    tip_ = "练习结束，所有控制按钮可继续使用。";
    canSave_ = true;
    // The elapsed seconds come padded by clockText, so 95 seconds reads "0095".
    report_ += "进行时间：" + clockText() + "秒" + std::string(kCrLf);
    report_ += "详细情况：" + std::string(kCrLf);
    for (const Cell& cell : cells_)
        report_ += cell.record + std::string(kCrLf);
    reportShown_ = true;
    recorder_.finish(gameScore_);
}

void TreasureBox::leave()
{
    recorder_.leave(gameScore_);
}

void TreasureBox::prizeTick()
{
    if (running_)
        prize_ = random_.U(kPrizes);
}

void TreasureBox::clockTick()
{
    if (running_)
        ++seconds_;
}

std::string TreasureBox::clockText() const
{
    char text[16];
    // "%04d" pads to at least four digits without cutting longer numbers, and 16 bytes hold any
    // int.
    std::snprintf(text, sizeof text, "%04d", seconds_);
    return text;
}

std::filesystem::path TreasureBox::savePath(SaveTo where) const
{
    const std::filesystem::path folder =
        where == SaveTo::SavedWork ? Profiles::savedWork("ntbbx") : Profiles::childFolder();
    // Named by the date and time the game began, so that games of different days never share a file.
    return folder / std::filesystem::path(clockStamp(startedAt_) + "难题百宝箱.txt");
}

bool TreasureBox::save(SaveTo where)
{
    // A failed append leaves canSave_ true, so the child can try again. The extra line break keeps
    // reports appended to the same file apart.
    if (!canSave_ || !appendText(savePath(where), report_ + std::string(kCrLf)))
        return false;
    canSave_ = false;
    info_ = "练习内容已保存。为防止重复保存，此按钮暂时禁用，完成下次练习后生效。";
    return true;
}

void TreasureBox::hoverCell(int cell)
{
    // A cell outside 0 to 49 is ignored and the information line keeps its old text.
    if (cell >= 0 && cell < kProblems)
        info_ = cellRecord(cell);
}

} // namespace kalvora::games
