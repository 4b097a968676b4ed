#pragma once

#include "branch_problems.h"
#include "core/random.h"
#include "core/texts.h"
#include "records/practice_record.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::branch {

// The seven layout types; panels 1 and 2 each offer an adding and a multiplying mode.
enum class Layout {
    TwoBranchAdd = 1,
    TwoBranchMultiply = 2,
    ThreeBranchAdd = 3,
    ThreeBranchMultiply = 4,
    Triangle = 5,
    MixedTree = 6,
    Enhanced = 7,
};

// The five panels of the window, in the order of their layout buttons.
enum class Panel { TwoBranch, ThreeBranch, Triangle, Mixed, Enhanced };

Panel panelOf(Layout layout);

// The names of the panels and of the two modes, as their buttons show them.
std::string_view panelName(Panel panel);
constexpr std::string_view modeName(bool multiply)
{
    return multiply ? "乘除" : "加减";
}

// The ranges offered, in the order of their options.
inline constexpr std::array<int, 8> kRanges = {20, 50, 100, 1000, 2000, 3000, 5000, 10000};

// A row of the right star: its left number joined with the ring must give its right number.
struct RingRow {
    long long left = 0;
    long long right = 0;
};

// One answer box of the panel on screen and what it expects.
struct AnswerSlot {
    std::string box; // the box's designer name
    long long expected = 0;
    // The box's problem written on one line, for the record of what was missed ("（　）+8=15").
    std::string problem;
    bool scored = true; // a working step that is not marked on its own
    // For the ring of the right star: the rows the typed ring must fit, all at once.
    std::vector<RingRow> ringRows;
    bool ringMultiplies = false;
};

// The panel on screen: the numbers shown (label designer name → text) and the answer boxes in
// the order that Enter walks through them.
struct Board {
    std::map<std::string, std::string, std::less<>> shown;
    std::vector<AnswerSlot> boxes;
};

// How one answer box of a marked panel came out: right or wrong, and the value it expected.
struct BoxVerdict {
    std::string box;
    bool right = false;
    std::string expected; // the right value as the child would type it
};

// Builds the board of a layout from freshly drawn problems.
Board makeBoard(Layout layout, Random& random, int range);

// True when the typed text earns the slot its point.
bool slotIsRight(const AnswerSlot& slot, std::string_view typed);

// Everything the branch practice does, without a window: the layout, mode and range choices,
// the problems on screen, the typed answers, marking and the score.
class BranchPractice {
  public:
    // The window's name, as its title and the practice record show it.
    static constexpr std::string_view kTitle = "分支题型练习场";

    // Each panel of problems is one run of the practice record: it starts when the problems are
    // shown and comes to its end when they are marked.
    explicit BranchPractice(Random& random, const Clock& clock = SystemClock::instance());

    // --- buttons -------------------------------------------------------------------------
    // A layout button: its panel in the adding mode (or its only type), with new problems.
    void chooseLayout(Panel panel);
    // A mode hot spot of panels 1 and 2; other panels have no modes and ignore it.
    void chooseMode(bool multiply);
    // A range option; the problems on screen stay until the next ones are made.
    void chooseRange(int range);
    // Marks every answer box of the panel and keeps the marked panel on screen with its
    // verdicts, until the child goes on (a key, the new-problems button or finish again).
    void finish();
    // Makes new problems; after marking this is how the child goes on.
    void newProblems();
    void clearScore() { score_ = 0; }
    // The window is left: a panel not yet marked has no marked answer and leaves no run.
    void leave();

    // Enter in an answer box. Returns the box that gets the focus next: the next one in the
    // order; the same box when the last box of panels 1-4 is reached while some box is still
    // empty, or when that Enter marks the panel; while a marked panel is shown, the first box of
    // the new problems. An unknown box keeps the focus.
    std::string enter(std::string_view box);

    // A key pressed while the marked panel is shown: new problems follow.
    void keyAfterMarking();

    // Typing changes nothing while the marked panel is shown.
    void setAnswer(std::string_view box, std::string text);

    // --- what the window shows -------------------------------------------------------------
    Layout layout() const { return layout_; }
    Panel panel() const { return panelOf(layout_); }
    bool multiplies() const
    {
        return layout_ == Layout::TwoBranchMultiply || layout_ == Layout::ThreeBranchMultiply;
    }
    int range() const { return range_; }
    int score() const { return score_; }
    std::string scoreText() const;
    const Board& board() const { return board_; }
    // The text of a shown number ("" for a label the panel leaves empty).
    std::string shown(std::string_view label) const;
    // The text typed into an answer box ("" when empty).
    std::string answer(std::string_view box) const;
    // The box that gets the focus when problems are made.
    const std::string& firstBox() const { return board_.boxes.front().box; }
    // True while the marked panel is shown; verdicts() then holds one verdict per answer box,
    // in the panel's order (empty otherwise).
    bool marked() const { return !verdicts_.empty(); }
    const std::vector<BoxVerdict>& verdicts() const { return verdicts_; }
    // The few lines that tell the child what the marks mean and how to go on ("" when no marked
    // panel is shown).
    std::string markedHint() const;

  private:
    void makeProblems();
    void mark();
    // The layout and range as the buttons name them: "二分支类型 加减 20以内".
    std::string contentText() const;

    Random& random_;
    Layout layout_ = Layout::TwoBranchAdd;
    int range_ = 20;
    int score_ = 0;
    Board board_;
    std::map<std::string, std::string, std::less<>> answers_;
    std::vector<BoxVerdict> verdicts_;
    records::RunRecorder recorder_;
};

} // namespace kalvora::branch
