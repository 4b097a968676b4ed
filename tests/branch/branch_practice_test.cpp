/*
 * Tests the branch practice from its random draws up to the practice record: the draws keep their
 * bounds in every range, each layout's board reads back into consistent arithmetic from its shown
 * text alone, marking scores and shows verdicts, Enter walks the boxes and marks, layout, mode and
 * range choices keep the score, and each marked panel becomes one finished run of the record. The
 * table kLayouts drives most tests with each layout's box order and its number of scored boxes.
 * The helpers expected, number and factorPair read a Board back by box or label name. Every test
 * seeds its Random with a fixed number, so the same problems come up on every run.
 */
#include "branch/branch_practice.h"
#include "branch/branch_problems.h"

#include "core/profiles.h"
#include "records/practice_record.h"
#include "support/expression_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalvora::branch {
namespace {

// Draws per range, and boards per layout and range, in the loops below.
constexpr int kSeeds = 400;

// Every layout type with its panel's boxes in the order Enter walks them.
struct LayoutCase {
    // The layout that the practice must report after switchTo.
    Layout layout;
    // Box names in the order of Board::boxes, which is also the order Enter walks them.
    std::vector<std::string> order;
    // Points a fully right panel earns; the enhanced panel has seven boxes but six points, since
    // its working step Text25 earns nothing by itself.
    int scoredBoxes;
};

// One entry per layout; most tests loop over all seven.
const std::vector<LayoutCase> kLayouts = {
    {Layout::TwoBranchAdd, {"Text1", "Text2", "Text3"}, 3},
    {Layout::TwoBranchMultiply, {"Text1", "Text2", "Text3"}, 3},
    {Layout::ThreeBranchAdd, {"Text6", "Text5", "Text4", "Text7"}, 4},
    {Layout::ThreeBranchMultiply, {"Text6", "Text5", "Text4", "Text7"}, 4},
    {Layout::Triangle, {"Text9", "Text10", "Text11", "Text8", "Text12", "Text13"}, 6},
    {Layout::MixedTree, {"Text14", "Text15", "Text16", "Text17", "Text18"}, 5},
    {Layout::Enhanced, {"Text25", "Text19", "Text20", "Text23", "Text21", "Text22", "Text24"}, 6},
};

// A practice switched to the layout, as the layout buttons and mode hot spots do it.
void switchTo(BranchPractice& practice, Layout layout)
{
    // chooseLayout takes a panel, which both the adding and the multiplying two-branch and
    // three-branch layouts share, and a layout button always starts in the adding mode, so the
    // multiplying ones need chooseMode afterwards.
    practice.chooseLayout(panelOf(layout));
    if (layout == Layout::TwoBranchMultiply || layout == Layout::ThreeBranchMultiply)
        practice.chooseMode(true);
    // A fatal assertion in a helper returns only from the helper; the calling test carries on.
    ASSERT_EQ(practice.layout(), layout);
}

long long expected(const Board& board, const std::string& box)
{
    // The first box with the name wins.
    for (const AnswerSlot& slot : board.boxes)
        if (slot.box == box)
            return slot.expected;
    // A missing box is a non-fatal failure; -1 is returned so the caller's own comparison fails as
    // well.
    ADD_FAILURE() << "no box " << box;
    return -1;
}

// A shown number, read back from its text; the test fails when the text is not a plain number.
long long number(const Board& board, const std::string& label)
{
    const auto found = board.shown.find(label);
    // A missing label, empty text or any character other than a digit (a sign, a minus, a space)
    // is rejected, so only digit strings reach std::stoll.
    if (found == board.shown.end() || found->second.empty() ||
        found->second.find_first_not_of("0123456789") != std::string::npos) {
        ADD_FAILURE() << label << " is not a shown number";
        return -1;
    }
    return std::stoll(found->second);
}

// A shown "n×k" or "n÷k" text split into its two numbers; the sign must be the one given.
std::pair<long long, long long> factorPair(const Board& board, const std::string& label,
                                           const std::string& sign)
{
    const std::string& text = board.shown.at(label);
    const auto at = text.find(sign);
    // A sign at position 0 leaves no first number, as in "×5". For "12×3" the sign is found at
    // byte 2 and is two bytes long in UTF-8, so the second number starts at byte 4.
    if (at == std::string::npos || at == 0) {
        ADD_FAILURE() << label << " = " << text;
        return {-1, -1};
    }
    // For "12×3": text.substr(0, 2) is "12" and text.substr(4) is "3", giving {12, 3}.
    return {std::stoll(text.substr(0, at)), std::stoll(text.substr(at + sign.size()))};
}

TEST(BranchDraws, EveryDrawKeepsItsConditionsInEveryRange)
{
    // Each range seeds its own Random with the range itself, so the sequence for a range does not
    // depend on the ranges before it.
    for (const int range : kRanges) {
        Random random(static_cast<std::uint64_t>(range));
        for (int i = 0; i < kSeeds; ++i) {
            // Adding and multiplying draws alternate on one Random, so each draws from the other's
            // leftover sequence.
            for (const bool multiply : {false, true}) {
                const Tree tree = drawTree(random, range, multiply);
                // A tree's smaller number y lies between 2 and x - 1, and its joined value with x
                // stays below the range.
                ASSERT_LT(tree.y, tree.x);
                ASSERT_GE(tree.y, 2);
                ASSERT_LT(join(tree.x, tree.y, multiply), range);

                const Star star = drawStar(random, range, multiply);
                // A multiplying star's ring is at least 2, an adding one at least 1; every left
                // value joined with the ring stays below the range.
                ASSERT_GE(star.ring, multiply ? 2 : 1);
                for (const int left : star.left) {
                    ASSERT_GE(left, 1);
                    ASSERT_LT(join(left, star.ring, multiply), range);
                }
            }
            // A triangle's sum is below the range and its three numbers and three sides are all at
            // least 1.
            const Triangle t = drawTriangle(random, range);
            ASSERT_LT(t.sum, range);
            ASSERT_GE(std::min({t.top, t.left, t.right}), 1);
            ASSERT_GE(std::min({t.leftSide(), t.bottomSide(), t.rightSide()}), 1);

            // q runs from 1 to 10 and q × m stays below the range.
            const ChainTree chain = drawChainTree(random, range);
            ASSERT_GE(chain.q, 1);
            ASSERT_LE(chain.q, 10);
            ASSERT_LT(chain.q * chain.m, range);
            ASSERT_GE(std::min(chain.m, chain.b), 1);

            // k runs from 2 to 10 and k × (e + f) stays below the range.
            const ProductTree product = drawProductTree(random, range);
            ASSERT_GE(product.k, 2);
            ASSERT_LE(product.k, 10);
            ASSERT_LT(product.k * (product.e + product.f), range);
            ASSERT_GE(std::min({product.d, product.e, product.f}), 1);

            // k runs from 2 to 10 and (a + b) × k stays below the range.
            const Distribution d = drawDistribution(random, range);
            ASSERT_GE(d.k, 2);
            ASSERT_LE(d.k, 10);
            ASSERT_LT((d.a + d.b) * d.k, range);
            ASSERT_GE(std::min(d.a, d.b), 1);
        }
    }
}

TEST(BranchDraws, SmallestRangeStillVariesAndReachesItsOnlyProducts)
{
    // At 20 the multiplying trees can only be 3×2 ... 9×2, 4×3, 5×3 and 6×3: all of them come up.
    Random random(11);
    // Pairs are (x, y); with y from 2 up to x - 1 and x × y below 20, the ten pairs listed are all
    // there are, since 10 × 2, 7 × 3 and 5 × 4 all reach 20.
    std::set<std::pair<int, int>> trees;
    for (int i = 0; i < 4000; ++i) {
        const Tree tree = drawTree(random, 20, true);
        trees.insert({tree.x, tree.y});
    }
    const std::set<std::pair<int, int>> possible = {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2},
                                                    {8, 2}, {9, 2}, {4, 3}, {5, 3}, {6, 3}};
    // Equality also fails on a pair outside the list, so the draw may never break its bounds at
    // 20.
    EXPECT_EQ(trees, possible);
}

TEST(BranchDraws, MultiplyingStarsComeUniformlyFromAllThatFit)
{
    // Every fitting star at 20, counted by its ring: the draw must give each ring its share.
    constexpr int range = 20;
    // Every (p, q, r) from 1 to 20 with each product below 20 is counted under its ring: ring 2
    // takes p, q, r up to 9, giving 729; ring 3 gives 216; rings 10 to 19 give one each; ring 20
    // fits nothing and never enters the map. All rings together give 1097.
    std::map<int, double> fitting;
    double all = 0;
    for (int ring = 2; ring <= range; ++ring)
        for (int p = 1; p <= range; ++p)
            for (int q = 1; q <= range; ++q)
                for (int r = 1; r <= range; ++r)
                    if (p * ring < range && q * ring < range && r * ring < range) {
                        ++fitting[ring];
                        ++all;
                    }
    // 60000 draws at 20, counted by ring; the ring-3 left columns are gathered too.
    Random random(17);
    constexpr int draws = 60000;
    std::map<int, int> seen;
    std::set<std::array<int, 3>> rows;
    for (int i = 0; i < draws; ++i) {
        const Star star = drawStar(random, range, true);
        ++seen[star.ring];
        if (star.ring == 3)
            rows.insert(star.left);
    }
    for (const auto& [ring, count] : fitting) {
        const double share = count / all;
        // Binomial spread of a share over the draws. Ring 2 has share 729/1097 ≈ 0.665, so the
        // band is 5 × √(0.665 × 0.335 / 60000) ≈ 0.0096 plus 1e-4; ring 19 has share ≈ 0.0009 and
        // a band of about 0.0007.
        const double spread = 5 * std::sqrt(share * (1 - share) / draws) + 1e-4; // five standard deviations
        EXPECT_NEAR(seen[ring] / static_cast<double>(draws), share, spread) << "ring " << ring;
    }
    // Ring 3 fits a left value up to 6, since 7 × 3 = 21, so there are 6 × 6 × 6 distinct columns.
    EXPECT_EQ(rows.size(), 216u) << "every left column that fits ring 3 (6 × 6 × 6) comes up";
}

// Reads every panel's arithmetic back from what it shows, independently of how it was drawn.
TEST(BranchBoards, ShownNumbersAndExpectedAnswersFitTheirDiagram)
{
    for (const LayoutCase& c : kLayouts) {
        for (const int range : {20, 100, 10000}) {
            // Range and layout together seed each pair of layout and range with its own repeatable
            // sequence.
            Random random(static_cast<std::uint64_t>(range) * 31 + static_cast<int>(c.layout));
            for (int i = 0; i < kSeeds; ++i) {
                const Board b = makeBoard(c.layout, random, range);
                std::vector<std::string> order;
                for (const AnswerSlot& slot : b.boxes)
                    order.push_back(slot.box);
                // The board's boxes must come in the Enter order of kLayouts.
                ASSERT_EQ(order, c.order);
                auto n = [&](const char* label) { return number(b, label); };
                auto e = [&](const char* box) { return expected(b, box); };
                switch (c.layout) {
                case Layout::TwoBranchAdd:
                // Every sign is the mode's sign; each line of the tree holds one way: the top
                // equals its two parts joined, and a box holds either the missing part or the
                // joined top.
                case Layout::TwoBranchMultiply: {
                    const bool times = c.layout == Layout::TwoBranchMultiply;
                    for (const char* sign : {"TreeSign1", "TreeSign2", "TreeSign3"})
                        ASSERT_EQ(b.shown.at(sign), times ? "×" : "+");
                    ASSERT_EQ(n("Label1"), join(n("Label2"), e("Text1"), times));
                    ASSERT_EQ(e("Text2"), join(n("Label3"), n("Label4"), times));
                    ASSERT_EQ(n("Label5"), join(n("Label6"), e("Text3"), times));
                    // The box holding a joined top must itself stay below the range.
                    ASSERT_LT(e("Text2"), range);
                    break;
                }
                case Layout::ThreeBranchAdd:
                // Label18 is joined with each of three numbers into the boxes Text6, Text5 and
                // Text4; the right star has one ring Text7 that must join with Label16, Label17
                // and Label22 into Label23, Label24 and Label25.
                case Layout::ThreeBranchMultiply: {
                    const bool times = c.layout == Layout::ThreeBranchMultiply;
                    const std::string sign = times ? "×" : "+";
                    ASSERT_EQ(b.shown.at("Label27"), sign);
                    ASSERT_EQ(b.shown.at("Label26"), sign);
                    ASSERT_EQ(e("Text6"), join(n("Label21"), n("Label18"), times));
                    ASSERT_EQ(e("Text5"), join(n("Label20"), n("Label18"), times));
                    ASSERT_EQ(e("Text4"), join(n("Label19"), n("Label18"), times));
                    ASSERT_EQ(n("Label23"), join(n("Label16"), e("Text7"), times));
                    ASSERT_EQ(n("Label24"), join(n("Label17"), e("Text7"), times));
                    ASSERT_EQ(n("Label25"), join(n("Label22"), e("Text7"), times));
                    break;
                }
                // Each entry is one side of a triangle: two ends and a middle that add up to the
                // side sum. The first triangle shows its ends (Label38, Label39, Label40) and asks
                // for the middles, the second shows its middles and asks for the ends Text8,
                // Text12 and Text13.
                case Layout::Triangle:
                    for (const auto& [sum, line] :
                         std::vector<std::pair<long long, std::array<long long, 3>>>{
                             {n("Label37"), {n("Label38"), e("Text9"), n("Label39")}},
                             {n("Label37"), {n("Label39"), e("Text10"), n("Label40")}},
                             {n("Label37"), {n("Label38"), e("Text11"), n("Label40")}},
                             {n("Label41"), {e("Text8"), n("Label32"), e("Text12")}},
                             {n("Label41"), {e("Text12"), n("Label34"), e("Text13")}},
                             {n("Label41"), {e("Text8"), n("Label33"), e("Text13")}}}) {
                        ASSERT_EQ(line[0] + line[1] + line[2], sum);
                        // Every number on a side, shown or asked, is at least 1.
                        ASSERT_GE(std::min({line[0], line[1], line[2]}), 1);
                    }
                    break;
                case Layout::MixedTree:
                    // Text14 is a difference, Text15 the factor that times Text14 gives Label47,
                    // and Text18 is the product of the difference Text16 and the sum Text17, kept
                    // below the range.
                    ASSERT_EQ(e("Text14"), n("Label35") - n("Label36"));
                    ASSERT_EQ(e("Text15") * e("Text14"), n("Label47"));
                    ASSERT_EQ(e("Text16"), n("Label48") - n("Label49"));
                    ASSERT_EQ(e("Text17"), n("Label50") + n("Label51"));
                    ASSERT_EQ(e("Text18"), e("Text16") * e("Text17"));
                    ASSERT_LT(e("Text18"), range);
                    break;
                case Layout::Enhanced: {
                    // The first half checks the distributive law, for example Label63 "9×3" and
                    // Label64 "4×3": Text25 = 9 - 4 = 5, Text19 = 4 × 3 = 12, Text20 = 5 × 3 = 15
                    // and Text23 = 12 + 15 = 27, which is 9 × 3 again and must stay below the
                    // range.
                    const auto [sum, k] = factorPair(b, "Label63", "×");
                    const auto [a, k2] = factorPair(b, "Label64", "×");
                    ASSERT_EQ(k, k2);
                    ASSERT_EQ(b.shown.at("Label65"), "×" + std::to_string(k));
                    ASSERT_EQ(e("Text25"), sum - a);
                    ASSERT_EQ(e("Text19"), a * k);
                    ASSERT_EQ(e("Text20"), e("Text25") * k);
                    ASSERT_EQ(e("Text23"), e("Text19") + e("Text20"));
                    ASSERT_LT(e("Text23"), range);
                    // The second half splits a division the same way: all three "n÷j" texts share
                    // one j, each box times j gives its shown dividend, and Text24 is the sum of
                    // Text21 and Text22.
                    const auto [total, j] = factorPair(b, "Label66", "÷");
                    const auto [aj, j1] = factorPair(b, "Label67", "÷");
                    const auto [bj, j2] = factorPair(b, "Label68", "÷");
                    ASSERT_TRUE(j == j1 && j == j2);
                    ASSERT_EQ(e("Text21") * j, aj);
                    ASSERT_EQ(e("Text22") * j, bj);
                    ASSERT_EQ(e("Text24") * j, total);
                    ASSERT_EQ(e("Text24"), e("Text21") + e("Text22"));
                    break;
                }
                }
            }
        }
    }
}

TEST(BranchMarking, RingOfTheRightStarMustFitAllThreeRows)
{
    // Only the rows are checked, not expected: with adding, 3 fits 2→5 and 3→6 but gives 7 for
    // 4→8, while 4 fits only 4→8.
    const AnswerSlot adding{.box = "Text7", .expected = 3, .ringRows = {{2, 5}, {3, 6}, {4, 8}}};
    EXPECT_FALSE(slotIsRight(adding, "3")) << "fits two rows, not the third";
    EXPECT_FALSE(slotIsRight(adding, "4")) << "fits only the third row";
    // Multiplying, 3 fits 2→6, 3→9 and 5→15.
    const AnswerSlot times{
        .box = "Text7", .expected = 3, .ringRows = {{2, 6}, {3, 9}, {5, 15}}, .ringMultiplies = true};
    const std::vector<std::pair<std::string, bool>> cases = {
        {"3", true},  {"003", true},
        {"", false},  {"4", false},
        {"0", false}, {"99999999999999999999999", false}, // too long: never right, never overflows
    };
    for (const auto& [typed, right] : cases)
        EXPECT_EQ(slotIsRight(times, typed), right) << '"' << typed << '"';
}

// Fills every box of the panel: right answers (with leading zeros where asked), except the boxes
// named wrong, which get their answer plus one.
void fill(BranchPractice& practice, const std::set<std::string>& wrong, bool leadingZeros = false)
{
    for (const AnswerSlot& slot : practice.board().boxes) {
        // A box named wrong gets its expected value plus one, which never equals it.
        std::string text = std::to_string(slot.expected + (wrong.count(slot.box) ? 1 : 0));
        // Leading zeros go in front as "00", so "7" becomes "007".
        practice.setAnswer(slot.box, leadingZeros ? "00" + text : text);
    }
}

// The verdicts of a marked panel: the boxes counted wrong, each with the value it expected.
std::map<std::string, std::string> wrongBoxes(const BranchPractice& practice)
{
    // Only the wrong verdicts, keyed by box name, so the map's order is by name and not by panel
    // order.
    std::map<std::string, std::string> wrong;
    for (const BoxVerdict& verdict : practice.verdicts())
        if (!verdict.right)
            wrong[verdict.box] = verdict.expected;
    return wrong;
}

TEST(BranchMarking, FinishScoresAndShowsEachBoxOfEveryLayoutUntilTheChildGoesOn)
{
    Random random(5);
    // One practice runs through all seven layouts, so the score keeps adding up across them.
    BranchPractice practice(random);
    EXPECT_EQ(practice.scoreText(), "0");
    int score = 0;
    for (const LayoutCase& c : kLayouts) {
        switchTo(practice, c.layout);
        EXPECT_FALSE(practice.marked());
        // Answers with leading zeros are still right and stay in the boxes as typed.
        fill(practice, {}, true);
        const Board before = practice.board();
        practice.finish();
        // The running total: 3 after the first layout, 6 after the second, 10 after the third.
        score += c.scoredBoxes;
        EXPECT_EQ(practice.score(), score) << static_cast<int>(c.layout);
        // The marked panel stays, with a verdict for every box in the panel's order.
        ASSERT_TRUE(practice.marked());
        EXPECT_EQ(practice.board().shown, before.shown);
        ASSERT_EQ(practice.verdicts().size(), before.boxes.size());
        for (std::size_t i = 0; i < before.boxes.size(); ++i) {
            EXPECT_EQ(practice.verdicts()[i].box, before.boxes[i].box);
            EXPECT_TRUE(practice.verdicts()[i].right) << before.boxes[i].box;
            EXPECT_EQ(practice.answer(before.boxes[i].box), "00" + std::to_string(before.boxes[i].expected));
        }
        // Typing into the marked panel changes nothing; finish once more only goes on.
        practice.setAnswer(c.order.front(), "1");
        EXPECT_NE(practice.answer(c.order.front()), "1");
        // A second finish on a marked panel scores nothing, makes new problems and empties the
        // boxes.
        practice.finish();
        EXPECT_EQ(practice.score(), score) << "a marked panel scores once";
        EXPECT_FALSE(practice.marked());
        EXPECT_NE(practice.board().shown, before.shown);
        for (const AnswerSlot& slot : practice.board().boxes)
            EXPECT_EQ(practice.answer(slot.box), "") << "boxes are emptied for the new problems";

        // Empty boxes read as 0, which is never an answer here: every box is wrong and shows its
        // value.
        const Board empty = practice.board();
        // The emptied panel is marked as it is: no point, and every box listed wrong with its
        // value.
        practice.finish();
        EXPECT_EQ(practice.score(), score);
        const auto allWrong = wrongBoxes(practice);
        ASSERT_EQ(allWrong.size(), empty.boxes.size());
        for (const AnswerSlot& slot : empty.boxes)
            EXPECT_EQ(allWrong.at(slot.box), std::to_string(slot.expected));
        // Goes on from a marked panel to new problems.
        practice.keyAfterMarking();
        EXPECT_FALSE(practice.marked());
        EXPECT_NE(practice.board().shown, empty.shown);

        // One wrong box costs exactly its point and is the one shown wrong, with its right value.
        fill(practice, {c.order.back()});
        const long long right = expected(practice.board(), c.order.back());
        practice.finish();
        // Two-branch adding, for example, adds 3 - 1 = 2.
        score += c.scoredBoxes - 1;
        EXPECT_EQ(practice.score(), score) << static_cast<int>(c.layout);
        EXPECT_EQ(wrongBoxes(practice),
                  (std::map<std::string, std::string>{{c.order.back(), std::to_string(right)}}));
        practice.newProblems();
        EXPECT_FALSE(practice.marked());
    }
    // Clearing sets the score back to "0".
    practice.clearScore();
    EXPECT_EQ(practice.scoreText(), "0");
}

TEST(BranchMarking, TheWorkingStepBeforeTimesKIsShownButEarnsNoPointOfItsOwn)
{
    Random random(8);
    BranchPractice practice(random);
    practice.chooseLayout(Panel::Enhanced);
    // The working step's value, read before marking, is what its wrong verdict must show.
    const long long b = expected(practice.board(), "Text25");
    fill(practice, {"Text25"});
    practice.finish();
    // Text25 wrong and every other box right still earns all six points.
    EXPECT_EQ(practice.score(), 6);
    EXPECT_EQ(wrongBoxes(practice), (std::map<std::string, std::string>{{"Text25", std::to_string(b)}}));
    practice.newProblems();
    // On the next panel only Text25 is filled, and right; the score stays at 6, so the step earns
    // no point alone.
    practice.setAnswer("Text25", std::to_string(expected(practice.board(), "Text25")));
    practice.finish();
    EXPECT_EQ(practice.score(), 6);
}

TEST(BranchEnter, WalksTheOrderAndMarksFromTheLastBoxOnlyWhenAllHoldText)
{
    for (const LayoutCase& c : kLayouts) {
        // A fresh practice with the same seed for each layout.
        Random random(21);
        BranchPractice practice(random);
        switchTo(practice, c.layout);
        // Enter in each box but the last gives the next box of the order.
        for (std::size_t i = 0; i + 1 < c.order.size(); ++i)
            EXPECT_EQ(practice.enter(c.order[i]), c.order[i + 1]);
        const std::string& last = c.order.back();
        if (c.layout == Layout::Enhanced) {
            // On the enhanced panel Enter in the last box goes back to Text25 even with every box
            // filled, and marks nothing.
            fill(practice, {});
            const Board before = practice.board();
            EXPECT_EQ(practice.enter(last), "Text25");
            EXPECT_EQ(practice.score(), 0) << "the enhanced panel is marked only by the finish button";
            EXPECT_FALSE(practice.marked());
            EXPECT_EQ(practice.board().shown, before.shown);
            continue;
        }
        // Right answers everywhere but one empty box: Enter in the last box does nothing.
        fill(practice, {});
        practice.setAnswer(c.order.front(), "");
        const Board before = practice.board();
        // Enter stays in the last box and nothing is marked; the answers are kept.
        EXPECT_EQ(practice.enter(last), last);
        EXPECT_EQ(practice.score(), 0);
        EXPECT_FALSE(practice.marked());
        EXPECT_EQ(practice.board().shown, before.shown);
        EXPECT_EQ(practice.answer(last), std::to_string(expected(before, last)));

        // A wrong answer still counts as text: Enter marks, and the marked panel stays with the
        // focus where it was.
        practice.setAnswer(c.order.front(), "0");
        EXPECT_EQ(practice.enter(last), last);
        // The first box of each order is scored, so the panel earns one point less than its full
        // count.
        EXPECT_EQ(practice.score(), c.scoredBoxes - 1);
        EXPECT_TRUE(practice.marked());
        EXPECT_EQ(practice.board().shown, before.shown);
        EXPECT_EQ(practice.answer(last), std::to_string(expected(before, last)));
        EXPECT_EQ(wrongBoxes(practice).count(c.order.front()), 1U);

        // The next Enter goes on to new problems in the first box.
        EXPECT_EQ(practice.enter(last), c.order.front());
        EXPECT_FALSE(practice.marked());
        EXPECT_EQ(practice.answer(last), "");
        EXPECT_EQ(practice.score(), c.scoredBoxes - 1);
    }
}

TEST(BranchChoices, LayoutsModesAndRangesKeepTheScore)
{
    Random random(3);
    BranchPractice practice(random);
    // A new practice starts on two-branch adding with range 20.
    EXPECT_EQ(practice.layout(), Layout::TwoBranchAdd);
    EXPECT_EQ(practice.range(), 20);

    practice.chooseMode(true);
    EXPECT_EQ(practice.layout(), Layout::TwoBranchMultiply);
    fill(practice, {});
    practice.finish();
    // The three points of a fully right two-branch multiplying panel.
    EXPECT_EQ(practice.score(), 3);

    // A layout button ends the marked panel and always starts in the adding mode; the score stays.
    practice.chooseLayout(Panel::ThreeBranch);
    EXPECT_FALSE(practice.marked());
    EXPECT_EQ(practice.layout(), Layout::ThreeBranchAdd);
    practice.chooseMode(true);
    EXPECT_EQ(practice.layout(), Layout::ThreeBranchMultiply);
    // Choosing the same panel again also resets it to adding.
    practice.chooseLayout(Panel::ThreeBranch);
    EXPECT_EQ(practice.layout(), Layout::ThreeBranchAdd);
    practice.chooseLayout(Panel::Triangle);
    practice.chooseMode(true);
    EXPECT_EQ(practice.layout(), Layout::Triangle) << "the triangle panel has no modes";
    EXPECT_EQ(practice.score(), 3);

    // A new range leaves the problems on screen until the next ones are made.
    practice.chooseRange(10000);
    const Board before = practice.board();
    fill(practice, {});
    EXPECT_EQ(practice.board().shown, before.shown);
    // A range that is not offered is ignored and the range stays 10000.
    practice.chooseRange(7); // not an offered range
    EXPECT_EQ(practice.range(), 10000);
    bool sawLarge = false;
    // Fifty new boards at 10000: each empties the boxes, and at least one triangle side sum of
    // 1000 or more shows the new range is used.
    for (int i = 0; i < 50; ++i) {
        practice.newProblems();
        EXPECT_EQ(practice.answer("Text9"), "");
        sawLarge = sawLarge || number(practice.board(), "Label37") >= 1000;
    }
    EXPECT_TRUE(sawLarge);
    EXPECT_EQ(practice.score(), 3);
}

// A box's problem as the practice record writes it, read back with the expected number in its
// box: every clause holds ("（　）+8=15", "3+（　）=8，5+（　）=10", "47÷（12-8）="), and a triangle's
// corner follows from the three sides it names.
bool problemHolds(const std::string& problem, long long value)
{
    // Triangle problems name the side sum and the three sides; a corner is half the side sum minus
    // the two sides through it plus the opposite one. With sum 10, left 3, bottom 4 and right 5,
    // the top corner is (10 - 3 - 5 + 4) / 2 = 3, the bottom-left (10 - 3 - 4 + 5) / 2 = 4 and the
    // bottom-right (10 - 5 - 4 + 3) / 2 = 2.
    if (problem.starts_with("每条边的和是")) {
        const std::vector<long long> n = test::numbersOf(problem); // the sum, left, bottom and right side
        if (n.size() != 4)
            return false;
        const long long sum = n[0], left = n[1], bottom = n[2], right = n[3];
        if (problem.ends_with("顶角="))
            return sum - left - right + bottom == 2 * value;
        if (problem.ends_with("左下角="))
            return sum - left - bottom + right == 2 * value;
        // A text that names none of the three corners does not hold.
        return problem.ends_with("右下角=") && sum - right - bottom + left == 2 * value;
    }
    const std::string box = "（　）", comma = "，";
    std::string filled = problem;
    for (auto at = filled.find(box); at != std::string::npos; at = filled.find(box))
        filled.replace(at, box.size(), std::to_string(value));
    std::size_t from = 0;
    // After the last clause, end is the text's size and from passes it; a text ending with a comma
    // leaves an empty clause without "=", which fails.
    while (from <= filled.size()) {
        const std::size_t end = std::min(filled.find(comma, from), filled.size());
        const std::string clause = filled.substr(from, end - from);
        const std::size_t equals = clause.find('=');
        if (equals == std::string::npos)
            return false;
        const auto left = test::evaluateExpression(clause.substr(0, equals), test::kExamExpression);
        const std::string rightText = clause.substr(equals + 1);
        // An empty right side, as in "47÷（12-8）=", is the value itself.
        const auto right = rightText.empty() ? std::optional<long long>(value)
                                             : test::evaluateExpression(rightText, test::kExamExpression);
        if (!left || !right || *left != *right)
            return false;
        // The full-width comma is three bytes in UTF-8, which comma.size() covers.
        from = end + comma.size();
    }
    return true;
}

TEST(BranchRecord, EveryBoxsProblemTextHoldsWithItsAnswer)
{
    for (const LayoutCase& c : kLayouts) {
        // One seed per layout; both ranges draw from the same sequence.
        Random random(31);
        for (const int range : {20, 1000}) {
            for (int i = 0; i < 50; ++i) {
                const Board board = makeBoard(c.layout, random, range);
                for (const AnswerSlot& slot : board.boxes)
                    EXPECT_TRUE(problemHolds(slot.problem, slot.expected))
                        << static_cast<int>(c.layout) << " " << slot.box << ": " << slot.problem << " "
                        << slot.expected;
            }
        }
    }
}

// Each panel of problems is one run: it comes to its end when marked, with one answer for each
// marked box; a panel left unmarked adds nothing.
TEST(BranchRecord, EachMarkedPanelIsAFinishedRunOfThePracticeRecord)
{
    // Each layout's content text at range 100.
    const std::map<Layout, std::string> contents = {
        {Layout::TwoBranchAdd, "二分支类型 加减 100以内"},
        {Layout::TwoBranchMultiply, "二分支类型 乘除 100以内"},
        {Layout::ThreeBranchAdd, "三分支类型 加减 100以内"},
        {Layout::ThreeBranchMultiply, "三分支类型 乘除 100以内"},
        {Layout::Triangle, "三角连续运算 100以内"},
        {Layout::MixedTree, "四则混合 100以内"},
        {Layout::Enhanced, "混合增强 100以内"},
    };
    // Each layout records on its own day of the month, so reading one day finds that layout's run
    // alone.
    int dayOfMonth = 1;
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        const Day day{2026, 6, dayOfMonth++};
        Random random(12);
        // The clock stands at 11:00:00 for the start and 11:00:45 for the finish, giving a run of
        // 45 seconds.
        FixedClock clock({day.year, day.month, day.day, 11, 0, 0});
        BranchPractice practice(random, clock);
        practice.chooseRange(100);
        switchTo(practice, c.layout);
        // The first marked box wrong, every other box right.
        const AnswerSlot* missed = nullptr;
        for (const AnswerSlot& slot : practice.board().boxes) {
            // The first scored box gets "0", which is wrong; every other box, scored or not, gets
            // its right value.
            const bool first = slot.scored && !missed;
            if (first)
                missed = &slot;
            practice.setAnswer(slot.box, first ? "0" : std::to_string(slot.expected));
        }
        ASSERT_NE(missed, nullptr);
        const records::MissedProblem expectedMiss{missed->problem, "0", std::to_string(missed->expected)};
        clock.set({day.year, day.month, day.day, 11, 0, 45});
        practice.finish();
        // The second panel has one typed answer but is left unmarked, so it adds no run.
        practice.newProblems();
        practice.setAnswer(practice.firstBox(), "1");
        practice.leave();

        const auto runs = records::readRunsIn(Profiles::childFolder(), day, day).runs;
        ASSERT_EQ(runs.size(), 1u);
        const records::PracticeRun& run = runs[0];
        EXPECT_EQ(run.window, "分支题型练习场");
        EXPECT_EQ(run.content, contents.at(c.layout));
        EXPECT_EQ(run.seconds, 45);
        EXPECT_EQ(run.answered, c.scoredBoxes);
        EXPECT_EQ(run.right, c.scoredBoxes - 1);
        EXPECT_EQ(run.wrong, 1);
        // Only the marked panel's own points, one fewer than its scored boxes.
        EXPECT_EQ(run.score, c.scoredBoxes - 1) << "the panel's own points";
        EXPECT_EQ(run.end, records::RunEnd::Finished);
        ASSERT_EQ(run.missed.size(), 1u);
        EXPECT_EQ(run.missed[0], expectedMiss);
    }
}

} // namespace
} // namespace kalvora::branch
