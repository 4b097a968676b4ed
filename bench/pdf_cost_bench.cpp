// What the command line's PDFs cost: the CPU time of a child's week report as a PDF, and the peak
// memory of a class set of a thousand papers as one PDF. Each is run as a program of its own (as a
// teacher runs it) several times, in a fresh data folder; the figures are printed beside their
// targets. Usage: pdf_cost_bench [RUNS]
#include "core/profiles.h"
#include "core/texts.h"
#include "records/practice_record.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kalvora;

struct Cost {
    double cpuSeconds = 0; // user and system
    double peakMiB = 0;
    int status = -1;
};

Cost runProgram(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return {};
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A child with a week of practice: runs on three of its days.
bool addChild(const std::string& name)
{
    std::string problem;
    const auto child = Profiles::add(name, "1", &problem);
    if (!child) {
        std::cerr << problem << "\n";
        return false;
    }
    const ClockTime now = SystemClock::instance().now();
    for (const int back : {0, 2, 5}) {
        const Day day = addDays({now.year, now.month, now.day}, -back);
        records::PracticeRun run;
        run.start = {day.year, day.month, day.day, 18, 0, 0};
        run.seconds = 300;
        run.window = back == 2 ? "模拟考场" : "标准练习";
        run.score = 60 + 10 * back;
        if (!records::addRunIn(Profiles::place() / child->id, run))
            return false;
    }
    return true;
}

void show(const std::string& what, const std::vector<Cost>& costs, bool cpu, double target)
{
    std::vector<double> figures;
    for (const Cost& cost : costs) {
        if (cost.status != 0) {
            std::cout << what << ": the program failed (status " << cost.status << ")\n";
            return;
        }
        figures.push_back(cpu ? cost.cpuSeconds : cost.peakMiB);
    }
    std::sort(figures.begin(), figures.end());
    const double median = figures[figures.size() / 2];
    std::printf("%-44s %s median %.3f (min %.3f, max %.3f), target %s %.2f %s\n", what.c_str(),
                cpu ? "CPU s" : "peak MiB", median, figures.front(), figures.back(), cpu ? "<=" : "<", target,
                (cpu ? median <= target : figures.back() < target) ? "ok" : "OVER");
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path home = fs::temp_directory_path() / ("kalvora-pdf-cost-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("KALVORA_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's own note on a missing runtime folder would come between the figures.
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    if (!addChild("张伟"))
        return 1;
    const std::string program = KALVORA_EXECUTABLE;
    const std::string pdf = (home / "out.pdf").string();

    std::vector<Cost> week, classSet;
    for (int i = 0; i < runs; ++i)
        week.push_back(runProgram({program, "report", "--week", "--pdf", pdf, "--profile", "张伟"}));
    show("report --week --pdf", week, true, 0.25);
    for (int i = 0; i < std::min(runs, 2); ++i)
        classSet.push_back(runProgram({program, "paper", "common", "0", "--pdf", pdf, "--count", "1000"}));
    show("paper common 0 --pdf --count 1000", classSet, false, 100);
    fs::remove_all(home);
    return 0;
}
