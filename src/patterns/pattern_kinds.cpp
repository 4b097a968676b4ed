/*
 * Builds and draws the ten pattern kinds. drawPattern redraws numbers for a kind until its
 * condition holds, then hands them to patternOf, which lays out the items and names the two gap
 * positions. patternText writes a sequence either with blank gaps or with the answers filled in.
 * Any kind outside 1..9 falls to the two-sequence layout of kind 10 in both switch statements.
 */
#include "pattern_kinds.h"

#include "core/texts.h"

namespace kalvora::patterns {

PatternSequence patternOf(int kind, long long a, long long b, long long c, long long d)
{
    switch (kind) {
    case 1: // a is x
        // Eight consecutive numbers ending at a, with gaps at 5 and 6 (a - 2 and a - 1); for
        // example, a = 12 gives 5..12 with 10 and 11 hidden.
        return {{a - 7, a - 6, a - 5, a - 4, a - 3, a - 2, a - 1, a}, 5, 6};
    case 2:
        return {{3 * a, 4 * a, 5 * a, 6 * a, 7 * a, 8 * a, 9 * a}, 4, 6};
    case 3:
        return {{a, 2 * a, 3 * a, 4 * a, 5 * a}, 1, 4};
    case 4:
        return {{6 * a, 5 * a, 4 * a, 3 * a, 2 * a, a}, 3, 4};
    case 5:
        // Multiples of a sit at even places and b plus multiples of c at odd ones; the last two
        // items, 4a and b + 4c, are the gaps.
        return {{a, b + c, 2 * a, b + 2 * c, 3 * a, b + 3 * c, 4 * a, b + 4 * c}, 6, 7};
    case 6:
        return {{b + 4 * c, a + 3, b + 3 * c, a + 2, b + 2 * c, a + 1, b + c, a}, 6, 7};
    case 7:
        return {{a, a + b, a + 2 * b, a + 3 * b, a + 4 * b, a + 5 * b, a + 6 * b, a + 7 * b}, 6, 7};
    case 8:
        return {{a, a + b, a + 2 * b, a + 3 * b, a + 4 * b, a + 5 * b, a + 6 * b, a + 7 * b}, 5, 7};
    case 9: // c is the step
        return {{a, a - c, a - 2 * c, a - 3 * c, a - 4 * c, a - 5 * c, a - 6 * c, a - 7 * c}, 4, 7};
    default:
        // Ten items: a rising by b alternates with c falling by d, and gaps 6 and 7 hold a + 3b
        // and c - 3d.
        return {{a, c, a + b, c - d, a + 2 * b, c - 2 * d, a + 3 * b, c - 3 * d, a + 4 * b, c - 4 * d}, 6, 7};
    }
}

PatternSequence drawPattern(int kind, int range, Random& random, FallingStart fallingStart)
{
    const long long r = range;
    // The loop returns only through an accepted draw, so the range must leave the kind's condition
    // reachable; kind 1, for instance, needs a draw above 8.
    while (true) {
        const long long a = random.U(range);
        bool accepted = false;
        long long b = 0, c = 0, d = 0;
        switch (kind) {
        case 1:
            accepted = a > 8;
            break;
        case 2:
            accepted = 9 * a < r;
            break;
        case 3:
            accepted = 5 * a < r;
            break;
        case 4:
            accepted = 6 * a < r;
            break;
        case 5:
        case 6:
            b = random.U(range);
            c = random.U(range);
            // Keeps the largest items, 4a and b + 4c, below the range and orders c < b < a; kind 6
            // also needs b > 4c.
            accepted = b + 4 * c < r && 0 < c && c < b && b < a && 4 * a < r && (kind == 5 || b - 4 * c > 0);
            break;
        case 7:
        case 8:
            b = random.U(range);
            accepted = a + 7 * b < r;
            break;
        case 9:
            c = random.U(range);
            // a - 7c > 0 keeps the last item at 1 or more.
            accepted = a - 7 * c > 0 && (fallingStart == FallingStart::UpToRange || a < r);
            break;
        default:
            b = random.U(range);
            c = random.U(range);
            d = random.U(range);
            // a + 4b is the largest rising item and c - 4d the smallest falling one, so the rising
            // items stay below the range and the falling ones at least 1.
            accepted = a + 4 * b < r && c - 4 * d >= 1;
            break;
        }
        if (accepted)
            return patternOf(kind, a, b, c, d);
    }
}

std::string patternText(const PatternSequence& sequence, bool answers, const std::string& gap)
{
    // For example, kind 3 with a = 4 (gaps 1 and 4) gives "4、(    )、12、16、(    )", or "4、( 8
    // )、12、16、( 20 )" with answers.
    std::string text;
    for (std::size_t i = 0; i < sequence.items.size(); ++i) {
        if (i > 0)
            text += "、";
        const bool isGap =
            static_cast<int>(i) == sequence.firstGap || static_cast<int>(i) == sequence.secondGap;
        if (!isGap)
            text += decimal(sequence.items[i]);
        else if (answers)
            text += "( " + decimal(sequence.items[i]) + " )";
        else
            text += gap;
    }
    return text;
}

} // namespace kalvora::patterns
