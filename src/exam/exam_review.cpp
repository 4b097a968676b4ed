/*
 * Turns a marked paper into what its review shows and saves. It gives a score band with its
 * comment and star count, right and wrong counts derived from the score, the cells of each row
 * laid out per grid, the answer without its mark, and the expected value for rows not marked
 * right. savedText builds the file body from a score line plus one line of space-joined cells per
 * row. save appends that body to a file in the mnki saved-work folder, named from the clock's
 * time, and savedStatus turns the returned path into a status line, where an empty path means
 * nothing was written.
 */
#include "exam_review.h"

#include "core/profiles.h"
#include "core/text_file.h"

namespace kalvora::exam {

Evaluation evaluate(int score)
{
    // The bands are tested from the top down, so the first threshold reached wins: 95 fails the
    // first test and lands at 90, giving band 1 with 4 stars. Any score under 60, including a
    // negative one, gets band 4 and 1 star.
    if (score >= 100)
        return {0, "太好啦！满分！100分！", 5};
    if (score >= 90)
        return {1, "再努力一下！争取下次得满分！", 4};
    if (score >= 80)
        return {2, "不是很理想！要多练习才行！", 3};
    if (score >= 60)
        return {3, "光靠及格可不行！要向满分去努力！", 2};
    return {4, "唉呀，这样可不行！看看错在哪里？", 1};
}

namespace {
int problemCount(Grid grid)
{
    // Grid one holds twenty problems worth 5 points each and the other grids ten worth 10 each, so
    // a full paper is 100 either way.
    return grid == Grid::One ? 20 : 10;
}
int pointsPerProblem(Grid grid)
{
    return grid == Grid::One ? 5 : 10;
}
} // namespace

int ExamReview::rightCount() const
{
    // The count is derived from the score alone: 85 on grid one gives 85 / 5 = 17 right, while a
    // score of 0 or less counts none.
    return paper_.score > 0 ? paper_.score / pointsPerProblem(grid()) : 0;
}

int ExamReview::wrongCount() const
{
    return problemCount(grid()) - rightCount();
}

std::vector<std::string> ExamReview::cells(std::size_t row) const
{
    if (row >= paper_.rows.size())
        return {};
    const PaperRow& r = paper_.rows[row];
    const std::string number = std::to_string(row + 1) + ".";
    const auto& n = r.problem.numbers;
    const auto& s = r.problem.signs;
    switch (grid()) {
    case Grid::One:
        // A row whose numbers and signs don't fit its grid's shape gives no cells, which savedText
        // writes as an empty line.
        if (n.size() == 2 && s.size() == 1)
            return {decimal(n[0]), s[0], decimal(n[1]), "=", r.answer};
        break;
    case Grid::Two:
        if (n.size() == 3 && s.size() == 2)
            return {number, decimal(n[0]), s[0], decimal(n[1]), s[1], decimal(n[2]), "=", r.answer};
        break;
    case Grid::Three:
        // Kind 16 rows carry the letter X as their prompt; other grid-3 rows get two blank cells,
        // so every grid-3 row has five cells.
        if (paper_.kind == 16)
            return {number, r.problem.text, "X", "=", r.answer};
        return {number, r.problem.text, " ", " ", r.answer};
    }
    return {};
}

std::string ExamReview::shownAnswer(std::size_t row) const
{
    if (row >= paper_.rows.size())
        return {};
    return std::string(withoutMark(paper_.rows[row].answer));
}

AnswerMark ExamReview::answerMark(std::size_t row) const
{
    return row < paper_.rows.size() ? markOf(paper_.rows[row].answer) : AnswerMark::None;
}

std::string ExamReview::rightAnswer(std::size_t row) const
{
    if (row >= paper_.rows.size())
        return {};
    const PaperRow& r = paper_.rows[row];
    // A marked answer starts with its mark; an empty answer was marked "×" alone.
    if (markOf(r.answer) == AnswerMark::Right)
        return {};
    // The expected value is computed again from the problem rather than stored, so it matches what
    // marking compared against.
    return "应为" + decimal(expectedValue(r.problem)); // as marking reckons it
}

std::string ExamReview::savedStatus(const std::filesystem::path& written)
{
    if (written.empty())
        return std::string(kNotSavedMessage);
    return "试卷已保存到mnki文件夹：" + written.filename().string();
}

std::string ExamReview::title(const ClockTime& now)
{
    return clockStamp(now) + "模拟考场";
}

std::string ExamReview::savedText() const
{
    std::string text = "模拟考场试卷，请认真分析。得分为：" + decimal(paper_.score) + std::string(kCrLf);
    // Each row becomes one line: its cells joined by single spaces, with no separator before the
    // first.
    for (std::size_t row = 0; row < paper_.rows.size(); ++row) {
        const auto parts = cells(row);
        for (std::size_t i = 0; i < parts.size(); ++i)
            text += (i == 0 ? "" : " ") + parts[i];
        text += kCrLf;
    }
    return text + std::string(kCrLf);
}

std::filesystem::path ExamReview::save(const Clock& clock) const
{
    const std::filesystem::path file = Profiles::savedWork("mnki") / (title(clock.now()) + ".txt");
    // On a failed append the caller gets an empty path, which savedStatus turns into
    // kNotSavedMessage.
    return appendText(file, savedText()) ? file : std::filesystem::path();
}

} // namespace kalvora::exam
