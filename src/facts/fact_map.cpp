/*
 * Lays each operation's facts out as a board and summarises a FactRecord over it. boardSide and
 * factAt set the geometry: a cell at row r and column c (from 0) holds the fact with operands r+1
 * and c+1 when isFact accepts it. mapCells walks that board row by row and pairs each fact with
 * its position and knowledge. knowledgeCounts, mostPractised, historyLines and mapCountLines build
 * the counts and text that the window and the printed report show, with kinds always in the order
 * of kKnowledgeKinds.
 */
#include "fact_map.h"

#include "ui/marks.h"

#include <algorithm>

namespace kalvora::facts {

namespace {

bool triangle(Operation operation)
{
    // Addition and subtraction share the triangle board; multiplication and division share the
    // grid.
    return operation == Operation::Add || operation == Operation::Subtract;
}

} // namespace

int boardSide(Operation operation)
{
    return triangle(operation) ? 19 : 9;
}

std::optional<Fact> factAt(Operation operation, int row, int column)
{
    const Fact fact{operation, row + 1, column + 1};
    // The fact is built before the check, but negative rows or columns are refused before isFact
    // is asked.
    if (row < 0 || column < 0 || !isFact(fact))
        return std::nullopt;
    return fact;
}

std::vector<MapCell> mapCells(const FactRecord& record, Operation operation)
{
    std::vector<MapCell> cells;
    const int side = boardSide(operation);
    // Row-major order; factBoard's cache key depends on this order staying the same.
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            if (const std::optional<Fact> fact = factAt(operation, row, column))
                cells.push_back({*fact, row, column, record.knowledge(*fact)});
    return cells;
}

Colour knowledgeColour(Knowledge knowledge)
{
    switch (knowledge) {
    case Knowledge::Never:
        return {225, 228, 234};
    case Knowledge::OftenWrong:
        return {240, 96, 96};
    case Knowledge::Learning:
        return {250, 200, 70};
    case Knowledge::Fluent:
        return {96, 196, 110};
    }
    // A value outside the four enumerators falls through to black.
    return {};
}

std::string knowledgeName(Knowledge knowledge)
{
    switch (knowledge) {
    case Knowledge::Never:
        return "没练过";
    case Knowledge::OftenWrong:
        return "常出错";
    case Knowledge::Learning:
        return "在学习";
    case Knowledge::Fluent:
        return "已熟练";
    }
    return {};
}

std::array<int, 4> knowledgeCounts(const FactRecord& record, Operation operation)
{
    std::array<int, 4> counts{};
    for (const MapCell& cell : mapCells(record, operation))
        for (std::size_t k = 0; k < kKnowledgeKinds.size(); ++k)
            counts[k] += cell.knowledge == kKnowledgeKinds[k];
    return counts;
}

std::string boardName(Operation operation)
{
    switch (operation) {
    case Operation::Add:
        return "20以内加法";
    case Operation::Subtract:
        return "20以内减法";
    case Operation::Multiply:
        return "乘法口诀表";
    case Operation::Divide:
        return "表内除法";
    }
    return {};
}

namespace {
// The recent attempts with the kit's tick or cross before each time ("✗ 5.0秒　✓ 3.5秒"), so no
// mark stands where it reads as a calculation.
std::string markedAttempts(const std::vector<Attempt>& recent)
{
    std::string text;
    for (const Attempt& attempt : recent) {
        // attemptsText writes the time before the mark. Formatting the same attempt with and
        // without its time and cutting the mark-only text's length from the end leaves just the
        // time, e.g. "5.0秒×" less "×" gives "5.0秒". An untimed attempt leaves an empty time and no
        // space after its mark.
        std::string time = attemptsText({Attempt{attempt.right, attempt.tenths}});
        const std::string filed = attemptsText({Attempt{attempt.right, std::nullopt}}); // the file's mark
        time.resize(time.size() - filed.size());
        // Attempts are separated by a full-width space, and each takes ui::mark's sign in front
        // instead of the file's sign after it.
        text += (text.empty() ? "" : "　") + std::string(ui::mark(attempt.right)) +
                (time.empty() ? "" : " ") + time;
    }
    return text;
}
} // namespace

Operation mostPractised(const FactRecord& record)
{
    std::array<int, 4> asked{};
    for (const Fact& fact : allFacts())
        asked[static_cast<std::size_t>(fact.operation)] += record.history(fact).asked;
    // Multiplication while nothing has been practised, and on a tie.
    Operation most = Operation::Multiply;
    for (const Operation operation :
         {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
        if (asked[static_cast<std::size_t>(operation)] > asked[static_cast<std::size_t>(most)])
            most = operation;
    return most;
}

std::vector<std::string> historyLines(const FactRecord& record, const Fact& fact)
{
    const FactHistory& h = record.history(fact);
    const std::string title =
        problemText(fact) + "=" + decimal(answerOf(fact)) + "　" + knowledgeName(record.knowledge(fact));
    // A fact that was never asked gets only its title and one line.
    if (h.asked == 0)
        return {title, "还没有练过这道题"};
    // Six lines in a fixed order; the recent attempts are at index 4, the line the window gives
    // two rows to.
    std::vector<std::string> lines = {
        title,
        "练过" + decimal(h.asked) + "次：对" + decimal(h.right) + "次，错" + decimal(h.wrong) + "次",
        "第一次：" + dayText(h.first),
        "最近一次：" + dayText(h.last),
        "最近几次：" + markedAttempts(h.recent),
        "下次练习：" + dayText(h.due),
    };
    return lines;
}

std::vector<std::string> mapCountLines(const FactRecord& record)
{
    std::vector<std::string> lines;
    // The printed order of the boards is multiplication, division, addition, subtraction, not the
    // window's tab order.
    for (const Operation operation :
         {Operation::Multiply, Operation::Divide, Operation::Add, Operation::Subtract}) {
        const std::array<int, 4> counts = knowledgeCounts(record, operation);
        std::string line = boardName(operation) + "：";
        for (std::size_t k = 0; k < kKnowledgeKinds.size(); ++k)
            line += (k ? "，" : "") + knowledgeName(kKnowledgeKinds[k]) + decimal(counts[k]) + "道";
        lines.push_back(line);
    }
    return lines;
}

} // namespace kalvora::facts
