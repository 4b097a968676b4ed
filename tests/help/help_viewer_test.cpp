/*
 * Checks the help texts and the window-free HelpViewer model. Each of the three topic texts is
 * tested for CRLF line breaks, for a first line equal to the topic name, for paragraph lines
 * indented by four blanks, and for the headings its outline needs. HelpViewer is then driven
 * through showTopic, pressKey, evaluate and clear, and its title, expression, display and result
 * are read back.
 */
#include "core/texts.h"
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvora::help {
namespace {

// Counts non-overlapping matches, because each search restarts just past the previous match. For
// example, "aaaa" holds "aa" twice, not three times.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(HelpTopics, EveryLineEndsWithCrLfAndParagraphsAreIndented)
{
    for (Topic topic : {Topic::Introduction, Topic::Operation, Topic::Modules}) {
        const std::string& text = topicText(topic);
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        // Equal counts of "\n" and "\r\n" prove that every LF has a CR before it. The next check
        // proves the reverse, so together every line break is exactly CRLF.
        EXPECT_EQ(occurrences(text, "\n"), occurrences(text, "\r\n")) << "a line without CR";
        EXPECT_EQ(occurrences(text, "\r"), occurrences(text, "\r\n")) << "a CR without LF";
        // splitLines yields the lines without their breaks, so the first row can be compared
        // directly with the topic's name.
        const auto rows = splitLines(text);
        EXPECT_EQ(rows.front(), topicName(topic));
        // A line that starts with a blank is a paragraph line: exactly four blanks.
        for (const std::string& row : rows)
            EXPECT_TRUE(!row.starts_with(" ") || (row.starts_with("    ") && row[4] != ' ')) << row;
    }
}

TEST(HelpTopics, FollowTheirOutlines)
{
    const std::string& introduction = topicText(Topic::Introduction);
    // Features 1 to 13 must each open a paragraph line in the form "    N. ".
    for (int feature = 1; feature <= 13; ++feature)
        EXPECT_NE(introduction.find("    " + std::to_string(feature) + ". "), std::string::npos) << feature;

    const std::string& operation = topicText(Topic::Operation);
    EXPECT_NE(operation.find("各部分操作步骤详解"), std::string::npos);
    for (const char* drill :
         {"标准练习", "填空题特训", "低年级儿童专用练习器", "找规律填空", "连续运算", "观察力特别训练",
          "图形比较", "竖式计算黑板练习", "巨型图形电子表", "最大填数", "模拟考场"})
        EXPECT_NE(operation.find(drill), std::string::npos) << drill;
    // The line breaks on both sides make each subsection heading match only as a whole line, and
    // each of the three must occur exactly ten times.
    EXPECT_EQ(occurrences(operation, "\r\n1)、 操作过程\r\n"), 10u);
    EXPECT_EQ(occurrences(operation, "\r\n2)、补充\r\n"), 10u);
    EXPECT_EQ(occurrences(operation, "\r\n3)、难点\r\n"), 10u);

    const std::string& modules = topicText(Topic::Modules);
    EXPECT_NE(modules.find("\r\n软件共分六大模块\r\n"), std::string::npos);
    // Each heading must be found after the one before it, so the six headings appear in the listed
    // order.
    std::size_t last = 0;
    for (const char* heading : {"一、每日练习", "二、模拟考场", "三、试卷生成系统", "四、人机口算大赛",
                                "五、分支题型练习场", "六、启动演示"}) {
        const std::size_t at = modules.find(std::string("\r\n") + heading);
        ASSERT_NE(at, std::string::npos) << heading;
        EXPECT_GT(at, last) << heading << " out of order";
        last = at;
    }
}

TEST(HelpViewerModel, TitleFollowsTheTopic)
{
    HelpViewer viewer;
    // A new viewer opens on the Introduction with the bare title, and showing another topic adds
    // "---" and that topic's name.
    EXPECT_EQ(viewer.title(), "Kalvora使用帮助");
    EXPECT_EQ(viewer.helpText(), topicText(Topic::Introduction));
    viewer.showTopic(Topic::Operation);
    EXPECT_EQ(viewer.title(), "Kalvora使用帮助---操作说明");
    EXPECT_EQ(viewer.helpText(), topicText(Topic::Operation));
}

TEST(HelpViewerModel, CalculatorTakesOnlyItsKeysAndExplainsAnOverflow)
{
    HelpViewer viewer;
    // Keys outside the calculator's set (letters, quote, ampersand, backtick, blank) are dropped,
    // so "1a2\"&`+ 3x" builds "12+3".
    for (char key : std::string("1a2\"&`+ 3x"))
        viewer.pressKey(key);
    EXPECT_EQ(viewer.expression(), "12+3");
    EXPECT_EQ(viewer.display(), "12+3");
    viewer.evaluate();
    EXPECT_EQ(viewer.result(), "15");
    EXPECT_EQ(viewer.expression(), "12+3") << "= evaluates a copy";

    viewer.clear();
    // A 400-digit operand times 9 must produce the overflow message instead of a number.
    for (char key : std::string(400, '9') + "*9")
        viewer.pressKey(key);
    viewer.evaluate();
    EXPECT_EQ(viewer.result(), "数太大了，算不出来");
    viewer.clear();
    for (char key : std::string("99999999*99999999"))
        viewer.pressKey(key);
    viewer.evaluate();
    // The exact product 9999999800000001 is expected rounded, in exponent form.
    EXPECT_EQ(viewer.result(), "9.9999998e+15");
}

} // namespace
} // namespace kalvora::help
