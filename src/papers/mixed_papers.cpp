/*
 * Draws multi-step expressions and builds the mixed papers from them. attempt fills the numbers of
 * generator k and tests its acceptance rule, and drawExpression repeats attempts until one passes.
 * kPatterns holds each generator's written form, and fillPattern puts the numbers into it.
 * mixedPaper draws 100 expressions to build the paper text, the answer text and a status line per
 * problem. Entries 0..23 map to one generator through kEntryKind, while the last entry draws a
 * generator for each problem.
 */
#include "mixed_papers.h"

#include "papers/paper_text.h"

#include <algorithm>

namespace kalvora::papers {

namespace {

// Indexed by k itself, so slot 0 stays empty. Generators 9 and 10 share a pattern, and so do 23
// and 25; attempt gives each pair the same code.
constexpr std::array<std::string_view, kExpressionKinds + 1> kPatterns = {
    "",
    "{A} + {B} + {C} + {D} =",
    "{A} + {B} + {C} =",
    "{A} - {B} - {C} - {D} =",
    "{A} - {B} - {C} =",
    "{A} × {B} + {C} =",
    "{A} × {B} + {C} × {D} =",
    "{A} × {B} × {C} + {D} =",
    "{A} × {B} × {C} - {D} =",
    "{A} × {B} × {C} × {D} =",
    "{A} × {B} × {C} × {D} =",
    "{A} ÷ {B} ÷ {C} + {D} =",
    "（ {A} + {B} ） × {C} =",
    "（ {A} + {B} ） ÷ {C} =",
    "（ {A} - {B} ） × {C} =",
    "（ {A}- {B}） ÷ {C} =",
    "{A} × （ {B} + {C} ） =",
    "{A} ÷ （{B} + {C}） =",
    "{A} × （ {B} - {C} ） =",
    "{A} ÷ （ {B} - {C} ） =",
    "（ {A} ÷ {B} + {C} ） × {D} =",
    "（ {A} × {B} + {C} ） ÷ {D} =",
    "{A} × （ {B} ÷ {C} - {D} ） =",
    "{A} + （ {B} - {C} ） × {D} =",
    "{A} × {B} - （ {C} - {D} ） =",
    "{A} + （ {B} - {C} ） × {D} =",
};

// Generator k used alone by list entries 0..23 (k = 10 is reached only through the random mix).
constexpr std::array<int, 24> kEntryKind = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13,
                                            14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

// One attempt of generator k: fills e and says whether the draw is accepted. Each number is
// drawn only from the span that its conditions leave open (see draw()).
bool attempt(int k, long long R, Random& rnd, Expression& e)
{
    // The references write each draw straight into e. Numbers a generator never sets keep their
    // initial 0 over every retry.
    long long& A = e.n[0];
    long long& B = e.n[1];
    long long& C = e.n[2];
    long long& D = e.n[3];
    long long& r = e.result;
    switch (k) {
    case 1:
        // Each of the four addends is drawn from 1..R-3, and the draw is kept only when their sum
        // is below R. With R = 20 the addends come from 1..17.
        A = draw(rnd, 1, R - 3), B = draw(rnd, 1, R - 3), C = draw(rnd, 1, R - 3), D = draw(rnd, 1, R - 3);
        r = A + B + C + D;
        return r < R;
    case 2:
        A = draw(rnd, 1, R - 2), B = draw(rnd, 1, R - 2), C = draw(rnd, 1, R - 2);
        r = A + B + C;
        return r < R;
    case 3:
        // The subtraction is built backwards: B, C, D and the result are drawn first and A is
        // their sum. So A - B - C - D always equals r, which is at least 1, and only A < R has to
        // be checked.
        B = draw(rnd, 1, R - 4), C = draw(rnd, 1, R - 4), D = draw(rnd, 1, R - 4), r = draw(rnd, 1, R - 4);
        A = B + C + D + r;
        return A < R;
    case 4:
        B = draw(rnd, 1, R - 3), C = draw(rnd, 1, R - 3), r = draw(rnd, 1, R - 3);
        A = B + C + r;
        return A < R;
    case 5:
        // B is kept to at most 10, so the multiplication stays within a times table.
        A = draw(rnd, 2, (R - 3) / 2), B = draw(rnd, 2, std::min(10LL, (R - 3) / 2)), C = draw(rnd, 2, R - 5);
        r = A * B + C;
        return r < R;
    case 6:
        A = draw(rnd, 2, (R - 5) / 2), B = draw(rnd, 2, 10), C = draw(rnd, 2, (R - 5) / 2),
        D = draw(rnd, 2, 10);
        r = A * B + C * D;
        return r < R;
    case 7:
        A = draw(rnd, 2, (R - 3) / 4), B = draw(rnd, 2, std::min(10LL, (R - 3) / 4));
        C = draw(rnd, 2, std::min(10LL, (R - 3) / 4)), D = draw(rnd, 2, R - 9);
        r = A * B * C + D;
        return r < R;
    case 8:
        // The result must come out positive as well as below R.
        A = draw(rnd, 2, (2 * R - 1) / 4), B = draw(rnd, 2, 10), C = draw(rnd, 2, 10), D = draw(rnd, 2, R);
        r = A * B * C - D;
        return r > 0 && r < R;
    case 9:
    case 10:
        A = draw(rnd, 2, (R - 1) / 8), B = draw(rnd, 2, std::min(10LL, (R - 1) / 8));
        C = draw(rnd, 2, std::min(10LL, (R - 1) / 8)), D = draw(rnd, 2, std::min(10LL, (R - 1) / 8));
        r = A * B * C * D;
        return r < R;
    case 11: {
        // The quotient q is drawn first and A = q·B·C, so A ÷ B ÷ C is exactly q. The acceptance
        // test is on A + D, not on r.
        const long long q = draw(rnd, 2, (R - 3) / 4);
        B = draw(rnd, 2, std::min(10LL, (R - 3) / 4)), C = draw(rnd, 2, std::min(10LL, (R - 3) / 4));
        D = draw(rnd, 2, R - 9);
        A = q * B * C;
        r = q + D;
        return A + D < R;
    }
    case 12:
        A = draw(rnd, 2, (R - 1) / 2 - 2), B = draw(rnd, 2, (R - 1) / 2 - 2);
        C = draw(rnd, 2, std::min(10LL, (R - 1) / 4));
        r = (A + B) * C;
        return r < R;
    case 13:
        // The divisor C and the result r are drawn first, and B = C·r - A makes A + B exactly
        // divisible by C. B must stay above 1.
        C = draw(rnd, 2, (R - 1) / 2), r = draw(rnd, 2, std::min(10LL, (R - 1) / 2)), A = draw(rnd, 2, R - 1);
        B = C * r - A;
        return C * r < R && C * r > A && B > 1;
    case 14:
        A = draw(rnd, 3, R - 1), B = draw(rnd, 2, R - 1), C = draw(rnd, 2, 10);
        r = (A - B) * C;
        return A > B && r < R;
    case 15:
        C = draw(rnd, 2, (R - 3) / 2), r = draw(rnd, 2, std::min(10LL, (R - 3) / 2)), B = draw(rnd, 2, R - 5);
        // A = C·r + B, so (A - B) ÷ C is exactly r.
        A = C * r + B;
        return A < R;
    case 16:
        A = draw(rnd, 2, std::min(10LL, (R - 1) / 4)), B = draw(rnd, 2, (R - 1) / 2),
        C = draw(rnd, 2, (R - 1) / 2);
        r = A * (B + C);
        return r < R;
    case 17:
        B = draw(rnd, 2, (R - 1) / 2), C = draw(rnd, 2, (R - 1) / 2),
        r = draw(rnd, 2, std::min(10LL, (R - 1) / 4));
        // A = r·(B + C), so the division is exact.
        A = r * (B + C);
        return A < R;
    case 18:
        A = draw(rnd, 2, std::min(10LL, (R - 1) / 3)), B = draw(rnd, 3, (R - 1) / 2),
        C = draw(rnd, 2, (R - 1) / 2 - 1);
        r = A * (B - C);
        // The product A·B must stay below R. The B > C test keeps the bracket positive, and r > 1
        // excludes results of 1.
        return A * B < R && B > C && r > 1;
    case 19:
        B = draw(rnd, 3, R), C = draw(rnd, 2, R - 1), r = draw(rnd, 2, std::min(10LL, (R - 1) / 2));
        // A = (B - C)·r makes the division exact. C < B keeps the bracket positive.
        A = (B - C) * r;
        return C < B && A < R;
    case 20: {
        B = draw(rnd, 2, 10);
        const long long q = draw(rnd, 1, 10);
        C = draw(rnd, 2, (R - 1) / 2 - 1), D = draw(rnd, 2, std::min(10LL, (R - 1) / 3));
        // A = q·B, so A ÷ B is exactly q, and r = (q + C)·D.
        A = q * B;
        r = (q + C) * D;
        return A < R && r < R;
    }
    case 21:
        D = draw(rnd, 2, R - 1), r = draw(rnd, 1, std::min(10LL, (R - 1) / 2)), A = draw(rnd, 2, (R - 1) / 2);
        B = draw(rnd, 2, std::min(10LL, (R - 1) / 2));
        // C is chosen so that A·B + C = D·r, which makes the division by D exact. C must stay in
        // 2..R-1.
        C = D * r - A * B;
        return D * r < R && C > 1 && C < R;
    case 22: {
        C = draw(rnd, 2, (R - 1) / 3);
        const long long q = draw(rnd, 3, std::min(10LL, (R - 1) / 2));
        A = draw(rnd, 2, 10), D = draw(rnd, 2, 10);
        // B = C·q, so B ÷ C is exactly q. The result A·(q - D) must lie between 2 and R-1.
        B = C * q;
        r = A * (q - D);
        return r > 1 && r < R && B < R;
    }
    case 23:
    case 25:
        A = draw(rnd, 2, R - 2), B = draw(rnd, 3, R), C = draw(rnd, 2, R - 1), D = draw(rnd, 2, 10);
        r = A + (B - C) * D;
        return C < B && r < R;
    case 24:
        A = draw(rnd, 2, (R - 1) / 2), B = draw(rnd, 2, std::min(10LL, (R - 1) / 2)), C = draw(rnd, 3, R);
        D = draw(rnd, 2, R - 1);
        // A·B must stay below R, and D < C keeps the bracket positive.
        r = A * B - (C - D);
        return r > 1 && A * B < R && D < C;
    default:
        return true;
    }
}

} // namespace

Expression drawExpression(int k, long long range, Random& random)
{
    Expression e;
    e.k = k;
    // A k outside 1..25 returns at once with all numbers and the result at 0.
    if (k < 1 || k > kExpressionKinds)
        return e;
    // Retries until the generator's rule holds. There is no limit on the number of retries.
    while (!attempt(k, range, random, e)) {
    }
    return e;
}

std::string_view expressionPattern(int k)
{
    return k >= 1 && k <= kExpressionKinds ? kPatterns[static_cast<std::size_t>(k)] : std::string_view{};
}

std::string fillPattern(std::string_view pattern, const Expression& e)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only the exact three characters "{A}" to "{D}" are replaced. Every other byte is copied
        // as it is, so multi-byte characters such as × and the full-width brackets pass through
        // unchanged. For example, "{A} + {B} =" with n = {3, 4} becomes "3 + 4 =".
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= 'A' &&
            pattern[i + 1] <= 'D') {
            out += decimal(e.n[static_cast<std::size_t>(pattern[i + 1] - 'A')]);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

int expressionKindOfEntry(int index)
{
    // Indexes outside 0..23 give 0, including 24, the random mix. mixedPaper never asks this
    // function for that index.
    return index >= 0 && index < static_cast<int>(kEntryKind.size())
               ? kEntryKind[static_cast<std::size_t>(index)]
               : 0;
}

Paper mixedPaper(int index, const PaperSettings& settings, Random& random)
{
    Paper paper;
    if (index < 0 || index >= kMixedListEntries)
        return paper;
    // The last entry of the list is the random mix, and its status text differs.
    const bool randomMix = index == kMixedListEntries - 1;
    const std::string progress = randomMix ? "道随机混合难题。" : "道混合难题。";
    // Room for the 100 progress statuses plus the closing one.
    paper.statuses.reserve(101);
    for (int i = 1; i <= 100; ++i) {
        // In the random mix each problem draws its own generator from random.U. Other entries use
        // their one fixed generator for all 100 problems.
        const int k = randomMix ? random.U(kExpressionKinds) : expressionKindOfEntry(index);
        const Expression e = drawExpression(k, settings.range, random);
        const std::string number = decimal(i);
        paper.text += "  " + number + " 、 " + fillPattern(kPatterns[static_cast<std::size_t>(k)], e);
        // With answers, the result follows the problem on the same line and the answer text stays
        // empty. Otherwise each result becomes a numbered CR LF line of the answer text.
        if (settings.withAnswers) {
            paper.text += " " + decimal(e.result);
        } else {
            if (randomMix)
                paper.text += ' ';
            paper.answers += number + "、  " + decimal(e.result);
            paper.answers += kCrLf;
        }
        paper.text += kCrLf;
        paper.statuses.push_back("正在形成第" + number + progress);
    }
    paper.statuses.emplace_back("形成完毕。");
    // The answers button is shown only when the answers were collected apart from the paper.
    paper.answersReady = !settings.withAnswers;
    return paper;
}

} // namespace kalvora::papers
