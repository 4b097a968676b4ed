/*
 * Turns saved problems back into practice problems and runs the mistake book's queue of them.
 * problemOf uses the saved box position to decide which of the three numbers becomes the answer.
 * MistakeDrill keeps a queue of indexes into problems_. submit marks the front problem, scores it
 * and sends a wrong one to the back. restart rebuilds the queue and resets the score, stars,
 * status and paper. The run recorder is stopped before each restart and finished once the queue
 * empties.
 */
#include "mistake_drill.h"
#include "fact_feed.h"

#include "core/answer.h"
#include "core/texts.h"

#include <algorithm>

namespace kalvora::practice {

namespace {

Sign signOf(records::SavedSign sign)
{
    switch (sign) {
    case records::SavedSign::Plus:
        return Sign::Plus;
    case records::SavedSign::Minus:
        return Sign::Minus;
    case records::SavedSign::Times:
        return Sign::Times;
    case records::SavedSign::Divide:
        break;
    }
    // Only the first three saved signs have their own case; every other value, Divide included,
    // ends here.
    return Sign::Divide;
}

} // namespace

Problem problemOf(const records::SavedProblem& saved)
{
    const auto& [a, b, c] = saved.numbers;
    const Sign sign = signOf(saved.sign);
    // The box names which of a, b and c is hidden; the hidden one becomes the answer and the other
    // two keep their order. For example, numbers {12, 5, 17} with box 1 give {12, 17, FillFirst,
    // answer 5}, and any box other than 0 or 1 gives a calculation answered by c.
    switch (saved.box) {
    case 0:
        return {b, c, sign, Layout::FillLead, a};
    case 1:
        return {a, c, sign, Layout::FillFirst, b};
    default:
        return {a, b, sign, Layout::Calculation, c};
    }
}

std::optional<Problem> readRecordLine(std::string_view line)
{
    if (const auto saved = records::readRecordLine(line))
        return problemOf(*saved);
    return std::nullopt;
}

std::vector<Problem> problemsOf(const std::vector<records::SavedProblem>& saved)
{
    std::vector<Problem> problems;
    problems.reserve(saved.size());
    for (const records::SavedProblem& problem : saved)
        problems.push_back(problemOf(problem));
    return problems;
}

std::vector<Problem> readWrongProblems(std::string_view fileText)
{
    return problemsOf(records::readWrongProblems(fileText));
}

MistakeDrill::MistakeDrill(const Clock& clock, std::vector<Problem> problems, std::string content)
    : recorder_(std::string(kMistakeBookTitle), clock), content_(std::move(content)),
      problems_(std::move(problems))
{
    restart();
}

void MistakeDrill::practise(std::vector<Problem> problems, std::string content)
{
    problems_ = std::move(problems);
    content_ = std::move(content);
    restart();
}

int MistakeDrill::starCount() const
{
    return static_cast<int>(std::count(stars_.begin(), stars_.end(), true));
}

void MistakeDrill::restart()
{
    // Stops with the old score and stars before they are reset below.
    recorder_.stop(score_, starCount());
    // No run begins when there is nothing to ask.
    if (!problems_.empty())
        recorder_.begin(content_);
    queue_.clear();
    // Each problem is queued once, in file order.
    for (std::size_t i = 0; i < problems_.size(); ++i)
        queue_.push_back(i);
    typed_.clear();
    score_ = 0;
    wrong_ = 0;
    stars_.fill(false);
    paper_.clear();
    status_ = problems_.empty() ? "这个文件里没有可以再练的错题"
                                : "错题再练：共" + decimal(total()) + "题，每题做对一次就过关";
}

const Problem& MistakeDrill::problem() const
{
    // A function-local static, so the returned reference stays valid once the queue is empty.
    static const Problem none = emptyProblem(OperationSet::AddSub);
    return queue_.empty() ? none : problems_[queue_.front()];
}

Cheer MistakeDrill::submit()
{
    // A finished drill leaves score, paper and record untouched.
    if (queue_.empty())
        return Cheer::None;
    const Problem& asked = problem();
    const bool right = answerEquals(typed_, asked.answer);
    feedFact(asked, right);
    paper_ += recordLine(asked, typed_, right);
    recorder_.mark(right, askedLine(asked), typed_, decimal(asked.answer));
    const Mode mode = asked.layout == Layout::Calculation ? Mode::Calculation : Mode::FillIn;
    const Cheer cheer = cheerFor(right, setOfSign(asked.sign), mode, soundOn_);
    // Saved before pop_front, because asked and the front index refer to the problem being
    // removed.
    const std::size_t index = queue_.front();
    queue_.pop_front();
    if (right) {
        score_ += kDrillPointsPerAnswer;
    } else {
        // The score can go below zero. With 2 points per answer, one problem answered wrong twice
        // and then right ends at −2−2+2 = −2, with two wrong answers.
        score_ -= kDrillPointsPerAnswer;
        ++wrong_;
        queue_.push_back(index); // asked again after the others
    }
    // Stars follow the score after this answer.
    lightStars(stars_, score_);
    typed_.clear();
    if (queue_.empty()) {
        recorder_.finish(score_, starCount());
        status_ = "太棒了！错题全部做对了，得分：" + decimal(score_) + "分";
    } else if (right) {
        status_ = "答对了！还剩" + decimal(remaining()) + "题";
    } else {
        status_ = "答错了，这道题稍后再做一次。还剩" + decimal(remaining()) + "题";
    }
    return cheer;
}

} // namespace kalvora::practice
