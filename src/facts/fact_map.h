#pragma once

#include "facts/fact_record.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::facts {

// The fact map: each operation's facts as a board a parent reads at a glance. Addition and
// subtraction are a triangle (row a, column b, a + b <= 20), multiplication and division the 9×9
// grid (row a, column b); every cell is coloured by how well its fact is known.
struct MapCell {
    Fact fact;
    int row = 0;    // from 0
    int column = 0; // from 0
    Knowledge knowledge = Knowledge::Never;
};

// The side of a board in cells (19 for the triangle, 9 for the grid).
int boardSide(Operation operation);
std::vector<MapCell> mapCells(const FactRecord& record, Operation operation);
// The fact at a row and column of a board, if that cell holds one.
std::optional<Fact> factAt(Operation operation, int row, int column);

// The colour of each kind of cell, and its name in the legend.
struct Colour {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
Colour knowledgeColour(Knowledge knowledge);
std::string knowledgeName(Knowledge knowledge);
inline constexpr std::array<Knowledge, 4> kKnowledgeKinds = {Knowledge::Fluent, Knowledge::Learning,
                                                             Knowledge::OftenWrong, Knowledge::Never};

// How many facts of an operation are of each kind, in the order of kKnowledgeKinds.
std::array<int, 4> knowledgeCounts(const FactRecord& record, Operation operation);
// The operation whose facts the child has answered most often: the board the map opens on.
Operation mostPractised(const FactRecord& record);
// The board's name ("加法（20以内）") and the lines of a fact's history for a click on its cell.
std::string boardName(Operation operation);
std::vector<std::string> historyLines(const FactRecord& record, const Fact& fact);

// The printed map's title and, under its drawing, each board's counts:
// "乘法口诀表：已熟练1道，在学习1道，常出错1道，没练过78道".
inline constexpr std::string_view kMapTitle = "知识地图";
std::vector<std::string> mapCountLines(const FactRecord& record);

} // namespace kalvora::facts
