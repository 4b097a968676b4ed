#pragma once

#include "core/random.h"
#include "core/texts.h"
#include "records/practice_record.h"
#include "treasure_kinds.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::games {

// The treasure box: a game of 50 multi-step problems; every right answer puts the prize on offer
// into the problem's cell of a 10 × 5 grid, every cell keeps a record of its problem, and the
// finished game's report can be saved.
class TreasureBox {
  public:
    static constexpr int kProblems = 50;
    static constexpr int kColumns = 10;
    static constexpr int kPrizes = 248; // prize pictures 1-248; 0 is the blank picture
    static constexpr int kPointsPerRight = 2;
    // The window's name, as its title and the practice record show it.
    static constexpr std::string_view kTitle = "难题百宝箱";

    // Where a report is saved: the saved-work folder "ntbbx" or the data folder itself.
    enum class SaveTo { SavedWork, ProgramFolder };

    TreasureBox(Random& random, const Clock& clock);

    void chooseRange(int range); // 100, 1000 or 10000; only between games
    void start();
    // Enter in the answer box; the typed text is read as a number (empty is 0, leading zeros do
    // not count). Every answer, right, wrong or empty, moves on to the next problem.
    void answer(const std::string& typed);
    void prizeTick(); // every 100 ms during a game: the next prize on offer
    void clockTick(); // every second during a game
    // Appends the report to "<start time>难题百宝箱.txt"; false when the file could not be
    // written (then nothing changes).
    bool save(SaveTo where);
    void hideReport() { reportShown_ = false; }
    // The mouse rests on a cell: the information line shows its record.
    void hoverCell(int cell);
    // The window is left: a game in progress goes into the practice record as left.
    void leave();

    // The file a save writes to.
    std::filesystem::path savePath(SaveTo where) const;

    // --- what the window shows ---------------------------------------------------------------
    bool running() const { return running_; }
    int range() const { return range_; }
    int index() const { return index_; }
    const TreasureProblem& problem() const { return problem_; }
    const std::string& problemText() const { return problemText_; }
    const std::string& tipLine() const { return tip_; }
    const std::string& infoLine() const { return info_; }
    int answeredCount() const { return index_; }
    int gameScore() const { return gameScore_; }
    int totalScore() const { return totalScore_; }
    std::string clockText() const; // seconds, at least four digits
    int seconds() const { return seconds_; }
    const std::string& startTime() const { return startTime_; }
    const char* canSaveText() const { return canSave_ ? "是" : "否"; }
    bool canSave() const { return canSave_; }
    int prize() const { return prize_; }
    int cellPrize(int cell) const { return cells_[static_cast<std::size_t>(cell)].prize; }
    const std::string& cellRecord(int cell) const { return cells_[static_cast<std::size_t>(cell)].record; }
    const std::string& report() const { return report_; }
    bool reportShown() const { return reportShown_; }

  private:
    struct Cell {
        int prize = 0;
        std::string record;
    };

    void makeProblem();
    void end();
    Cell& current() { return cells_[static_cast<std::size_t>(index_)]; }

    Random& random_;
    const Clock& clock_;
    int range_ = 100;
    bool running_ = false;
    int index_ = 0;
    TreasureProblem problem_;
    std::string problemText_;
    std::string tip_;
    std::string info_;
    int gameScore_ = 0;
    int totalScore_ = 0;
    int seconds_ = 0;
    std::string startTime_ = "00时00分00秒";
    ClockTime startedAt_;
    bool canSave_ = false; // nothing to save before the first game has ended
    int prize_ = 0;
    std::array<Cell, kProblems> cells_;
    std::string report_;
    bool reportShown_ = false;
    records::RunRecorder recorder_{std::string(kTitle), clock_};
};

} // namespace kalvora::games
