#pragma once

#include "papers/class_paper.h"

// A small class set of two named papers, the second over several sheets, with a mark sheet.
namespace kalvora::test {

inline papers::ClassDocument smallClassSet()
{
    papers::ClassDocument document;
    document.title = "加法试卷";
    document.date = "2026年03月07日";
    document.markSheet = true;
    papers::ClassPaper first{"加法试卷　第1份", "王小明", {}, {}, {}};
    for (int i = 1; i <= 12; ++i) {
        first.problems.push_back(std::to_string(i) + " + " + std::to_string(10 + i) + " =");
        first.answers.push_back(std::to_string(10 + 2 * i));
    }
    papers::ClassPaper second{"加法试卷　第2份", "李红", {}, {}, {}};
    for (int i = 1; i <= 100; ++i) {
        second.problems.push_back(std::to_string(100 + i) + " + " + std::to_string(i) + " =");
        second.answers.push_back(std::to_string(100 + 2 * i));
    }
    document.papers = {first, second};
    return document;
}

} // namespace kalvora::test
