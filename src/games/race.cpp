/*
 * Holds the race's rules and state for the window to show. The option setters work at any time;
 * start resets the scores to 100 and 800 and draws the first problem. newProblem builds each
 * problem, sets the level from the child's score and ends the game as a win once that score passes
 * 800. tick, driven by the computer's timer, steps through the stage captions, answers for the
 * computer and then draws the next problem, while answer moves points the other way; the recorder
 * hears the start, first tries, win and leave.
 */
#include "race.h"
#include "facts/fact_store.h"

#include "core/answer.h"
#include "core/texts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kalvora::games {

namespace {

// The result place until the computer answers.
constexpr std::string_view kUnanswered = "?";

// Stage captions, indexed by think_ while it is 0 to 4.
constexpr std::array<const char*, 5> kStages = {"思考一", "思考二", "思考三", "思考四", "思考五"};

struct Level {
    // A score of 250 lies strictly between 200 and 300 and picks the 200 row; exactly 300 fits no
    // row, so chooseLevel keeps the previous caption and screen.
    int above; // the level holds for scores strictly between above and above + 100
    const char* caption;
    RaceScreen screen;
};
constexpr std::array<Level, 6> kLevels = {{{200, "第二关", RaceScreen::Level2},
                                           {300, "第三关", RaceScreen::Level3},
                                           {400, "第四关", RaceScreen::Level4},
                                           {500, "第五关", RaceScreen::Level5},
                                           {600, "第六关", RaceScreen::Level6},
                                           {700, "决胜关", RaceScreen::Final}}};

} // namespace

// random_ is kept as a reference, so the Random passed in must outlive the race.
Race::Race(Random& random, const Clock& clock) : random_(random), recorder_(std::string(kTitle), clock) {}

void Race::chooseOperation(int mode)
{
    mode_ = mode == 2 ? 2 : 1;
}

void Race::chooseSpeed(int interval)
{
    // speed_ keeps the chosen option for its marker and name; interval_ is the running tick that
    // answers shift by 5 ms, so choosing a speed mid-game drops that drift.
    speed_ = interval;
    interval_ = interval;
}

void Race::chooseRange(int range)
{
    range_ = range;
}

void Race::toggleRules()
{
    // The toggle is only there between games.
    if (playing_)
        return;
    rulesShown_ = rulesShown_ == 1 ? 2 : 1;
    screen_ = rulesShown_ == 2 ? RaceScreen::Rules : RaceScreen::Title;
}

int Race::timerInterval() const
{
    // From kFast, 61 right answers and no computer answers bring interval_ to 400 − 305 = 95, yet
    // the timer is still given 100.
    return std::max(interval_, kShortestTick);
}

std::string Race::contentText() const
{
    return std::string(operationName(mode_)) + " " + decimal(range_) + "以内 " +
           std::string(speedName(speed_));
}

void Race::start()
{
    // Starting again in the middle of a game stops that game.
    recorder_.stop(childScore_);
    recorder_.begin(contentText());
    childScore_ = 100;
    computerScore_ = 800;
    playing_ = true;
    won_ = false;
    screen_ = RaceScreen::Level1;
    newProblem();
}

void Race::newProblem()
{
    const bool second = random_.U(2) == 2;
    const int R = range_;
    long long a = 0, b = 0;
    // The numbers as shown (first, second), the sign and the answer.
    long long shownFirst = 0, answer = 0;
    std::string_view sign;
    if (mode_ == 1 && !second) {
        a = random_.U(R / 2);
        b = random_.U(R / 2);
        shownFirst = a, sign = "+", answer = a + b;
    } else if (mode_ == 1) {
        // Redrawn until 0 < b < a, so the difference is at least 1.
        do {
            a = random_.U(R);
            b = random_.U(R);
        } while (!(0 < b && b < a));
        shownFirst = a, sign = "-", answer = a - b;
    } else if (!second) {
        do {
            a = random_.U(R / 2);
            b = random_.U(R / 2);
        } while (!(a > 1 && b > 1 && a * b < R));
        shownFirst = a, sign = "×", answer = a * b;
    } else {
        do {
            a = random_.U(R);
            b = random_.U(R);
        } while (!(1 < b && b < a && a * b < R));
        // Division is built backwards from a product, so it always comes out whole: a = 6, b = 3
        // shows 18 ÷ 3 with answer 6.
        shownFirst = a * b, sign = "÷", answer = a;
    }
    first_ = decimal(shownFirst);
    sign_.assign(sign);
    second_ = decimal(b);
    answer_ = decimal(answer);
    result_ = std::string(kUnanswered);
    missed_.clear();
    answeredThisProblem_ = false;
    chooseLevel();

    // Strictly above: 800 itself does not win, 805 does.
    if (childScore_ > kWinningScore) {
        playing_ = false;
        won_ = true;
        screen_ = RaceScreen::Win;
        recorder_.finish(childScore_);
    }
}

void Race::chooseLevel()
{
    const int s = childScore_;
    if (s < 200) {
        level_ = "第一关";
        screen_ = RaceScreen::Level1;
        return;
    }
    for (const Level& level : kLevels)
        if (s > level.above && s < level.above + 100) {
            level_ = level.caption;
            screen_ = level.screen;
        }
}

void Race::tick()
{
    if (!playing_)
        return;
    // 0 to 4 show a caption, 5 answers for the computer, 6 draws the next problem, where think_ is
    // set to 0 and the increment below leaves it at 1.
    if (think_ < 5) {
        stage_ = kStages[static_cast<std::size_t>(think_)];
    } else if (think_ == 5) {
        stage_ = "完成";
        result_ = answer_;
        childScore_ -= 5;
        computerScore_ += 5;
        interval_ += 5;
    } else {
        newProblem();
        think_ = 0;
    }
    ++think_;
}

bool Race::answer(const std::string& typed)
{
    const bool right = typedTextIs(typed, answer_);
    // Only a non-empty entry during a game counts: the fact store hears every try, the record only
    // the first per problem.
    if (playing_ && !typed.empty()) {
        facts::noteShownAnswer(first_, sign_, second_, right);
        if (!answeredThisProblem_)
            recorder_.mark(right, first_ + sign_ + second_ + "=", typed, answer_);
        answeredThisProblem_ = true;
    }
    if (playing_ && !typed.empty() && !right)
        missed_ = typed;
    if (!playing_ || !right)
        return false;
    // think_ restarts at 0 with no increment, so the computer begins the new problem from the
    // first caption.
    computerScore_ -= 5;
    childScore_ += 5;
    interval_ -= 5;
    newProblem();
    think_ = 0;
    return true;
}

void Race::leave()
{
    recorder_.leave(childScore_);
}

} // namespace kalvora::games
