#include "facts/fact_record.h"
#include "facts/fact_store.h"

#include "core/gbk.h"
#include "core/profiles.h"
#include "core/program_folder.h"
#include "core/random.h"
#include "core/text_file.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvora::facts {
namespace {

constexpr Fact k8x7{Operation::Multiply, 8, 7};
constexpr Day kToday = 20'000;

TEST(Facts, EveryBasicFactOnceInTheOrderAChildMeetsThem)
{
    const auto facts = allFacts();
    ASSERT_EQ(facts.size(), static_cast<std::size_t>(kFactCount));
    std::set<std::string> texts;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        EXPECT_EQ(index(facts[i]), static_cast<int>(i));
        const std::string text = problemText(facts[i]);
        EXPECT_TRUE(texts.insert(text).second) << text;
        EXPECT_EQ(readProblemText(text), facts[i]) << text;
        const long long l = leftOf(facts[i]), r = rightOf(facts[i]), answer = answerOf(facts[i]);
        switch (facts[i].operation) {
        case Operation::Add:
            EXPECT_LE(answer, 20);
            EXPECT_EQ(l + r, answer);
            break;
        case Operation::Subtract:
            EXPECT_LE(l, 20);
            EXPECT_EQ(l - r, answer);
            EXPECT_GE(answer, 1);
            break;
        case Operation::Multiply:
            EXPECT_EQ(l * r, answer);
            break;
        case Operation::Divide:
            EXPECT_EQ(l, r * answer);
            EXPECT_LE(answer, 9);
            break;
        }
    }
    // Small before large, one table at a time: 2+3 before 9+8, the table of 2 before 8×7, 8×7
    // before its divisions, all of them before the table of 9.
    const auto at = [](std::string_view text) { return index(*readProblemText(text)); };
    EXPECT_LT(at("2+3"), at("9+8"));
    EXPECT_LT(at("10-4"), at("13-5"));
    EXPECT_LT(at("2×2"), at("7×8"));
    EXPECT_LT(at("7×8"), at("56÷8"));
    EXPECT_LT(at("56÷7"), at("9×1"));
}

TEST(Facts, ShownProblemsThatAreBasicFacts)
{
    struct Case {
        const char *left, *sign, *right;
        std::optional<std::string> fact;
    };
    const Case cases[] = {
        {"8", "×", "7", "8×7"},
        {"56", "÷", "8", "56÷8"},
        {"13", "-", "5", "13-5"},
        {"9", "+", "11", "9+11"},
        {"12", "+", "9", {}},
        {"10", "×", "3", {}},
        {"57", "÷", "8", {}},
        {"5", "-", "5", {}},
        {"0", "+", "4", {}},
        {"", "+", "4", {}},
        {"7", "*", "8", {}},
        {"08", "×", "07", "8×7"},
        {"99999999999999999999", "+", "1", {}},
    };
    for (const Case& c : cases) {
        const std::optional<Fact> fact = factOf(c.left, c.sign, c.right);
        EXPECT_EQ(fact ? std::optional(problemText(*fact)) : std::nullopt, c.fact)
            << c.left << c.sign << c.right;
    }
}

TEST(FactRecord, BoxesMoveAsTheLeitnerBoxesDo)
{
    FactRecord record;
    EXPECT_EQ(record.knowledge(k8x7), Knowledge::Never);
    record.note(k8x7, true, 25, kToday); // quick at the first asking: known already
    EXPECT_EQ(record.history(k8x7).box, kFluentBox);
    EXPECT_EQ(record.history(k8x7).due, kToday + intervalDays(kFluentBox));
    EXPECT_TRUE(record.fluent(k8x7));
    record.note(k8x7, true, 20, kToday); // not due: proves nothing more
    EXPECT_EQ(record.history(k8x7).box, kFluentBox);
    record.note(k8x7, true, 20, kToday + 3);
    EXPECT_EQ(record.history(k8x7).box, kFluentBox + 1);
    record.note(k8x7, true, 45, kToday + 10); // right but slow: not fluent any more
    EXPECT_EQ(record.history(k8x7).box, 2);
    EXPECT_EQ(record.knowledge(k8x7), Knowledge::Learning);
    record.note(k8x7, false, 30, kToday + 10);
    EXPECT_EQ(record.history(k8x7).box, 1);
    EXPECT_TRUE(record.due(k8x7, kToday + 10));
    record.note(k8x7, true, std::nullopt, kToday + 10); // untimed: back to learning at most
    EXPECT_EQ(record.history(k8x7).box, 2);
    const FactHistory& h = record.history(k8x7);
    EXPECT_EQ(h.asked, 6);
    EXPECT_EQ(h.right, 5);
    EXPECT_EQ(h.wrong, 1);
    EXPECT_EQ(h.first, kToday);
    EXPECT_EQ(h.last, kToday + 10);
    EXPECT_EQ(h.recent.size(), kRecentAnswers);
    EXPECT_EQ(attemptsText(h.recent), "2.0秒√ 2.0秒√ 4.5秒√ 3.0秒× √");
}

// A record of a few facts as the file holds it (in the order of the facts).
constexpr std::string_view kFixture =
    "智能练习记录\r\n"
    "9+8 问3 对3 错0 第4盒 下次2026年12月20日 首次2026年12月01日 末次2026年12月13日 答题 2.1秒√ 1.9秒√ "
    "1.5秒√\r\n"
    "13-5 问2 对1 错1 第2盒 下次2026年12月15日 首次2026年12月10日 末次2026年12月14日 答题 5.0秒× 3.5秒√\r\n"
    "6×6 问2 对2 错0 第3盒 下次2026年12月17日 首次2026年12月14日 末次2026年12月14日 答题 2.0秒√ 2.0秒√\r\n"
    "8×7 问5 对1 错4 第1盒 下次2026年12月14日 首次2026年12月01日 末次2026年12月14日 答题 4.0秒× 6.1秒× "
    "3.3秒√ ×\r\n"
    "56÷8 问9 对7 错2 第2盒 下次2026年12月15日 首次2026年12月01日 末次2026年12月14日 答题 √ √ √\r\n";

TEST(FactRecord, KnowledgeOfAFixtureRecord)
{
    const FactRecord record = FactRecord::read(kFixture);
    const std::pair<const char*, Knowledge> expected[] = {
        {"8×7", Knowledge::OftenWrong}, {"9+8", Knowledge::Fluent}, {"13-5", Knowledge::Learning},
        {"56÷8", Knowledge::Learning},  {"6×6", Knowledge::Fluent}, {"7×8", Knowledge::Never},
    };
    for (const auto& [text, knowledge] : expected)
        EXPECT_EQ(record.knowledge(*readProblemText(text)), knowledge) << text;
    EXPECT_EQ(record.count(Knowledge::Fluent), 2);
    EXPECT_EQ(record.count(Knowledge::OftenWrong), 1);
    EXPECT_EQ(record.count(Knowledge::Learning), 2);
    EXPECT_EQ(record.count(Knowledge::Never), kFactCount - 5);
    EXPECT_EQ(record.history(k8x7).due, dayOf({.year = 2026, .month = 12, .day = 14}));
}

TEST(FactRecord, TextRoundTripsAndDamagedLinesCostOnlyTheirFact)
{
    const FactRecord record = FactRecord::read(kFixture);
    EXPECT_EQ(record.text().substr(record.text().find("\r\n") + 2),
              kFixture.substr(kFixture.find("\r\n") + 2));
    EXPECT_EQ(FactRecord::read(record.text()), record);

    std::string damaged(kFixture);
    const auto change = [&damaged](std::string_view from, std::string_view to) {
        damaged.replace(damaged.find(from), from.size(), to);
    };
    change("问3 对3", "问3 对2");                                      // 9+8 no longer adds up
    change("下次2026年12月15日 首次2026年12月10日", "下次2026年13月"); // 13-5 with a broken date
    change("末次2026年12月14日 答题 √ √ √\r\n", "末次2026年1");        // 56÷8 cut off
    damaged += "\xEF\xBF\xBD乱码 问1\r\n8×7 问1 对1\r\n";
    const FactRecord read = FactRecord::read(damaged);
    EXPECT_EQ(read.history(k8x7), record.history(k8x7));
    EXPECT_EQ(read.history(*readProblemText("6×6")), record.history(*readProblemText("6×6")));
    for (const char* lost : {"9+8", "13-5", "56÷8"})
        EXPECT_EQ(read.knowledge(*readProblemText(lost)), Knowledge::Never) << lost;
}

TEST(FactStore, ShownAnswersFeedTheFileInGbkWithCrLf)
{
    std::filesystem::remove(recordPath());
    noteShownAnswer("8", "×", "7", false);
    noteShownAnswer(Operation::Divide, 56, 8, true);
    noteShownAnswer("123", "+", "4", true); // not a basic fact: left out
    for (int i = 0; i < 500; ++i)           // a burst of answers made by a program
        noteShownAnswer("15", "-", "7", i % 2 == 0);
    const FactRecord record = loadRecord();
    EXPECT_EQ(record.history(k8x7).wrong, 1);
    EXPECT_EQ(record.history(*readProblemText("56÷8")).right, 1);
    EXPECT_EQ(record.history(*readProblemText("15-7")).asked, 500);
    EXPECT_EQ(record.count(Knowledge::Never), kFactCount - 3);
    EXPECT_TRUE(flushFedAnswers());
    EXPECT_EQ(FactRecord::read(readText(recordPath())), record) << "every waiting answer written";

    // A timed answer of smart practice writes the waiting fed answers with it.
    noteShownAnswer("9", "+", "8", true);
    ASSERT_TRUE(noteAnswer(k8x7, true, 21, kToday));
    const FactRecord onFile = FactRecord::read(readText(recordPath()));
    EXPECT_EQ(onFile.history(*readProblemText("9+8")).right, 1);
    EXPECT_EQ(onFile.history(k8x7).asked, 2);
    EXPECT_EQ(onFile, loadRecord());
    const std::string bytes = test::fileBytes(recordPath());
    EXPECT_EQ(bytes, toGbk(onFile.text()));
    EXPECT_NE(bytes.find("8\xA1\xC1"
                         "7 \xCE\xCA"
                         "2"),
              std::string::npos)
        << "8×7 问2 in GBK";
}

// The child process adds answers to the record and reports each finished write on a pipe; the
// test kills it at a random moment after some writes. The file must hold a whole record every
// time, and never fewer answers than were reported written.
TEST(FactStore, SurvivesKillNineAtAnyWrite)
{
    std::filesystem::remove(recordPath());
    Random random(26);
    int reported = 0;
    constexpr int kKills = 1000;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            for (int i = 0;; ++i) {
                const Fact fact = allFacts()[static_cast<std::size_t>(i % kFactCount)];
                if (!noteAnswer(k8x7, i % 3 != 0, i % 50, kToday) || !noteAnswer(fact, true, 20, kToday))
                    _exit(1);
                if (write(pipeEnds[1], "w", 1) != 1)
                    _exit(1);
            }
        }
        close(pipeEnds[1]);
        const int waitFor = random.U(3) - 1;
        char c = 0;
        for (int i = 0; i < waitFor; ++i)
            ASSERT_EQ(read(pipeEnds[0], &c, 1), 1);
        reported += waitFor;
        usleep(static_cast<useconds_t>(random.U(1500)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer never failed";
        while (read(pipeEnds[0], &c, 1) == 1)
            ++reported;
        close(pipeEnds[0]);

        const std::string bytes = test::fileBytes(recordPath());
        const FactRecord record = FactRecord::read(fromGbk(bytes));
        ASSERT_EQ(bytes, toGbk(record.text())) << "a whole record after kill " << kill;
        ASSERT_GE(record.history(k8x7).asked, reported) << "no finished write lost after kill " << kill;
    }
    EXPECT_GT(reported, kKills / 2);
    removeLeftoverTemporaries(ProgramFolder::root());
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder::root()))
        EXPECT_FALSE(isWriteTemporaryName(entry.path().filename().string())) << entry.path();
}

// Two programs answering as the same child at once: every answer of both is in the record.
TEST(FactStore, TwoProgramsAnsweringKeepEveryAnswer)
{
    std::filesystem::remove(recordPath());
    constexpr int kAnswers = 300;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> programs;
    for (int program = 0; program < 2; ++program) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            char c = 0;
            while (read(start[0], &c, 1) < 0 && errno == EINTR) {
            }
            for (int i = 0; i < kAnswers; ++i)
                if (!noteAnswer(k8x7, i % 2 == 0, 20, kToday))
                    _exit(1);
            _exit(0);
        }
        programs.push_back(pid);
    }
    close(start[1]);
    close(start[0]);
    for (const pid_t pid : programs) {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every save said saved";
    }
    const FactRecord record = loadRecord();
    EXPECT_EQ(record.history(k8x7).asked, 2 * kAnswers);
    EXPECT_EQ(record.history(k8x7).right, kAnswers);
}

// Where the folder lock is not honoured (some network shares), another program's save that lands
// between this save's read and its rename is found and kept: both answers are in the record.
TEST(FactStore, AnswersOfAProgramIgnoringTheLockAreMerged)
{
    std::filesystem::remove(recordPath());
    ASSERT_TRUE(noteAnswer(k8x7, true, 20, kToday));
    setFolderLocksForTests(false);
    bool inside = false;
    setBeforeRenameForTests([&] {
        if (inside)
            return;
        inside = true; // the other program's save, made while this one is about to rename
        EXPECT_TRUE(noteAnswer(*readProblemText("6×6"), false, 40, kToday));
    });
    const bool saved = noteAnswer(k8x7, false, 30, kToday);
    setBeforeRenameForTests(nullptr);
    setFolderLocksForTests(true);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(inside);
    const FactRecord record = loadRecord();
    EXPECT_EQ(record.history(k8x7).asked, 2);
    EXPECT_EQ(record.history(*readProblemText("6×6")).asked, 1);
}

// A record the program cannot read (saved in UTF-8 by an editor) is kept aside byte for byte and
// said once; a new record begins. A single unreadable line is kept in the file.
TEST(FactStore, ARecordThatCannotBeReadIsKeptAside)
{
    const std::filesystem::path folder = recordPath().parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("znlx.txt"))
            std::filesystem::remove(entry.path());
    const std::string utf8(kFixture); // the fixture's UTF-8 bytes, as an editor would save them
    writeBytes(recordPath(), utf8);
    std::vector<std::string> told;
    Profiles::setProblemListener([&](const std::string& problem) { told.push_back(problem); });
    ASSERT_TRUE(noteAnswer(k8x7, true, 20, kToday));
    ASSERT_TRUE(noteAnswer(k8x7, true, 20, kToday));
    Profiles::setProblemListener(nullptr);
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("znlx.txt.damaged-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::fileBytes(aside.front()), utf8);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told.front().find(aside.front().filename().string()), std::string::npos);
    EXPECT_EQ(loadRecord().history(k8x7).asked, 2);

    // One damaged line among good ones stays in the file through every save.
    const std::string damagedLine = "7×9 问x 对? 被改坏了";
    writeBytes(recordPath(), toGbk(std::string(kFixture) + damagedLine + "\r\n"));
    ASSERT_TRUE(noteAnswer(k8x7, true, 20, kToday));
    const std::string text = readText(recordPath());
    EXPECT_NE(text.find(damagedLine + "\r\n"), std::string::npos);
    EXPECT_EQ(loadRecord().history(k8x7).asked, 6);
}

// A huge record is read only as far as a whole record can reach, by every reader; the whole file is
// kept aside at the next answer, with the facts of its start carried on.
TEST(FactStore, AHugeRecordIsReadOnlyAsFarAsARecordReaches)
{
    const std::string start = toGbk(std::string(kFixture));
    writeBytes(recordPath(), start);
    std::filesystem::resize_file(recordPath(), 100u * 1024 * 1024);
    const auto began = std::chrono::steady_clock::now();
    const FactRecord record = loadRecord();
    const FactRecord other = readRecordIn(recordPath().parent_path());
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
    EXPECT_EQ(record.history(k8x7).asked, 5);
    EXPECT_EQ(other, record);

    ASSERT_TRUE(noteAnswer(k8x7, true, 20, kToday));
    EXPECT_EQ(loadRecord().history(k8x7).asked, 6);
    EXPECT_LT(std::filesystem::file_size(recordPath()), 100u * 1024);
    bool keptWhole = false;
    for (const auto& entry : std::filesystem::directory_iterator(recordPath().parent_path()))
        if (entry.path().filename().string().starts_with("znlx.txt.damaged-"))
            keptWhole = keptWhole || entry.file_size() == 100u * 1024 * 1024;
    EXPECT_TRUE(keptWhole);
}

} // namespace
} // namespace kalvora::facts
