#pragma once

#include "mark_run.h"

#include <string>

// What a marking run gives a teacher's spreadsheet: every answer with its verdict, and the set's
// mark sheet filled in.
namespace kalvora::marking {

inline constexpr std::string_view kMarksFile = "marks.csv";

// One row per answer: 第几份, 姓名, 题号, 读到的答案, 正确答案, 判定 (对 / 错 / 空 / 待查); UTF-8
// with its byte-order mark, CR LF.
std::string marksCsv(const MarkRun& run);

// The set's mark sheet with the marked papers' cells: each range the number of right answers in
// it, the score the number right of all. A cell that holds an answer still to be checked says 待查
// instead of a number, so that no paper is given a mark nobody decided.
std::string filledMarkSheetCsv(const MarkRun& run, const ClassSetFile& set);

} // namespace kalvora::marking
