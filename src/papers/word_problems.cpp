/*
 * Generates the word-problem papers from 18 sentence templates for each operation, whose brace
 * placeholders take numbers and words drawn from name, fruit, book and object tables. Each public
 * paper function passes a WordPaperKind to wordPaper. For each of its 100 problems, wordPaper
 * draws a number pair by one of two rules, picks a template number across the kind's blocks, draws
 * the words and fills the template through fillWordTemplate. It then appends the sentence, an
 * optional inline answer and a line of the answer text. The answer comes from the set: a + b for
 * addition, a × b for multiplication and b for subtraction and division.
 */
#include "word_problems.h"

#include "papers/paper_text.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace kalvora::papers {

namespace {

// The sentence templates, 18 per operation; only the placeholders in braces change.
constexpr std::array<std::string_view, 18> kAddition = {
    "{甲}做了{a}道题，{乙}做了{b}道题，两人一共做了多少题？",
    "学校有{a}个球，又买来{b}个球，一共有多少个球？",
    "学校养了{a}只白兔，{b}只黑兔，一共有多少只兔？",
    "{丙}家有{a}条金鱼，{b}条鲤鱼，一共有多少条鱼？",
    "{丙}剪了{a}个纸星星，又剪了{b}个纸星星，一共剪了多少个纸星星？",
    "{丙}和同学们第一次吃了{a}个{水果}，第二次大家又吃了{b}个{水果}，两次一共吃了多少个{水果}？",
    "同学们做小旗，用了{a}张红纸，又用了{b}张绿纸，他们用了多少张纸？",
    "学校操场上有男同学{a}人，女同学{b}人，一共有多少人？",
    "从树上飞走{a}只鸟，又飞走{b}只鸟，两次飞走多少只？",
    "湖边有{a}只乌龟，又跑来{b}只，一共多少只？",
    "山上有{a}只猴子，又跑来{b}只，一共多少只？",
    "草地上有{a}只羊，又来了{b}只，一共多少只羊？",
    "{丙}原来有{a}本书，后来又买来{b}本书，现在一共有多少本书？",
    "{丙}有{a}个纸鹤，又做了{b}个，现在一共有多少个？",
    "{丙}的爸爸买了{a}个{水果}，妈妈买了{b}个，一共买了多少个{水果}？",
    "{丙}读一本{书}，已经读了{a}页，还有{b}页没有读。这本书有多少页？",
    "工厂运来一批煤，烧了{a}吨，还剩{b}吨，这批煤有多少吨？",
    "{甲}有{书}{a}本，比{乙}少{b}本。{乙}有多少本？",
};

// These templates give the total {c} = a + b and one part {a}, so the asked part is b; for
// example, a = 12, b = 7 prints 19 and 12, with answer 7.
constexpr std::array<std::string_view, 18> kSubtraction = {
    "{甲}与{乙}一共做了{c}道题，其中{甲}做了{a}道题，{乙}做了多少题？",
    "学校买了{a}个球，现在有{c}个球，那么，原来学校有多少个球？",
    "学校养了白兔、黑兔一共{c}只，其中白兔{a}只，问黑兔有多少只？",
    "{丙}家里养了金鱼和鲤鱼一共{c}条，其中{a}条鲤鱼，那么金鱼有多少条？",
    "{丙}昨天、今天两天内一共剪了{c}个纸星星，昨天剪了{a}个纸星星，今天剪了多少个纸星星？",
    "{丙}和同学们两次一共吃了{c}个{水果}，第一次大家吃了{a}个{水果}，第二次吃了多少个{水果}？",
    "{丙}同学们用绿纸和红纸做小旗，一共用了{c}张纸，其中用了{a}张绿纸，他们用了多少张红纸？",
    "学校操场上有男女同学一共{c}人，其中女同学{a}人，问男同学有多少人？",
    "树上一共有{c}只鸟，飞走了{a}只鸟，还剩下多少只鸟？",
    "湖边有{c}只乌龟，跑了{a}只，还剩下多少只？",
    "山上跑来{a}只猴子，现在山上一共有{c}只猴子，原来有多少只？",
    "草地上原来有{a}只羊，之后又来了一批羊，现在有{c}只，那么，又来了多少只羊？",
    "{丙}原来有{a}本书，后来又买来一些书，现在一共有{c}本书，问{丙}买了多少本书？",
    "{丙}昨天和今天两天一共做了{c}个纸鹤，其中昨天做了{a}个，问今天做了多少个？",
    "{丙}的爸爸和妈妈一共买了{c}个{水果}，妈妈买了{a}个，爸爸买了多少个{水果}？",
    "{丙}读一本{书}，已经读了{a}页，这本书一共有{c}页。还有多少页没有读？",
    "工厂一共有{c}吨煤，烧了{a}吨，还剩下多少吨？",
    "{甲}有{书}{c}本，比{乙}多{a}本。{乙}有多少本？",
};

// These templates print {a} and {b} and ask for their product.
constexpr std::array<std::string_view, 18> kMultiplication = {
    "{甲}做了{a}道题，{乙}做的题是{甲}的{b}倍，{乙}做了多少题？",
    "学校买了{a}个球，每个球花费{b}元，那么，一共用了多少钱？",
    "学校养了白兔{a}只，黑兔是白兔的{b}倍，问黑兔有多少只？",
    "{丙}家里养了金鱼{a}条，鲤鱼是金鱼的{b}倍，那么鲤鱼有多少条？",
    "{丙}昨天剪了{a}个纸星星，今天剪的是昨天的{b}倍，今天剪了多少个纸星星？",
    "{丙}和同学们吃{水果}，第一次大家吃了{a}个{水果}，第二次大家吃的是第一次的{b}倍，第二次吃了多少个{水果}"
    "？",
    "{丙}同学们做小旗，用了{a}张绿纸，用的红纸是绿纸的{b}倍，他们用了多少张红纸？",
    "学校操场上有很多学生，其中男同学{a}人，女同学人数是男同学的{b}倍，问女同学有多少人？",
    "{丙}的爸爸买了{a}个{水果}，妈妈买的{水果}是爸爸的{b}倍，妈妈买了多少个{水果}？",
    "{丙}读一本{书}，已经读了{a}页，这本书的页数是{丙}读的{b}倍。这本书一共有多少页？",
    "{甲}有{书}{a}本，{乙}是{甲}的{b}倍。{乙}有多少本？",
    "同学们种树，一共种了{b}排，每排有{a}棵树。同学们一共种了多少棵树？",
    "同学们分{水果}，平均每个人分{a}个，有{b}个同学。同学们一共分了多少个{水果}？",
    "每{a}米布可以做一条被单，需要做{b}条被单。一共要用多少米布？",
    "小同学做游戏，{a}人分为一组，一共分了{b}组。小同学一共多少人？",
    "商店平均每天卖出{a}{物品}，够卖{b}天。商店里一共有多少{物品}？",
    "每{a}个{水果}装一袋，装了{b}袋。一共装了多少个{水果}？",
    "{丙}写语文作业，平均每张纸写了{a}个字，写了{b}张纸。{丙}一共写了多少个字？",
};

// These templates print {p} = a × b and {a} and ask for the quotient, which is b; for example, a =
// 4, b = 6 prints 24 and 4, with answer 6.
constexpr std::array<std::string_view, 18> kDivision = {
    "{乙}做了{p}道题，{乙}做的题是{甲}的{a}倍，{甲}做了多少题？",
    "学校买了球，每个球花费{a}元，用了{p}元，那么，一共买了多少个球？",
    "学校养了白兔{a}只，黑兔{p}只，问黑兔是白兔的多少倍？",
    "{丙}家里养了金鱼{a}条，鲤鱼{p}条，问鲤鱼是金鱼的多少倍？",
    "{丙}昨天剪了{a}个纸星星，今天剪了{p}个，今天剪的是昨天的多少倍？",
    "{丙}和同学们吃{水果}，第一次大家吃了{a}个{水果}，第二次吃了{p}个，第二次大家吃的是第一次的多少倍？",
    "{丙}同学们做小旗，用了{a}张绿纸，用了红纸{p}张，用的红纸是绿纸的多少倍？",
    "学校操场上有很多学生，其中男同学{a}人，女同学{p}人，女同学人数是男同学的多少倍？",
    "{丙}的爸爸买了{a}个{水果}，妈妈买了{p}个，妈妈买的{水果}是爸爸买的多少倍？",
    "{丙}读一本{书}，已经读了{a}页，这本书一共有{p}页。这本书的页数是{丙}读的多少倍？",
    "{甲}有{书}{a}本，{乙}有{p}本。{乙}的书是{甲}的多少倍？",
    "同学们种树，种了{a}排，一共种了{p}棵树。问每排有多少棵树？",
    "同学们分{水果}，平均每个人分了{a}个，同学们一共分了{p}个{水果}。那么，有多少个同学？",
    "每{a}米布可以做一条被单，一共有{p}米布，可以做多少条被单？",
    "小同学做游戏，{a}人分为一组，有{p}名同学，可以分为多少组？",
    "商店一共有{p}{物品}，平均每天卖出{a}。问能够卖多少天？",
    "有{p}个{水果}，每{a}个{水果}装一袋，一共装了多少袋？",
    "{丙}写语文作业，平均每张纸写了{a}个字，一共写了{p}个字。{丙}写了多少张纸？",
};

// The fruit-buying addition sentence as the papers that mix operations write it.
constexpr std::string_view kAdditionFifteenMixed =
    "{丙}的爸爸买了{a}个{水果}，妈妈买了{b}个，一共买了多少个？";

constexpr std::string_view kNames1[] = {"小王", "小李", "小明", "明明", "小亮", "王亮", "婷婷",
                                        "小刚", "小丽", "小雪", "姗姗", "璐璐", "娜娜", "小婷"};
constexpr std::string_view kNames2[] = {"丽丽", "小华", "小青", "小方", "小云", "小赵", "小华",
                                        "小红", "小芳", "小陈", "小周", "田勇", "小波", "林芳"};
// kNames3 is kNames1 followed by kNames2, so {丙} can take any name of both.
constexpr std::string_view kNames3[] = {"小王", "小李", "小明", "明明", "小亮", "王亮", "婷婷",
                                        "小刚", "小丽", "小雪", "姗姗", "璐璐", "娜娜", "小婷",
                                        "丽丽", "小华", "小青", "小方", "小云", "小赵", "小华",
                                        "小红", "小芳", "小陈", "小周", "田勇", "小波", "林芳"};
constexpr std::string_view kFruits[] = {"梨", "苹果", "橘子", "桔子", "香蕉", "橙子", "西瓜", "芒果", "桃子"};
constexpr std::string_view kBooks[] = {"故事书", "漫画书", "小说",   "散文集", "笑话书",
                                       "英语书", "作文书", "教科书", "童话书"};
// Each entry carries its own measure word, since the templates put {物品} straight after a number.
constexpr std::string_view kObjects[] = {"个文具盒", "个皮球", "个篮球",   "个乒乓球", "个羽毛球",
                                         "个足球",   "个排球", "个文具盒", "个书包",   "个枕头",
                                         "单门",     "张桌子", "张椅子"};

// The next search starts after the inserted value, so "{a}+{a}" with "7" becomes "7+7", and a
// value that contains the placeholder is never replaced again.
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// How a paper picks its template: t = 1..T, mapped in blocks of 18 onto the sets.
struct WordPaperKind {
    // Each set covers 18 template numbers; with two sets, t = 1..18 takes the first and t = 19..36
    // the second.
    std::vector<WordSet> blocks;
    bool productRule; // rule 2 (a × b < R, 1 < b < a) instead of rule 1
    // Passed on as mixedPaper, which swaps the fifteenth addition sentence for its mixed form.
    bool mixed;
    // The status of problem i is statusBefore, the number, then statusAfter.
    std::string_view statusBefore;
    std::string_view statusAfter;
};

Paper wordPaper(const WordPaperKind& kind, const PaperSettings& settings, Random& random)
{
    const int half = settings.range / 2;
    const int templateCount = static_cast<int>(kind.blocks.size()) * 18;
    // Chooses between inline answers and the separate answer text only; the answer text below is
    // written in both cases.
    const bool answersInPaper = settings.answerWord() == "有答案";
    Paper paper;
    for (int i = 1; i <= 100; ++i) {
        const std::string number = decimal(i);
        paper.statuses.push_back(std::string(kind.statusBefore) + number + std::string(kind.statusAfter));
        long long a = 0;
        long long b = 0;
        // Multiplication and division kinds use the product rule; the others draw a and b
        // independently from half the range.
        if (kind.productRule) {
            std::tie(a, b) = drawProductPair(settings.range, random);
        } else {
            a = random.U(half);
            b = random.U(half);
        }
        const int t = random.U(templateCount);
        WordChoice words;
        words.jia = drawWord(kNames1, random);
        words.yi = drawWord(kNames2, random);
        words.bing = drawWord(kNames3, random);
        words.fruit = drawWord(kFruits, random);
        // Only multiplication and division templates use {物品}, so the other kinds skip this draw
        // and leave the word empty.
        if (kind.productRule)
            words.object = drawWord(kObjects, random);
        words.book = drawWord(kBooks, random);
        // Example: t = 25 selects set index 24 / 18 = 1 and template 24 % 18 + 1 = 7.
        const WordProblem problem = fillWordTemplate(kind.blocks[static_cast<std::size_t>((t - 1) / 18)],
                                                     (t - 1) % 18 + 1, a, b, words, kind.mixed);
        paper.text += number + "、 " + problem.sentence + std::string(kCrLf);
        if (answersInPaper)
            paper.text += "答案：" + decimal(problem.answer) + std::string(kCrLf);
        paper.answers += number + "、  " + decimal(problem.answer) + std::string(kCrLf);
    }
    paper.statuses.push_back("疯狂趣味应用题生成完毕。");
    // Every problem has written its answer line, so the answer text is always ready.
    paper.answersReady = true;
    return paper;
}

} // namespace

std::pair<long long, long long> drawProductPair(int range, Random& random)
{
    // Pairs are drawn from the set that ignores the order (both numbers from 2..R/2, product
    // below R); each pair with b < a appears there twice, once either way round, so putting the
    // larger first keeps every allowed pair equally likely. Equal numbers are not allowed and are
    // drawn again, which is rare.
    const long long half = range / 2;
    while (true) {
        const Factors f = drawFactors(random, range, 2, half, 2, half);
        // Example: a draw of 4 and 9 returns (9, 4); a draw of 7 and 7 is rejected and drawn
        // again.
        if (f.a != f.b)
            return {std::max(f.a, f.b), std::min(f.a, f.b)};
    }
}

std::span<const std::string_view> wordTable(std::string_view placeholder)
{
    // The placeholder must include its braces; any other text gets an empty span, and drawWord
    // turns that into an empty word.
    if (placeholder == "{甲}")
        return kNames1;
    if (placeholder == "{乙}")
        return kNames2;
    if (placeholder == "{丙}")
        return kNames3;
    if (placeholder == "{水果}")
        return kFruits;
    if (placeholder == "{书}")
        return kBooks;
    if (placeholder == "{物品}")
        return kObjects;
    return {};
}

std::string_view drawWord(std::span<const std::string_view> table, Random& random)
{
    // Tables of zero or one entry return without using the random source.
    if (table.size() < 2)
        return table.empty() ? std::string_view() : table.front();
    return table[static_cast<std::size_t>(random.U(static_cast<int>(table.size()) - 1))];
}

WordProblem fillWordTemplate(WordSet set, int number, long long a, long long b, const WordChoice& words,
                             bool mixedPaper)
{
    // Numbers outside 1..18 fall on the first or the last template.
    const std::size_t at = static_cast<std::size_t>(std::clamp(number, 1, 18) - 1);
    std::string text;
    long long answer = 0;
    switch (set) {
    case WordSet::Addition:
        // The mixed form ends its question without the fruit name; the check uses the unclamped
        // number.
        text = std::string(mixedPaper && number == 15 ? kAdditionFifteenMixed : kAddition[at]);
        answer = a + b;
        break;
    case WordSet::Subtraction:
        text = std::string(kSubtraction[at]);
        answer = b;
        break;
    case WordSet::Multiplication:
        text = std::string(kMultiplication[at]);
        answer = a * b;
        break;
    case WordSet::Division:
        text = std::string(kDivision[at]);
        answer = b;
        break;
    }
    // The numbers go in before the words; {c} and {p} are computed here from a and b, not drawn.
    replaceAll(text, "{a}", decimal(a));
    replaceAll(text, "{b}", decimal(b));
    replaceAll(text, "{c}", decimal(a + b));
    replaceAll(text, "{p}", decimal(a * b));
    replaceAll(text, "{甲}", words.jia);
    replaceAll(text, "{乙}", words.yi);
    replaceAll(text, "{丙}", words.bing);
    replaceAll(text, "{水果}", words.fruit);
    replaceAll(text, "{书}", words.book);
    replaceAll(text, "{物品}", words.object);
    return {text, answer};
}

Paper additionWordPaper(const PaperSettings& settings, Random& random)
{
    return wordPaper({{WordSet::Addition}, false, false, "正在产生第", "道趣味简单加法应用题。"}, settings,
                     random);
}

Paper subtractionWordPaper(const PaperSettings& settings, Random& random)
{
    return wordPaper({{WordSet::Subtraction}, false, false, "正在产生第", "道趣味简单减法应用题。"}, settings,
                     random);
}

Paper addSubtractWordPaper(const PaperSettings& settings, Random& random)
{
    // Subtraction comes first, so t = 1..18 gives subtraction sentences and t = 19..36 gives
    // addition sentences.
    return wordPaper(
        {{WordSet::Subtraction, WordSet::Addition}, false, true, "正在产生第", "道趣味简单加减法应用题。"},
        settings, random);
}

Paper multiplicationWordPaper(const PaperSettings& settings, Random& random)
{
    return wordPaper({{WordSet::Multiplication}, true, false, "正在产生第", "道趣味简单乘法应用题。"},
                     settings, random);
}

Paper divisionWordPaper(const PaperSettings& settings, Random& random)
{
    return wordPaper({{WordSet::Division}, true, false, "正在产生第", "道趣味简单除法应用题。"}, settings,
                     random);
}

Paper multiplyDivideWordPaper(const PaperSettings& settings, Random& random)
{
    return wordPaper(
        {{WordSet::Multiplication, WordSet::Division}, true, true, "正在产生第", "道趣味简单乘除法应用题。"},
        settings, random);
}

Paper fourOperationWordPaper(const PaperSettings& settings, Random& random)
{
    // Four sets give 72 template numbers, and all of them use the product rule for their numbers.
    return wordPaper({{WordSet::Multiplication, WordSet::Division, WordSet::Subtraction, WordSet::Addition},
                      true,
                      true,
                      "正在随机产生第",
                      "道趣味四则应用题。"},
                     settings, random);
}

} // namespace kalvora::papers
