/*
 * Holds the paper generator's state apart from any window: its settings, the paper and answer
 * text, the manual problem line, the status line, the clock text and the font size, all read back
 * through getters after each call. generate asks a list entry's generator for a Paper. A paper
 * that is ready is shown at once through showPaper; a timed one is parked in timed_ and revealed
 * by timerTick until its tick count is reached. Every answer reset clears the answers and raises a
 * flag that takeAnswerWindowHide hands to the window once. save checks the name and appends the
 * paper to a text file in the jwxt folder.
 */
#include "paper_desk.h"

#include "core/profiles.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "papers/paper_text.h"

#include <algorithm>

namespace kalvora::papers {

namespace {

// save treats a paper shorter than this as not generated yet. The length is counted by charCount,
// not in bytes.
constexpr std::size_t kShortestSavedPaper = 11; // characters
// addManual refuses a manual line that the user has edited down below this many characters.
constexpr std::size_t kShortestManualProblem = 7;

// True for any byte below 0x20 or equal to 0x7F. Bytes of multi-byte UTF-8 characters are all 0x80
// or above, so Chinese names pass.
bool hasControlCharacter(const std::string& text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

} // namespace

// Fills the clock text at once, so a save by time works before the first one-second tick.
PaperDesk::PaperDesk(Random& random, const Clock& clock) : random_(random), clock_(clock)
{
    clockTick();
}

// Checks the whole start before changing anything. The range must be one of kRanges and every kind
// must name a paper; otherwise the settings stay as they were.
bool PaperDesk::startFrom(const TermStart& start)
{
    if (std::find(kRanges.begin(), kRanges.end(), start.range) == kRanges.end())
        return false;
    for (std::string_view kind : start.thisTerm)
        if (!findPaperNamed(kind))
            return false;
    settings_.range = start.range;
    return true;
}

void PaperDesk::chooseRange(int range)
{
    settings_.range = range;
    status_ = "您已将取值范围设定在" + decimal(range) + "以内";
    // Only the 5000 label also withdraws the answers of the last paper.
    if (range == 5000)
        answerReset();
}

void PaperDesk::setWithAnswers(bool withAnswers)
{
    settings_.withAnswers = withAnswers;
    status_ = withAnswers ? "您生成的试卷将带有答案" : "您生成的试卷将不会带有答案";
}

void PaperDesk::setUnderline(bool underline)
{
    settings_.underline = underline;
    status_ = underline ? "您生成的试卷将带有底线" : "您生成的试卷将不会带有底线";
}

// Every path that changes or withdraws the paper calls this. The raised flag stays up until
// takeAnswerWindowHide reports it.
void PaperDesk::answerReset()
{
    answersButtonVisible_ = false;
    answerText_.clear();
    hideAnswerWindow_ = true;
}

// Returns the flag and lowers it, so each reset reaches the window only once.
bool PaperDesk::takeAnswerWindowHide()
{
    const bool hide = hideAnswerWindow_;
    hideAnswerWindow_ = false;
    return hide;
}

// An unknown index, or an entry without a generator, returns the coming-soon message and leaves
// lastEntry_ and the paper untouched.
std::vector<std::string> PaperDesk::generate(PaperList list, int index)
{
    const PaperEntry* entry = findPaper(list, index);
    if (entry == nullptr || entry->generate == nullptr)
        return {kComingSoon};
    lastEntry_ = entry;
    Paper paper = entry->generate(settings_, random_);
    // A generator may move the range to one it needs. The change stays in the settings for later
    // papers.
    if (paper.newRange)
        settings_.range = *paper.newRange;
    if (paper.timerTicks > 0) {
        // The paper empties at once and grows on the timer.
        paperText_.clear();
        if (paper.newRange)
            status_ = "为防止错误的出现，软件自动为您定义了取值范围。";
        tick_ = 0;
        // The messages are copied out before paper is moved into timed_.
        std::vector<std::string> messages = paper.messages;
        timed_ = std::move(paper);
        return messages;
    }
    showPaper(paper);
    return paper.messages;
}

// answerReset runs first, so the answers of an earlier paper never stay behind. The last of the
// paper's statuses wins, and a paper without cell text keeps the previous cell text.
void PaperDesk::showPaper(const Paper& paper)
{
    answerReset();
    paperText_ = paper.text;
    answerText_ = paper.answers;
    answersButtonVisible_ = paper.answersReady;
    if (!paper.statuses.empty())
        status_ = paper.statuses.back();
    if (!paper.cellText.empty())
        cellText_ = paper.cellText;
}

// tick_ counts from 1, and tick n shows status n-1 if the paper has one. For example, with
// timerTicks 4 and two statuses, ticks 1 and 2 show them, tick 3 changes no status, and tick 4
// shows the whole paper and clears timed_, which ends timerRunning.
void PaperDesk::timerTick()
{
    if (!timed_)
        return;
    ++tick_;
    answerReset();
    const auto step = static_cast<std::size_t>(tick_ - 1);
    if (step < timed_->statuses.size())
        status_ = timed_->statuses[step];
    if (tick_ >= timed_->timerTicks) {
        showPaper(*timed_);
        timed_.reset();
    }
}

void PaperDesk::setPaperText(std::string text)
{
    paperText_ = std::move(text);
}

void PaperDesk::clear()
{
    paperText_.clear();
    status_ = "试卷已被清空";
}

void PaperDesk::newLine()
{
    paperText_ += kCrLf;
    status_ = "您加入了一个新行。";
}

// Draws a and b once and derives each operation from them, so every result is exact. Minus shows
// (a+b) - a = b and divide shows (a*b) ÷ b = a; for example, a 6 and b 4 give 10 - 6 = 4 and 24 ÷
// 4 = 6. Times and divide draw with product set.
void PaperDesk::buildManual(ManualOperation operation)
{
    if (operation != ManualOperation::Minus)
        answerReset();
    manualBuilt_ = true;
    const long long range = settings_.range;
    const bool product = operation != ManualOperation::Plus && operation != ManualOperation::Minus;
    const Factors operands = drawOperands(random_, range, product);
    const long long a = operands.a;
    const long long b = operands.b;
    const bool answers = settings_.withAnswers;
    // Without answers, four blanks follow the "=" in place of the result.
    const auto problem = [&](long long x, std::string_view sign, long long y, long long result) {
        return decimal(x) + " " + std::string(sign) + " " + decimal(y) + " =" +
               (answers ? " " + decimal(result) : std::string("    "));
    };
    switch (operation) {
    case ManualOperation::Plus:
        manualText_ = problem(a, "+", b, a + b);
        status_ = "您完成了一道加法题，点击“ok”可加入。";
        break;
    case ManualOperation::Minus:
        manualText_ = problem(a + b, "-", a, b);
        status_ = "您完成了一道减法题，点击“ok”可加入。";
        break;
    case ManualOperation::Times:
        manualText_ = problem(a, "×", b, a * b);
        status_ = "您完成了一道乘法题，点击“ok”可加入。";
        break;
    case ManualOperation::Divide:
        manualText_ = problem(a * b, "÷", b, a);
        status_ = "您完成了一道除法题，点击“ok”可加入。";
        break;
    }
}

// Each added problem is followed by two blanks, so the next one continues on the same line.
bool PaperDesk::addManual()
{
    if (!manualBuilt_ || charCount(manualText_) < kShortestManualProblem) {
        status_ = "请先产生一道试题行不行？";
        return false;
    }
    paperText_ += manualText_ + "  ";
    status_ = "您完成的试题已被加入，不要忘了太乱就修改一下。";
    return true;
}

// Refuses slashes, ".." and control characters, so the name stays a single file inside jwxt. An
// empty name passes this check.
std::optional<std::string> PaperDesk::fileNameProblem(const std::string& name)
{
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "文件名里不能有“/”或“\\”：试卷只能保存在jwxt文件夹里。";
    if (name.find("..") != std::string::npos)
        return "文件名里不能有“..”：试卷只能保存在jwxt文件夹里。";
    if (hasControlCharacter(name))
        return "文件名里不能有控制字符，请重新输入文件名。";
    return std::nullopt;
}

std::filesystem::path PaperDesk::savePath(const std::string& name)
{
    return Profiles::savedWork("jwxt") / std::filesystem::path(name + "试卷.txt");
}

// nullopt falls back to the clock text. The paper is appended, with a CR LF after it, to any
// existing file of that name. The status changes only when the write succeeds.
std::optional<std::string> PaperDesk::save(const std::optional<std::string>& typedName)
{
    if (charCount(paperText_) < kShortestSavedPaper)
        return "您还没有生成试卷呢。";
    const std::string name = typedName.value_or(clockText_);
    if (auto problem = fileNameProblem(name))
        return problem;
    const std::filesystem::path path = savePath(name);
    if (!appendText(path, paperText_ + std::string(kCrLf)))
        return "试卷没有保存成功：无法写入文件“" + name + "试卷.txt”。";
    status_ = "试卷已保存到jwxt文件夹：" + name + "试卷.txt";
    return std::nullopt;
}

void PaperDesk::clockTick()
{
    const ClockTime now = clock_.now();
    clockText_ = clockStamp(now);
}

// The size stays between kSmallestFontSize and kLargestFontSize (5 to 90). A step at either bound
// does nothing.
void PaperDesk::growFont()
{
    if (fontSize_ < kLargestFontSize)
        ++fontSize_;
}

void PaperDesk::shrinkFont()
{
    if (fontSize_ > kSmallestFontSize)
        --fontSize_;
}

void PaperDesk::resetFont()
{
    fontSize_ = kDefaultFontSize;
}

} // namespace kalvora::papers
