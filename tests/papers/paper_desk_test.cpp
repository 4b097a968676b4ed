/*
 * Exercises PaperDesk, the model behind the paper window, through its settings, generation,
 * hand-built problems, timer-driven papers, saving and font sizing. Each test gets a fresh desk
 * built on a Random seeded with 7 and a FixedClock held at one instant, so generated papers and
 * the clock-stamped file name repeat from run to run. SetUp wipes the jwxt folder under
 * ProgramFolder::root() before every test, so the save tests can compare whole file contents and
 * check that files are absent. Line counts go through test::crLfLines, so papers and answers are
 * expected to end their lines with CR LF.
 */
#include "paper_checks.h"

#include "core/gbk.h"
#include "core/program_folder.h"
#include "papers/paper_desk.h"
#include "support/disk_faults.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kalvora::papers {
namespace {

namespace fs = std::filesystem;

class PaperDeskTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The error_code overload of remove_all reports a missing folder through the code instead
        // of throwing, so a first run with no folder still passes SetUp.
        std::error_code ignored;
        fs::remove_all(ProgramFolder::root() / "jwxt", ignored);
    }

    // A fixed seed makes every generated paper and manual problem the same on each run.
    Random random_{7};
    FixedClock clock_{{2026, 3, 9, 14, 5, 7}};
    // Declared after random_ and clock_ because members are built in declaration order, so both
    // exist before the desk is constructed from them.
    PaperDesk desk_{random_, clock_};
};

TEST_F(PaperDeskTest, OpensOnRangeHundredWithoutAnswersAndUnderlined)
{
    EXPECT_EQ(desk_.settings().range, 100);
    EXPECT_FALSE(desk_.settings().withAnswers);
    EXPECT_EQ(desk_.settings().answerWord(), "无答案");
    EXPECT_TRUE(desk_.settings().underline);
    EXPECT_EQ(desk_.status(), "目前还没有操作，状态：范围100以内，试卷内不显示答案");
    EXPECT_EQ(desk_.paperText(), "");
    EXPECT_FALSE(desk_.answersButtonVisible());
    // The clock text pads month, day, minute and second to two digits: 3 becomes 03, 9 becomes 09,
    // 5 becomes 05 and 7 becomes 07.
    EXPECT_EQ(desk_.clockText(), "2026年03月09日14时05分07秒");
    EXPECT_EQ(desk_.cellText(), "这里面是试卷的显示过程，将一目了然。");
}

TEST_F(PaperDeskTest, SettingsShowTheirStatus)
{
    desk_.chooseRange(20);
    EXPECT_EQ(desk_.status(), "您已将取值范围设定在20以内");
    EXPECT_EQ(desk_.settings().range, 20);
    desk_.setWithAnswers(true);
    EXPECT_EQ(desk_.status(), "您生成的试卷将带有答案");
    EXPECT_EQ(desk_.settings().answerWord(), "有答案");
    desk_.setWithAnswers(false);
    EXPECT_EQ(desk_.status(), "您生成的试卷将不会带有答案");
    desk_.setUnderline(false);
    EXPECT_EQ(desk_.status(), "您生成的试卷将不会带有底线");
    desk_.setUnderline(true);
    EXPECT_EQ(desk_.status(), "您生成的试卷将带有底线");
}

TEST_F(PaperDeskTest, GeneratingFillsPaperAnswersAndStatus)
{
    // An empty vector of messages means the paper was produced without any notice to the user.
    EXPECT_TRUE(desk_.generate(PaperList::Common, 0).empty());
    // Common entry 0 at range 100 gives 25 paper lines but 100 answer lines, so the answers are
    // laid out differently from the paper.
    EXPECT_EQ(test::crLfLines(desk_.paperText()).size(), 25u);
    EXPECT_EQ(test::crLfLines(desk_.answerText()).size(), 100u);
    EXPECT_TRUE(desk_.answersButtonVisible());
    EXPECT_TRUE(desk_.takeAnswerWindowHide());
    EXPECT_EQ(desk_.status(), "加法试卷生成完毕，请编排后存盘。");
    EXPECT_NE(desk_.cellText().find(" =_____"), std::string::npos);

    // Only the 5000 label withdraws the answers.
    desk_.chooseRange(1000);
    EXPECT_TRUE(desk_.answersButtonVisible());
    // Choosing 1000 leaves the answers alone, while 5000 hides the button and also empties
    // answerText.
    desk_.chooseRange(5000);
    EXPECT_FALSE(desk_.answersButtonVisible());
    EXPECT_EQ(desk_.answerText(), "");

    // A paper with its answers inside leaves the answer window empty.
    desk_.setWithAnswers(true);
    // With answers printed inside the paper there is nothing for the answer window, so answerText
    // stays empty and the status uses a different finishing message.
    desk_.generate(PaperList::Extended, 3);
    EXPECT_FALSE(desk_.answersButtonVisible());
    EXPECT_EQ(desk_.answerText(), "");
    EXPECT_EQ(desk_.status(), "形成完毕。");
}

TEST_F(PaperDeskTest, LowRangePaperRaisesTheRange)
{
    desk_.chooseRange(20);
    // Extended entry 36 cannot be built at range 20, so the desk returns exactly one message and
    // raises the range to 100 before generating.
    const auto messages = desk_.generate(PaperList::Extended, 36);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(desk_.settings().range, 100);
    EXPECT_EQ(test::crLfLines(desk_.paperText()).size(), 100u);
}

TEST_F(PaperDeskTest, TimedPaperGrowsTickByTick)
{
    // The common paper is generated first so the answers button is visible; the test then checks
    // that a timed paper hides it while it grows.
    desk_.generate(PaperList::Common, 0);
    desk_.generate(PaperList::Extended, 25);
    ASSERT_TRUE(desk_.timerRunning());
    EXPECT_EQ(desk_.paperText(), "");
    int ticks = 0;
    // The 50-tick cap ends the loop even if the timer never stops.
    while (desk_.timerRunning() && ticks < 50) {
        desk_.timerTick();
        ++ticks;
        if (desk_.timerRunning()) {
            EXPECT_FALSE(desk_.answersButtonVisible());
            // While running, the status names the number of the problem just added, counting from
            // 1.
            EXPECT_EQ(desk_.status(), "正在完成第" + std::to_string(ticks) + "题。");
        }
    }
    // The eleventh tick stops the timer, so the status was checked only for ticks 1 to 10, and the
    // finished paper has 21 lines.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(test::crLfLines(desk_.paperText()).size(), 21u);
    EXPECT_TRUE(desk_.answersButtonVisible());
}

TEST_F(PaperDeskTest, ManualProblemsInEachForm)
{
    struct Case {
        ManualOperation operation;
        const char* shapeWithout;
        const char* shapeWith;
        const char* status;
    };
    // shapeOf turns each number into #; without answers the problem ends in " =" followed by four
    // blank spaces where the answer would go.
    const Case cases[] = {
        {ManualOperation::Plus, "# + # =    ", "# + # = #", "您完成了一道加法题，点击“ok”可加入。"},
        {ManualOperation::Minus, "# - # =    ", "# - # = #", "您完成了一道减法题，点击“ok”可加入。"},
        {ManualOperation::Times, "# × # =    ", "# × # = #", "您完成了一道乘法题，点击“ok”可加入。"},
        {ManualOperation::Divide, "# ÷ # =    ", "# ÷ # = #", "您完成了一道除法题，点击“ok”可加入。"},
    };
    for (const Case& c : cases)
        for (bool withAnswers : {false, true})
            for (int range : kRanges) {
                desk_.chooseRange(range);
                desk_.setWithAnswers(withAnswers);
                // Twenty rounds per operation, answer mode and range give the random draws a
                // chance to reach their edge cases.
                for (int round = 0; round < 20; ++round) {
                    desk_.buildManual(c.operation);
                    const std::string& text = desk_.manualText();
                    EXPECT_EQ(test::shapeOf(text), withAnswers ? c.shapeWith : c.shapeWithout);
                    EXPECT_EQ(desk_.status(), c.status);
                    const std::vector<long long> n = test::numbersOf(text);
                    if (withAnswers) {
                        // Only the text before " =" is evaluated, and its value must equal the
                        // third number, the printed answer.
                        const auto value = test::evaluateExpression(text.substr(0, text.find(" =")));
                        ASSERT_TRUE(value.has_value()) << text;
                        EXPECT_EQ(*value, n[2]) << text;
                    }
                    if (c.operation == ManualOperation::Times) {
                        // Both factors exceed 1 and the product stays below the range: at range
                        // 20, 3 × 6 = 18 passes while 4 × 5 = 20 fails.
                        EXPECT_TRUE(n[0] > 1 && n[1] > 1 && n[0] * n[1] < range) << text;
                    }
                    if (c.operation == ManualOperation::Divide) {
                        // The division must be exact with divisor and quotient above 1 and the
                        // dividend below the range, e.g. 18 ÷ 3 = 6 at range 20.
                        EXPECT_TRUE(n[1] > 1 && n[0] % n[1] == 0 && n[0] < range && n[0] / n[1] > 1) << text;
                    }
                    if (c.operation == ManualOperation::Plus) {
                        // Each addend is at most half the range, so at range 20 both are at most
                        // 10 and the sum cannot pass 20.
                        EXPECT_TRUE(n[0] <= range / 2 && n[1] <= range / 2) << text;
                    }
                }
            }
}

TEST_F(PaperDeskTest, MinusKeepsTheAnswersOtherOperationsWithdrawThem)
{
    // Common entry 2 leaves answers ready; a minus problem keeps them, a times problem hides the
    // button and clears answerText.
    desk_.generate(PaperList::Common, 2);
    desk_.buildManual(ManualOperation::Minus);
    EXPECT_TRUE(desk_.answersButtonVisible());
    desk_.buildManual(ManualOperation::Times);
    EXPECT_FALSE(desk_.answersButtonVisible());
    EXPECT_EQ(desk_.answerText(), "");
}

TEST_F(PaperDeskTest, OkAppendsTheProblemWithTwoBlanksOrRefuses)
{
    // The opening hint, and anything typed before a problem was built, is not a problem.
    for (const std::string& text : {desk_.manualText(), std::string("12 + 3 = 15")}) {
        // Setting the text without building a problem first leaves the desk refusing it, whatever
        // the text says.
        desk_.setManualText(text);
        EXPECT_FALSE(desk_.addManual()) << text;
        EXPECT_EQ(desk_.status(), "请先产生一道试题行不行？");
        EXPECT_EQ(desk_.paperText(), "");
    }

    desk_.buildManual(papers::ManualOperation::Plus);
    // Even after a build, text lacking " =" is refused and the paper stays empty.
    desk_.setManualText("1 + 2");
    EXPECT_FALSE(desk_.addManual());
    EXPECT_EQ(desk_.paperText(), "");

    // A built problem the user edited is taken as it stands.
    desk_.setManualText("12 + 3 =");
    EXPECT_TRUE(desk_.addManual());
    desk_.setManualText("7 × 6 = 42");
    EXPECT_TRUE(desk_.addManual());
    // Each accepted problem is followed by two spaces: "12 + 3 =" plus two spaces, then "7 × 6 =
    // 42" plus two spaces.
    EXPECT_EQ(desk_.paperText(), "12 + 3 =  7 × 6 = 42  ");
    EXPECT_EQ(desk_.status(), "您完成的试题已被加入，不要忘了太乱就修改一下。");
    desk_.newLine();
    // newLine appends CR LF, the same line end used by generated papers.
    EXPECT_EQ(desk_.paperText(), "12 + 3 =  7 × 6 = 42  \r\n");
    EXPECT_EQ(desk_.status(), "您加入了一个新行。");
    desk_.clear();
    EXPECT_EQ(desk_.paperText(), "");
    EXPECT_EQ(desk_.status(), "试卷已被清空");
}

TEST_F(PaperDeskTest, SavingAppendsGbkWithCrLf)
{
    desk_.setPaperText("第一张试卷：1 + 1 = 2\r\n");
    // A returned message means failure, so no value means the save went through.
    ASSERT_FALSE(desk_.save(std::string("周一")).has_value());
    desk_.setPaperText("第二张试卷：2 + 2 = 4\r\n");
    ASSERT_FALSE(desk_.save(std::string("周一")).has_value());
    const fs::path file = ProgramFolder::root() / "jwxt" / "周一试卷.txt";
    // Each save appends the paper in GBK plus one more CR LF, so two papers ending in CR LF leave
    // a blank line after each.
    EXPECT_EQ(test::fileBytes(file.string()),
              toGbk("第一张试卷：1 + 1 = 2\r\n\r\n第二张试卷：2 + 2 = 4\r\n\r\n"));

    // An empty name still saves, to a file named only by the fixed suffix; no name at all uses the
    // clock text as the name.
    ASSERT_FALSE(desk_.save(std::string()).has_value());
    EXPECT_TRUE(fs::exists(ProgramFolder::root() / "jwxt" / "试卷.txt"));
    ASSERT_FALSE(desk_.save(std::nullopt).has_value());
    EXPECT_TRUE(fs::exists(ProgramFolder::root() / "jwxt" / "2026年03月09日14时05分07秒试卷.txt"));
}

TEST_F(PaperDeskTest, ShortPapersAreNotSaved)
{
    // The length rule counts characters: ten are refused and eleven accepted.
    desk_.setPaperText("1234567890"); // ten characters
    EXPECT_EQ(desk_.save(std::string("短")), "您还没有生成试卷呢。");
    // Ten Chinese characters take thirty UTF-8 bytes yet are still refused, showing bytes are not
    // what is counted.
    desk_.setPaperText("一二三四五六七八九十"); // ten characters, more bytes
    EXPECT_EQ(desk_.save(std::string("短")), "您还没有生成试卷呢。");
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "jwxt" / "短试卷.txt"));
    desk_.setPaperText("12345678901");
    EXPECT_FALSE(desk_.save(std::string("短")).has_value());
}

TEST_F(PaperDeskTest, NamesThatLeaveTheFolderAreRefused)
{
    desk_.setPaperText("一张够长的试卷：1 + 1 = 2\r\n");
    for (const std::string& name :
         std::vector<std::string>{"../外面", "a/b", "..", "a\\b", "tab\there", "bell\x07"}) {
        const auto message = desk_.save(name);
        ASSERT_TRUE(message.has_value()) << name;
        EXPECT_NE(message->find("文件名里不能有"), std::string::npos) << *message;
    }
    // Neither a file outside jwxt nor a subfolder named a was created by the refused names.
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "外面试卷.txt"));
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "jwxt" / "a"));
    // Dots inside a name are fine.
    EXPECT_FALSE(desk_.save(std::string("三.一班")).has_value());
}

TEST_F(PaperDeskTest, AFailedSaveSaysSoAndKeepsThePaper)
{
    const std::string paper = "一张够长的试卷：1 + 1 = 2\r\n";
    desk_.setPaperText(paper);
    // A directory already holding the target file name makes the write fail.
    fs::create_directories(ProgramFolder::root() / "jwxt" / "占用试卷.txt");
    const auto message = desk_.save(std::string("占用"));
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("没有保存成功"), std::string::npos);
    EXPECT_EQ(desk_.paperText(), paper);

    // A full disk and a read-only folder: reported, the earlier copy whole, the paper kept.
    ASSERT_FALSE(desk_.save(std::string("周二")).has_value());
    const fs::path saved = ProgramFolder::root() / "jwxt" / "周二试卷.txt";
    const std::string before = test::fileBytes(saved);
    {
        // The disk fault lasts only until this block closes, so the saves after it work normally
        // again.
        const kalvora::test::FullDisk full;
        const auto failed = desk_.save(std::string("周二"));
        ASSERT_TRUE(failed.has_value());
        EXPECT_NE(failed->find("没有保存成功"), std::string::npos);
    }
    {
        const kalvora::test::ReadOnlyFolder readOnly(ProgramFolder::root() / "jwxt");
        // The read-only folder makes this save fail, so the call must return a message.
        EXPECT_TRUE(desk_.save(std::string("周三")).has_value());
    }
    // The earlier copy keeps its exact bytes after the failed append, and the paper text is left
    // as it was.
    EXPECT_EQ(test::fileBytes(saved), before);
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "jwxt" / "周三试卷.txt"));
    EXPECT_EQ(desk_.paperText(), paper);
}

TEST_F(PaperDeskTest, FontSizeStaysBetweenFiveAndNinety)
{
    // A hundred steps each way is more than enough to reach both limits, so the results show the
    // clamps at 90 and 5.
    for (int i = 0; i < 100; ++i)
        desk_.growFont();
    EXPECT_EQ(desk_.fontSize(), 90);
    for (int i = 0; i < 100; ++i)
        desk_.shrinkFont();
    EXPECT_EQ(desk_.fontSize(), 5);
    // resetFont returns to 9 from anywhere, not one step back.
    desk_.resetFont();
    EXPECT_EQ(desk_.fontSize(), 9);
}

} // namespace
} // namespace kalvora::papers
