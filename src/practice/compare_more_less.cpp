/*
 * Draws compare questions, maps scores to star bands and runs CompareGame. A pick marks the answer
 * against the question's difference, records it, raises the score and lights every star whose band
 * holds the score. It then either draws the next question or holds the missed one until moveOn.
 * Typed digits collect in typed_, which enter hands to pick. start, stop and leave pass the score
 * and star count to the recorder's run.
 */
#include "compare_more_less.h"

#include <algorithm>

namespace kalvora::practice {

CompareQuestion drawCompareQuestion(Random& random)
{
    CompareQuestion q;
    q.first = random.U(19);
    q.second = random.U(19);
    // The pictures are drawn once; only the counts are drawn again until the first is larger.
    q.firstPicture = random.U(98);
    q.secondPicture = random.U(98);
    // Only second < first ends the loop, so the difference is always at least 1.
    while (q.second >= q.first) {
        q.first = random.U(19);
        q.second = random.U(19);
    }
    return q;
}

bool starBand(int star, int score)
{
    // Star 0 covers 10-20, star k covers 20k+1 to 20k+20 (star 1: 21-40, star 11: 221-240), and
    // star 12 starts at 241; a score below 10 shows no star.
    if (star == 0)
        return score >= 10 && score <= 20;
    if (star >= 1 && star <= 11)
        return score >= 20 * star + 1 && score <= 20 * star + 20;
    if (star == 12)
        return score >= 241 && score <= 9998;
    return false;
}

std::string askedText(const CompareQuestion& q)
{
    return decimal(q.first) + "个比" + decimal(q.second) + "个多（　）个";
}

CompareGame::CompareGame(Random& random, const Clock& clock)
    : random_(random), recorder_(std::string(kCompareTitle), clock)
{
}

int CompareGame::starCount() const
{
    return static_cast<int>(std::count(stars_.begin(), stars_.end(), true));
}

void CompareGame::start()
{
    // Stopping before the counters are cleared gives the recorder the old game's score and star
    // count.
    stop();
    recorder_.begin({});
    playing_ = true;
    stars_ = {};
    score_ = 0;
    typed_.reset();
    lastAnswer_.reset();
    showingMistake_ = false;
    question_ = drawCompareQuestion(random_);
}

void CompareGame::stop()
{
    recorder_.stop(score_, starCount());
    playing_ = false;
    typed_.reset();
}

void CompareGame::leave()
{
    recorder_.leave(score_, starCount());
}

bool CompareGame::pick(int number)
{
    if (!playing_ || !question_ || number < 1 || number > kNumbers)
        return false;
    if (showingMistake_) {
        moveOn();
        return false;
    }
    picked_ = number;
    typed_.reset();
    lastAnswer_ = Answer{*question_, number};
    const bool right = lastAnswer_->right();
    recorder_.mark(right, askedText(*question_), decimal(number), decimal(question_->difference()));
    if (right)
        ++score_;
    // Stars are set only here and cleared only by start, so a star once won stays lit while the
    // score climbs past its band.
    for (int k = 0; k < kStars; ++k)
        if (starBand(k, score_))
            stars_[static_cast<std::size_t>(k)] = true;
    if (right)
        question_ = drawCompareQuestion(random_);
    else
        showingMistake_ = true;
    return right;
}

void CompareGame::moveOn()
{
    // A stopped game keeps its last question and mark until the next start.
    if (!showingMistake_ || !playing_)
        return;
    showingMistake_ = false;
    question_ = drawCompareQuestion(random_);
}

void CompareGame::typeDigit(int digit)
{
    if (!playing_ || digit < 0 || digit > 9)
        return;
    moveOn();
    // For example, 1 then 8 gives 18, while 3 then 5 would give 35, so typed becomes 5. A lone 0
    // is kept, and when entered pick rejects it without a mark.
    const int value = typed_.value_or(0) * 10 + digit;
    // A digit that would go past 20 starts a new number, so a slip never blocks the keyboard.
    typed_ = value <= kNumbers ? value : digit;
}

void CompareGame::eraseDigit()
{
    if (!typed_)
        return;
    // 15 erased becomes 1; erasing a single digit leaves nothing typed.
    if (*typed_ < 10)
        typed_.reset();
    else
        typed_ = *typed_ / 10;
}

bool CompareGame::enter()
{
    if (!typed_) {
        moveOn();
        return false;
    }
    const int number = *typed_;
    // Cleared before the pick, so a rejected number does not stay in the box.
    typed_.reset();
    return pick(number);
}

} // namespace kalvora::practice
