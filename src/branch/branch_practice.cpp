/*
 * Builds the five kinds of practice boards from freshly drawn problems and runs one practice
 * session over them: layout, range, typed answers, marking and the running score. Each board
 * function fills the shown labels through BoardBuilder and lists the answer boxes in the order
 * Enter walks them, each with its expected value and one-line problem text. BranchPractice holds
 * the current Board, the typed answers keyed by box name and, once marked, one verdict per box; a
 * non-empty verdict list is what marked() means, so makeProblems must clear it to go back to
 * answering. Each makeProblems begins a recorder run and each mark finishes it with that panel's
 * points.
 */
#include "branch_practice.h"

#include "core/answer.h"
#include "core/texts.h"

#include <algorithm>
#include <optional>

namespace kalvora::branch {

namespace {

constexpr const char* kAddSign = "+";
constexpr const char* kMultiplySign = "×";
// The answer box in a problem written on one line.
constexpr const char* kBox = "（　）";

// The one sign of the current mode; the same text goes into the sign discs and into the problem
// texts, so the record reads like the panel.
std::string sign(bool multiply)
{
    return multiply ? kMultiplySign : kAddSign;
}

// "a×k", "a÷k": a number and a factor written as one text.
std::string factorText(long long number, const char* operation, long long factor)
{
    // For example factorText(7, "×", 5) gives "7×5", the form the enhanced panel shows.
    return decimal(number) + operation + decimal(factor);
}

// Collects shown labels and answer boxes into one Board; every call returns the builder so calls
// chain. Boxes keep the order of their expect calls, which becomes the Enter order and the verdict
// order.
class BoardBuilder {
  public:
    BoardBuilder& show(const char* label, long long number) { return show(label, decimal(number)); }
    BoardBuilder& show(const char* label, std::string text)
    {
        // A second show of the same label replaces its text.
        board_.shown[label] = std::move(text);
        return *this;
    }
    // scored = false makes a working step: it still gets a verdict but earns no point and is not
    // passed to the record.
    BoardBuilder& expect(const char* box, long long value, std::string problem, bool scored = true)
    {
        board_.boxes.push_back(
            {.box = box, .expected = value, .problem = std::move(problem), .scored = scored});
        return *this;
    }
    // The text a shown label holds.
    const std::string& text(const char* label) { return board_.shown[label]; }
    // The builder's own Board by reference, so a board function can push a slot that expect cannot
    // build and then move the board out.
    Board& board() { return board_; }

  private:
    Board board_;
};

// Each tree's sign stands between its bottom numbers. Trees 1 and 3 show the top and one bottom number and
// ask for the other bottom number; tree 2 shows both bottom numbers and asks for the top.
Board twoBranchBoard(Random& random, int range, bool multiply)
{
    // The three trees are drawn independently, each from the same range and mode.
    const Tree first = drawTree(random, range, multiply);
    const Tree second = drawTree(random, range, multiply);
    const Tree third = drawTree(random, range, multiply);
    BoardBuilder b;
    // Every tree disc gets the mode's sign, so all three trees of a panel use the same operation.
    for (const char* treeSign : {"TreeSign1", "TreeSign2", "TreeSign3"})
        b.show(treeSign, sign(multiply));
    b.show("Label1", join(first.x, first.y, multiply)).show("Label2", first.x);
    b.show("Label3", second.x).show("Label4", second.y);
    b.show("Label5", join(third.x, third.y, multiply)).show("Label6", third.x);
    const std::string s = sign(multiply);
    b.expect("Text1", first.y, kBox + s + b.text("Label2") + "=" + b.text("Label1"));
    b.expect("Text2", join(second.x, second.y, multiply), b.text("Label3") + s + b.text("Label4") + "=");
    b.expect("Text3", third.y, b.text("Label6") + s + kBox + "=" + b.text("Label5"));
    return std::move(b.board());
}

// The left star shows its ring and asks for the right column; the right star shows both columns
// and asks for the ring.
Board threeBranchBoard(Random& random, int range, bool multiply)
{
    // The given star supplies the ring and left column with the right column to answer; the hidden
    // star supplies both columns with only its ring to answer.
    const Star given = drawStar(random, range, multiply);
    const Star hidden = drawStar(random, range, multiply);
    BoardBuilder b;
    b.show("Label27", sign(multiply)).show("Label26", sign(multiply));
    // Each array lists its labels from the top row down, so index row pairs a designer name with
    // left[row] of its star.
    constexpr std::array<const char*, 3> givenLeft = {"Label21", "Label20", "Label19"};
    constexpr std::array<const char*, 3> givenRight = {"Text6", "Text5", "Text4"};
    constexpr std::array<const char*, 3> hiddenLeft = {"Label16", "Label17", "Label22"};
    constexpr std::array<const char*, 3> hiddenRight = {"Label23", "Label24", "Label25"};
    b.show("Label18", given.ring);
    // The ring slot is built apart and pushed after the loop, so Text7 comes last: Enter walks
    // Text6, Text5, Text4, then Text7.
    AnswerSlot ring{.box = "Text7", .expected = hidden.ring, .ringMultiplies = multiply};
    const std::string s = sign(multiply);
    for (std::size_t row = 0; row < 3; ++row) {
        b.show(givenLeft[row], given.left[row]);
        b.expect(givenRight[row], join(given.left[row], given.ring, multiply),
                 decimal(given.left[row]) + s + decimal(given.ring) + "=");
        const long long right = join(hidden.left[row], hidden.ring, multiply);
        b.show(hiddenLeft[row], hidden.left[row]).show(hiddenRight[row], right);
        // The rows let slotIsRight accept any typed ring that fits all three rows, while expected
        // keeps hidden.ring for the verdict shown beside a wrong box.
        ring.ringRows.push_back({hidden.left[row], right});
        // The ring fits all three rows at once: "3+（　）=8，5+（　）=10，1+（　）=6".
        ring.problem += (row > 0 ? "，" : "") + decimal(hidden.left[row]) + s + kBox + "=" + decimal(right);
    }
    b.board().boxes.push_back(std::move(ring));
    return std::move(b.board());
}

// The left triangle shows its corners and asks for the sides; the right one the other way round.
Board triangleBoard(Random& random, int range)
{
    // The corners triangle shows its corners and the sum and asks for its sides; the sides
    // triangle shows its sides and the sum and asks for its corners.
    const Triangle corners = drawTriangle(random, range);
    const Triangle sides = drawTriangle(random, range);
    BoardBuilder b;
    b.show("Label37", corners.sum)
        .show("Label38", corners.top)
        .show("Label39", corners.left)
        .show("Label40", corners.right);
    b.show("Label41", sides.sum)
        .show("Label32", sides.leftSide())
        .show("Label33", sides.rightSide())
        .show("Label34", sides.bottomSide());
    // A side box completes its line of three: "4+（　）+6=15".
    const auto line = [&](long long one, long long other, long long sum) {
        return decimal(one) + "+" + kBox + "+" + decimal(other) + "=" + decimal(sum);
    };
    b.expect("Text9", corners.leftSide(), line(corners.top, corners.left, corners.sum))
        .expect("Text10", corners.bottomSide(), line(corners.left, corners.right, corners.sum))
        .expect("Text11", corners.rightSide(), line(corners.top, corners.right, corners.sum));
    // A corner follows from all three sides together.
    const std::string givenSides = "每条边的和是" + decimal(sides.sum) + "，左边" +
                                   decimal(sides.leftSide()) + "、底边" + decimal(sides.bottomSide()) +
                                   "、右边" + decimal(sides.rightSide()) + "，";
    // The three corner boxes share one prefix naming the sum and all three sides; only the ending
    // says which corner is asked. They follow the side boxes in the Enter order.
    b.expect("Text8", sides.top, givenSides + "顶角=")
        .expect("Text12", sides.left, givenSides + "左下角=")
        .expect("Text13", sides.right, givenSides + "右下角=");
    return std::move(b.board());
}

// The left tree shows b+q, b and q×m; Text14 asks for q as a difference and Text15 for m by
// dividing by that difference. With b = 5, q = 3, m = 4 the labels read 8, 5 and 12, and the
// problems "8-5=" (3) and "12÷（8-5）=" (4).
Board mixedBoard(Random& random, int range)
{
    const ChainTree left = drawChainTree(random, range);
    const ProductTree right = drawProductTree(random, range);
    // Widened before adding, so the sum is taken in long long.
    const long long sum = static_cast<long long>(right.e) + right.f;
    BoardBuilder b;
    b.show("Label35", left.b + left.q).show("Label36", left.b).show("Label47", left.q * left.m);
    b.show("Label48", right.k + right.d)
        .show("Label49", right.d)
        .show("Label50", right.e)
        .show("Label51", right.f);
    const std::string difference = b.text("Label35") + "-" + b.text("Label36");
    b.expect("Text14", left.q, difference + "=");
    b.expect("Text15", left.m, b.text("Label47") + "÷（" + difference + "）=");
    const std::string factor = b.text("Label48") + "-" + b.text("Label49");
    const std::string addends = b.text("Label50") + "+" + b.text("Label51");
    b.expect("Text16", right.k, factor + "=").expect("Text17", sum, addends + "=");
    // Text18 asks for the product of the two results before it, (k+d−d)×(e+f), computed in long
    // long through sum.
    b.expect("Text18", right.k * sum, "（" + factor + "）×（" + addends + "）=");
    return std::move(b.board());
}

// The box after "a×k" holds b, the step that leads to b×k; it is a working step, checked
// through the b×k box below it, and earns no point of its own.
Board enhancedBoard(Random& random, int range)
{
    const Distribution times = drawDistribution(random, range);
    const Distribution over = drawDistribution(random, range);
    const long long timesSum = static_cast<long long>(times.a) + times.b;
    const long long overSum = static_cast<long long>(over.a) + over.b;
    BoardBuilder b;
    b.show("Label63", factorText(timesSum, kMultiplySign, times.k))
        .show("Label64", factorText(times.a, kMultiplySign, times.k))
        .show("Label65", kMultiplySign + decimal(times.k));
    b.show("Label66", factorText(overSum * over.k, "÷", over.k))
        .show("Label67", factorText(static_cast<long long>(over.a) * over.k, "÷", over.k))
        .show("Label68", factorText(static_cast<long long>(over.b) * over.k, "÷", over.k));
    // References into the board's map stay valid while later calls insert other labels, because
    // std::map never moves its elements.
    const std::string& whole = b.text("Label63");
    const std::string& part = b.text("Label64");
    b.expect("Text25", times.b, whole + "=" + part + "+" + kBox + b.text("Label65"), false)
        .expect("Text19", static_cast<long long>(times.a) * times.k, part + "=")
        .expect("Text20", static_cast<long long>(times.b) * times.k, whole + "-" + part + "=")
        .expect("Text23", timesSum * times.k, whole + "=");
    b.expect("Text21", over.a, b.text("Label67") + "=")
        .expect("Text22", over.b, b.text("Label68") + "=")
        .expect("Text24", overSum, b.text("Label66") + "=");
    return std::move(b.board());
}

} // namespace

// Both modes of panels 1 and 2 map to one panel; the final return is reached only for a value
// outside the listed cases.
Panel panelOf(Layout layout)
{
    switch (layout) {
    case Layout::TwoBranchAdd:
    case Layout::TwoBranchMultiply:
        return Panel::TwoBranch;
    case Layout::ThreeBranchAdd:
    case Layout::ThreeBranchMultiply:
        return Panel::ThreeBranch;
    case Layout::Triangle:
        return Panel::Triangle;
    case Layout::MixedTree:
        return Panel::Mixed;
    case Layout::Enhanced:
        return Panel::Enhanced;
    }
    return Panel::TwoBranch;
}

// Indexed by Panel, so the names follow the enum's declared order, the order of the layout
// buttons.
std::string_view panelName(Panel panel)
{
    constexpr std::array<std::string_view, 5> kNames = {"二分支类型", "三分支类型", "三角连续运算",
                                                        "四则混合", "混合增强"};
    return kNames[static_cast<std::size_t>(panel)];
}

// The mode reaches the tree and star builders as a bool taken from the layout; an unlisted value
// gives a board with no boxes.
Board makeBoard(Layout layout, Random& random, int range)
{
    switch (layout) {
    case Layout::TwoBranchAdd:
    case Layout::TwoBranchMultiply:
        return twoBranchBoard(random, range, layout == Layout::TwoBranchMultiply);
    case Layout::ThreeBranchAdd:
    case Layout::ThreeBranchMultiply:
        return threeBranchBoard(random, range, layout == Layout::ThreeBranchMultiply);
    case Layout::Triangle:
        return triangleBoard(random, range);
    case Layout::MixedTree:
        return mixedBoard(random, range);
    case Layout::Enhanced:
        return enhancedBoard(random, range);
    }
    return {};
}

bool slotIsRight(const AnswerSlot& slot, std::string_view typed)
{
    if (slot.ringRows.empty())
        return answerEquals(typed, slot.expected);
    const std::optional<long long> ring = parseAnswer(typed);
    if (!ring)
        return false;
    // Compared without computing left ∘ ring, which could overflow for a huge typed number.
    return std::all_of(slot.ringRows.begin(), slot.ringRows.end(), [&](const RingRow& row) {
        if (slot.ringMultiplies)
            return row.left != 0 && row.right % row.left == 0 && row.right / row.left == *ring;
        return row.right - row.left == *ring;
    });
}

// Problems are made at once, so firstBox and the board have something to read from the first
// refresh, and a recorder run begins.
BranchPractice::BranchPractice(Random& random, const Clock& clock)
    : random_(random), recorder_(std::string(kTitle), clock)
{
    makeProblems();
}

void BranchPractice::chooseLayout(Panel panel)
{
    // Indexed by Panel: a layout button always starts in the adding mode, even for the panel
    // already shown, and its new problems drop any typed answers.
    constexpr std::array<Layout, 5> firstType = {Layout::TwoBranchAdd, Layout::ThreeBranchAdd,
                                                 Layout::Triangle, Layout::MixedTree, Layout::Enhanced};
    layout_ = firstType[static_cast<std::size_t>(panel)];
    makeProblems();
}

void BranchPractice::chooseMode(bool multiply)
{
    // Only panels 1 and 2 change mode; the others return without new problems. Choosing the mode
    // already set still makes new problems.
    switch (panel()) {
    case Panel::TwoBranch:
        layout_ = multiply ? Layout::TwoBranchMultiply : Layout::TwoBranchAdd;
        break;
    case Panel::ThreeBranch:
        layout_ = multiply ? Layout::ThreeBranchMultiply : Layout::ThreeBranchAdd;
        break;
    default:
        return;
    }
    makeProblems();
}

void BranchPractice::chooseRange(int range)
{
    // A range outside kRanges is ignored. The board and the current run's content text keep the
    // old range until makeProblems runs again.
    if (std::find(kRanges.begin(), kRanges.end(), range) != kRanges.end())
        range_ = range;
}

void BranchPractice::finish()
{
    // The first press marks; a press while marked goes on to new problems.
    if (marked())
        makeProblems(); // the marked panel was seen: finish goes on like the new-problems button
    else
        mark();
}

void BranchPractice::keyAfterMarking()
{
    // Does nothing unless the panel is marked.
    if (marked())
        makeProblems();
}

void BranchPractice::newProblems()
{
    makeProblems();
}

std::string BranchPractice::enter(std::string_view box)
{
    // While marked, Enter goes on with new problems and sends the focus to their first box.
    if (marked()) {
        makeProblems();
        return firstBox();
    }
    const auto& boxes = board_.boxes;
    const auto at =
        std::find_if(boxes.begin(), boxes.end(), [&](const AnswerSlot& s) { return s.box == box; });
    if (at == boxes.end())
        return std::string(box);
    // Any box but the last hands the focus on without marking, even when every box is filled.
    if (std::next(at) != boxes.end())
        return std::next(at)->box;
    // The enhanced panel wraps back to its first box and is marked only through finish.
    if (panel() == Panel::Enhanced)
        return firstBox();
    // On panels 1-4, Enter in the last box marks only when no box is empty; an empty box keeps the
    // focus where it is.
    const bool allFilled =
        std::all_of(boxes.begin(), boxes.end(), [&](const AnswerSlot& s) { return !answer(s.box).empty(); });
    if (!allFilled)
        return std::string(box);
    mark();
    return std::string(box);
}

void BranchPractice::setAnswer(std::string_view box, std::string text)
{
    // Ignored while marked, so the answers stay those that were marked.
    if (!marked())
        answers_[std::string(box)] = std::move(text);
}

void BranchPractice::leave()
{
    recorder_.leave();
}

std::string BranchPractice::contentText() const
{
    // The mode name is added only for panels 1 and 2, so the triangle panel at 100 reads "三角连续运算
    // 100以内".
    std::string text(panelName(panel()));
    if (panel() == Panel::TwoBranch || panel() == Panel::ThreeBranch)
        text += " " + std::string(modeName(multiplies()));
    return text + " " + decimal(range_) + "以内";
}

std::string BranchPractice::scoreText() const
{
    return decimal(score_);
}

std::string BranchPractice::markedHint() const
{
    if (!marked())
        return {};
    // The unscored working step counts here too, so a wrong working step brings the red-box text
    // even when every point was earned.
    const bool allRight =
        std::all_of(verdicts_.begin(), verdicts_.end(), [](const BoxVerdict& v) { return v.right; });
    const std::string goOn = "按任意键或点“继续出题”，\n接着做新题。";
    if (allRight)
        return "全都填对了，真棒！\n" + goOn;
    return "红框填错了，旁边是正确答案。\n" + goOn;
}

std::string BranchPractice::shown(std::string_view label) const
{
    // The transparent comparator lets the lookup take a string_view without building a string; a
    // label the board lacks gives "".
    const auto found = board_.shown.find(label);
    return found == board_.shown.end() ? std::string() : found->second;
}

std::string BranchPractice::answer(std::string_view box) const
{
    const auto found = answers_.find(box);
    return found == answers_.end() ? std::string() : found->second;
}

void BranchPractice::makeProblems()
{
    // New board first, then clearing answers and verdicts ends the marked state, and the run
    // begins with the current layout and range.
    board_ = makeBoard(layout_, random_, range_);
    answers_.clear();
    verdicts_.clear();
    recorder_.begin(contentText());
}

void BranchPractice::mark()
{
    // Every box gets its verdict, the working step of the enhanced panel too; only the marked
    // boxes score.
    int points = 0;
    // Slots are marked in board order, so verdicts_ follows the Enter order.
    for (const AnswerSlot& slot : board_.boxes) {
        const bool right = slotIsRight(slot, answer(slot.box));
        if (slot.scored) {
            points += right ? 1 : 0;
            // Only scored boxes reach the record, each with its one-line problem, the typed text
            // and the expected value.
            recorder_.mark(right, slot.problem, answer(slot.box), decimal(slot.expected));
        }
        verdicts_.push_back({slot.box, right, decimal(slot.expected)});
    }
    // score_ adds up across panels until clearScore.
    score_ += points;
    // The panel's own points: the score shown keeps counting over every panel of the visit.
    recorder_.finish(points);
}

} // namespace kalvora::branch
