#include "choice_problems.h"

#include "core/texts.h"
#include "treasure_kinds.h"

#include <algorithm>
#include <cctype>

namespace kalvora::games {

namespace {

// The answer and three wrong options w1-w3 in the order the right option's place gives:
// A B C D = answer w1 w2 w3 | w1 answer w2 w3 | w2 w1 answer w3 | w3 w1 w2 answer.
void fillOptions(ChoiceProblem& problem, Random& random, int range, bool distinctFromAnswer)
{
    const int wrongRange = range / 2;
    long long w1 = 0, w2 = 0, w3 = 0;
    do {
        w1 = random.U(wrongRange);
        w2 = random.U(wrongRange);
        w3 = random.U(wrongRange);
    } while (distinctFromAnswer && wrongRange > 1 &&
             (w1 == problem.answer || w2 == problem.answer || w3 == problem.answer));
    const long long a = problem.answer;
    switch (problem.rightPlace) {
    case 1:
        problem.options = {a, w1, w2, w3};
        break;
    case 2:
        problem.options = {w1, a, w2, w3};
        break;
    case 3:
        problem.options = {w2, w1, a, w3};
        break;
    default:
        problem.options = {w3, w1, w2, a};
        break;
    }
}

std::string spaced(long long left, const char* sign, long long right)
{
    return decimal(left) + " " + sign + " " + decimal(right) + "=";
}

// Replaces the n-th run of digits (1-based) with "x"; returns the number it held.
long long hideNumber(std::string& text, int n)
{
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            continue;
        std::size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (++seen == n) {
            const long long value = std::stoll(text.substr(at, end - at));
            text.replace(at, end - at, "x");
            return value;
        }
        at = end;
    }
    return 0;
}

// The cuboids l × w × h with l, w, h > 1, w < l and a surface area 2(wh + lw + lh) below R, walked
// in a fixed order; `visit(l, w, heights)` gets each (l, w) and the number of heights 2 … hmax it
// allows, and stops the walk by returning true.
template <typename Visit> void walkCuboids(int range, Visit visit)
{
    const long long limit = range - 1; // 2(wh + lw + lh) <= R - 1
    for (long long w = 2;; ++w) {
        // The smallest cuboid with this width: l = w + 1, h = 2.
        if (2 * (2 * w + (w + 1) * w + (w + 1) * 2) > limit)
            return;
        for (long long l = w + 1;; ++l) {
            const long long hmax = (limit - 2 * l * w) / (2 * (l + w));
            if (hmax < 2)
                break;
            if (visit(l, w, hmax - 1))
                return;
        }
    }
}

} // namespace

void placeOptions(ChoiceProblem& problem, Random& random, int range, bool distinctFromAnswer)
{
    problem.rightPlace = random.U(kChoiceOptions);
    fillOptions(problem, random, range, distinctFromAnswer);
}

ChoiceProblem XRZEiutiA(Random& random, int range)
{
    ChoiceProblem problem;
    const int operation = random.U(4);
    if (operation <= 2) {
        const long long a = random.U(range / 2), b = random.U(range / 2);
        problem.text = operation == 1 ? spaced(a, "+", b) : spaced(a + b, "-", b);
        problem.answer = operation == 1 ? a + b : a;
        return problem;
    }
    long long a = 0, b = 0;
    do {
        a = random.U(range / 10);
        b = random.U(10);
    } while (a <= 1 || b <= 1 || a * b >= range);
    problem.text = operation == 3 ? spaced(a, "×", b) : spaced(a * b, "÷", b);
    problem.answer = operation == 3 ? a * b : a;
    return problem;
}

ChoiceProblem IUTi(Random& random, int range)
{
    const TreasureProblem drawn = drawTreasureKind(random, random.U(kTreasureKinds - 1), range);
    ChoiceProblem problem;
    problem.text = drawn.text;
    problem.answer = drawn.answer;
    return problem;
}

int hiddenNumberOf(int kind)
{
    switch (kind) {
    case 4:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
    case 23:
        return 2;
    case 2:
    case 5:
    case 6:
    case 16:
    case 18:
    case 19:
    case 20:
    case 21:
    case 25:
        return 3;
    default:
        return 4;
    }
}

ChoiceProblem IUTiX(Random& random, int range)
{
    const int kind = random.U(kTreasureKinds);
    const TreasureProblem drawn = drawTreasureKind(random, kind, range);
    ChoiceProblem problem;
    problem.text = drawn.text;
    problem.answer = hideNumber(problem.text, hiddenNumberOf(kind));
    problem.text += decimal(drawn.answer);
    return problem;
}

ChoiceProblem LIFHTIBCMMJIXRze(Random& random, int range)
{
    // The smallest cuboid (3 × 2 × 2) has an area of 32.
    range = std::max(range, 33);
    static constexpr const char* kUnits[] = {"厘米", "分米", "米"};
    const std::string u = kUnits[random.U(3) - 1];
    ChoiceProblem problem;
    problem.rightPlace = random.U(kChoiceOptions);
    const int question = random.U(4);

    // Uniform over all cuboids that qualify, as drawing l, w, h each from 1 … R until they do would
    // give, but without the millions of attempts a large range needs.
    long long count = 0;
    walkCuboids(range, [&](long long, long long, long long heights) {
        count += heights;
        return false;
    });
    long long pick = random.U(static_cast<int>(count)) - 1;
    long long l = 0, w = 0, h = 0;
    walkCuboids(range, [&](long long length, long long width, long long heights) {
        if (pick >= heights) {
            pick -= heights;
            return false;
        }
        l = length;
        w = width;
        h = 2 + pick;
        return true;
    });
    const long long s = 2 * (w * h + l * w + l * h);

    const std::string area = "一个长方体表面积" + decimal(s) + "平方" + u;
    switch (question) {
    case 1:
        problem.text = "一个长方体长" + decimal(l) + u + "，宽" + decimal(w) + u + "，高" + decimal(h) + u +
                       "，它的表面积是多少平方" + u + "？";
        problem.answer = s;
        break;
    case 2:
        problem.text = area + "，宽" + decimal(w) + u + "，高" + decimal(h) + u + "，它的长是多少" + u + "？";
        problem.answer = l;
        break;
    case 3:
        problem.text = area + "，长" + decimal(l) + u + "，高" + decimal(h) + u + "，它的宽是多少" + u + "？";
        problem.answer = w;
        break;
    default:
        problem.text = area + "，长" + decimal(l) + u + "，宽" + decimal(w) + u + "，它的高是多少" + u + "？";
        problem.answer = h;
        break;
    }
    fillOptions(problem, random, range, false);
    return problem;
}

ChoiceProblem drawChoiceProblem(Random& random, ChoiceContent content, int range)
{
    ChoiceProblem problem;
    switch (content) {
    case ChoiceContent::Mixed:
        problem = IUTi(random, range);
        break;
    case ChoiceContent::FindX:
        problem = IUTiX(random, range);
        break;
    case ChoiceContent::Cuboid:
        return LIFHTIBCMMJIXRze(random, range);
    default:
        problem = XRZEiutiA(random, range);
        break;
    }
    placeOptions(problem, random, range, content == ChoiceContent::FindX);
    return problem;
}

} // namespace kalvora::games
