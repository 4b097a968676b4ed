/*
 * Drives a DemoBoard from a seeded Random through its ticks and checks each board it shows against
 * a table of row rules, the hold of its closing text and its restart, and what a speed change
 * alters. expectCorrectBoard splits the text into eleven rows. Each row's regex cuts the row into
 * problems, which are joined again with the row's separator to show nothing else stands in the
 * row. Each problem's numbers then go to the row's check function.
 */
#include "app/demo_board.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <regex>

using kalvora::DemoBoard;
using kalvora::Random;

namespace {

// Splits a row into its problems: the separator is one blank or two blanks, never part of a
// problem because blanks inside a problem stand only next to a sign.
std::vector<std::string> problems(const std::string& row, const std::regex& problem)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(row.begin(), row.end(), problem); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// One row of the board: pattern matches one problem, count is how many problems the row holds,
// separator stands between two of them, and bound is handed to valid as its last argument.
struct RowRule {
    const char* pattern; // groups: the numbers in written order
    int count;
    const char* separator;
    long long bound;
    // Checks the numbers of one problem.
    bool (*valid)(long long a, long long b, long long c, long long d, long long bound);
};

// x + y = s with both addends at most n; for "12 + 30=42" in a first row, add(12, 30, 42, 0, 50)
// holds.
bool add(long long x, long long y, long long s, long long, long long n)
{
    return x <= n && y <= n && s == x + y;
}
// Written as m - x =y, so the difference holds when m equals x + y; both x and y are at most n.
bool sub(long long m, long long x, long long y, long long, long long n)
{
    return x <= n && y <= n && m == x + y;
}
// Both factors above 1; with bound 50 the product stays under 100, with any other bound under
// 1000, so "9 × 12=108" passes a 500 row but fails a 50 row.
bool mul(long long x, long long y, long long p, long long, long long n)
{
    return x > 1 && y > 1 && p == x * y && p < (n == 50 ? 100 : 1000);
}
// p ÷ y = x, checked as the product of quotient and divisor, with the same limits as mul.
bool div(long long p, long long y, long long x, long long, long long n)
{
    return x > 1 && y > 1 && p == x * y && p < (n == 50 ? 100 : 1000);
}
// x+y-z=r: addends above 1 and at most 500, their sum under 1000, and z below the sum so r stays
// positive.
bool addSub(long long x, long long y, long long z, long long r, long long)
{
    return x > 1 && y > 1 && z > 1 && x + y < 1000 && z < x + y && r == x + y - z && x <= 500 && y <= 500;
}
bool mulSub(long long x, long long y, long long z, long long r, long long)
{
    return x > 1 && y > 1 && z > 1 && x * y < 1000 && z < x * y && r == x * y - z;
}
// p÷y+z=r: y must divide p with a quotient above 1, e.g. 84÷7+5=17 gives 84 % 7 == 0, 12 > 1 and
// 89 < 1000.
bool divAdd(long long p, long long y, long long z, long long r, long long)
{
    return y > 1 && z > 1 && p % y == 0 && p / y > 1 && p + z < 1000 && r == p / y + z;
}

// Rows in board order: four rows of four problems with bound 50, four rows of three with bound
// 500, then three rows of three mixed problems written without blanks; × and ÷ rows use two blanks
// between problems.
const RowRule kRows[11] = {
    {R"((\d+) \+ (\d+)=(\d+))", 4, " ", 50, add},         {R"((\d+) - (\d+) =(\d+))", 4, " ", 50, sub},
    {R"((\d+) × (\d+)=(\d+))", 4, "  ", 50, mul},         {R"((\d+) ÷ (\d+)=(\d+))", 4, "  ", 50, div},
    {R"((\d+) \+ (\d+)=(\d+))", 3, " ", 500, add},        {R"((\d+) - (\d+) =(\d+))", 3, " ", 500, sub},
    {R"((\d+) × (\d+)=(\d+))", 3, "  ", 500, mul},        {R"((\d+) ÷ (\d+)=(\d+))", 3, "  ", 500, div},
    {R"((\d+)\+(\d+)-(\d+)=(\d+))", 3, " ", 500, addSub}, {R"((\d+)×(\d+)-(\d+)=(\d+))", 3, " ", 500, mulSub},
    {R"((\d+)÷(\d+)\+(\d+)=(\d+))", 3, " ", 500, divAdd},
};

void expectCorrectBoard(const std::string& board)
{
    const auto rows = kalvora::splitLines(board);
    ASSERT_EQ(rows.size(), 11u);
    // Only the first line break is checked, and it must have a CR just before it.
    ASSERT_EQ(board.find("\n"), board.find("\r\n") + 1) << "rows are joined by CR LF";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowRule& rule = kRows[i];
        const std::regex problem(rule.pattern);
        const auto found = problems(rows[i], problem);
        ASSERT_EQ(found.size(), static_cast<std::size_t>(rule.count)) << "row " << i + 1 << ": " << rows[i];
        std::string rebuilt;
        for (std::size_t k = 0; k < found.size(); ++k) {
            // Rebuilding the row from its problems and separator catches stray text or wrong
            // blanks that the match iterator would pass over.
            rebuilt += (k ? rule.separator : "") + found[k];
            std::smatch m;
            ASSERT_TRUE(std::regex_match(found[k], m, problem));
            // Groups past the pattern's count read as 0, so three-number problems pass 0 as the
            // fourth argument, which their checks ignore.
            const auto n = [&](std::size_t g) { return g < m.size() ? std::stoll(m[g].str()) : 0LL; };
            EXPECT_TRUE(rule.valid(n(1), n(2), n(3), n(4), rule.bound))
                << "row " << i + 1 << ": " << found[k];
        }
        EXPECT_EQ(rebuilt, rows[i]) << "separators of row " << i + 1;
    }
}

} // namespace

TEST(DemoBoard, EveryBoardOverManyTicksIsCorrect)
{
    Random random(2024);
    DemoBoard board(random);
    for (int tick = 1; tick <= 400; ++tick) {
        board.tick();
        // The closing text still stands at the restart value, so boards are checked only below the
        // closing tick and away from that value.
        if (board.counter() < DemoBoard::kClosingTick && board.counter() != DemoBoard::kRestartValue)
            expectCorrectBoard(board.text());
        const auto c = board.colour();
        for (int v : {c.red, c.green, c.blue}) {
            ASSERT_GE(v, 1);
            ASSERT_LE(v, 255);
        }
    }
}

TEST(DemoBoard, ClosingTextHoldsThenRestartsFromTwenty)
{
    Random random(1);
    DemoBoard board(random);
    EXPECT_EQ(board.counter(), 0);
    for (int i = 0; i < 149; ++i)
        board.tick();
    EXPECT_NE(board.text(), DemoBoard::closingText());
    board.tick();
    EXPECT_EQ(board.counter(), 150);
    EXPECT_EQ(board.text(),
              "您的孩子将来比它算得更快！\r\n注意您和孩子的视力。\r\n不要再看了，开始练习吧。\r\n"
              "点击“每日练习”按钮进入。");
    // Ticks 151 to 179 keep the closing text on the board.
    for (int i = 151; i <= 179; ++i)
        board.tick();
    EXPECT_EQ(board.text(), DemoBoard::closingText());
    board.tick(); // tick 180 turns the counter back
    EXPECT_EQ(board.counter(), 20);
    EXPECT_EQ(board.text(), DemoBoard::closingText());
    // Only the tick after the restart shows problems again.
    board.tick();
    EXPECT_EQ(board.counter(), 21);
    expectCorrectBoard(board.text());
}

TEST(DemoBoard, SpeedsChangeIntervalAndTitleOnly)
{
    Random random(3);
    DemoBoard board(random);
    // Seven ticks give a counter that each setSpeed below must leave unchanged.
    for (int i = 0; i < 7; ++i)
        board.tick();
    struct Case {
        DemoBoard::Speed speed;
        int interval;
        const char* title;
        int r, g, b;
    };
    for (const Case& c : {Case{DemoBoard::Speed::Slow, 500, "低速算法演示", 0, 255, 0},
                          Case{DemoBoard::Speed::Medium, 100, "中速算法演示", 0, 0, 255},
                          Case{DemoBoard::Speed::Fast, 20, "高速算法演示", 255, 0, 0}}) {
        board.setSpeed(c.speed);
        EXPECT_EQ(board.intervalMs(), c.interval);
        EXPECT_EQ(board.title(), c.title);
        EXPECT_EQ(board.titleColour().red, c.r);
        EXPECT_EQ(board.titleColour().green, c.g);
        EXPECT_EQ(board.titleColour().blue, c.b);
        EXPECT_EQ(board.counter(), 7);
    }
}
