#include "cli/command_line.h"

#include "core/profiles.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "records/practice_record.h"
#include "records/score_history.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace kalvora::cli {
namespace {

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& words)
{
    std::ostringstream out, err;
    const std::optional<int> status = runCommandLine(words, out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, HelpNamesEveryCommandAndOption)
{
    for (const char* help : {"--help", "-h"}) {
        const Outcome shown = run({help});
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.err, "");
        for (const char* word :
             {"--snapshot DIR [--scale F]", "--version", "kalvora paper --list", "--range R", "--answers",
              "--no-underline", "--seed N", "--answer-file PATH", "--gbk", "--pdf PATH",
              "kalvora exam-paper KIND", "kalvora report --week|--month", "[--profile NAME]"})
            EXPECT_NE(shown.out.find(word), std::string::npos) << help << " lacks " << word;
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kalvora " KALVORA_VERSION_TEXT "\n");
}

// The manual page's text with its escaped hyphens made plain.
std::string manualPage()
{
    std::ifstream file(KALVORA_MANUAL_PAGE);
    std::stringstream text;
    text << file.rdbuf();
    return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

// Every option word ("-h", "--range") that a text names, where it stands as a word of its own.
std::set<std::string> optionWords(const std::string& text)
{
    std::set<std::string> words;
    const std::regex option(R"((^|[\s\[|(])(--?[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        words.insert((*it)[2]);
    return words;
}

// The command words that follow "kalvora " on the usage lines of --help, or on the synopsis
// lines of the manual page (".B kalvora WORD").
std::set<std::string> commandWords(const std::string& text, const std::regex& line)
{
    std::set<std::string> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        words.insert((*it)[1]);
    return words;
}

TEST(CommandLine, TheManualPageNamesWhatHelpNamesAndNothingElse)
{
    const std::string page = manualPage();
    ASSERT_NE(page.find(".SH SYNOPSIS"), std::string::npos) << "no manual page at " KALVORA_MANUAL_PAGE;
    const std::string help = run({"--help"}).out;

    const std::set<std::string> helpCommands = commandWords(help, std::regex(R"(kalvora ([a-z-]+))"));
    const std::string synopsis =
        page.substr(page.find(".SH SYNOPSIS"), page.find(".SH DESCRIPTION") - page.find(".SH SYNOPSIS"));
    const std::set<std::string> pageCommands = commandWords(synopsis, std::regex(R"(\.B kalvora ([a-z-]+))"));
    EXPECT_EQ(pageCommands, helpCommands);
    for (const char* command : {"--help", "--tour", "--snapshot", "choice-paper", "exam-paper", "paper"})
        EXPECT_TRUE(helpCommands.count(command)) << command << " is missing from --help";

    const std::set<std::string> helpOptions = optionWords(help);
    const std::set<std::string> pageOptions = optionWords(page);
    EXPECT_EQ(pageOptions, helpOptions);
    for (const char* option : {"-h", "--count", "--gbk", "--list"})
        EXPECT_TRUE(helpOptions.count(option)) << option << " is missing from --help";

    // Every command and option has a paragraph of its own in the page (".TP", then a line that
    // starts with it).
    std::set<std::string> described = helpOptions;
    described.insert(helpCommands.begin(), helpCommands.end());
    for (const std::string& word : described) {
        const std::regex paragraph("\\.TP\n\\.B[IR]? (" + word + "|\"[^\"\n]*" + word + ")[ \n\"]");
        const bool ownParagraph = std::regex_search(page, paragraph);
        // -h is described with --help, and --list with the paper command.
        if (word != "-h" && word != "--list")
            EXPECT_TRUE(ownParagraph) << word << " has no paragraph in the manual page";
    }
}

TEST(CommandLine, ManualPageDescribesEveryPaperOptionThatHelpLists)
{
    std::ifstream file(KALVORA_MANUAL_PAGE);
    ASSERT_TRUE(file) << KALVORA_MANUAL_PAGE;
    const std::string manual((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string help = run({"--help"}).out;
    // The options of the paper commands, each as the manual page writes it ("\-\-no\-underline").
    const std::regex option("\\[(--[a-z-]+)");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[1]);
    for (const char* expected : {"--pdf", "--count", "--names", "--large"})
        EXPECT_TRUE(options.contains(expected)) << "--help lacks " << expected;
    for (const std::string& name : options) {
        std::string escaped;
        for (const char c : name)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(escaped), std::string::npos) << "the manual page lacks " << name;
    }
}

TEST(CommandLine, OnlyNoWordsOrTheSnapshotStartTheWindows)
{
    EXPECT_FALSE(run({}).status.has_value());
    EXPECT_FALSE(run({"--profile", "小红"}).status.has_value());
    EXPECT_FALSE(run({"--snapshot", "/tmp/x"}).status.has_value());
    EXPECT_FALSE(run({"--snapshot", "/tmp/x", "--scale", "2"}).status.has_value());
    EXPECT_FALSE(run({"--tour"}).status.has_value());
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"-x"},
                                               {"--colour"},
                                               {"-"},
                                               {"--help-me"},
                                               {"draw"},
                                               {"--version", "x"},
                                               {"pa\nper"},
                                               {"--version", "two\nlines\r\n"},
                                               {"\x1b[2J\xff"},
                                               {"--tour", "x"},
                                               {"--profile"},
                                               {"--profile", "a", "b"},
                                               {"-platform", "xcb"}}) {
        const Outcome refused = run(words);
        EXPECT_EQ(refused.status, 2) << words.front();
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    }
}

// Runs a shell command; its exit status and standard output.
std::pair<int, std::string> runShell(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), got);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Runs the program with the words and no display at all; its exit status and standard output
// (with `errors`, its error output after it).
std::pair<int, std::string> runProgram(const std::string& words, const std::string& environment = "",
                                       const char* errors = "2>/dev/null")
{
    return runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment + " timeout 20 " +
                    std::string(KALVORA_EXECUTABLE) + " " + words + " " + errors);
}

TEST(CommandLine, TheProgramAnswersWithoutADisplayAndWithoutWindows)
{
    const auto help = runProgram("--help");
    EXPECT_EQ(help.first, 0);
    EXPECT_NE(help.second.find("--pdf PATH"), std::string::npos);
    const auto version = runProgram("--version");
    EXPECT_EQ(version.first, 0);
    EXPECT_EQ(version.second, "kalvora " KALVORA_VERSION_TEXT "\n");
    EXPECT_EQ(runProgram("--bogus").first, 2);
    EXPECT_EQ(runProgram("paper common -0").first, 2);
    // A scale that is not a number from 1 to 3 is refused with the usage, before any window.
    for (const char* words :
         {"--snapshot /tmp/x --scale", "--snapshot /tmp/x --scale 0", "--snapshot /tmp/x --scale 3.5",
          "--snapshot /tmp/x --scale 2x", "--snapshot /tmp/x --scale nan", "--snapshot /tmp/x --size 2",
          "--snapshot /tmp/x --scale 2 more"}) {
        const auto refused = runProgram(words, "", "2>&1");
        EXPECT_EQ(refused.first, 2) << words;
        EXPECT_NE(refused.second.find("usage: kalvora --snapshot DIR [--scale F]"), std::string::npos)
            << words;
    }
}

// A program whose parts are missing still writes text papers, and says which part it misses
// instead of starting half; nothing is looked up in the working folder.
TEST(CommandLine, AProgramWithoutItsPartsWritesTextAndNamesTheMissingPart)
{
    const std::string folder = ::testing::TempDir() + "kalvora-alone";
    const std::string copy = folder + "/kalvora";
    ASSERT_EQ(
        std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "' && cp '" KALVORA_EXECUTABLE "' '" +
                     copy + "' && cp '" KALVORA_WINDOWS_PART "' '" + folder + "/kalvora-pdf.so'")
                        .c_str()),
        0);
    const auto run = [&](const std::string& words) {
        return runShell("cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 ./kalvora " +
                        words + " 2>&1");
    };
    const auto text = run("paper common 0 --seed 1");
    EXPECT_EQ(text.first, 0);
    EXPECT_NE(text.second.find("="), std::string::npos) << text.second;
    const auto windows = run("");
    EXPECT_EQ(windows.first, 1);
    EXPECT_NE(windows.second.find("cannot load the windows: kalvora-windows.so is missing"),
              std::string::npos)
        << windows.second;
    // A file of the right name that is not the PDF writer is refused with the loader's reason.
    const auto pdf = run("paper common 0 --pdf x.pdf");
    EXPECT_EQ(pdf.first, 1);
    EXPECT_NE(pdf.second.find("cannot load the PDF writer:"), std::string::npos) << pdf.second;
    EXPECT_NE(pdf.second.find("no entry point kalvora_pdf_writers"), std::string::npos) << pdf.second;
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Whatever a command writes, it says so when the standard output did not take it, and fails.
TEST(CommandLine, AFailedStandardOutputIsAFailure)
{
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"paper", "common", "0"},
                                               {"exam-paper", "3"},
                                               {"choice-paper", "1"},
                                               {"--help"},
                                               {"paper", "--list"}}) {
        std::ostringstream out, err;
        out.setstate(std::ios::badbit);
        const std::optional<int> status = runCommandLine(words, out, err);
        EXPECT_EQ(status, 1) << words.front();
        EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
    }
    for (const char* words : {"paper common 0", "paper common 6 --count 300", "exam-paper 3", "--version"}) {
        const auto full = runProgram(words, "", "2>&1 >/dev/full");
        EXPECT_EQ(full.first, 1) << words;
        EXPECT_NE(full.second.find("cannot write"), std::string::npos) << words << ": " << full.second;
    }
    EXPECT_EQ(runProgram("paper common 0 --seed 1", "", ">/dev/null").first, 0);
}

// A word is echoed quoted, with its line ends and control bytes written as escapes.
TEST(CommandLine, AWordIsQuotedOnOneLine)
{
    const Outcome refused = run({"paper", "common", "0", "--seed", "1\n2\"\\"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("\"1\\n2\\\"\\\\\""), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(quotedWord("乘法"), "\"乘法\"") << "characters stay as they are";
    EXPECT_EQ(quotedWord("a\x01\x7f\tb"), "\"a\\x01\\x7f\\tb\"");
    EXPECT_EQ(quotedWord("\xb3\xcb"), "\"\\xb3\\xcb\"") << "bytes that are not UTF-8 are escaped";
}

// A PDF that cannot be written is named on one line, quoted as every other word the user typed.
TEST(CommandLine, AChoicePaperPdfThatCannotBeWrittenIsNamedOnOneLine)
{
    const auto failed = runProgram(
        "choice-paper 1 --seed 3 --pdf \"$(printf '/nonexistent-kalvora/a\\nb.pdf')\"", "", "2>&1");
    EXPECT_EQ(failed.first, 1) << failed.second;
    // Qt may say something of its own before it; the message is the last line, whole.
    const std::string message = "kalvora choice-paper: cannot write \"/nonexistent-kalvora/a\\nb.pdf\"\n";
    EXPECT_TRUE(failed.second == message || failed.second.ends_with("\n" + message)) << failed.second;
}

// Text papers, help and version load no Qt library at all (they would pay for it at every run);
// a PDF loads the PDF writer, which uses Qt Gui but never the window libraries.
TEST(CommandLine, TextCommandsLoadNoQtAndPdfsNoWindowLibraries)
{
    for (const char* words :
         {"paper common 0", "exam-paper 3", "choice-paper 1", "report --week", "--help", "--version"}) {
        const auto [status, loaded] = runProgram(words, "LD_DEBUG=files", "2>&1 >/dev/null");
        EXPECT_EQ(status, 0) << words;
        EXPECT_NE(loaded.find("libc.so"), std::string::npos) << "the loader's report is missing: " << loaded;
        EXPECT_EQ(loaded.find("libQt6"), std::string::npos) << words << " loads Qt";
    }
    const std::string pdf = ::testing::TempDir() + "kalvora-cli-paper.pdf";
    const auto [status, loaded] =
        runProgram("paper common 0 --pdf " + pdf, "LD_DEBUG=files", "2>&1 >/dev/null");
    EXPECT_EQ(status, 0) << loaded.substr(0, 2000);
    EXPECT_NE(loaded.find("libQt6Gui"), std::string::npos);
    for (const char* library : {"libQt6Widgets", "libQt6Multimedia"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << "a PDF paper loads " << library;
    std::remove(pdf.c_str());
}

// A run of a window on a day counted back from today, with the problems missed in it.
records::PracticeRun runDaysBack(int back, const char* window, long long score,
                                 std::vector<std::string> missed = {})
{
    const ClockTime now = SystemClock::instance().now();
    const records::Day day = records::addDays({now.year, now.month, now.day}, -back);
    records::PracticeRun run;
    run.start = {day.year, day.month, day.day, 0, 30, 0};
    run.seconds = 300;
    run.window = window;
    run.score = score;
    for (std::string& problem : missed)
        run.missed.push_back({std::move(problem), "", "?"});
    return run;
}

// Two children: 小红 did the standard practice today, 6 and 29 days ago (and 30, outside every
// report); 小明 practised only in smart practice, today.
struct TwoChildren {
    TwoChildren()
    {
        std::string problem;
        const auto red = Profiles::add("小红", "1", &problem);
        const auto ming = Profiles::add("小明", "2", &problem);
        EXPECT_TRUE(red && ming) << problem;
        for (const auto& [back, score] :
             {std::pair{30, 99}, std::pair{29, 20}, std::pair{6, 40}, std::pair{0, 60}})
            EXPECT_TRUE(records::addRunIn(Profiles::place() / red->id, runDaysBack(back, "标准练习", score)));
        EXPECT_TRUE(records::addRunIn(Profiles::place() / ming->id,
                                      runDaysBack(0, "智能练习", 80, {"7+8=", "6×7="})));
        EXPECT_TRUE(
            records::addRunIn(Profiles::place() / ming->id, runDaysBack(0, "智能练习", 90, {"7+8="})));
    }
    ~TwoChildren()
    {
        Profiles::forget();
        for (const Profile& profile : Profiles::list())
            std::filesystem::remove_all(Profiles::place() / profile.id);
    }
};

TEST(CommandLine, ReportWritesTheWeekOrTheMonthOfTheChildNamed)
{
    const TwoChildren children;
    const Outcome week = run({"report", "--week", "--profile", "小红"});
    EXPECT_EQ(week.status, 0) << week.err;
    EXPECT_EQ(week.err, "");
    EXPECT_TRUE(week.out.starts_with("小红的一周练习报告\n时间：")) << week.out;
    EXPECT_NE(week.out.find("练习天数：2天（共7天），练习2次，共10分钟\n"), std::string::npos) << week.out;
    EXPECT_NE(week.out.find("标准练习：2次，共10分钟，最高60分，平均50分\n"), std::string::npos) << week.out;
    EXPECT_NE(week.out.find("乘法口诀表：已熟练0道，在学习0道，常出错0道，没练过81道\n"), std::string::npos);
    EXPECT_EQ(week.out.find('\r'), std::string::npos) << "standard output has plain line ends";

    const Outcome month = run({"report", "--profile", "小红", "--month"});
    EXPECT_EQ(month.status, 0) << month.err;
    EXPECT_TRUE(month.out.starts_with("小红的月练习报告\n")) << month.out;
    EXPECT_NE(month.out.find("练习天数：3天（共30天），练习3次，共15分钟\n"), std::string::npos) << month.out;
    EXPECT_NE(month.out.find("最高60分，平均40分\n"), std::string::npos)
        << "the 99 of 30 days ago is left out";

    // A child who practised only in smart practice has a week of practice, not an empty one.
    const Outcome smart = run({"report", "--week", "--profile", "小明"});
    EXPECT_EQ(smart.status, 0) << smart.err;
    EXPECT_TRUE(smart.out.starts_with("小明的一周练习报告\n")) << smart.out;
    EXPECT_NE(smart.out.find("练习天数：1天（共7天），练习2次，共10分钟\n"), std::string::npos) << smart.out;
    EXPECT_NE(smart.out.find("    智能练习：2次，共10分钟，最高90分，平均85分\n"), std::string::npos)
        << smart.out;
    EXPECT_NE(smart.out.find("【最常做错的题】\n    7+8=    错2次\n    6×7=    错1次\n"), std::string::npos)
        << smart.out;
    EXPECT_EQ(smart.out.find("标准练习"), std::string::npos) << "nothing of 小红's";
}

TEST(CommandLine, ReportRefusesWhatItCannotDoInOneLine)
{
    const TwoChildren children;
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"report"},
                                               {"report", "--week", "--month"},
                                               {"report", "--week", "--pdf"},
                                               {"report", "--week", "--pdf", ""},
                                               {"report", "--month", "--profile"},
                                               {"report", "--week", "--bogus"},
                                               {"report", "--week", "extra"},
                                               {"report", "--week", "--profile", "小刚"},
                                               {"report", "--week"}}) { // two children and none named
        const Outcome refused = run(words);
        EXPECT_EQ(refused.status, 2) << words.back();
        EXPECT_EQ(refused.out, "") << words.back();
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        EXPECT_TRUE(refused.err.starts_with("kalvora report: ")) << refused.err;
    }
    EXPECT_NE(run({"report", "--week", "--profile", "小刚"}).err.find("\"小刚\""), std::string::npos);

    // A PDF path that cannot be written is named on the one line, whatever it holds.
    const Outcome failed =
        run({"report", "--week", "--profile", "小红", "--pdf", "/nonexistent-kalvora/a\nb.pdf"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "kalvora report: cannot write \"/nonexistent-kalvora/a\\nb.pdf\"\n");
}

// The text of a PDF as poppler reads it, without white space.
std::string pdfText(const std::string& pdf)
{
    std::string text = runShell("pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null").second;
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f' || c == '\t'; });
    return text;
}

TEST(CommandLine, ReportPdfCarriesTheTitleTheDateThePagesAndTheFigures)
{
    const TwoChildren children;
    const std::string pdf = ::testing::TempDir() + "kalvora-report-month.pdf";
    std::remove(pdf.c_str());
    const auto [status, loaded] =
        runProgram("report --month --profile 小红 --pdf " + pdf, "LD_DEBUG=files", "2>&1 >/dev/null");
    ASSERT_EQ(status, 0) << loaded.substr(0, 2000);
    for (const char* library : {"libQt6Widgets", "libQt6Multimedia"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << "a PDF report loads " << library;
    const std::string text = pdfText(pdf);
    const ClockTime now = SystemClock::instance().now();
    for (const std::string& expected :
         {std::string("小红的月练习报告"), records::dayText({now.year, now.month, now.day}),
          std::string("第1页共2页"), std::string("练习天数：3天（共30天），练习3次，共15分钟"),
          std::string("标准练习：3次，共15分钟，最高60分"), std::string("20以内加法：已熟练0道")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in: " << text;
    EXPECT_EQ(text.find("打印预览"), std::string::npos);
    std::remove(pdf.c_str());

    // A PDF that cannot be written: one line, status 1, no file, nothing said on standard output.
    const std::string folder = ::testing::TempDir() + "kalvora-report-folder";
    std::filesystem::create_directories(folder);
    // Qt's own note on a missing runtime folder is not the command's to give.
    const std::string runtime = ::testing::TempDir() + "kalvora-runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    for (const std::string& path : {std::string("/nonexistent-kalvora/x.pdf"), folder}) {
        const auto failed =
            runProgram("report --week --profile 小红 --pdf " + path, "XDG_RUNTIME_DIR=" + runtime, "2>&1");
        EXPECT_EQ(failed.first, 1) << path;
        EXPECT_EQ(failed.second, "kalvora report: cannot write " + quotedWord(path) + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-kalvora/x.pdf"));
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is left as it was";
    std::filesystem::remove_all(folder);
}

// The files below a folder whose names end in ".png".
std::vector<std::string> picturesUnder(const std::filesystem::path& folder)
{
    std::vector<std::string> pictures;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".png")
            pictures.push_back(it->path().string());
    return pictures;
}

// The PDF of a child's week names the child in its title on every sheet, and it is written without
// any picture file: with no temporary folder at all, nothing written under home or the data folder.
TEST(CommandLine, ReportPdfNamesTheChildAndWritesNoPictureFiles)
{
    std::string problem;
    const auto child = Profiles::add("张伟", "3", &problem);
    ASSERT_TRUE(child) << problem;
    for (const auto& [back, score] : {std::pair{5, 70}, std::pair{1, 90}})
        ASSERT_TRUE(records::addRunIn(Profiles::place() / child->id, runDaysBack(back, "标准练习", score)));

    const std::filesystem::path fresh = std::filesystem::path(::testing::TempDir()) / "kalvora-report-files";
    std::filesystem::remove_all(fresh);
    std::filesystem::create_directories(fresh / "home");
    std::filesystem::create_directories(fresh / "runtime");
    std::filesystem::permissions(fresh / "runtime", std::filesystem::perms::owner_all);
    const std::string pdf = (fresh / "张伟.pdf").string();
    const std::string environment = "HOME=" + (fresh / "home").string() +
                                    " TMPDIR=" + (fresh / "no-temporary-folder").string() +
                                    " XDG_RUNTIME_DIR=" + (fresh / "runtime").string() +
                                    " XDG_CACHE_HOME=" + (fresh / "home" / ".cache").string();
    const auto [status, said] = runProgram("report --week --profile 张伟 --pdf " + pdf, environment, "2>&1");
    ASSERT_EQ(status, 0) << said;

    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("张伟的一周练习报告"), std::string::npos) << text;
    const std::string pages = runShell("pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'").second;
    ASSERT_FALSE(pages.empty());
    std::size_t named = 0;
    for (std::size_t at = text.find("张伟的一周练习报告"); at != std::string::npos;
         at = text.find("张伟的一周练习报告", at + 1))
        ++named;
    // Every sheet's header and its heading.
    EXPECT_EQ(named, 2 * static_cast<std::size_t>(std::stoi(pages))) << text;
    EXPECT_NE(runShell("pdfinfo '" + pdf + "'").second.find("张伟的一周练习报告"), std::string::npos)
        << "the document's title names the child";

    EXPECT_FALSE(std::filesystem::exists(fresh / "no-temporary-folder"));
    for (const std::filesystem::path& folder : {fresh, ProgramFolder::root()})
        EXPECT_EQ(picturesUnder(folder), std::vector<std::string>{}) << folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf));

    Profiles::forget();
    std::filesystem::remove_all(Profiles::place() / child->id);
    std::filesystem::remove_all(fresh);
}

} // namespace
} // namespace kalvora::cli
