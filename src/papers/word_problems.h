#pragma once

// Word-problem papers: 100 short story problems of one or more operations, each a sentence
// template filled with two numbers and with names, fruits, books or objects from small tables.

#include "papers/paper.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kalvora::papers {

enum class WordSet { Addition, Subtraction, Multiplication, Division };

// The words of one problem, one per placeholder.
struct WordChoice {
    std::string jia;    // {甲}
    std::string yi;     // {乙}
    std::string bing;   // {丙}
    std::string fruit;  // {水果}
    std::string book;   // {书}
    std::string object; // {物品}
};

struct WordProblem {
    std::string sentence;
    long long answer = 0;
};

// Fills template `number` (1..18) of a set with the numbers a and b (c = a + b, p = a × b are
// derived). `mixedPaper` picks the shorter ending of the fruit-buying addition sentence that the
// papers mixing several operations use.
WordProblem fillWordTemplate(WordSet set, int number, long long a, long long b, const WordChoice& words,
                             bool mixedPaper);

// The word tables; draws skip each table's first entry.
std::span<const std::string_view> wordTable(std::string_view placeholder);
// A word drawn from a table: uniform among its second to last entries.
std::string_view drawWord(std::span<const std::string_view> table, Random& random);

// The seven word-problem papers (word list entries 0-6).
Paper additionWordPaper(const PaperSettings& settings, Random& random);
Paper subtractionWordPaper(const PaperSettings& settings, Random& random);
Paper addSubtractWordPaper(const PaperSettings& settings, Random& random);
Paper multiplicationWordPaper(const PaperSettings& settings, Random& random);
Paper divisionWordPaper(const PaperSettings& settings, Random& random);
Paper multiplyDivideWordPaper(const PaperSettings& settings, Random& random);
Paper fourOperationWordPaper(const PaperSettings& settings, Random& random);

// The numbers of the multiplication rule: 1 < b < a, a × b < R, every such pair equally likely
// (R is at least 7, so that 3 × 2 fits).
std::pair<long long, long long> drawProductPair(int range, Random& random);

} // namespace kalvora::papers
