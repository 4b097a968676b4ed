#pragma once

#include "practice/verdict.h"
#include "records/practice_record.h"

#include "core/random.h"
#include "core/texts.h"

#include <array>
#include <string_view>

namespace kalvora::practice {

// One set of the observation drill: five rows, each a number of copies of one small picture.
struct PictureRows {
    static constexpr int kRows = 5;
    static constexpr int kPlaces = 20; // places per row
    static constexpr int kMostCopies = 19;
    static constexpr int kKinds = 309; // picture kinds 1-309 of the small-picture catalogue
    std::array<int, kRows> kinds{};
    std::array<int, kRows> counts{};
    int total() const;
};

PictureRows drawPictureRows(Random& random);

// The observation quick-calc: count all pictures of five rows, set the total with two digit
// spinners and submit it before the countdown runs out. A right total scores 5 and adds 4 s.
class ObservationDrill {
  public:
    enum class Level { Beginner = 0, Middle = 1, Advanced = 2 };
    static constexpr int kPointsPerSet = 5;
    static constexpr int kBonusSeconds = 4;
    // The window's name, in its title and in the practice record.
    static constexpr std::string_view kTitle = "观察力特别训练";
    static int levelSeconds(Level level);
    static std::string_view levelName(Level level); // "初级"

    // A run of the practice record goes from a start or a change of level to the end of the time.
    explicit ObservationDrill(Random& random, const Clock& clock = SystemClock::instance());

    void start();
    void chooseLevel(Level level);
    void tensUp();
    void tensDown();
    void unitsUp();
    void unitsDown();
    // Sets the entered total from the keyboard: the units move to the tens, the digit comes in.
    void typeDigit(int digit);
    // True when the total was right: a new set comes with the total back at 0. A wrong total is not
    // taken: the rows and the entered total stay to be counted again.
    bool submit();
    void tick(); // the one-second countdown
    // The window goes: a run under way is recorded as left.
    void leave();

    bool running() const { return running_; }
    Level level() const { return level_; }
    const PictureRows& rows() const { return rows_; }
    // How many places of a row show its picture: its count during a run, all of them otherwise.
    int shownPlaces(int row) const;
    int tens() const { return tens_; }
    int units() const { return units_; }
    int entered() const { return tens_ * 10 + units_; }
    int remaining() const { return remaining_; }
    int score() const { return score_; }
    // The mark of the last submitted total, until the entered digits change.
    Verdict verdict() const { return verdict_; }
    const records::RunRecorder& recorder() const { return recorder_; }

  private:
    void stepDigit(int& digit, int delta); // one spinner step, within 0-9

    Random& random_;
    records::RunRecorder recorder_;
    PictureRows rows_;
    bool running_ = false;
    Level level_ = Level::Beginner;
    int tens_ = 0;
    int units_ = 0;
    int remaining_ = 1;
    int score_ = 0;
    Verdict verdict_ = Verdict::None;
};

} // namespace kalvora::practice
