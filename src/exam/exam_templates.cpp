// The 25 templates of the find-the-unknown kind and the 25 of the compound-expression kind.
// They are two separate tables on purpose: they look alike but differ in their draws and bounds.
//
// Each template is one attempt: it draws its numbers, returns nothing when they do not fit and
// the problem when they do; the caller repeats it until one fits, so every problem that fits
// is equally likely.
#include "exam_paper.h"

#include "core/texts.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

namespace kalvora::exam {

namespace {

using Attempt = std::optional<ExamProblem>;

struct Draws {
    Random& random;
    long long range;
    long long big() { return random.U(static_cast<int>(range)); }
    long long small() { return random.U(10); }
    long long upTo(long long n) { return random.U(static_cast<int>(n)); }
};

using Template = Attempt (*)(Draws&);

void append(std::string& text, long long n)
{
    text += decimal(n);
}
void append(std::string& text, std::string_view part)
{
    text += part;
}

// A grid-3 problem from its parts: numbers are written in decimal, strings as they are.
template <typename... Parts> ExamProblem problem(long long answer, const Parts&... parts)
{
    ExamProblem p;
    (append(p.text, parts), ...);
    p.answer = answer;
    return p;
}

constexpr std::nullopt_t reject = std::nullopt;

// A range number times three small numbers, each above 1, with the product below the range:
// the four factors in the order drawn. As the other three factors are at least 2 each, no
// factor can exceed (range - 1) / 8, so each is drawn from at most that bound. Every product
// that fits is still equally likely, but at the smallest range an attempt succeeds one time
// in 16 instead of one in 20,000.
struct Factors {
    long long big, small1, small2, small3, product;
};
std::optional<Factors> fourFactors(Draws& r)
{
    const long long cap = (r.range - 1) / 8;
    const long long a = r.upTo(std::min(r.range, cap));
    const long long b = r.upTo(std::min(10LL, cap));
    const long long c = r.upTo(std::min(10LL, cap));
    const long long d = r.upTo(std::min(10LL, cap));
    if (!(a > 1 && b > 1 && c > 1 && d > 1 && a * b * c * d < r.range))
        return std::nullopt;
    return Factors{a, b, c, d, a * b * c * d};
}

// The numbers of "range × small × small + range" below the range, all above 1, in the order
// drawn. The smallest values of the others bound each number, so the draws stop there.
struct ProductPlus {
    long long big, small1, small2, added;
};
std::optional<ProductPlus> productPlus(Draws& r)
{
    const long long cap = (r.range - 3) / 4; // the other factors 2 × 2, plus at least 2
    const long long a = r.upTo(std::min(r.range, cap));
    const long long b = r.upTo(std::min(10LL, cap));
    const long long c = r.upTo(std::min(10LL, cap));
    const long long d = r.upTo(r.range - 9);
    if (!(a > 1 && b > 1 && c > 1 && d > 1 && a * b * c + d < r.range))
        return std::nullopt;
    return ProductPlus{a, b, c, d};
}

// The numbers of "range × small + range × small" below the range, all above 1, in the order drawn.
struct TwoProducts {
    long long big1, small1, big2, small2;
};
std::optional<TwoProducts> twoProducts(Draws& r)
{
    const long long cap = (r.range - 5) / 2; // the other factor 2, plus a product of at least 4
    const long long a = r.upTo(std::min(r.range, cap));
    const long long b = r.upTo(std::min(10LL, cap));
    const long long c = r.upTo(std::min(r.range, cap));
    const long long d = r.upTo(std::min(10LL, cap));
    if (!(a > 1 && b > 1 && c > 1 && d > 1 && a * b + c * d < r.range))
        return std::nullopt;
    return TwoProducts{a, b, c, d};
}

// Find the unknown: the answer is the value of x.
constexpr Template kUnknownTemplates[25] = {
    // 1: d+c+b+x=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.big(), a = r.big();
        const long long S = d + c + b + a;
        if (!(S < r.range))
            return reject;
        return problem(a, d, "+", c, "+", b, "+x=", S);
    },
    // 2: d+c+x=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.big();
        const long long S = d + c + b;
        if (!(S < r.range))
            return reject;
        return problem(b, d, "+", c, "+x=", S);
    },
    // 3: S-d-c-x=a
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.big(), a = r.big();
        const long long S = d + c + b + a;
        if (!(S < r.range))
            return reject;
        return problem(b, S, "-", d, "-", c, "-x=", a);
    },
    // 4: S-x-c=b
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.big();
        const long long S = d + c + b;
        if (!(S < r.range))
            return reject;
        return problem(d, S, "-x-", c, "=", b);
    },
    // 5: d×c+x=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.small(), b = r.big();
        const long long S = d * c + b;
        if (!(d > 1 && c > 1 && b > 1 && S < r.range))
            return reject;
        return problem(b, d, "×", c, "+x=", S);
    },
    // 6: d×c+x×a=S
    [](Draws& r) -> Attempt {
        const auto n = twoProducts(r); // d range, c small, b range, a small
        if (!n)
            return reject;
        return problem(n->big2, n->big1, "×", n->small1, "+x×", n->small2, "=",
                       n->big1 * n->small1 + n->big2 * n->small2);
    },
    // 7: d×c×b+x=S
    [](Draws& r) -> Attempt {
        const auto n = productPlus(r); // d range, c and b small, a range
        if (!n)
            return reject;
        return problem(n->added, n->big, "×", n->small1, "×", n->small2,
                       "+x=", n->big * n->small1 * n->small2 + n->added);
    },
    // 8: d×c×b-x=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.small(), b = r.small(), a = r.big();
        const long long S = d * c * b - a;
        if (!(d > 1 && c > 1 && b > 1 && a > 1 && S > 0 && S < r.range))
            return reject;
        return problem(a, d, "×", c, "×", b, "-x=", S);
    },
    // 9: d×c×b×x=S
    [](Draws& r) -> Attempt {
        const auto f = fourFactors(r); // d range; c, b, a small
        if (!f)
            return reject;
        return problem(f->small3, f->big, "×", f->small1, "×", f->small2, "×x=", f->product);
    },
    // 10: P÷d÷c÷x=a
    [](Draws& r) -> Attempt {
        const auto f = fourFactors(r); // d range; c, b, a small
        if (!f)
            return reject;
        return problem(f->small2, f->product, "÷", f->big, "÷", f->small1, "÷x=", f->small3);
    },
    // 11: P÷x÷b+a=S
    [](Draws& r) -> Attempt {
        const auto n = productPlus(r); // d range, c and b small, a range
        if (!n)
            return reject;
        return problem(n->small1, n->big * n->small1 * n->small2, "÷x÷", n->small2, "+", n->added, "=",
                       n->big + n->added);
    },
    // 12: （d+x）×b=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.small();
        const long long S = (d + c) * b;
        if (!(d > 1 && c > 1 && b > 1 && S < r.range))
            return reject;
        return problem(c, "（", d, "+x）×", b, "=", S);
    },
    // 13: （d+x）÷b=k
    [](Draws& r) -> Attempt {
        const long long b = r.big(), k = r.small(), d = r.big();
        const long long c = b * k - d;
        if (!(b > 1 && k > 1 && d > 1 && c > 1 && b * k < r.range))
            return reject;
        return problem(c, "（", d, "+x）÷", b, "=", k);
    },
    // 14: （d-x）×b=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.small();
        const long long S = (d - c) * b;
        if (!(d > 1 && c > 1 && b > 1 && S < r.range && d < r.range && d > c))
            return reject;
        return problem(c, "（", d, "-x）×", b, "=", S);
    },
    // 15: （d-x）÷b=k
    [](Draws& r) -> Attempt {
        const long long b = r.big(), k = r.small(), c = r.big();
        const long long d = b * k + c;
        if (!(b > 1 && k > 1 && c > 1 && d > 1 && d < r.range))
            return reject;
        return problem(c, "（", d, "-x）÷", b, "=", k);
    },
    // 16: d×（c+x）=S
    [](Draws& r) -> Attempt {
        const long long d = r.small(), c = r.big(), b = r.big();
        const long long S = d * (c + b);
        if (!(d > 1 && c > 1 && b > 1 && S < r.range))
            return reject;
        return problem(b, d, "×（", c, "+x）=", S);
    },
    // 17: d÷（x+b）=k
    [](Draws& r) -> Attempt {
        const long long c = r.big(), b = r.big(), k = r.small();
        const long long d = k * (c + b);
        if (!(c > 1 && b > 1 && k > 1 && d > 1 && d < r.range))
            return reject;
        return problem(c, d, "÷（x+", b, "）=", k);
    },
    // 18: d×（c-x）=S
    [](Draws& r) -> Attempt {
        const long long d = r.small(), c = r.big(), b = r.big();
        const long long S = d * (c - b);
        if (!(d > 1 && c > 1 && b > 1 && S > 1 && d * c < r.range && c > b))
            return reject;
        return problem(b, d, "×（", c, "-x）=", S);
    },
    // 19: d÷（c-x）=k
    [](Draws& r) -> Attempt {
        const long long c = r.big(), b = r.big(), k = r.small();
        const long long d = (c - b) * k;
        if (!(c > 1 && b > 1 && k > 1 && d > 1 && d < r.range && c > b))
            return reject;
        return problem(b, d, "÷（", c, "-x）=", k);
    },
    // 20: （d÷c+x）×e=S
    [](Draws& r) -> Attempt {
        const long long q = r.big(), c = r.small();
        const long long d = q * c;
        const long long b = r.big(), e = r.small();
        const long long S = (q + b) * e;
        if (!(q > 1 && c > 1 && b > 1 && e > 1 && S < r.range && d < r.range))
            return reject;
        return problem(b, "（", d, "÷", c, "+x）×", e, "=", S);
    },
    // 21: （d×c+x）÷e=k
    [](Draws& r) -> Attempt {
        const long long e = r.big(), k = r.small(), d = r.big(), c = r.small();
        const long long b = e * k - d * c;
        if (!(e > 1 && d > 1 && c > 1 && b > 1 && e * k < r.range && b < r.range))
            return reject;
        return problem(b, "（", d, "×", c, "+x）÷", e, "=", k);
    },
    // 22: d×（c÷b-x）=S
    [](Draws& r) -> Attempt {
        const long long b = r.big(), k = r.small();
        const long long c = b * k;
        const long long d = r.small(), e = r.small();
        const long long S = d * (k - e);
        if (!(b > 1 && c > 1 && d > 1 && e > 1 && S > 1 && S < r.range && c < r.range))
            return reject;
        return problem(e, d, "×（", c, "÷", b, "-x）=", S);
    },
    // 23: d+（x-b）×e=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.big(), e = r.small();
        const long long S = d + (c - b) * e;
        if (!(d > 1 && c > 1 && b > 1 && e > 1 && S < r.range && c > b))
            return reject;
        return problem(c, d, "+（x-", b, "）×", e, "=", S);
    },
    // 24: d×c-（b-x）=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.small(), b = r.big(), e = r.big();
        const long long S = d * c - (b - e);
        if (!(d > 1 && c > 1 && b > 1 && e > 1 && S > 1 && d * c < r.range && b > e))
            return reject;
        return problem(e, d, "×", c, "-（", b, "-x）=", S);
    },
    // 25: d+（c-x）×e=S
    [](Draws& r) -> Attempt {
        const long long d = r.big(), c = r.big(), b = r.big(), e = r.small();
        const long long S = d + (c - b) * e;
        if (!(d > 1 && c > 1 && b > 1 && e > 1 && S > 1 && S < r.range && (c - b) * e < r.range && c > b))
            return reject;
        return problem(b, d, "+（", c, "-x）×", e, "=", S);
    },
};

// Compound expressions: the answer is the value of the whole expression.
constexpr Template kCompoundTemplates[25] = {
    // 1: a+b+c+d=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.big(), d = r.big();
        const long long v = a + b + c + d;
        if (!(v < r.range))
            return reject;
        return problem(v, a, "+", b, "+", c, "+", d, "=");
    },
    // 2: a+b+c=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.big();
        const long long v = a + b + c;
        if (!(v < r.range))
            return reject;
        return problem(v, a, "+", b, "+", c, "=");
    },
    // 3: S-a-b-c=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.big(), d = r.big();
        const long long S = a + b + c + d;
        if (!(S < r.range))
            return reject;
        return problem(d, S, "-", a, "-", b, "-", c, "=");
    },
    // 4: S-a-b=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.big();
        const long long S = a + b + c;
        if (!(S < r.range))
            return reject;
        return problem(c, S, "-", a, "-", b, "=");
    },
    // 5: a×b+c=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.small(), c = r.big();
        const long long v = a * b + c;
        if (!(a > 1 && b > 1 && c > 1 && v < r.range))
            return reject;
        return problem(v, a, "×", b, "+", c, "=");
    },
    // 6: a×b+c×d=
    [](Draws& r) -> Attempt {
        const auto n = twoProducts(r); // a range, b small, c range, d small
        if (!n)
            return reject;
        return problem(n->big1 * n->small1 + n->big2 * n->small2, n->big1, "×", n->small1, "+", n->big2, "×",
                       n->small2, "=");
    },
    // 7: a×b×c+d=
    [](Draws& r) -> Attempt {
        const auto n = productPlus(r); // a range, b and c small, d range
        if (!n)
            return reject;
        return problem(n->big * n->small1 * n->small2 + n->added, n->big, "×", n->small1, "×", n->small2, "+",
                       n->added, "=");
    },
    // 8: a×b×c-d=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.small(), c = r.small(), d = r.big();
        const long long v = a * b * c - d;
        if (!(a > 1 && b > 1 && c > 1 && d > 1 && v > 0 && v < r.range))
            return reject;
        return problem(v, a, "×", b, "×", c, "-", d, "=");
    },
    // 9: a×b×c×d=
    [](Draws& r) -> Attempt {
        const auto f = fourFactors(r); // a range; b, c, d small
        if (!f)
            return reject;
        return problem(f->product, f->big, "×", f->small1, "×", f->small2, "×", f->small3, "=");
    },
    // 10: P÷a÷b÷c=
    [](Draws& r) -> Attempt {
        const auto f = fourFactors(r); // a range; b, c, d small
        if (!f)
            return reject;
        return problem(f->small3, f->product, "÷", f->big, "÷", f->small1, "÷", f->small2, "=");
    },
    // 11: P÷b÷c+d=
    [](Draws& r) -> Attempt {
        const auto n = productPlus(r); // a range, b and c small, d range
        if (!n)
            return reject;
        return problem(n->big + n->added, n->big * n->small1 * n->small2, "÷", n->small1, "÷", n->small2, "+",
                       n->added, "=");
    },
    // 12: （a+b）×c=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.small();
        const long long v = (a + b) * c;
        if (!(a > 1 && b > 1 && c > 1 && v < r.range))
            return reject;
        return problem(v, "（", a, "+", b, "）×", c, "=");
    },
    // 13: （a+b）÷c=
    [](Draws& r) -> Attempt {
        const long long c = r.big(), k = r.small(), a = r.big();
        const long long b = c * k - a;
        if (!(a > 1 && b > 1 && c > 1 && k > 1 && c * k < r.range && c * k > a))
            return reject;
        return problem(k, "（", a, "+", b, "）÷", c, "=");
    },
    // 14: （a-b）×c=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.small();
        const long long v = (a - b) * c;
        if (!(a > 1 && b > 1 && c > 1 && a < r.range && v < r.range && a > b))
            return reject;
        return problem(v, "（", a, "-", b, "）×", c, "=");
    },
    // 15: （a-b）÷c=
    [](Draws& r) -> Attempt {
        const long long c = r.big(), k = r.small(), b = r.big();
        const long long a = c * k + b;
        if (!(a > 1 && b > 1 && c > 1 && k > 1 && a < r.range))
            return reject;
        return problem(k, "（", a, "-", b, "）÷", c, "=");
    },
    // 16: a×（b+c）=
    [](Draws& r) -> Attempt {
        const long long a = r.small(), b = r.big(), c = r.big();
        const long long v = a * (b + c);
        if (!(a > 1 && b > 1 && c > 1 && v < r.range))
            return reject;
        return problem(v, a, "×（", b, "+", c, "）=");
    },
    // 17: a÷（b+c）=
    [](Draws& r) -> Attempt {
        const long long b = r.big(), c = r.big(), k = r.small();
        const long long a = k * (b + c);
        if (!(a > 1 && b > 1 && c > 1 && k > 1 && a < r.range))
            return reject;
        return problem(k, a, "÷（", b, "+", c, "）=");
    },
    // 18: a×（b-c）=
    [](Draws& r) -> Attempt {
        const long long a = r.small(), b = r.big(), c = r.big();
        const long long v = a * (b - c);
        if (!(a > 1 && b > 1 && c > 1 && v > 1 && a * b < r.range && b > c))
            return reject;
        return problem(v, a, "×（", b, "-", c, "）=");
    },
    // 19: a÷（b-c）=
    [](Draws& r) -> Attempt {
        const long long b = r.big(), c = r.big(), k = r.small();
        const long long a = (b - c) * k;
        if (!(a > 1 && b > 1 && c > 1 && k > 1 && a < r.range && b > c))
            return reject;
        return problem(k, a, "÷（", b, "-", c, "）=");
    },
    // 20: （a÷b+c）×d=
    [](Draws& r) -> Attempt {
        const long long q = r.big(), b = r.small();
        const long long a = q * b;
        const long long c = r.big(), d = r.small();
        const long long v = (q + c) * d;
        if (!(q > 1 && b > 1 && c > 1 && d > 1 && a < r.range && v < r.range))
            return reject;
        return problem(v, "（", a, "÷", b, "+", c, "）×", d, "=");
    },
    // 21: （a×b+c）÷d=
    [](Draws& r) -> Attempt {
        const long long d = r.big(), k = r.small(), a = r.big(), b = r.small();
        const long long c = d * k - a * b;
        if (!(a > 1 && b > 1 && c > 1 && d > 1 && d * k < r.range && c < r.range))
            return reject;
        return problem(k, "（", a, "×", b, "+", c, "）÷", d, "=");
    },
    // 22: a×（b÷c-d）=
    [](Draws& r) -> Attempt {
        const long long c = r.big(), k = r.small();
        const long long b = c * k;
        const long long a = r.small(), d = r.small();
        const long long v = a * (k - d);
        if (!(a > 1 && b > 1 && c > 1 && d > 1 && v > 1 && v < r.range && b < r.range))
            return reject;
        return problem(v, a, "×（", b, "÷", c, "-", d, "）=");
    },
    // 23: a+（b-c）×d=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.big(), d = r.small();
        const long long v = a + (b - c) * d;
        if (!(a > 1 && b > 1 && c > 1 && d > 1 && v < r.range && b > c))
            return reject;
        return problem(v, a, "+（", b, "-", c, "）×", d, "=");
    },
    // 24: a×b-（c-d）=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.small(), c = r.big(), d = r.big();
        const long long v = a * b - (c - d);
        if (!(a > 1 && b > 1 && c > 1 && d > 1 && v > 1 && a * b < r.range && c > d))
            return reject;
        return problem(v, a, "×", b, "-（", c, "-", d, "）=");
    },
    // 25: a+（b-c）×d=
    [](Draws& r) -> Attempt {
        const long long a = r.big(), b = r.big(), c = r.big(), d = r.small();
        const long long v = a + (b - c) * d;
        if (!(a > 1 && b > 1 && c > 1 && d > 1 && v > 1 && v < r.range && (b - c) * d < r.range && b > c))
            return reject;
        return problem(v, a, "+（", b, "-", c, "）×", d, "=");
    },
};

// Repeats one template's attempt until it is accepted.
ExamProblem untilAccepted(Template attempt, Random& random, int range)
{
    Draws draws{random, range};
    for (;;) {
        if (Attempt accepted = attempt(draws))
            return std::move(*accepted);
    }
}

} // namespace

// The template is chosen once per problem; only its numbers are drawn again.
ExamProblem IUTiX(Random& random, int range)
{
    return untilAccepted(kUnknownTemplates[random.U(25) - 1], random, range);
}

ExamProblem IUTi(Random& random, int range)
{
    return untilAccepted(kCompoundTemplates[random.U(25) - 1], random, range);
}

ExamProblem unknownFromTemplate(Random& random, int range, int number)
{
    return untilAccepted(kUnknownTemplates[number - 1], random, range);
}

ExamProblem compoundFromTemplate(Random& random, int range, int number)
{
    return untilAccepted(kCompoundTemplates[number - 1], random, range);
}

} // namespace kalvora::exam
