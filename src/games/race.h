#pragma once

#include "core/random.h"
#include "core/texts.h"
#include "records/practice_record.h"

#include <string>
#include <string_view>

namespace kalvora::games {

// What the race's screen shows.
enum class RaceScreen { Title, Rules, Level1, Level2, Level3, Level4, Level5, Level6, Final, Win };

// The race against the computer: both sides work on the same problem; the computer thinks in
// five stages on its timer and then answers; whoever answers first takes 5 points from the other.
// The child wins with more than 800 points.
class Race {
  public:
    static constexpr int kSlow = 1000, kMedium = 800, kFast = 400; // tick intervals in ms
    // The computer's timer is never scheduled shorter than this, however far the child is ahead.
    static constexpr int kShortestTick = 100;
    static constexpr int kWinningScore = 800;
    // The window's name, as its title and the practice record show it.
    static constexpr std::string_view kTitle = "人机口算大赛";

    explicit Race(Random& random, const Clock& clock = SystemClock::instance());

    // The names of the options, as their buttons show them.
    static constexpr std::string_view operationName(int mode)
    {
        return mode == 2 ? "乘除法对抗" : "加减法对抗";
    }
    static constexpr std::string_view speedName(int interval)
    {
        return interval == kFast ? "快速" : interval == kMedium ? "中速" : "慢速";
    }

    // --- options (any time, also during a game) ----------------------------------------------
    void chooseOperation(int mode); // 1 addition and subtraction, 2 multiplication and division
    void chooseSpeed(int interval); // kSlow, kMedium or kFast
    void chooseRange(int range);    // 20, 100 or 1000
    void toggleRules();

    // --- the game ----------------------------------------------------------------------------
    void start();
    // The computer's timer.
    void tick();
    // Enter in the answer box: the typed text is right only when it is the answer's text exactly.
    // Returns true when it was right. The box is emptied either way.
    bool answer(const std::string& typed);
    // The window is left: a game in progress goes into the practice record as left.
    void leave();

    // --- what the window shows ---------------------------------------------------------------
    bool playing() const { return playing_; }
    bool won() const { return won_; }
    RaceScreen screen() const { return screen_; }
    bool rulesShown() const { return rulesShown_ == 2; }
    int operation() const { return mode_; }
    int range() const { return range_; }
    int speed() const { return speed_; }
    // The tick interval as the rules count it (may reach zero or below), and the one the
    // timer is scheduled with.
    int tickInterval() const { return interval_; }
    int timerInterval() const;
    int childScore() const { return childScore_; }
    int computerScore() const { return computerScore_; }
    int thinkCounter() const { return think_; }
    const std::string& levelCaption() const { return level_; }
    const std::string& stage() const { return stage_; }
    const std::string& first() const { return first_; }
    const std::string& sign() const { return sign_; }
    const std::string& second() const { return second_; }
    const std::string& correctAnswer() const { return answer_; }
    // "?" until the computer has answered, then the answer.
    const std::string& result() const { return result_; }
    // The child's last wrong answer to the problem on screen ("" when none): shown marked with
    // the right answer until the next problem comes.
    const std::string& missedAnswer() const { return missed_; }

  private:
    void newProblem();
    void chooseLevel();
    // The options of a game as the window names them: "加减法对抗 20以内 慢速".
    std::string contentText() const;

    Random& random_;
    int interval_ = kSlow;
    int speed_ = kSlow;
    int range_ = 20;
    int mode_ = 1;
    int think_ = 0;
    int rulesShown_ = 1;
    bool playing_ = false;
    bool won_ = false;
    RaceScreen screen_ = RaceScreen::Title;
    int childScore_ = 100;
    int computerScore_ = 800;
    std::string level_ = "第一关";
    std::string stage_ = "思考一";
    std::string first_, sign_, second_, answer_, result_ = "?";
    std::string missed_;
    // The child's first answer to a problem is the one the record counts; later tries at the
    // same problem are not counted again.
    bool answeredThisProblem_ = false;
    records::RunRecorder recorder_;
};

} // namespace kalvora::games
