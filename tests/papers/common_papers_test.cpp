/*
 * Checks the common arithmetic paper generator by reading its text back. For every kind, range,
 * answer mode and underline mode, a paper must hold 25 CR LF rows of four padded cells. Each
 * cell's expression must evaluate exactly, any shown answer must match, and the numbers must keep
 * the kind's bounds. layoutOf supplies each kind's cell shapes and padding rule, readRow splits a
 * row with matchShape under that layout, and checkBounds applies per-kind limits measured against
 * half the range. Smaller tests pin exact padding, status texts, coverage of mixed operations and
 * determinism for a given seed.
 */
#include "paper_checks.h"

#include "papers/common_papers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace kalvora::papers {
namespace {

using test::chars;
using test::crLfLines;
using test::evaluateExpression;
using test::numbersOf;

// The problem shapes a kind may write ("#" is a number) and the column rule of its cells.
struct KindLayout {
    // A cell must match one of these, tried in order; "#" is a run of digits and every other byte
    // must match exactly, including the multi-byte × and ÷.
    std::vector<std::string> shapes;
    // A cell shorter than the threshold (in characters) is padded out to the width; a cell at or
    // above the threshold gets a single blank.
    std::size_t thresholdWith, widthWith;       // with answers
    std::size_t thresholdWithout, widthWithout; // without answers
};

// Kinds come in pairs that share a shape; kind 4 and every kind above 17 list two shapes because
// their papers mix two operations.
KindLayout layoutOf(int kind)
{
    switch (kind) {
    case 0:
    case 1:
        // For addition with answers, a 12-character cell such as "12 + 7 = 19 " grows to 18
        // characters; without answers the rule becomes threshold 18 and width 19.
        return {{"# + #"}, 17, 18, 18, 19};
    case 2:
    case 3:
        return {{"# - #"}, 16, 17, 18, 19};
    case 4:
        return {{"# + #", "# - #"}, 19, 20, 19, 20};
    case 5:
        // Three-number shapes are written with no blanks around their signs.
        return {{"#+#-#"}, 19, 20, 19, 20};
    case 6:
    case 7:
        return {{"# × #"}, 17, 18, 18, 19};
    case 8:
    case 9:
        return {{"# ÷ #"}, 16, 17, 18, 19};
    case 10:
    case 11:
        return {{"#÷#+#"}, 19, 20, 19, 20};
    case 12:
    case 13:
        return {{"#×#-#"}, 19, 20, 19, 20};
    case 14:
    case 15:
        return {{"#÷#-#"}, 19, 20, 19, 20};
    case 16:
    case 17:
        return {{"#×#+#"}, 19, 20, 19, 20};
    default:
        return {{"# × #", "# ÷ #"}, 19, 20, 19, 20};
    }
}

// Matches `shape` at `at` ("#" = one or more digits); the end of the match, or npos.
std::size_t matchShape(const std::string& text, std::size_t at, const std::string& shape)
{
    // Walks shape and text together and returns the position just past the match. For text "12 + 7
    // = 19" at 0 and shape "# + # = #", the digits 12 end at 2, the literal " + " takes 2..4, 7
    // ends at 6, " = " takes 6..8, and 19 ends at 11, so 11 is returned.
    for (std::size_t s = 0; s < shape.size(); ++s) {
        if (shape[s] == '#') {
            const std::size_t start = at;
            // The cast keeps the bytes of × and ÷, which are above 0x7F, out of the negative range
            // that std::isdigit must not receive; the loop takes digits greedily, and at least one
            // must be present.
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                ++at;
            if (at == start)
                return std::string::npos;
        } else if (at >= text.size() || text[at] != shape[s]) {
            return std::string::npos;
        } else {
            ++at;
        }
    }
    return at;
}

struct Cell {
    std::string expression;
    // -1 marks "not shown" because real answers on these papers are read as non-negative digit
    // runs.
    long long shownAnswer = -1; // -1 when the paper leaves it out
};

// Splits one row into its four cells, checking the padding between them.
std::vector<Cell> readRow(const std::string& row, const KindLayout& layout, bool withAnswers, bool underline)
{
    std::vector<Cell> cells;
    std::size_t at = 0;
    const std::size_t threshold = withAnswers ? layout.thresholdWith : layout.thresholdWithout;
    const std::size_t width = withAnswers ? layout.widthWith : layout.widthWithout;
    while (at < row.size()) {
        std::size_t end = std::string::npos;
        std::string shape;
        // The suffix depends on the mode: " = #" with answers, " =_____" when underlined, and a
        // bare " =" otherwise. The first shape that matches wins.
        for (const std::string& candidate : layout.shapes) {
            shape = candidate + (withAnswers ? " = #" : (underline ? " =_____" : " ="));
            end = matchShape(row, at, shape);
            if (end != std::string::npos)
                break;
        }
        // Stopping here leaves fewer than four cells, which the caller's size assertion then
        // reports.
        if (end == std::string::npos) {
            ADD_FAILURE() << "no cell at " << at << " in row [" << row << "]";
            return cells;
        }
        const std::string cell = row.substr(at, end - at);
        // The count is in code points, so × and ÷ count as one character each, as the padding rule
        // needs.
        const std::size_t length = chars(cell);
        // Example for subtraction with answers (16, 17): "15 - 6 = 9" has 10 characters, so it
        // gets 7 blanks. A 16-character cell gets 1 blank and ends at 17 as well.
        const std::size_t blanks = length < threshold ? width - length : 1;
        // substr stops at the row's end, so missing trailing padding gives a shorter string and
        // fails.
        EXPECT_EQ(row.substr(end, blanks), std::string(blanks, ' ')) << "row [" << row << "]";
        at = end + blanks;
        Cell read;
        // The expression is everything before " ="; with answers, the shown value starts three
        // bytes later, after " = ".
        const std::size_t equals = cell.find(" =");
        read.expression = cell.substr(0, equals);
        if (withAnswers)
            read.shownAnswer = std::stoll(cell.substr(equals + 3));
        cells.push_back(read);
    }
    return cells;
}

// True when the ones digits sum to 10 or more; for 17 and 25 that gives 7 + 5 = 12, so there is a
// carry.
bool onesCarry(long long a, long long b)
{
    return a % 10 + b % 10 >= 10;
}

// The kind's bounds on the numbers it shows ({x, y, z} left to right) and its answer.
void checkBounds(int kind, long long range, const std::vector<long long>& n, long long answer,
                 const std::string& cell)
{
    SCOPED_TRACE("kind " + std::to_string(kind) + " R " + std::to_string(range) + ": " + cell);
    // H is half the range, using integer division: a range of 20 gives 10.
    const long long h = range / 2;
    // A plus sign decides whether a cell is read as a + b or as s - a, which kind 4 needs because
    // it mixes both.
    const bool plus = cell.find('+') != std::string::npos;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: {
        // a + b = s or s - a = b: both a and b lie in 1..H.
        const long long a = plus ? n[0] : n[1];
        const long long b = plus ? n[1] : answer;
        EXPECT_TRUE(a >= 1 && a <= h && b >= 1 && b <= h);
        // Since s = a + b, a carry in a + b is the same as a borrow in s - a, so one check serves
        // both the addition and subtraction kinds.
        if (kind == 1 || kind == 3) {
            EXPECT_TRUE(onesCarry(a, b));
        }
        break;
    }
    case 5:
        // In "#+#-#" the first and last numbers stay within H, the middle one within 2..range, and
        // the result is positive.
        EXPECT_TRUE(n[0] <= h && n[2] <= h && n[1] >= 2 && n[1] <= range && answer >= 1);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 18:
    case 19: {
        // For c ÷ b = a the factor a is the answer: "24 ÷ 6 = 4" gives a = 4 and b = 6.
        const bool times = cell.find("×") != std::string::npos;
        const long long a = times ? n[0] : answer;
        const long long b = n[1];
        // The second factor is capped at 10 for kinds 7 and 9, at 5 for kind 19, and otherwise at
        // H.
        const long long bMax = (kind == 7 || kind == 9) ? 10 : (kind == 19 ? 5 : h);
        EXPECT_TRUE(a >= 2 && a <= h && b >= 2 && b <= bMax && a * b < range);
        break;
    }
    case 10:
    case 11:
    case 14:
    case 15: {
        // The quotient of the leading division; the next line requires it to be exact.
        const long long a = n[0] / n[1];
        EXPECT_EQ(n[0] % n[1], 0);
        EXPECT_TRUE(n[0] < range && n[1] >= 2 && a <= h && n[2] <= h);
        // Kinds 10 and 11 add after dividing, so the sum must stay below the range. Kinds 14 and
        // 15 subtract, so the quotient must exceed twice the subtrahend: 48 ÷ 4 - 5 gives 12 - 5 =
        // 7 > 5.
        if (kind <= 11) {
            EXPECT_LT(a + n[2], range);
        } else {
            EXPECT_GT(a - n[2], n[2]);
        }
        if (kind == 11 || kind == 15) {
            EXPECT_LE(n[1], 10);
        }
        break;
    }
    case 12:
    case 13:
        // In "#×#-#" the answer must exceed the subtrahend, so the product is more than twice that
        // subtrahend.
        EXPECT_TRUE(n[0] >= 2 && n[0] <= h && n[2] <= h && answer < range && answer > n[2]);
        if (kind == 13) {
            EXPECT_LE(n[1], 10);
        }
        break;
    // Kinds 16 and 17 use "#×#+#"; kind 17 also caps the second factor at 10.
    default: // 16, 17
        EXPECT_TRUE(n[0] >= 2 && n[0] <= h && n[2] <= h && answer < range);
        if (kind == 17) {
            EXPECT_LE(n[1], 10);
        }
        break;
    }
}

struct Case {
    int kind;
    int range;
    bool withAnswers;
    bool underline;
    std::uint64_t seed;
};

// Every kind is crossed with every entry of kRanges, four modes and three seeds. Mode bit 0 sets
// answers and bit 1 sets underlining. The seed s × 7919 + kind gives each kind its own seeds: kind
// 3 with s = 2 uses 15841.
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (int kind = 0; kind < kCommonKinds; ++kind)
        for (int range : kRanges)
            for (int mode = 0; mode < 4; ++mode)
                for (std::uint64_t seed : {1u, 2u, 3u})
                    cases.push_back({kind, range, (mode & 1) != 0, (mode & 2) != 0, seed * 7919 + kind});
    return cases;
}

TEST(CommonPapers, EveryKindRangeAndModeWritesAFullCorrectTable)
{
    for (const Case& c : allCases()) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " R " << c.range << " answers "
                                          << c.withAnswers << " underline " << c.underline);
        Random random(c.seed);
        const Paper paper = commonPaper(c.kind, {c.range, c.withAnswers, c.underline}, random);
        const std::vector<std::string> rows = crLfLines(paper.text);
        // 25 rows of 4 cells make the 100 problems.
        ASSERT_EQ(rows.size(), 25u);
        const KindLayout layout = layoutOf(c.kind);
        std::vector<long long> answers;
        for (const std::string& row : rows) {
            const std::vector<Cell> cells = readRow(row, layout, c.withAnswers, c.underline);
            ASSERT_EQ(cells.size(), 4u);
            for (const Cell& cell : cells) {
                const auto value = evaluateExpression(cell.expression);
                ASSERT_TRUE(value.has_value()) << cell.expression;
                if (c.withAnswers) {
                    EXPECT_EQ(cell.shownAnswer, *value) << cell.expression;
                }
                // Answers are collected in reading order, row by row and left to right, which the
                // answer text must follow.
                answers.push_back(*value);
                checkBounds(c.kind, c.range, numbersOf(cell.expression), *value, cell.expression);
            }
        }
        // With answers on the paper there is no separate answer text, and it is not marked ready.
        if (c.withAnswers) {
            EXPECT_EQ(paper.answers, "");
            EXPECT_FALSE(paper.answersReady);
        } else {
            const std::vector<std::string> lines = crLfLines(paper.answers);
            ASSERT_EQ(lines.size(), 100u);
            for (std::size_t i = 0; i < 100; ++i)
                EXPECT_EQ(lines[i], std::to_string(answers[i])) << "answer " << i + 1;
            EXPECT_TRUE(paper.answersReady);
        }
        ASSERT_EQ(paper.statuses.size(), 2u);
        EXPECT_TRUE(paper.statuses.front().ends_with("，取值范围：" + std::to_string(c.range)));
        // Either closing status is accepted, since the two differ only in their ending.
        EXPECT_TRUE(paper.statuses.back().ends_with("生成完毕，请编排后存盘。") ||
                    paper.statuses.back().ends_with("生成完毕，请编排后存盘或打印。"));
    }
}

TEST(CommonPapers, ExactCellsAtRangeTwenty)
{
    Random random(42);
    const Paper with = commonPaper(0, {20, true, true}, random);
    const std::string firstRow = crLfLines(with.text).front();
    // Each with-answer addition cell is padded to 18 characters.
    EXPECT_EQ(chars(firstRow), 4u * 18u);
    // The same generator is reused, so this paper continues the random sequence and does not
    // repeat the first paper.
    const Paper underlined = commonPaper(0, {20, false, true}, random);
    // The first 19 bytes are the whole first cell, because without answers the width is 19 and
    // addition cells are plain ASCII.
    const std::string cell = crLfLines(underlined.text).front().substr(0, 19);
    EXPECT_TRUE(cell.find(" =_____") != std::string::npos) << cell;
    EXPECT_EQ(cell.back(), ' ');
    const Paper plain = commonPaper(0, {20, false, false}, random);
    EXPECT_EQ(crLfLines(plain.text).front().find('_'), std::string::npos);
}

TEST(CommonPapers, StatusTextsNameKindAndRange)
{
    Random random(5);
    const Paper addition = commonPaper(0, {100, false, true}, random);
    EXPECT_EQ(addition.statuses.front(), "正在生成百道加法试卷，取值范围：100");
    EXPECT_EQ(addition.statuses.back(), "加法试卷生成完毕，请编排后存盘。");
    const Paper mixed = commonPaper(18, {50, false, true}, random);
    EXPECT_EQ(mixed.statuses.front(), "正在生成百道乘除混合试卷，取值范围：50");
    EXPECT_EQ(mixed.statuses.back(), "乘除混合试卷生成完毕，请编排后存盘或打印。");
}

// Across five rounds, each mixing kind must show both of its operations and no other. The set is
// compared whole, so any extra kind and sign pair also fails.
TEST(CommonPapers, MixedKindsUseBothOperations)
{
    Random random(11);
    std::set<std::string> signs;
    for (int round = 0; round < 5; ++round) {
        for (int kind : {4, 18, 19}) {
            const Paper paper = commonPaper(kind, {100, true, false}, random);
            // The signs are searched with blanks around them, which the two-number shapes of kinds
            // 4, 18 and 19 have.
            for (const char* sign : {" + ", " - ", " × ", " ÷ "})
                if (paper.text.find(sign) != std::string::npos)
                    signs.insert(std::to_string(kind) + sign);
        }
    }
    EXPECT_EQ(signs, (std::set<std::string>{"4 + ", "4 - ", "18 × ", "18 ÷ ", "19 × ", "19 ÷ "}));
}

// Two generators with the same seed must write the same text, even for a three-number kind at a
// large range.
TEST(CommonPapers, SameSeedSamePaper)
{
    Random first(99);
    Random second(99);
    EXPECT_EQ(commonPaper(12, {1000, false, true}, first).text,
              commonPaper(12, {1000, false, true}, second).text);
}

} // namespace
} // namespace kalvora::papers
