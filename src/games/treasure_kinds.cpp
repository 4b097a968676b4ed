/*
 * Generates the treasure-box problems from 25 listed kinds. Each kind is a lambda that draws
 * random numbers, checks that the shown numbers and the answer stay below the range, and returns
 * the text with its exact answer, or nothing. All kinds from 5 on also require every number used
 * to be above 1. drawTreasureKind repeats one kind's attempt until it succeeds and stamps the kind
 * number on it; drawTreasureProblem picks the kind at random. Division kinds first build the
 * dividend as a product, so every quotient comes out whole.
 */
#include "treasure_kinds.h"

#include "core/texts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

namespace kalvora::games {

namespace {

using Attempt = std::optional<TreasureProblem>;
using Value = long long;

// Writes a problem text from numbers and signs, numbers in plain decimal.
template <typename... Parts> std::string write(const Parts&... parts)
{
    // Numeric parts are widened to long long and written in decimal; other parts are appended as
    // text, so write(3, "+", 4, "=") gives "3+4=".
    std::string text;
    auto add = [&text](const auto& part) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(part)>>)
            text += decimal(static_cast<long long>(part));
        else
            text += part;
    };
    (add(parts), ...);
    return text;
}

bool allAbove1(std::initializer_list<Value> values)
{
    // Any value of 1 or less fails the check; an empty list passes.
    for (Value v : values)
        if (v <= 1)
            return false;
    return true;
}

Attempt problem(std::string text, Value answer)
{
    // Kind 0 is a placeholder; drawTreasureKind sets the real kind once an attempt succeeds.
    return TreasureProblem{0, std::move(text), answer};
}

// One attempt per kind: draws the kind's numbers and returns the problem when its conditions hold.
using Kind = Attempt (*)(Random&, int);

// Kind k is entry k − 1.
const std::array<Kind, kTreasureKinds> kKinds = {
    // 1: a+b+c+d=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(R), d = r.U(R);
        // The sum must stay below the range; with range 100, 30 + 40 + 20 + 15 = 105 is thrown
        // away and drawn again.
        if (a + b + c + d >= R)
            return {};
        return problem(write(a, "+", b, "+", c, "+", d, "="), a + b + c + d);
    },
    // 2: a+b+c=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(R);
        if (a + b + c >= R)
            return {};
        return problem(write(a, "+", b, "+", c, "="), a + b + c);
    },
    // 3: s-a-b-c= with s = a+b+c+d
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(R), d = r.U(R);
        const Value s = a + b + c + d;
        if (s >= R)
            return {};
        // Taking a, b and c away from their sum with d leaves d.
        return problem(write(s, "-", a, "-", b, "-", c, "="), d);
    },
    // 4: s-a-b= with s = a+b+c
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(R);
        const Value s = a + b + c;
        if (s >= R)
            return {};
        return problem(write(s, "-", a, "-", b, "="), c);
    },
    // 5: a×b+c=
    [](Random& r, int R) -> Attempt {
        // The multiplier b comes from U(10) so the product stays small.
        const Value a = r.U(R), c = r.U(R), b = r.U(10);
        const Value answer = a * b + c;
        if (answer >= R || !allAbove1({a, b, c}))
            return {};
        return problem(write(a, "×", b, "+", c, "="), answer);
    },
    // 6: a×b+c×d=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), c = r.U(R), b = r.U(10), d = r.U(10);
        const Value answer = a * b + c * d;
        if (answer >= R || !allAbove1({a, b, c, d}))
            return {};
        return problem(write(a, "×", b, "+", c, "×", d, "="), answer);
    },
    // 7: a×b×c+d=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), d = r.U(R), b = r.U(10), c = r.U(10);
        const Value answer = a * b * c + d;
        if (answer >= R || !allAbove1({a, b, c, d}))
            return {};
        return problem(write(a, "×", b, "×", c, "+", d, "="), answer);
    },
    // 8: a×b×c-d=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), d = r.U(R), b = r.U(10), c = r.U(10);
        const Value answer = a * b * c - d;
        // Results of zero or below are drawn again, so the answer is always a positive number.
        if (answer <= 0 || answer >= R || !allAbove1({a, b, c, d}))
            return {};
        return problem(write(a, "×", b, "×", c, "-", d, "="), answer);
    },
    // 9: a×b×c×d=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(10), c = r.U(10), d = r.U(10);
        const Value answer = a * b * c * d;
        if (answer <= 0 || answer >= R || !allAbove1({a, b, c, d}))
            return {};
        return problem(write(a, "×", b, "×", c, "×", d, "="), answer);
    },
    // 10: p÷a÷b÷c= with p = a×b×c×d
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(10), c = r.U(10), d = r.U(10);
        const Value p = a * b * c * d;
        if (p <= 0 || p >= R || !allAbove1({a, b, c, d}))
            return {};
        // Dividing p by a, b and c leaves d; for example, a = 3, b = 2, c = 4, d = 5 gives
        // "120÷3÷2÷4=" with answer 5.
        return problem(write(p, "÷", a, "÷", b, "÷", c, "="), d);
    },
    // 11: p÷b÷c+d= with p = a×b×c
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), d = r.U(R), b = r.U(10), c = r.U(10);
        const Value p = a * b * c;
        if (p + d >= R || !allAbove1({a, b, c, d}))
            return {};
        // p ÷ b ÷ c is a, so the answer is a + d. Because b and c exceed 1, a + d is below p + d,
        // which is bounded by the range.
        return problem(write(p, "÷", b, "÷", c, "+", d, "="), a + d);
    },
    // 12: （a+b）×c=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(10);
        const Value answer = (a + b) * c;
        if (answer >= R || !allAbove1({a, b, c}))
            return {};
        return problem(write("（", a, "+", b, "）×", c, "="), answer);
    },
    // 13: （a+b）÷c= with b = c×q−a
    [](Random& r, int R) -> Attempt {
        const Value c = r.U(R), a = r.U(R), q = r.U(10);
        // b is chosen so that a + b is a multiple of c; for example, c = 7, q = 3, a = 5 gives b =
        // 16, "（5+16）÷7=" and answer 3. Requiring c × q > a keeps b positive.
        const Value b = c * q - a;
        if (c * q >= R || c * q <= a || !allAbove1({a, b, c, q}))
            return {};
        return problem(write("（", a, "+", b, "）÷", c, "="), q);
    },
    // 14: （a-b）×c=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(10);
        const Value answer = (a - b) * c;
        // a must be larger than b, so the bracket is positive.
        if (a >= R || a <= b || answer >= R || !allAbove1({a, b, c}))
            return {};
        return problem(write("（", a, "-", b, "）×", c, "="), answer);
    },
    // 15: （a-b）÷c= with a = c×q+b
    [](Random& r, int R) -> Attempt {
        const Value c = r.U(R), b = r.U(R), q = r.U(10);
        // a is built as c × q + b, so the bracket divides by c exactly.
        const Value a = c * q + b;
        if (a >= R || !allAbove1({a, b, c, q}))
            return {};
        return problem(write("（", a, "-", b, "）÷", c, "="), q);
    },
    // 16: a×（b+c）=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(10), b = r.U(R), c = r.U(R);
        const Value answer = a * (b + c);
        if (answer >= R || !allAbove1({a, b, c}))
            return {};
        return problem(write(a, "×（", b, "+", c, "）="), answer);
    },
    // 17: p÷（b+c）= with p = q×(b+c)
    [](Random& r, int R) -> Attempt {
        const Value b = r.U(R), c = r.U(R), q = r.U(10);
        const Value p = q * (b + c);
        if (p >= R || !allAbove1({b, c, q}))
            return {};
        return problem(write(p, "÷（", b, "+", c, "）="), q);
    },
    // 18: a×（b-c）=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(10), b = r.U(R), c = r.U(R);
        const Value answer = a * (b - c);
        // Bounding a × b also bounds the answer, and b > c keeps the bracket positive.
        if (a * b >= R || b <= c || answer <= 1 || !allAbove1({a, b, c}))
            return {};
        return problem(write(a, "×（", b, "-", c, "）="), answer);
    },
    // 19: p÷（b-c）= with p = (b−c)×q
    [](Random& r, int R) -> Attempt {
        const Value b = r.U(R), c = r.U(R), q = r.U(10);
        const Value p = (b - c) * q;
        // c < b keeps the divisor positive, and p is a multiple of it by construction.
        if (p >= R || c >= b || !allAbove1({p, b, c, q}))
            return {};
        return problem(write(p, "÷（", b, "-", c, "）="), q);
    },
    // 20: （p÷b+c）×d= with p = h×b
    [](Random& r, int R) -> Attempt {
        const Value h = r.U(R), c = r.U(R), b = r.U(10), d = r.U(10);
        // p is built as h × b, so p ÷ b is h and the answer is (h + c) × d.
        const Value p = h * b;
        const Value answer = (h + c) * d;
        if (p >= R || answer >= R || !allAbove1({b, c, d, h}))
            return {};
        return problem(write("（", p, "÷", b, "+", c, "）×", d, "="), answer);
    },
    // 21: （a×b+c）÷d= with c = d×q−a×b
    [](Random& r, int R) -> Attempt {
        const Value d = r.U(R), a = r.U(R), q = r.U(10), b = r.U(10);
        // c is what makes the bracket a multiple of d; for example, d = 9, q = 4, a = 5, b = 3
        // gives c = 21, (15 + 21) ÷ 9 = 4. Requiring c above 1 keeps it positive.
        const Value c = d * q - a * b;
        if (d * q >= R || c >= R || !allAbove1({a, b, c, d}))
            return {};
        return problem(write("（", a, "×", b, "+", c, "）÷", d, "="), q);
    },
    // 22: a×（p÷c-d）= with p = c×h
    [](Random& r, int R) -> Attempt {
        const Value c = r.U(R), h = r.U(10), a = r.U(10), d = r.U(10);
        const Value p = c * h;
        // p ÷ c is h, so the answer is a × (h − d); requiring the answer above 1 throws away h ≤
        // d.
        const Value answer = a * (h - d);
        if (p >= R || answer <= 1 || answer >= R || !allAbove1({a, c, d}))
            return {};
        return problem(write(a, "×（", p, "÷", c, "-", d, "）="), answer);
    },
    // 23: a+（b-c）×d=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(R), d = r.U(10);
        const Value answer = a + (b - c) * d;
        if (c >= b || answer >= R || !allAbove1({a, b, c, d}))
            return {};
        return problem(write(a, "+（", b, "-", c, "）×", d, "="), answer);
    },
    // 24: a×b-（c-d）=
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), c = r.U(R), d = r.U(R), b = r.U(10);
        // a × b must stay below the range and d < c keeps the bracket positive, so the answer
        // never exceeds a × b.
        const Value answer = a * b - (c - d);
        if (a * b >= R || d >= c || answer <= 1 || !allAbove1({a, b, c, d}))
            return {};
        return problem(write(a, "×", b, "-（", c, "-", d, "）="), answer);
    },
    // 25: a+（b-c）×d=, the pattern of kind 23 under its own conditions
    [](Random& r, int R) -> Attempt {
        const Value a = r.U(R), b = r.U(R), c = r.U(R), d = r.U(10);
        const Value answer = a + (b - c) * d;
        // Unlike kind 23, the product (b − c) × d alone must also stay below the range, and the
        // answer must be above 1.
        if (c >= b || (b - c) * d >= R || answer <= 1 || answer >= R || !allAbove1({a, b, c, d}))
            return {};
        return problem(write(a, "+（", b, "-", c, "）×", d, "="), answer);
    },
};

} // namespace

TreasureProblem drawTreasureKind(Random& random, int kind, int range)
{
    // Kinds outside 1 to kTreasureKinds fall back to kind 1.
    if (kind < 1 || kind > kTreasureKinds)
        kind = 1;
    // Below 20 some kinds could never meet their conditions.
    range = std::max(range, kSmallestTreasureRange);
    const Kind attempt = kKinds[static_cast<std::size_t>(kind - 1)];
    // There is no attempt limit: the loop ends only when the kind's conditions hold, which is why
    // the range is raised first.
    for (;;) {
        if (Attempt drawn = attempt(random, range)) {
            drawn->kind = kind;
            return *drawn;
        }
    }
}

TreasureProblem drawTreasureProblem(Random& random, int range)
{
    // The random kind goes through drawTreasureKind, which turns any value outside 1 to
    // kTreasureKinds into kind 1.
    return drawTreasureKind(random, random.U(kTreasureKinds), range);
}

} // namespace kalvora::games
