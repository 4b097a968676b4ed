/*
 * Tests the word-problem templates, the word tables they draw from, the rule that picks number
 * pairs, and the word papers built from these. fillWordTemplate takes a set, a template number
 * from 1 to 18, two numbers and a WordChoice, and returns the sentence and its answer. The papers
 * draw each word with drawWord from the table that wordTable returns for a placeholder, pick the
 * numbers, fill a template and print the lines. The tests compare exact sentences, count draws to
 * see which entries can come out and how evenly pairs are spread, and parse whole papers for empty
 * slots, layout and answers.
 */
#include "papers/paper.h"
#include "papers/word_problems.h"

#include "core/texts.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

namespace kalvora::papers {
namespace {

// One expected result: the set, the template number and the exact sentence and answer. With a = 7
// and b = 5, adding answers 12 and multiplying answers 35, while subtracting shows the total 12
// and dividing shows the product 35 and both answer b = 5.
struct FilledTemplate {
    WordSet set;
    int number;
    std::string sentence;
    long long answer;
};

// Every template filled with a = 7, b = 5 and one word per placeholder.
const FilledTemplate kFilled[] = {
    {WordSet::Addition, 1, "小李做了7道题，小华做了5道题，两人一共做了多少题？", 12},
    {WordSet::Addition, 2, "学校有7个球，又买来5个球，一共有多少个球？", 12},
    {WordSet::Addition, 3, "学校养了7只白兔，5只黑兔，一共有多少只兔？", 12},
    {WordSet::Addition, 4, "婷婷家有7条金鱼，5条鲤鱼，一共有多少条鱼？", 12},
    {WordSet::Addition, 5, "婷婷剪了7个纸星星，又剪了5个纸星星，一共剪了多少个纸星星？", 12},
    {WordSet::Addition, 6, "婷婷和同学们第一次吃了7个苹果，第二次大家又吃了5个苹果，两次一共吃了多少个苹果？",
     12},
    {WordSet::Addition, 7, "同学们做小旗，用了7张红纸，又用了5张绿纸，他们用了多少张纸？", 12},
    {WordSet::Addition, 8, "学校操场上有男同学7人，女同学5人，一共有多少人？", 12},
    {WordSet::Addition, 9, "从树上飞走7只鸟，又飞走5只鸟，两次飞走多少只？", 12},
    {WordSet::Addition, 10, "湖边有7只乌龟，又跑来5只，一共多少只？", 12},
    {WordSet::Addition, 11, "山上有7只猴子，又跑来5只，一共多少只？", 12},
    {WordSet::Addition, 12, "草地上有7只羊，又来了5只，一共多少只羊？", 12},
    {WordSet::Addition, 13, "婷婷原来有7本书，后来又买来5本书，现在一共有多少本书？", 12},
    {WordSet::Addition, 14, "婷婷有7个纸鹤，又做了5个，现在一共有多少个？", 12},
    {WordSet::Addition, 15, "婷婷的爸爸买了7个苹果，妈妈买了5个，一共买了多少个苹果？", 12},
    {WordSet::Addition, 16, "婷婷读一本漫画书，已经读了7页，还有5页没有读。这本书有多少页？", 12},
    {WordSet::Addition, 17, "工厂运来一批煤，烧了7吨，还剩5吨，这批煤有多少吨？", 12},
    {WordSet::Addition, 18, "小李有漫画书7本，比小华少5本。小华有多少本？", 12},
    {WordSet::Subtraction, 1, "小李与小华一共做了12道题，其中小李做了7道题，小华做了多少题？", 5},
    {WordSet::Subtraction, 2, "学校买了7个球，现在有12个球，那么，原来学校有多少个球？", 5},
    {WordSet::Subtraction, 3, "学校养了白兔、黑兔一共12只，其中白兔7只，问黑兔有多少只？", 5},
    {WordSet::Subtraction, 4, "婷婷家里养了金鱼和鲤鱼一共12条，其中7条鲤鱼，那么金鱼有多少条？", 5},
    {WordSet::Subtraction, 5,
     "婷婷昨天、今天两天内一共剪了12个纸星星，昨天剪了7个纸星星，今天剪了多少个纸星星？", 5},
    {WordSet::Subtraction, 6,
     "婷婷和同学们两次一共吃了12个苹果，第一次大家吃了7个苹果，第二次吃了多少个苹果？", 5},
    {WordSet::Subtraction, 7,
     "婷婷同学们用绿纸和红纸做小旗，一共用了12张纸，其中用了7张绿纸，他们用了多少张红纸？", 5},
    {WordSet::Subtraction, 8, "学校操场上有男女同学一共12人，其中女同学7人，问男同学有多少人？", 5},
    {WordSet::Subtraction, 9, "树上一共有12只鸟，飞走了7只鸟，还剩下多少只鸟？", 5},
    {WordSet::Subtraction, 10, "湖边有12只乌龟，跑了7只，还剩下多少只？", 5},
    {WordSet::Subtraction, 11, "山上跑来7只猴子，现在山上一共有12只猴子，原来有多少只？", 5},
    {WordSet::Subtraction, 12, "草地上原来有7只羊，之后又来了一批羊，现在有12只，那么，又来了多少只羊？", 5},
    {WordSet::Subtraction, 13, "婷婷原来有7本书，后来又买来一些书，现在一共有12本书，问婷婷买了多少本书？",
     5},
    {WordSet::Subtraction, 14, "婷婷昨天和今天两天一共做了12个纸鹤，其中昨天做了7个，问今天做了多少个？", 5},
    {WordSet::Subtraction, 15, "婷婷的爸爸和妈妈一共买了12个苹果，妈妈买了7个，爸爸买了多少个苹果？", 5},
    {WordSet::Subtraction, 16, "婷婷读一本漫画书，已经读了7页，这本书一共有12页。还有多少页没有读？", 5},
    {WordSet::Subtraction, 17, "工厂一共有12吨煤，烧了7吨，还剩下多少吨？", 5},
    {WordSet::Subtraction, 18, "小李有漫画书12本，比小华多7本。小华有多少本？", 5},
    {WordSet::Multiplication, 1, "小李做了7道题，小华做的题是小李的5倍，小华做了多少题？", 35},
    {WordSet::Multiplication, 2, "学校买了7个球，每个球花费5元，那么，一共用了多少钱？", 35},
    {WordSet::Multiplication, 3, "学校养了白兔7只，黑兔是白兔的5倍，问黑兔有多少只？", 35},
    {WordSet::Multiplication, 4, "婷婷家里养了金鱼7条，鲤鱼是金鱼的5倍，那么鲤鱼有多少条？", 35},
    {WordSet::Multiplication, 5, "婷婷昨天剪了7个纸星星，今天剪的是昨天的5倍，今天剪了多少个纸星星？", 35},
    {WordSet::Multiplication, 6,
     "婷婷和同学们吃苹果，第一次大家吃了7个苹果，第二次大家吃的是第一次的5倍，第二次吃了多少个苹果？", 35},
    {WordSet::Multiplication, 7, "婷婷同学们做小旗，用了7张绿纸，用的红纸是绿纸的5倍，他们用了多少张红纸？",
     35},
    {WordSet::Multiplication, 8,
     "学校操场上有很多学生，其中男同学7人，女同学人数是男同学的5倍，问女同学有多少人？", 35},
    {WordSet::Multiplication, 9, "婷婷的爸爸买了7个苹果，妈妈买的苹果是爸爸的5倍，妈妈买了多少个苹果？", 35},
    {WordSet::Multiplication, 10,
     "婷婷读一本漫画书，已经读了7页，这本书的页数是婷婷读的5倍。这本书一共有多少页？", 35},
    {WordSet::Multiplication, 11, "小李有漫画书7本，小华是小李的5倍。小华有多少本？", 35},
    {WordSet::Multiplication, 12, "同学们种树，一共种了5排，每排有7棵树。同学们一共种了多少棵树？", 35},
    {WordSet::Multiplication, 13, "同学们分苹果，平均每个人分7个，有5个同学。同学们一共分了多少个苹果？", 35},
    {WordSet::Multiplication, 14, "每7米布可以做一条被单，需要做5条被单。一共要用多少米布？", 35},
    {WordSet::Multiplication, 15, "小同学做游戏，7人分为一组，一共分了5组。小同学一共多少人？", 35},
    {WordSet::Multiplication, 16, "商店平均每天卖出7个皮球，够卖5天。商店里一共有多少个皮球？", 35},
    {WordSet::Multiplication, 17, "每7个苹果装一袋，装了5袋。一共装了多少个苹果？", 35},
    {WordSet::Multiplication, 18, "婷婷写语文作业，平均每张纸写了7个字，写了5张纸。婷婷一共写了多少个字？",
     35},
    {WordSet::Division, 1, "小华做了35道题，小华做的题是小李的7倍，小李做了多少题？", 5},
    {WordSet::Division, 2, "学校买了球，每个球花费7元，用了35元，那么，一共买了多少个球？", 5},
    {WordSet::Division, 3, "学校养了白兔7只，黑兔35只，问黑兔是白兔的多少倍？", 5},
    {WordSet::Division, 4, "婷婷家里养了金鱼7条，鲤鱼35条，问鲤鱼是金鱼的多少倍？", 5},
    {WordSet::Division, 5, "婷婷昨天剪了7个纸星星，今天剪了35个，今天剪的是昨天的多少倍？", 5},
    {WordSet::Division, 6,
     "婷婷和同学们吃苹果，第一次大家吃了7个苹果，第二次吃了35个，第二次大家吃的是第一次的多少倍？", 5},
    {WordSet::Division, 7, "婷婷同学们做小旗，用了7张绿纸，用了红纸35张，用的红纸是绿纸的多少倍？", 5},
    {WordSet::Division, 8, "学校操场上有很多学生，其中男同学7人，女同学35人，女同学人数是男同学的多少倍？",
     5},
    {WordSet::Division, 9, "婷婷的爸爸买了7个苹果，妈妈买了35个，妈妈买的苹果是爸爸买的多少倍？", 5},
    {WordSet::Division, 10, "婷婷读一本漫画书，已经读了7页，这本书一共有35页。这本书的页数是婷婷读的多少倍？",
     5},
    {WordSet::Division, 11, "小李有漫画书7本，小华有35本。小华的书是小李的多少倍？", 5},
    {WordSet::Division, 12, "同学们种树，种了7排，一共种了35棵树。问每排有多少棵树？", 5},
    {WordSet::Division, 13, "同学们分苹果，平均每个人分了7个，同学们一共分了35个苹果。那么，有多少个同学？",
     5},
    {WordSet::Division, 14, "每7米布可以做一条被单，一共有35米布，可以做多少条被单？", 5},
    {WordSet::Division, 15, "小同学做游戏，7人分为一组，有35名同学，可以分为多少组？", 5},
    {WordSet::Division, 16, "商店一共有35个皮球，平均每天卖出7。问能够卖多少天？", 5},
    {WordSet::Division, 17, "有35个苹果，每7个苹果装一袋，一共装了多少袋？", 5},
    {WordSet::Division, 18, "婷婷写语文作业，平均每张纸写了7个字，一共写了35个字。婷婷写了多少张纸？", 5},
};

TEST(WordTemplates, EveryTemplateFillsExactly)
{
    const WordChoice words{"小李", "小华", "婷婷", "苹果", "漫画书", "个皮球"};
    for (const FilledTemplate& row : kFilled) {
        const WordProblem problem = fillWordTemplate(row.set, row.number, 7, 5, words, false);
        // The set is printed as its integer value, so a failure names the exact template.
        EXPECT_EQ(problem.sentence, row.sentence) << static_cast<int>(row.set) << " " << row.number;
        EXPECT_EQ(problem.answer, row.answer) << static_cast<int>(row.set) << " " << row.number;
    }
    // The papers mixing operations end the fruit-buying sentence without the fruit.
    const WordProblem mixed = fillWordTemplate(WordSet::Addition, 15, 7, 5, words, true);
    // The last argument selects the mixed-paper form, which changes only this sentence's ending;
    // the answer stays 12.
    EXPECT_EQ(mixed.sentence, "婷婷的爸爸买了7个苹果，妈妈买了5个，一共买了多少个？");
    EXPECT_EQ(mixed.answer, 12);
}

// Draws 20000 words from each table and requires the set of drawn words to equal the table without
// its first entry.
TEST(WordTables, FirstEntryIsNeverDrawnAndEveryOtherIs)
{
    Random random(11);
    for (const char* placeholder : {"{甲}", "{乙}", "{丙}", "{水果}", "{书}", "{物品}"}) {
        const auto table = wordTable(placeholder);
        // At least nine entries, so each remaining one is expected many times in 20000 draws.
        ASSERT_GE(table.size(), 9u) << placeholder;
        std::map<std::string_view, int> drawn;
        for (int i = 0; i < 20000; ++i)
            ++drawn[drawWord(table, random)];
        // 小华 (Names 2) and 个文具盒 (Objects) stand twice; 小王 and 丽丽 both stand in Names 3.
        std::set<std::string_view> others(table.begin() + 1, table.end());
        // Every drawn word must be among the other entries and the counts must match, so every
        // other entry came out at least once.
        EXPECT_EQ(drawn.size(), others.size()) << placeholder;
        for (const auto& [word, count] : drawn)
            EXPECT_TRUE(others.count(word)) << placeholder << " " << word;
        // 个文具盒 stands first and again eighth among the objects, so only the eighth can be drawn.
        if (std::count(table.begin(), table.end(), table.front()) == 1) {
            EXPECT_EQ(drawn.count(table.front()), 0u) << placeholder;
        }
    }
    // In the role {丙} 小王 is never drawn but 丽丽 is.
    std::set<std::string_view> names;
    // Each placeholder has its own table, so a name can be missing from one role and present in
    // another.
    for (int i = 0; i < 20000; ++i)
        names.insert(drawWord(wordTable("{丙}"), random));
    EXPECT_FALSE(names.count("小王"));
    EXPECT_TRUE(names.count("丽丽"));
    std::set<std::string_view> second;
    for (int i = 0; i < 5000; ++i)
        second.insert(drawWord(wordTable("{乙}"), random));
    EXPECT_FALSE(second.count("丽丽"));
}

// At range 20 the rule allows 2 ≤ b < a with a·b < 20: b = 2 with a from 3 to 9 (7 pairs) and b =
// 3 with a from 4 to 6 (3 pairs), while b = 4 needs a ≥ 5 and 5·4 = 20 is too large, giving the
// ten pairs listed.
TEST(WordNumbers, ProductRuleAtRange20GivesTheTenPairs)
{
    Random random(3);
    std::set<std::pair<long long, long long>> pairs;
    for (int i = 0; i < 5000; ++i)
        pairs.insert(drawProductPair(20, random));
    const std::set<std::pair<long long, long long>> expected = {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2},
                                                                {8, 2}, {9, 2}, {4, 3}, {5, 3}, {6, 3}};
    EXPECT_EQ(pairs, expected);
}

// Every pair of the rule comes out about equally often, at a range with many pairs and at the
// largest range, where only a small share of all number pairs fits.
TEST(WordNumbers, ProductRulePairsAreEquallyLikely)
{
    // Lists the allowed pairs with the same rule; a never needs to pass range / 2 because b is at
    // least 2.
    for (const int range : {100, 10000}) {
        std::map<std::pair<long long, long long>, int> allowed;
        for (long long a = 2; a <= range / 2; ++a)
            for (long long b = 2; b < a && a * b < range; ++b)
                allowed[{a, b}] = 0;
        Random random(range);
        // Fewer draws per pair at the large range keeps the total draw count bounded, since far
        // more pairs fit there.
        const int perPair = range == 100 ? 2000 : 20;
        const int draws = perPair * static_cast<int>(allowed.size());
        for (int i = 0; i < draws; ++i) {
            const auto pair = drawProductPair(range, random);
            const auto it = allowed.find(pair);
            // A single pair outside the rule stops the test at once.
            ASSERT_NE(it, allowed.end()) << range << ": " << pair.first << " x " << pair.second;
            ++it->second;
        }
        // Pearson's statistic over the pairs: about the number of pairs when the draws are even.
        double chiSquare = 0;
        for (const auto& [pair, count] : allowed)
            chiSquare += (count - perPair) * double(count - perPair) / perPair;
        const double k = static_cast<double>(allowed.size());
        // With even draws the statistic has mean about k and standard deviation about √(2k), so
        // this allows five standard deviations.
        EXPECT_LT(chiSquare, k + 5 * std::sqrt(2 * k)) << range;
        // The pairs next to the diagonal are as likely as the others.
        EXPECT_GT(allowed[std::pair(3LL, 2LL)], perPair / 3) << range;
    }
}

// The paper's lines: "i、 sentence", with answers followed by "答案：answer".
// A slot left empty in a sentence: a placeholder not filled, or a measure word right after a verb
// with no number (or 多少) between them, as in "现在一共有个？".
std::string emptySlotIn(const std::string& sentence)
{
    // Any brace means a placeholder was left unfilled.
    if (sentence.find_first_of("{}") != std::string::npos)
        return "a placeholder left over";
    // A verb directly followed by a measure word means the count that belongs between them is
    // missing; the first such pair found is returned to describe the fault, and an empty result
    // means the sentence passed.
    for (const std::string_view verb : {"有", "了", "共", "出", "做", "买"})
        for (const std::string_view measure :
             {"个", "只", "条", "本", "张", "页", "吨", "道", "元", "棵", "排", "袋", "组", "人", "米"})
            if (sentence.find(std::string(verb) + std::string(measure)) != std::string::npos)
                return std::string(verb) + std::string(measure);
    return {};
}

// Four sets, 18 templates, two forms and 30 random word choices give 4320 filled sentences, each
// with fresh words from every table.
TEST(WordTemplates, NoSlotIsLeftEmpty)
{
    // Every template of every set, in both paper forms, with every word of the tables in turn.
    Random random(5);
    for (const WordSet set :
         {WordSet::Addition, WordSet::Subtraction, WordSet::Multiplication, WordSet::Division})
        for (int number = 1; number <= 18; ++number)
            for (const bool mixed : {false, true})
                for (int draw = 0; draw < 30; ++draw) {
                    const WordChoice words{std::string(drawWord(wordTable("{甲}"), random)),
                                           std::string(drawWord(wordTable("{乙}"), random)),
                                           std::string(drawWord(wordTable("{丙}"), random)),
                                           std::string(drawWord(wordTable("{水果}"), random)),
                                           std::string(drawWord(wordTable("{书}"), random)),
                                           std::string(drawWord(wordTable("{物品}"), random))};
                    const std::string sentence =
                        fillWordTemplate(set, number, random.U(50), random.U(50), words, mixed).sentence;
                    EXPECT_EQ(emptySlotIn(sentence), "") << sentence;
                }
    // And the sentences as the papers write them, over many seeds.
    for (const PaperEntry& entry : paperList(PaperList::Word)) {
        // Forty seeds per paper with default settings, checking every printed line, header
        // included.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Random paperRandom(seed);
            const Paper paper = entry.generate(PaperSettings{}, paperRandom);
            for (const std::string& line : splitLines(paper.text))
                EXPECT_EQ(emptySlotIn(line), "") << entry.text << ": " << line;
        }
    }
}

// Checks layout in both answer modes for each word paper except the one at index 7.
TEST(WordPapers, LayoutInBothAnswerModes)
{
    for (const PaperEntry& entry : paperList(PaperList::Word)) {
        if (entry.index == 7)
            continue;
        ASSERT_NE(entry.generate, nullptr) << entry.text;
        for (bool withAnswers : {false, true}) {
            PaperSettings settings;
            settings.withAnswers = withAnswers;
            settings.range = 50;
            // Seeding with index + 1 gives each paper its own fixed sequence.
            Random random(entry.index + 1);
            const Paper paper = entry.generate(settings, random);
            const auto lines = splitLines(paper.text);
            const auto answers = splitLines(paper.answers);
            // With answers each question line is followed by its answer line, doubling the count,
            // while the answers text holds 100 lines and is ready in both modes.
            ASSERT_EQ(lines.size(), withAnswers ? 200u : 100u) << entry.text;
            ASSERT_EQ(answers.size(), 100u);
            EXPECT_TRUE(paper.text.ends_with("\r\n"));
            EXPECT_TRUE(paper.answersReady);
            // One status per question plus the closing message.
            ASSERT_EQ(paper.statuses.size(), 101u);
            EXPECT_EQ(paper.statuses.back(), "疯狂趣味应用题生成完毕。");
            const std::size_t step = withAnswers ? 2 : 1;
            for (int i = 1; i <= 100; ++i) {
                const std::string& line = lines[(i - 1) * step];
                EXPECT_TRUE(line.starts_with(decimal(i) + "、 ")) << line;
                EXPECT_EQ(line.find('{'), std::string::npos) << line;
                // Question lines use "i、 " with one space and answer lines "i、  " with two; the
                // answer is what follows that prefix.
                const std::string answer = answers[i - 1].substr((decimal(i) + "、  ").size());
                EXPECT_TRUE(answers[i - 1].starts_with(decimal(i) + "、  ")) << answers[i - 1];
                if (withAnswers) {
                    // The inline answer line must repeat the separate answer exactly after its
                    // label.
                    EXPECT_EQ(lines[(i - 1) * 2 + 1], "答案：" + answer);
                }
            }
        }
    }
    PaperSettings settings;
    Random random(1);
    // Status index 41 belongs to question 42. Both papers share one Random, so the second one
    // continues the first one's sequence.
    EXPECT_EQ(multiplyDivideWordPaper(settings, random).statuses[41], "正在产生第42道趣味简单乘除法应用题。");
    EXPECT_EQ(fourOperationWordPaper(settings, random).statuses[0], "正在随机产生第1道趣味四则应用题。");
}

// In the four-operation paper an addition sentence is answered by the sum, never the product,
// and the numbers obey the multiplication rule.
TEST(WordPapers, FourOperationPaperAnswersAdditionWithTheSum)
{
    // Captures the two numbers of the first adding template so the answer can be checked as their
    // sum and the numbers against the product rule at range 100.
    const std::regex firstAddition("^\\d+、 .+做了(\\d+)道题，.+做了(\\d+)道题，两人一共做了多少题？$");
    // M1 names 甲 first and compares with 甲; D1 names 乙 twice.
    const std::regex firstMultiplication(
        "^\\d+、 (.+)做了(\\d+)道题，(.+)做的题是\\1的(\\d+)倍，\\3做了多少题？$");
    // In the first dividing template the first name appears twice, which the back-reference
    // requires, and the third group is the name asked about.
    const std::regex firstDivision("^\\d+、 (.+)做了(\\d+)道题，\\1做的题是(.+)的(\\d+)倍，\\3做了多少题？$");
    int additions = 0;
    int products = 0;
    int quotients = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        PaperSettings settings;
        settings.range = 100;
        Random random(seed);
        const Paper paper = fourOperationWordPaper(settings, random);
        const auto lines = splitLines(paper.text);
        const auto answers = splitLines(paper.answers);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::smatch m;
            // The answer is the text after the last space of its answer line.
            const long long answer = std::stoll(answers[i].substr(answers[i].rfind(' ') + 1));
            if (std::regex_match(lines[i], m, firstAddition)) {
                const long long a = std::stoll(m[1]), b = std::stoll(m[2]);
                EXPECT_EQ(answer, a + b) << lines[i];
                EXPECT_TRUE(a * b < 100 && 1 < b && b < a) << lines[i];
                ++additions;
            } else if (std::regex_match(lines[i], m, firstMultiplication)) {
                EXPECT_EQ(answer, std::stoll(m[2]) * std::stoll(m[4])) << lines[i];
                ++products;
            } else if (std::regex_match(lines[i], m, firstDivision)) {
                // The answer times the factor must equal the shown total, so only an exact
                // quotient passes.
                EXPECT_EQ(answer * std::stoll(m[4]), std::stoll(m[2])) << lines[i];
                ++quotients;
            }
        }
    }
    // Each form must turn up at least once in the 40 papers, so the checks above cannot pass by
    // matching nothing.
    EXPECT_GT(additions, 0);
    EXPECT_GT(products, 0);
    EXPECT_GT(quotients, 0);
}

TEST(WordPapers, SubtractionShowsSumAndPartAndAnswersTheOtherPart)
{
    // Only the two name words appear in this template, so other fruit, book and object words leave
    // the sentence unchanged: it shows the total 12 and the part 7 and answers 5.
    const WordProblem problem = fillWordTemplate(WordSet::Subtraction, 1, 7, 5,
                                                 {"小李", "小华", "婷婷", "梨", "小说", "单门"}, false);
    EXPECT_EQ(problem.sentence, "小李与小华一共做了12道题，其中小李做了7道题，小华做了多少题？");
    EXPECT_EQ(problem.answer, 5);
}

} // namespace
} // namespace kalvora::papers
