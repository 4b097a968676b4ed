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
    const FactRecord empty;
    for (const Operation operation : {Operation::Add, Operation::Subtract})
        EXPECT_EQ(mapCells(empty, operation).size(), static_cast<std::size_t>(kAdditionFacts));
    for (const Operation operation : {Operation::Multiply, Operation::Divide})
        EXPECT_EQ(mapCells(empty, operation).size(), static_cast<std::size_t>(kTableFacts));
    // The triangle: row a (from 0) holds the sums a + 1 + b up to 20.
    for (const MapCell& cell : mapCells(empty, Operation::Add)) {
        EXPECT_LE(cell.row + cell.column + 2, 20);
        EXPECT_EQ(factAt(Operation::Add, cell.row, cell.column), cell.fact);
    }
    EXPECT_FALSE(factAt(Operation::Add, 10, 9)); // 11 + 10
    EXPECT_FALSE(factAt(Operation::Multiply, 9, 0));
    EXPECT_FALSE(factAt(Operation::Divide, -1, 3));
    EXPECT_EQ(problemText(*factAt(Operation::Divide, 7, 6)), "56÷8");
    EXPECT_EQ(problemText(*factAt(Operation::Subtract, 7, 6)), "15-8");
}

TEST(FactMap, ColoursAndCountsFromAFixtureRecord)
{
    const FactRecord record = FactRecord::read(kFixture);
    const Colour grey{225, 228, 234}, red{240, 96, 96}, yellow{250, 200, 70}, green{96, 196, 110};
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
    EXPECT_EQ(knowledgeCounts(record, Operation::Add), (std::array{1, 0, 1, 188}));
    EXPECT_EQ(knowledgeCounts(record, Operation::Divide), (std::array{0, 0, 0, 81}));
    EXPECT_EQ(historyLines(record, *readProblemText("7×8")),
              (std::vector<std::string>{"7×8=56　在学习", "练过3次：对2次，错1次", "第一次：2026年12月10日",
                                        "最近一次：2026年12月14日", "最近几次：5.0秒× 3.5秒√ 4.0秒√",
                                        "下次练习：2026年12月15日"}));
    EXPECT_EQ(historyLines(record, *readProblemText("7×9")),
              (std::vector<std::string>{"7×9=63　没练过", "还没有练过这道题"}));
}

constexpr std::string_view kMarks[] = {"√", "○", "×", "·"};

TEST(FactMap, PrintedMapHasEveryFactWithItsMark)
{
    const FactRecord record = FactRecord::read(kFixture);
    const std::vector<std::string> lines =
        mapPrintLines(record, dayOf({.year = 2026, .month = 12, .day = 14}));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "日期：2026年12月14日");
    EXPECT_EQ(lines[1], "√ 已熟练　○ 在学习　× 常出错　· 没练过");
    EXPECT_EQ(lines[3], "乘法口诀表：已熟练1道，在学习1道，常出错1道，没练过78道");
    EXPECT_EQ(lines[4], "1×1·  1×2·  1×3·  1×4·  1×5·  1×6·  1×7·  1×8·  1×9·");
    int marked = 0;
    for (const std::string& line : lines) {
        EXPECT_LE(std::count(line.begin(), line.end(), ' '), 18) << "at most ten facts a line: " << line;
        for (const char* fact : {"8×7×", "7×8○", "6×6√", "9+8×", "3+4√"})
            marked += line.find(fact) != std::string::npos;
    }
    EXPECT_EQ(marked, 5);
    // Every fact once, each with one of the four marks.
    std::set<int> printed;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i].find("：") != std::string::npos)
            continue;
        std::string_view rest = lines[i];
        while (!rest.empty()) {
            const std::size_t gap = rest.find("  ");
            std::string_view token = rest.substr(0, gap);
            rest.remove_prefix(gap == std::string_view::npos ? rest.size() : gap + 2);
            const auto mark = std::find_if(std::begin(kMarks), std::end(kMarks),
                                           [&](std::string_view m) { return token.ends_with(m); });
            ASSERT_NE(mark, std::end(kMarks)) << token;
            token.remove_suffix(mark->size());
            const std::optional<Fact> fact = readProblemText(token);
            ASSERT_TRUE(fact) << token;
            EXPECT_TRUE(printed.insert(index(*fact)).second) << token;
        }
    }
    EXPECT_EQ(printed.size(), static_cast<std::size_t>(kFactCount));
}

} // namespace
} // namespace kalvora::facts
