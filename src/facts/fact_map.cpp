#include "fact_map.h"

#include <algorithm>

namespace kalvora::facts {

namespace {

bool triangle(Operation operation)
{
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
    if (row < 0 || column < 0 || !isFact(fact))
        return std::nullopt;
    return fact;
}

std::vector<MapCell> mapCells(const FactRecord& record, Operation operation)
{
    std::vector<MapCell> cells;
    const int side = boardSide(operation);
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

std::vector<std::string> historyLines(const FactRecord& record, const Fact& fact)
{
    const FactHistory& h = record.history(fact);
    const std::string title =
        problemText(fact) + "=" + decimal(answerOf(fact)) + "　" + knowledgeName(record.knowledge(fact));
    if (h.asked == 0)
        return {title, "还没有练过这道题"};
    std::vector<std::string> lines = {
        title,
        "练过" + decimal(h.asked) + "次：对" + decimal(h.right) + "次，错" + decimal(h.wrong) + "次",
        "第一次：" + dayText(h.first),
        "最近一次：" + dayText(h.last),
        "最近几次：" + attemptsText(h.recent),
        "下次练习：" + dayText(h.due),
    };
    return lines;
}

std::vector<std::string> mapPrintLines(const FactRecord& record, Day today)
{
    static constexpr std::array<std::string_view, 4> kMarks = {"√", "○", "×", "·"};
    std::vector<std::string> lines = {"日期：" + dayText(today), "√ 已熟练　○ 在学习　× 常出错　· 没练过"};
    for (const Operation operation :
         {Operation::Multiply, Operation::Divide, Operation::Add, Operation::Subtract}) {
        const std::array<int, 4> counts = knowledgeCounts(record, operation);
        std::string heading = boardName(operation) + "：";
        for (std::size_t k = 0; k < kKnowledgeKinds.size(); ++k)
            heading += (k ? "，" : "") + knowledgeName(kKnowledgeKinds[k]) + decimal(counts[k]) + "道";
        lines.push_back("");
        lines.push_back(heading);
        std::string line;
        int onLine = 0, row = -1;
        for (const MapCell& cell : mapCells(record, operation)) {
            if (cell.row != row || onLine == 10) {
                if (!line.empty())
                    lines.push_back(line);
                line.clear();
                onLine = 0;
                row = cell.row;
            }
            const auto kind = std::find(kKnowledgeKinds.begin(), kKnowledgeKinds.end(), cell.knowledge);
            line += (onLine++ ? "  " : "") + problemText(cell.fact) +
                    std::string(kMarks[static_cast<std::size_t>(kind - kKnowledgeKinds.begin())]);
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace kalvora::facts
