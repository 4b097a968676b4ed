/*
 * Tests the TreasureBox game, where each game is fifty problems driven by start, answer, prizeTick
 * and clockTick. A seeded Random and a FixedClock make the problems, start time and saved file
 * names repeat on every run. Each answer, right or wrong, fills one cell record and moves to the
 * next problem. A right answer scores two points, and totalScore adds up over games. A finished
 * game unlocks one save of its GBK report, and every game, finished or left, becomes a run in the
 * practice record.
 */
#include "games/treasure_box.h"

#include "core/gbk.h"
#include "core/profiles.h"
#include "core/program_folder.h"
#include "records/practice_record.h"
#include "records/saved_work.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kalvora::games {
namespace {

namespace fs = std::filesystem;

class TreasureBoxTest : public ::testing::Test {
  protected:
    // The current problem's answer as plain decimal text, i.e. what a child typing it right would
    // enter.
    std::string right() const { return decimal(box.problem().answer); }
    // Answers every remaining problem, right when the callback says so, and returns what was typed.
    template <typename Choose> std::vector<std::string> play(Choose rightOne)
    {
        std::vector<std::string> typed;
        while (box.running()) {
            box.prizeTick();
            typed.push_back(rightOne(box.index()) ? right() : decimal(box.problem().answer + 1));
            box.answer(typed.back());
        }
        return typed;
    }

    // Fixed seed and clock: startTime, report header and save file name below all come from this
    // clock time.
    Random random{11};
    FixedClock clock{ClockTime{2026, 3, 7, 14, 5, 33}};
    TreasureBox box{random, clock};
};

// Before any game, both cells at the ends of the fifty read as unplayed and saving is refused
// because there is no finished game to save.
TEST_F(TreasureBoxTest, OpensIdleWithUnplayedCells)
{
    EXPECT_FALSE(box.running());
    EXPECT_EQ(box.range(), 100);
    EXPECT_EQ(box.tipLine(), "请点击开始游戏进行各种连续算法的练习，每得一分奖励图片一张。");
    EXPECT_EQ(box.cellRecord(0), "第1题，还没有做啊！");
    EXPECT_EQ(box.cellRecord(49), "第50题，还没有做啊！");
    EXPECT_EQ(box.clockText(), "0000");
    EXPECT_FALSE(box.save(TreasureBox::SaveTo::SavedWork));
    box.chooseRange(10000);
    EXPECT_EQ(box.range(), 10000);
    EXPECT_EQ(box.tipLine(), "出题范围被设置为10000。");
}

// Start fills the first cell with its problem and "no answer yet", marks the second as not done,
// and draws a prize index in 1..kPrizes.
TEST_F(TreasureBoxTest, StartLocksTheOptionsAndPosesTheFirstProblem)
{
    box.chooseRange(1000);
    box.start();
    EXPECT_TRUE(box.running());
    EXPECT_EQ(box.tipLine(), "练习已经开始，所有控制功能在完成时间内被锁定。");
    EXPECT_EQ(box.startTime(), "14时05分33秒");
    EXPECT_EQ(box.canSaveText(), std::string("否"));
    EXPECT_EQ(box.problemText(), box.problem().text);
    EXPECT_EQ(box.cellRecord(0), "第1题：" + box.problemText() + "，目前没有回答。");
    EXPECT_EQ(box.cellRecord(1), "第2题，还没有完成这道题！");
    EXPECT_GE(box.prize(), 1);
    EXPECT_LE(box.prize(), TreasureBox::kPrizes);
    // The report holds only the start-time line, ended by CRLF, until the game finishes.
    EXPECT_EQ(box.report(), "开始时间：14时05分33秒\r\n");
    // Options are locked while running, so the range chosen before start stays.
    box.chooseRange(100); // locked during a game
    EXPECT_EQ(box.range(), 1000);
}

TEST_F(TreasureBoxTest, AnswersAreReadAsNumbersAndEveryAnswerMovesOn)
{
    box.start();
    const std::string first = box.problemText();
    const int prize = box.prize();
    // Answers are compared as numbers, so "00" before the right digits still counts as right and
    // the cell records the text exactly as typed.
    const std::string typed = "00" + right();
    box.answer(typed);
    EXPECT_EQ(box.cellRecord(0), "第1题答题情况：" + first + typed + "，回答正确，奖励小图片一张。");
    EXPECT_EQ(box.cellPrize(0), prize);
    EXPECT_EQ(box.gameScore(), 2);
    EXPECT_EQ(box.answeredCount(), 1);

    const std::string second = box.problemText();
    const long long answer = box.problem().answer;
    // An empty Enter is a wrong answer that still moves on; the cell shows the correct answer and
    // the score stays at 2.
    box.answer("");
    EXPECT_EQ(box.cellRecord(1), "第2题答题情况：" + second + "，回答错误。正确答案是：" + decimal(answer));
    EXPECT_EQ(box.cellPrize(1), 0);
    EXPECT_EQ(box.gameScore(), 2);
    EXPECT_EQ(box.answeredCount(), 2);
    EXPECT_EQ(box.tipLine(), "题目已产生，请输入正确答案并回车。");
}

TEST_F(TreasureBoxTest, FiftyAnswersEndTheGameAndTheTotalGrowsOverGames)
{
    box.start();
    // Fifty right answers at two points each give 100.
    play([](int) { return true; });
    EXPECT_FALSE(box.running());
    EXPECT_EQ(box.answeredCount(), 50);
    EXPECT_EQ(box.problemText(), "练习完毕！继续努力！");
    EXPECT_EQ(box.tipLine(), "练习结束，所有控制按钮可继续使用。");
    EXPECT_EQ(box.gameScore(), 100);
    EXPECT_EQ(box.totalScore(), 100);
    EXPECT_TRUE(box.reportShown());
    EXPECT_TRUE(box.canSave());
    for (int cell = 0; cell < TreasureBox::kProblems; ++cell)
        EXPECT_GT(box.cellPrize(cell), 0);
    // A further Enter after the end changes nothing.
    box.answer("1");
    EXPECT_EQ(box.answeredCount(), 50);

    // A new game clears the game score and cells; the total keeps the 100 from before.
    box.start();
    EXPECT_EQ(box.gameScore(), 0);
    EXPECT_EQ(box.totalScore(), 100);
    EXPECT_EQ(box.cellPrize(0), 0);
    // Only even indexes are right: 25 × 2 = 50, total 100 + 50 = 150.
    play([](int index) { return index % 2 == 0; });
    EXPECT_EQ(box.gameScore(), 50);
    EXPECT_EQ(box.totalScore(), 150);
}

TEST_F(TreasureBoxTest, ClockCountsSecondsOnlyDuringAGame)
{
    // Ticks before start are ignored. The seconds count shows at least four digits and simply
    // widens past 9999: 12 + 9990 = 10002.
    box.clockTick();
    EXPECT_EQ(box.clockText(), "0000");
    box.start();
    for (int i = 0; i < 12; ++i)
        box.clockTick();
    EXPECT_EQ(box.clockText(), "0012");
    for (int i = 0; i < 9990; ++i)
        box.clockTick();
    EXPECT_EQ(box.clockText(), "10002");
}

TEST_F(TreasureBoxTest, SavedReportReadsByteForByteAndSavesOnlyOnce)
{
    // Three clock ticks before answering make the report read "0003秒" of running time.
    box.start();
    for (int i = 0; i < 3; ++i)
        box.clockTick();
    // The first problem is left empty, the next two answered wrong, the rest right.
    std::vector<std::string> problems, typed;
    std::vector<long long> answers;
    while (box.running()) {
        problems.push_back(box.problemText());
        answers.push_back(box.problem().answer);
        const int i = box.index();
        // Index 0 is left empty, indexes 1 and 2 get answer + 1, and every later one is right, so
        // exactly the first three are wrong.
        typed.push_back(i == 0 ? "" : decimal(answers.back() + (i < 3 ? 1 : 0)));
        box.answer(typed.back());
    }

    // Report layout: start line, running-time line, a details heading, one line per problem, then
    // one extra CRLF that the saved file adds after the report.
    std::string expected = "开始时间：14时05分33秒\r\n进行时间：0003秒\r\n详细情况：\r\n";
    for (std::size_t i = 0; i < 50; ++i) {
        expected += "第" + decimal(static_cast<long long>(i) + 1) + "题答题情况：" + problems[i] + typed[i];
        expected += i < 3 ? "，回答错误。正确答案是：" + decimal(answers[i])
                          : std::string("，回答正确，奖励小图片一张。");
        expected += "\r\n";
    }
    expected += "\r\n";

    // The SavedWork target is the ntbbx folder under the program root; the name is the clock's
    // date and time followed by the game name.
    const fs::path file = ProgramFolder::root() / "ntbbx" / "2026年03月07日14时05分33秒难题百宝箱.txt";
    EXPECT_EQ(box.savePath(TreasureBox::SaveTo::SavedWork), file);
    // Clears a file left by an earlier test run so this save writes it afresh.
    fs::remove(file);
    ASSERT_TRUE(box.save(TreasureBox::SaveTo::SavedWork));
    // The file bytes must equal the GBK encoding of the expected text exactly.
    EXPECT_EQ(test::fileBytes(file), toGbk(expected));
    EXPECT_EQ(box.infoLine(), "练习内容已保存。为防止重复保存，此按钮暂时禁用，完成下次练习后生效。");
    EXPECT_EQ(box.canSaveText(), std::string("否"));
    // Neither save button works again until the next game has ended.
    EXPECT_FALSE(box.save(TreasureBox::SaveTo::ProgramFolder));
    EXPECT_FALSE(box.save(TreasureBox::SaveTo::SavedWork));
    EXPECT_FALSE(fs::exists(box.savePath(TreasureBox::SaveTo::ProgramFolder)));
    EXPECT_EQ(test::fileBytes(file), toGbk(expected));
}

TEST_F(TreasureBoxTest, MainSaveWritesIntoTheProgramFolderAndAFailedSaveCanBeTriedAgain)
{
    const std::string previousHome = std::getenv("KALVORA_HOME");
    const fs::path home = test::freshFolder("treasure-save");
    // With KALVORA_HOME set to a fresh folder, SavedWork saves go into its ntbbx subfolder and
    // ProgramFolder saves go straight into it.
    setenv("KALVORA_HOME", home.c_str(), 1);
    box.start();
    play([](int) { return true; });

    // A file standing where the folder should be makes the save fail; nothing is locked then.
    {
        // A plain file named ntbbx takes the folder's place, so the SavedWork save cannot create
        // its folder.
        std::ofstream blocker(home / "ntbbx");
    }
    EXPECT_FALSE(box.save(TreasureBox::SaveTo::SavedWork));
    // A failed save leaves saving allowed and sets no info message, so the other target can still
    // be tried.
    EXPECT_TRUE(box.canSave());
    EXPECT_TRUE(box.infoLine().empty());

    ASSERT_TRUE(box.save(TreasureBox::SaveTo::ProgramFolder));
    EXPECT_EQ(box.savePath(TreasureBox::SaveTo::ProgramFolder),
              home / "2026年03月07日14时05分33秒难题百宝箱.txt");
    EXPECT_EQ(test::fileBytes(home / "2026年03月07日14时05分33秒难题百宝箱.txt"),
              toGbk(box.report() + "\r\n"));
    EXPECT_FALSE(box.canSave());
    setenv("KALVORA_HOME", previousHome.c_str(), 1);
}

TEST_F(TreasureBoxTest, SavedReportReadsBackInTheSavedWorkManager)
{
    box.start();
    // Indexes 0 to 10 are answered wrong, so the report carries both kinds of line.
    play([](int index) { return index > 10; });
    fs::remove(box.savePath(TreasureBox::SaveTo::SavedWork));
    ASSERT_TRUE(box.save(TreasureBox::SaveTo::SavedWork));

    records::SavedWork manager(ProgramFolder::root());
    // Choice 7 selects the ntbbx folder in the saved-work manager, and read returns the decoded
    // report text.
    manager.choose(7);
    ASSERT_EQ(manager.folder(), ProgramFolder::root() / "ntbbx");
    const std::vector<std::string> files = manager.files();
    ASSERT_NE(std::find(files.begin(), files.end(), "2026年03月07日14时05分33秒难题百宝箱.txt"), files.end());
    EXPECT_EQ(manager.read("2026年03月07日14时05分33秒难题百宝箱.txt"), box.report() + "\r\n");
}

TEST_F(TreasureBoxTest, HoverShowsTheCellRecord)
{
    box.start();
    box.hoverCell(0);
    EXPECT_EQ(box.infoLine(), box.cellRecord(0));
    // Hovering copies a cell's record into the info line; index 50 is past the last cell and
    // leaves the previous line in place.
    box.hoverCell(7);
    EXPECT_EQ(box.infoLine(), "第8题，还没有完成这道题！");
    box.hoverCell(50);
    EXPECT_EQ(box.infoLine(), "第8题，还没有完成这道题！");
}

// A finished game and a game left after one answer both go into the practice record.
TEST_F(TreasureBoxTest, EveryGameGoesIntoThePracticeRecord)
{
    const Day day{2026, 5, 3};
    // The start time is set before start and moved ten minutes on before finishing, so the
    // finished run lasts 600 seconds.
    clock.set({2026, 5, 3, 14, 0, 0});
    box.chooseRange(1000);
    box.start();
    const std::string missed = box.problemText();
    const std::string answer = right();
    // The empty answer is the only miss: 49 right × 2 = 98, and the missed entry keeps the
    // problem, the empty text and the answer.
    box.answer(""); // an empty box is a wrong answer too
    clock.set({2026, 5, 3, 14, 10, 0});
    play([](int) { return true; });
    box.start();
    box.answer(right());
    // Leaving after one right answer records a Left run scoring 2; the second leave adds no
    // further run.
    box.leave();
    box.leave();

    const std::vector<records::PracticeRun> runs =
        records::readRunsIn(Profiles::childFolder(), day, day).runs;
    ASSERT_EQ(runs.size(), 2u);
    const records::PracticeRun& game = runs[0];
    EXPECT_EQ(game.window, "难题百宝箱");
    EXPECT_EQ(game.content, "1000以内");
    EXPECT_EQ(game.seconds, 600);
    EXPECT_EQ(game.answered, TreasureBox::kProblems);
    EXPECT_EQ(game.right, TreasureBox::kProblems - 1);
    EXPECT_EQ(game.wrong, 1);
    EXPECT_EQ(game.score, 98);
    EXPECT_EQ(game.stars, std::nullopt);
    EXPECT_EQ(game.end, records::RunEnd::Finished);
    ASSERT_EQ(game.missed.size(), 1u);
    EXPECT_EQ(game.missed[0], (records::MissedProblem{missed, "", answer}));
    EXPECT_EQ(runs[1].end, records::RunEnd::Left);
    EXPECT_EQ(runs[1].answered, 1);
    EXPECT_EQ(runs[1].score, 2);
}

} // namespace
} // namespace kalvora::games
