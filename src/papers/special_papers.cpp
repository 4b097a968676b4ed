/*
 * Generates three papers of 100 problems each that do not fit the one-expression scheme: a
 * question-form paper, a simplification paper and a polygon-area paper. Each generator builds the
 * paper text line by line with CRLF endings and pushes status lines as it goes. When answers are
 * not printed inline, it writes a separate answer text and marks it ready. Numbers come from
 * rejection loops that redraw until every constraint holds, so the draw bounds only shorten the
 * search. checkLowRange lifts a range below 100 to 100 and records that change in the paper.
 */
#include "special_papers.h"

#include "papers/paper_text.h"

#include "core/texts.h"

#include <cmath>
#include <functional>

namespace kalvora::papers {

namespace {

const std::string kLineEnd(kCrLf);

// The smallest whole number whose square is at least n (a bound for numbers whose square is below n).
long long rootBound(long long n)
{
    // For n = 100 the root is exactly 10, giving 11; for n = 200 the root is about 14.14, giving
    // 15 + 1 = 16.
    return static_cast<long long>(std::ceil(std::sqrt(static_cast<double>(n)))) + 1;
}

// The two numbers behind one question-form problem; the given value and the answer are built from
// a, b and their sum or product.
struct Question {
    long long a = 0;
    long long b = 0;
};

// a and b from 1..H, both redrawn until a × b < R with a, b > 1; `aLimit` narrows a (1..10).
Question productQuestion(int range, long long aLimit, Random& random)
{
    const long long half = range / 2;
    // For example, range 100 with aLimit 10 draws a from 1..10 and b from 1..50, and accepts 7 ×
    // 12 = 84 but rejects 7 × 15 = 105.
    const long long aTop = std::min(aLimit, half);
    while (true) {
        // Any accepted a and b lie below R / 2, so drawing from the narrower spans changes nothing
        // but the number of attempts.
        const long long a = draw(random, 1, aTop);
        const long long b = draw(random, 1, half);
        if (a * b < range && a > 1 && b > 1)
            return {a, b};
    }
}

} // namespace

int checkLowRange(const PaperSettings& settings, std::string_view firstSentence, Paper& paper)
{
    // A range of 100 or more passes through and leaves the paper untouched; a range of 80 returns
    // 100 and adds one message, the new range and one status.
    if (settings.range >= 100)
        return settings.range;
    paper.messages.push_back(
        std::string(firstSentence) + kLineEnd +
        "为了防止您定义取值范围过低而产生算法上的错误，软件将自动为您定义取值范围在100以内。");
    paper.newRange = 100;
    paper.statuses.push_back("为防止错误的出现，软件自动为您定义了取值范围。");
    return 100;
}

Paper questionFormPaper(const PaperSettings& settings, Random& random)
{
    const bool answers = settings.withAnswers;
    const int range = settings.range;
    const long long half = range / 2;
    Paper paper;
    paper.text = std::string(answers ? "四则问答式试卷，6种类型，共计100道题目。有答案。"
                                     : "四则问答式试卷，6种类型，共计100道题目。无答案。") +
                 kLineEnd;
    for (int i = 1; i <= 100; ++i) {
        paper.statuses.push_back("正在产生第" + decimal(i) + "道。");
        Question q;
        std::string_view phrase;
        long long given = 0;
        long long answer = 0;
        // Problems 1–40 use two free numbers up to half the range; 41–80 use a product pair with a
        // up to half the range; 81–100 use a product pair with a at most 10.
        if (i <= 40) {
            q = {random.U(static_cast<int>(half)), random.U(static_cast<int>(half))};
        } else {
            q = productQuestion(range, i <= 80 ? half : 10, random);
        }
        // Problems 41–60 and 81–90 are division phrasings; 61–80 and 91–100 are multiplication
        // phrasings.
        const bool dividing = (i > 40 && i <= 60) || (i > 80 && i <= 90);
        // Example: a = 7, b = 12 gives "a number minus 7 equals 12", answer 19; problem 30 with
        // the same numbers gives "plus 7 equals 19", answer 12.
        if (i <= 20) {
            phrase = "、　一个数减去 ";
            given = q.b;
            answer = q.a + q.b;
        } else if (i <= 40) {
            phrase = "、　一个数加上 ";
            given = q.a + q.b;
            answer = q.b;
        } else if (dividing) {
            phrase = "、　一个数除以 ";
            given = q.b;
            answer = q.a * q.b;
        } else {
            phrase = "、　一个数乘以 ";
            given = q.a * q.b;
            answer = q.b;
        }
        paper.text +=
            decimal(i) + std::string(phrase) + decimal(q.a) + " 后等于 " + decimal(given) +
            (answers ? " ，这是数是 " + decimal(answer) + " 。" : std::string(" ，这是数是（　　　　）。")) +
            kLineEnd;
        if (!answers)
            paper.answers += decimal(i) + "、  " + decimal(answer) + kLineEnd;
    }
    paper.statuses.push_back("试卷生成完毕，请编排后存盘。");
    // The answer text is filled only when the answers are not inline, so it is ready exactly in
    // that case.
    paper.answersReady = !answers;
    return paper;
}

Paper simplificationPaper(const PaperSettings& settings, Random& random)
{
    Paper paper;
    // The range comes through checkLowRange, so every block below works with at least 100.
    const long long range = checkLowRange(settings,
                                          "四则简便算法试题卷的产生过程须将范围定义在50以上，而您所定义的取值"
                                          "范围过低，容易在形成过程中产生错误。",
                                          paper);
    const bool answers = settings.withAnswers;
    const std::string rangeText = decimal(range);
    paper.statuses.push_back("正在生成四则简便加法试题卷，取值范围：" + rangeText);

    for (int i = 1; i <= 100; ++i) {
        std::string question;
        std::string worked;
        std::string_view block;
        // Problems 1–25 add a number near 100 (x + (100 − k)), 26–50 subtract one, 51–75 multiply
        // by a product p·q and 76–100 divide by it.
        if (i <= 25) {
            long long x = 0, k = 0;
            do {
                x = random.U(static_cast<int>(range));
                k = random.U(10);
            } while (!(x > 1 && k > 1));
            // Example: x = 37, k = 3 gives "37 + 97 = " with the worked line "37 + 100 -3 = 134".
            question = decimal(x) + " + " + decimal(100 - k) + " = ";
            worked = decimal(x) + " + 100 -" + decimal(k) + " = " + decimal(x + 100 - k);
            block = "正在生成四则简便加法试题卷第";
        } else if (i <= 50) {
            long long y = 0, k = 0;
            do {
                k = random.U(10);
                y = random.U(static_cast<int>(range + 100));
            } while (!(k > 1 && y - (100 - k) > 1));
            question = decimal(y) + " - " + decimal(100 - k) + " = ";
            worked = decimal(y) + " - 100 +" + decimal(k) + " = " + decimal(y - 100 + k);
            block = "正在生成四则简便减法试题卷第";
        } else {
            long long x = 0, p = 0, q = 0;
            // X · p · q < R + 100 with p, q >= 2 keeps X below (R + 100) / 4.
            do {
                x = draw(random, 1, (range + 100) / 4 + 1);
                p = random.U(10);
                q = random.U(10);
            } while (!(x * p * q < range + 100 && x > 1 && p > 1 && q > 1));
            // Example: x = 6, p = 3, q = 4 gives g = 72, so the multiplication reads "6 × 12"
            // worked as "6 ×3 ×4 = 72", and the division reads "72 ÷ 12" worked as "72 ÷3 ÷4 = 6".
            const long long g = x * p * q;
            if (i <= 75) {
                question = decimal(x) + " × " + decimal(p * q) + "  = ";
                worked = decimal(x) + " ×" + decimal(p) + " ×" + decimal(q) + " = " + decimal(g);
                block = "正在生成四则简便乘法试题卷第";
            } else {
                question = decimal(g) + " ÷ " + decimal(p * q) + "  = ";
                worked = decimal(g) + " ÷" + decimal(p) + " ÷" + decimal(q) + " = " + decimal(x);
                block = "正在生成四则简便除法试题卷第";
            }
        }
        // Inline answers put the worked line right after the question; otherwise the answer text
        // gets the question and the worked line together.
        paper.text += decimal(i) + "、   " + question + (answers ? worked : std::string()) + kLineEnd;
        if (!answers)
            paper.answers += decimal(i) + " 、" + question + worked + kLineEnd;
        paper.statuses.push_back(std::string(block) + decimal(i) + "题，取值范围：" + rangeText);
    }
    if (!answers) {
        // The extra blank line closes the paper text only when the answers go into a separate
        // text.
        paper.text += kLineEnd;
        paper.answersReady = true;
    }
    paper.statuses.push_back("四则简便算法试卷生成完毕，请编排后存盘。");
    return paper;
}

Paper polygonAreaPaper(const PaperSettings& settings, Random& random)
{
    // Unlike the simplification paper, the range is used as given, with no lift to 100.
    const long long range = settings.range;
    const bool answers = settings.withAnswers;
    const std::string rangeText = decimal(range);
    Paper paper;
    paper.statuses.push_back("正在生成多边形面积计算试题卷，取值范围：" + rangeText);
    for (int i = 1; i <= 100; ++i) {
        // Each sentence is written once with the answer and once with the empty bracket.
        std::string before;
        std::string answer;
        std::string after;
        std::string empty;
        if (i <= 40) {
            // Parallelogram: u × v < R with 1 < v < u, so v is below √R and u below R / 2.
            long long u = 0, v = 0;
            do {
                // The max keeps the upper draw bound at least 1 when range / 2 is 0.
                u = draw(random, 1, std::max(1LL, range / 2));
                v = draw(random, 1, rootBound(range));
            } while (!(u * v < range && u > 1 && v > 1 && v < u));
            // Example: u = 9, v = 4 gives area 36; problems 21–40 give the area and the height and
            // ask for the base.
            const long long s = u * v;
            if (i <= 20) {
                before = "一个平行四边形的底是" + decimal(u) + "厘米，高是" + decimal(v) +
                         "厘米，这个平行四边形的面积是";
                answer = decimal(s), after = "平方厘米。", empty = "（      ）平方厘米。";
            } else {
                before = "一个平行四边形的面积是" + decimal(s) + "平方厘米，高是" + decimal(v) +
                         "厘米，这个平行四边形的底是";
                answer = decimal(u), after = "厘米。", empty = "（     ）厘米。";
            }
        } else if (i <= 80) {
            // Triangle: base g = 2m, area m × f < R with 1 < f < g, so f is below √(2R).
            long long m = 0, f = 0;
            do {
                m = draw(random, 1, std::max(1LL, range / 2));
                f = draw(random, 1, rootBound(2 * range));
            } while (!(m * f < range && 2 * m > 1 && f > 1 && f < 2 * m));
            // Example: m = 6, f = 5 gives base 12 and area 30, which is 12 × 5 / 2.
            const long long g = 2 * m;
            const long long e = m * f;
            if (i <= 60) {
                before =
                    "一个三角形的底是" + decimal(g) + "厘米，高是" + decimal(f) + "厘米，这个三角形的面积是";
                answer = decimal(e), after = "平方厘米。", empty = "（     ）平方厘米。";
            } else {
                before = "一个三角形的面积是" + decimal(e) + "平方厘米，底是" + decimal(g) +
                         "厘米，这个三角形的高是";
                answer = decimal(f), after = "厘米。", empty = "（     ）厘米。";
            }
        } else {
            // Trapezoid: height h = 2k, area k × (t + w) < R with 1 < t < w < h, so t and w are below
            // √(2R) and k below R / 5.
            long long t = 0, w = 0, k = 0;
            do {
                t = draw(random, 1, rootBound(2 * range));
                w = draw(random, 1, rootBound(2 * range));
                k = draw(random, 1, range / 5 + 1);
            } while (!(k * (t + w) < range && t > 1 && w > 1 && t < w && w < 2 * k));
            before = "一个梯形的面积是" + decimal(k * (t + w)) + "平方厘米，上底是" + decimal(t) +
                     "厘米，下底是" + decimal(w) + "厘米，这个梯形的高是";
            answer = decimal(2 * k), after = "厘米。", empty = "（     ）厘米。";
        }
        // The answer text always gets the filled sentence, while the paper gets either the filled
        // sentence or the empty bracket.
        const std::string withAnswer = before + "（" + answer + "）" + after;
        paper.text += decimal(i) + "、   " + (answers ? withAnswer : before + empty) + kLineEnd;
        if (!answers)
            paper.answers += decimal(i) + " 、" + withAnswer + kLineEnd;
        paper.statuses.push_back("正在生成多边形面积计算试题卷第" + decimal(i) + "题，取值范围：" +
                                 rangeText);
    }
    if (!answers) {
        paper.text += kLineEnd;
        paper.answersReady = true;
    }
    paper.statuses.push_back("多边形面积计算试卷生成完毕，请编排后存盘。");
    return paper;
}

} // namespace kalvora::papers
