#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a child writes into the boxes of a class paper, and where in a problem's text they go.
//
// The rule for a problem and its key answer:
// - a working shown in the key ("23 + 93 = 23 + 100 - 7 = 116") boxes only its result, "116";
// - a choice ("B. 12") boxes its letter, "B";
// - a problem with several blanks ("(    )、(    )") whose answer holds as many numbers
//   ("( 66 )( 67 )", "68、136") gets one box per blank, each for its number;
// - an answer written back into its sentence ("…面积是（96）平方厘米。") boxes the bracketed value;
// - any other answer of at most eight characters is boxed as it is: a number, a sign ("＞"), a
//   remainder ("3……2"), a fraction ("3/4");
// - a longer answer gets no box.
// A box takes the place of the problem's blank when there is one for each value, else it goes at
// the end of the problem.
namespace kalvora::print {

inline constexpr std::string_view kLongestBoxedAnswer = "12345678";

// The blanks of a problem text ("_____", "＿＿", "(   )", "（　）") as byte ranges, in order.
std::vector<std::pair<std::size_t, std::size_t>> blanksIn(std::string_view problem);

// The texts of a problem's boxes, in order; empty when its answer gets no box.
std::vector<std::string> boxedAnswers(std::string_view problem, std::string_view answer);

// The work space a kind of paper gives each problem under its text.
enum class ProblemWork {
    None,
    Sentence, // word problems: "列式：＿＿ 答：" with the answer box
    Steps,    // 简便 problems: a working line ending in the answer box
    Column,   // problems done in columns: a small squared area
};

// The work space of a paper from its title, which starts with its kind's entry text.
ProblemWork problemWorkOf(std::string_view title);

} // namespace kalvora::print
