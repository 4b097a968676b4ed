#pragma once

#include <string>
#include <string_view>

// What marking says of one answer, and what was read in its box.
namespace kalvora::marking {

enum class Verdict { Right, Wrong, Empty, Check };

// 对, 错, 空, 待查: as the mark lists and the teacher's table show them.
constexpr std::string_view verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return "对";
    case Verdict::Wrong:
        return "错";
    case Verdict::Empty:
        return "空";
    case Verdict::Check:
        break;
    }
    return "待查";
}

// What the recogniser's likelihoods say about one written answer, before any verdict.
struct AnswerEvidence {
    enum class Shape { Same, OtherDigitCount, Other };
    Shape shape = Shape::Other; // the written marks against the right answer's digits and dots
    bool guessed = false;       // a split of touching digits or the remainder's place was guessed
    double right = 0;           // the probability that the right answer was written (0 if shaped otherwise)
    double best = 0;            // the probability of the most likely reading
    double other = 0;           // the probability of the most likely reading that is not the right answer
};

struct AnswerReading {
    std::string text; // what the child wrote, as read ("12", "3.5", "7……2"; "" when empty or unread)
    Verdict verdict = Verdict::Check;
    double confidence = 0; // the probability behind the verdict
    AnswerEvidence evidence;
};

} // namespace kalvora::marking
