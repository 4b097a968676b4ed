/*
 * Checks the practice record. A run is written as tab-separated lines, one run line and one line
 * per missed problem, into a month file under the child's lxjl folder, in GBK, with the heading
 * written once. Reading parses those lines back, and skips and counts any damaged line. It also
 * reads the older score log and saved exam papers until takeOverScoreLogIn copies them in and
 * leaves a marker, and it counts a half-done take-over only once. Several programs can add runs at
 * once without losing any. RunRecorder turns a window's begin, answers and end into one written
 * run.
 */
#include "records/practice_record.h"

#include "core/gbk.h"
#include "core/profiles.h"
#include "core/text_file.h"
#include "support/files.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvora::records {
namespace {

namespace fs = std::filesystem;

using kalvora::test::fileBytes;

// A run that fills every column: a Stopped end and two missed problems, one of them with no answer
// given.
PracticeRun sampleRun()
{
    PracticeRun run;
    run.start = {2026, 12, 14, 16, 30, 5};
    run.seconds = 125;
    run.window = "标准练习";
    run.content = "计算练习 20以内";
    run.answered = 30;
    run.right = 28;
    run.wrong = 2;
    run.score = 52;
    run.stars = 2;
    run.end = RunEnd::Stopped;
    run.missed = {{"7+8=", "14", "15"}, {"36÷（　）=4", "", "9"}};
    return run;
}

TEST(RecordsPracticeRecord, WritesReadableLinesAndReadsThemBack)
{
    const PracticeRun run = sampleRun();
    // The run line holds start, time used, window, content, counts, score, stars, end and source;
    // a missed problem with no answer leaves "答" with nothing after it.
    EXPECT_EQ(runLines(run), "练习\t2026年12月14日16时30分05秒\t用时125秒\t标准练习\t计算练习 20以内\t共30题\t"
                             "对28题\t错2题\t得分52\t2颗星\t中止\t当场练习\r\n"
                             "错题\t7+8=\t答14\t应是15\r\n"
                             "错题\t36÷（　）=4\t答\t应是9\r\n");

    // With no score or stars set, the line says "无得分" and "无星". Control bytes in the content
    // become spaces: the tab gives one space and CR LF gives two, so "tab\there\r\nand" reads back
    // as "tab here  and".
    PracticeRun bare;
    bare.start = {2026, 1, 2, 3, 4, 5};
    bare.window = "比多少";
    bare.content = "tab\there\r\nand a line";
    bare.source = RunSource::Scan;
    bare.end = RunEnd::Left;
    const std::string bareText = runLines(bare);
    EXPECT_NE(bareText.find("无得分\t无星\t离开\t扫描批改\r\n"), std::string::npos);
    EXPECT_NE(bareText.find("tab here  and a line"), std::string::npos) << "control bytes never split a field";

    RecordRead read;
    // The heading comes first, as in a real file; the reader passes over it without counting it as
    // damaged.
    readRunLines(std::string(kRecordHeading) + "\r\n" + runLines(run) + runLines(bare), read);
    ASSERT_EQ(read.runs.size(), 2u);
    // The whole run, its missed problems included, must come back equal to what was written.
    EXPECT_EQ(read.runs[0], run);
    EXPECT_EQ(read.runs[1].content, "tab here  and a line");
    EXPECT_EQ(read.runs[1].source, RunSource::Scan);
    EXPECT_EQ(read.damagedLines, 0);
}

TEST(RecordsPracticeRecord, DamagedLinesAreSkippedAndCounted)
{
    const std::string good = runLines(sampleRun());
    // Seven damaged lines: a missed problem with no run above it, a run on 30 February, a run line
    // cut short, a line of replacement characters, a score that is not a number, and a run line
    // and a missed line each with a field too many. The one whole run among them still reads back
    // with its missed problems.
    const std::string text = "错题\t1+1=\t答3\t应是2\r\n" // a missed problem with no run above
                             "练习\t2026年02月30日10时00分00秒\t用时1秒\t标准练习\t\t共1题\t对1题\t错0题\t无"
                             "得分\t无星\t完成\t当场练习\r\n"           // no such day
                             + good.substr(0, good.size() / 2) + "\r\n" // a line cut short
                             + good + "\xEF\xBF\xBD\xEF\xBF\xBD\r\n"    // bytes an editor broke
                             + "练习\t2026年12月14日16时30分05秒\t用时5秒\t标准练习\t\t共1题\t对1题\t错0题\t"
                               "得分x\t无星\t完成\t当场练习\r\n"
                             // a run line and a missed problem with a field too many
                             + good.substr(0, good.find("\r\n")) + "\t多余\r\n" +
                             "错题\t1+1=\t答3\t应是2\t多余\r\n";
    RecordRead read;
    readRunLines(text, read);
    ASSERT_EQ(read.runs.size(), 1u);
    EXPECT_EQ(read.runs[0], sampleRun());
    EXPECT_EQ(read.damagedLines, 7);
}

TEST(RecordsPracticeRecord, AddsRunsToTheirMonthInGbkWithTheHeadingOnce)
{
    const fs::path child = test::freshFolder("record-add");
    PracticeRun december = sampleRun();
    PracticeRun january = sampleRun();
    january.start = {2027, 1, 1, 0, 0, 1};
    // The same December run added twice is kept twice; runs are appended and duplicates are not
    // merged.
    ASSERT_TRUE(addRunIn(child, december));
    ASSERT_TRUE(addRunIn(child, december));
    ASSERT_TRUE(addRunIn(child, january));

    const std::string bytes = fileBytes(child / "lxjl" / "2026-12.txt");
    // The December file's exact bytes: the heading once, then both runs, all encoded in GBK.
    EXPECT_EQ(bytes, toGbk(std::string(kRecordHeading) + "\r\n" + runLines(december) + runLines(december)));
    // A January run goes into its own month's file, not into December's.
    EXPECT_TRUE(fs::exists(recordFileIn(child, 2027, 1)));

    // A period across two months reads both files; the January run comes last.
    const RecordRead read = readRunsIn(child, {2026, 12, 14}, {2027, 1, 1});
    ASSERT_EQ(read.runs.size(), 3u);
    EXPECT_EQ(read.runs[2].start.year, 2027);
    // The period's days alone count: the 14th's runs fall outside 15 to 31 December.
    EXPECT_EQ(readRunsIn(child, {2026, 12, 15}, {2026, 12, 31}).runs.size(), 0u) << "only the period's days";
}

TEST(RecordsPracticeRecord, TwoChildrensRecordsNeverMeet)
{
    const fs::path a = test::freshFolder("record-child-a");
    const fs::path b = test::freshFolder("record-child-b");
    PracticeRun run = sampleRun();
    ASSERT_TRUE(addRunIn(a, run));
    run.window = "智能练习";
    // The same run with another window goes to the second child, so each folder must read back
    // only its own window.
    ASSERT_TRUE(addRunIn(b, run));
    const RecordRead readA = readRunsIn(a, {2026, 12, 1}, {2026, 12, 31});
    const RecordRead readB = readRunsIn(b, {2026, 12, 1}, {2026, 12, 31});
    ASSERT_EQ(readA.runs.size(), 1u);
    ASSERT_EQ(readB.runs.size(), 1u);
    EXPECT_EQ(readA.runs[0].window, "标准练习");
    EXPECT_EQ(readB.runs[0].window, "智能练习");
}

TEST(RecordsPracticeRecord, ProgramsAddingAtOnceLoseNothing)
{
    const fs::path child = test::freshFolder("record-many");
    // Four forked processes each add 40 runs to the same month file at the same time.
    constexpr int kPrograms = 4;
    constexpr int kRuns = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PracticeRun run = sampleRun();
            bool all = true;
            for (int i = 0; i < kRuns; ++i) {
                run.content = "程序" + std::to_string(p) + "第" + std::to_string(i) + "次";
                // A failure does not stop the loop; every run is still tried, and the exit code
                // reports whether all of them were added.
                all = addRunIn(child, run) && all;
            }
            // _exit ends the forked copy without running gtest's teardown or atexit handlers a
            // second time.
            _exit(all ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const RecordRead read = readRunsIn(child, {2026, 12, 1}, {2026, 12, 31});
    // 4 × 40 = 160 runs with no torn line, and the heading only at the very start, even though
    // each program may have found the file missing.
    EXPECT_EQ(read.runs.size(), static_cast<std::size_t>(kPrograms * kRuns));
    EXPECT_EQ(read.damagedLines, 0);
    const std::string text = readText(recordFileIn(child, 2026, 12));
    EXPECT_EQ(text.find(kRecordHeading), 0u);
    EXPECT_EQ(text.find(kRecordHeading, 1), std::string::npos) << "one heading, however many programs began the file";
}

// An old score log of two visits in two months and a saved exam.
void writeOldData(const fs::path& child)
{
    // Two visits, each a start line, numbered score lines and an exit line; the second visit's
    // second run scores 0.
    const std::string log = "2026年11月20日08时00分00秒启动软件\r\n"
                            "第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：36分\r\n"
                            "2026年11月20日08时20分00秒退出本软件\r\n"
                            "2026年12月02日08时00分00秒启动软件\r\n"
                            "第1次练习成绩：目前类型：填空练习，出题范围：100以内，得分：40分\r\n"
                            "第2次练习成绩：目前类型：填空练习，出题范围：100以内，得分：0分\r\n"
                            "2026年12月02日08时30分00秒退出本软件\r\n";
    std::ofstream(child / "cjb.txt", std::ios::binary) << toGbk(log);
    fs::create_directories(child / "mnki");
    // The saved paper's name carries its date and time, and its first line carries the score 85.
    std::ofstream(child / "mnki" / (std::string("2026年12月03日09时10分11秒模拟考场.txt")), std::ios::binary)
        << toGbk("模拟考场试卷，请认真分析。得分为：85\r\n");
}

TEST(RecordsPracticeRecord, TakesOverTheScoreLogOnceEvenWhenStoppedHalfWay)
{
    const fs::path child = test::freshFolder("record-take-over");
    writeOldData(child);
    const Day first{2026, 11, 1};
    const Day last{2026, 12, 31};

    // Before any take-over, a reader already sees the old runs.
    const RecordRead before = readRunsIn(child, first, last);
    // Four runs: three from the score log and one from the exam paper. The 0-score run reads as
    // Stopped, and the exam takes its hour, 9, from its file name.
    ASSERT_EQ(before.runs.size(), 4u);
    EXPECT_EQ(before.runs[0].content, "计算练习 20以内");
    EXPECT_EQ(before.runs[0].score, 36);
    EXPECT_EQ(before.runs[2].end, RunEnd::Stopped) << "a run with no score was stopped early";
    EXPECT_EQ(before.runs[3].window, "模拟考场");
    EXPECT_EQ(before.runs[3].score, 85);
    EXPECT_EQ(before.runs[3].start.hour, 9);

    // A take-over killed after the first month: the first month is in the file, the marker is not.
    const std::vector<PracticeRun> old = scoreLogRunsIn(child);
    ASSERT_TRUE(addRunIn(child, old[0]));
    PracticeRun today = sampleRun();
    today.start = {2026, 12, 5, 10, 0, 0};
    ASSERT_TRUE(addRunIn(child, today));
    // 4 old runs plus today's run make 5. The November run found both in the log and in the record
    // counts once.
    EXPECT_EQ(readRunsIn(child, first, last).runs.size(), 5u) << "the reader counts the half-done month once";

    // Running it twice checks that a finished take-over adds nothing the second time.
    ASSERT_TRUE(takeOverScoreLogIn(child));
    ASSERT_TRUE(takeOverScoreLogIn(child));
    EXPECT_TRUE(fs::exists(takeOverMarkerIn(child)));
    const RecordRead after = readRunsIn(child, first, last);
    EXPECT_EQ(after.runs.size(), 5u);
    EXPECT_EQ(after.damagedLines, 0);
    // And once the marker is there, a score log that grows is not read again.
    std::ofstream(child / "cjb.txt", std::ios::binary | std::ios::app)
        << toGbk("2026年12月09日08时00分00秒启动软件\r\n第1次练习成绩：目前类型：计算练习，出题范围：20以内，得分：50分\r\n");
    // With the marker present, the log line added for 9 December is not read.
    EXPECT_EQ(readRunsIn(child, first, last).runs.size(), 5u);
}

TEST(RecordsPracticeRecord, TakeOverKilledAnywhereAddsEachOldRunExactlyOnce)
{
    const fs::path child = test::freshFolder("record-take-over-kill");
    writeOldData(child);
    // Kill the take-over at once, again and again, then let one finish.
    for (int round = 0; round < 6; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            takeOverScoreLogIn(child);
            _exit(0);
        }
        if (round % 2 == 0)
            kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (round % 2 == 1)
            fs::remove(takeOverMarkerIn(child)); // as if killed before the marker
    }
    ASSERT_TRUE(takeOverScoreLogIn(child));
    const RecordRead read = readRunsIn(child, {2026, 11, 1}, {2026, 12, 31});
    EXPECT_EQ(read.runs.size(), 4u);
    EXPECT_EQ(read.damagedLines, 0);
}

TEST(RecordsPracticeRecord, RecorderWritesARunWhenItEnds)
{
    // The recorder writes into the child in use, so the record is read back from that folder. The
    // fixed clock sets each start time.
    const fs::path home = Profiles::childFolder();
    FixedClock clock({2026, 12, 14, 9, 0, 0});
    RunRecorder recorder("口算练习", clock);

    // Stopping before any answer writes nothing.
    recorder.begin("20以内");
    recorder.stop();
    EXPECT_FALSE(recorder.lastWritten()) << "a run stopped before any answer is no practice";

    recorder.begin("20以内");
    // One right answer and one marked wrong give answered 2, right 1 and wrong 1, with 9+5= as the
    // missed problem.
    recorder.right();
    recorder.mark(false, "9+5=", "13", "14");
    // Moving the clock 90 seconds on gives the run 90 seconds.
    clock.set({2026, 12, 14, 9, 1, 30});
    // Leaving with 7 writes the run with score 7 and end Left. A second leave with no run open
    // writes nothing, as the two runs read below show.
    recorder.leave(7);
    EXPECT_TRUE(recorder.lastWritten());
    recorder.leave();
    EXPECT_FALSE(recorder.open());

    recorder.begin("100以内");
    // A run finished with no answers is still written, with end Finished.
    recorder.finish(0, 0);
    EXPECT_TRUE(recorder.lastWritten()) << "a run that came to its end is written with no answers too";

    // Only the left run and the finished run are on this day; the run stopped empty is absent.
    const RecordRead read = readRunsIn(home, {2026, 12, 14}, {2026, 12, 14});
    ASSERT_EQ(read.runs.size(), 2u);
    const PracticeRun& left = read.runs[0];
    EXPECT_EQ(left.window, "口算练习");
    EXPECT_EQ(left.seconds, 90);
    EXPECT_EQ(left.answered, 2);
    EXPECT_EQ(left.right, 1);
    EXPECT_EQ(left.wrong, 1);
    EXPECT_EQ(left.score, 7);
    EXPECT_EQ(left.end, RunEnd::Left);
    ASSERT_EQ(left.missed.size(), 1u);
    EXPECT_EQ(left.missed[0], (MissedProblem{"9+5=", "13", "14"}));
    EXPECT_EQ(read.runs[1].end, RunEnd::Finished);
}

} // namespace
} // namespace kalvora::records
