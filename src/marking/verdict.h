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

struct AnswerReading {
    std::string text; // what was read, "" when nothing could be
    Verdict verdict = Verdict::Check;
    double confidence = 0;
};

} // namespace kalvora::marking
