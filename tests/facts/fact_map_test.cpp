/*
 * Checks the knowledge map: the cells of each operation's board, how a record's histories turn
 * into cell colours, counts and history lines, which board opens first, and the printed count
 * lines. Each test either takes an empty FactRecord or reads one from text with FactRecord::read,
 * then checks the free functions mapCells, factAt, knowledgeColour, knowledgeCounts, historyLines,
 * mostPractised and mapCountLines against it.
 */
#include "facts/fact_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kalvora::facts {
namespace {

// A fixture record: one fact of each kind on the multiplication board, two on the addition board.
constexpr std::string_view kFixture =
    "3+4 问2 对2 错0 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题 2.0秒√ 2.4秒√\r\n"
    "9+8 问4 对1 错3 第1盒 下次2026年12月14日 首次2026年12月01日 末次2026年12月14日 答题 × × √ ×\r\n"
    "6×6 问2 对2 错0 第4盒 下次2026年12月21日 首次2026年12月07日 末次2026年12月14日 答题 2.0秒√ 2.0秒√\r\n"
    "8×7 问5 对1 错4 第1盒 下次2026年12月14日 首次2026年12月01日 末次2026年12月14日 答题 4.0秒× 6.1秒× ×\r\n"
    "7×8 问3 对2 错1 第2盒 下次2026年12月15日 首次2026年12月10日 末次2026年12月14日 答题 5.0秒× 3.5秒√ "
    "4.0秒√\r\n";

TEST(FactMap, BoardsAreTheTriangleAndTheGrid)
{
    // Board sizes do not depend on the record, so an empty one is enough to count cells.
    const FactRecord empty;
    for (const Operation operation : {Operation::Add, Operation::Subtract})
        EXPECT_EQ(mapCells(empty, operation).size(), static_cast<std::size_t>(kAdditionFacts));
    for (const Operation operation : {Operation::Multiply, Operation::Divide})
        EXPECT_EQ(mapCells(empty, operation).size(), static_cast<std::size_t>(kTableFacts));
    // The triangle: row a (from 0) holds the sums a + 1 + b up to 20.
    for (const MapCell& cell : mapCells(empty, Operation::Add)) {
        // Row r and column c stand for the addends r + 1 and c + 1, so row 0, column 0 is 1+1 and
        // every cell keeps the sum within 20.
        EXPECT_LE(cell.row + cell.column + 2, 20);
        // Each cell's fact must match what factAt gives for its position, so the two agree on the
        // layout.
        EXPECT_EQ(factAt(Operation::Add, cell.row, cell.column), cell.fact);
    }
    // Row 10, column 9 is 11 + 10 = 21, which is past the triangle.
    EXPECT_FALSE(factAt(Operation::Add, 10, 9)); // 11 + 10
    // Row 9 would be the table of 10, which is outside the 9 by 9 grid.
    EXPECT_FALSE(factAt(Operation::Multiply, 9, 0));
    EXPECT_FALSE(factAt(Operation::Divide, -1, 3));
    // Division and subtraction reuse the grid and triangle positions: row 7, column 6 is 8 and 7,
    // giving 56÷8 and 15-8, where the row's number is taken away.
    EXPECT_EQ(problemText(*factAt(Operation::Divide, 7, 6)), "56÷8");
    EXPECT_EQ(problemText(*factAt(Operation::Subtract, 7, 6)), "15-8");
}

TEST(FactMap, ColoursAndCountsFromAFixtureRecord)
{
    const FactRecord record = FactRecord::read(kFixture);
    const Colour grey{225, 228, 234}, red{240, 96, 96}, yellow{250, 200, 70}, green{96, 196, 110};
    // 7×8 and 8×7 are separate facts with separate colours; 7×9 and 9-8 are not in the fixture, so
    // they stay grey.
    const std::pair<const char*, Colour> expected[] = {
        {"3+4", green},  {"9+8", red},  {"6×6", green}, {"8×7", red},
        {"7×8", yellow}, {"7×9", grey}, {"9-8", grey},
    };
    for (const auto& [text, colour] : expected) {
        const Fact fact = *readProblemText(text);
        const auto cells = mapCells(record, fact.operation);
        const auto cell =
            std::find_if(cells.begin(), cells.end(), [&](const MapCell& c) { return c.fact == fact; });
        ASSERT_NE(cell, cells.end()) << text;
        EXPECT_EQ(knowledgeColour(cell->knowledge), colour) << text;
    }
    // Fluent, learning, often wrong, never.
    EXPECT_EQ(knowledgeCounts(record, Operation::Multiply), (std::array{1, 1, 1, 78}));
    // The counts add up to the board size: 1 + 0 + 1 + 188 = 190 addition facts.
    EXPECT_EQ(knowledgeCounts(record, Operation::Add), (std::array{1, 0, 1, 188}));
    EXPECT_EQ(knowledgeCounts(record, Operation::Divide), (std::array{0, 0, 0, 81}));
    EXPECT_EQ(historyLines(record, *readProblemText("7×8")),
              (std::vector<std::string>{"7×8=56　在学习", "练过3次：对2次，错1次", "第一次：2026年12月10日",
                                        "最近一次：2026年12月14日", "最近几次：✗ 5.0秒　✓ 3.5秒　✓ 4.0秒",
                                        "下次练习：2026年12月15日"}));
    // A fact with no history gets only its heading and one line.
    EXPECT_EQ(historyLines(record, *readProblemText("7×9")),
              (std::vector<std::string>{"7×9=63　没练过", "还没有练过这道题"}));
}

TEST(FactMap, OpensOnTheOperationPractisedMost)
{
    // Each case is a record text and the board the map must open on.
    const struct {
        const char* record;
        Operation opens;
    } cases[] = {
        {"", Operation::Multiply}, // nothing practised yet
        {"3+4 问2 对2 错0 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题 √ √\r\n",
         Operation::Add},
        {"15-8 问3 对2 错1 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题\r\n"
         "6×6 问2 对2 错0 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题\r\n",
         Operation::Subtract},
        {"56÷8 问2 对2 错0 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题\r\n"
         "6×6 问2 对2 错0 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题\r\n",
         Operation::Multiply},                  // a tie keeps the times table
        {kFixture.data(), Operation::Multiply}, // 10 multiplication answers, 6 addition ones
    };
    // The fixture has 2 + 5 + 3 = 10 multiplication askings against 2 + 4 = 6 addition ones, so
    // the count of askings decides.
    for (const auto& c : cases)
        EXPECT_EQ(mostPractised(FactRecord::read(c.record)), c.opens) << c.record;
}

// There is one line per board, in this order, and each line's counts add up to that board's size.
TEST(FactMap, PrintedCountsNameEveryBoard)
{
    EXPECT_EQ(mapCountLines(FactRecord::read(kFixture)),
              (std::vector<std::string>{"乘法口诀表：已熟练1道，在学习1道，常出错1道，没练过78道",
                                        "表内除法：已熟练0道，在学习0道，常出错0道，没练过81道",
                                        "20以内加法：已熟练1道，在学习0道，常出错1道，没练过188道",
                                        "20以内减法：已熟练0道，在学习0道，常出错0道，没练过190道"}));
}

} // namespace
} // namespace kalvora::facts
