// One classroom computer for the class view's test: adds a child to the profiles' place
// (KALVORA_PROFILES) and writes that child's practice step by step, as the windows do: the practice
// record grows by a run of the standard practice and an exam at each step, every write whole.
// Arguments: the child's name, the number of steps, the day ("2026年12月13日" as year month day).
#include "class_fixture.h"
#include "core/profiles.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace kalvora;
    if (argc != 6)
        return 2;
    const records::Day day{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    std::string problem;
    const auto child = Profiles::add(argv[1], "1", &problem);
    if (!child) {
        std::cerr << problem << "\n";
        return 1;
    }
    Profiles::use(*child);
    const int steps = std::atoi(argv[2]);
    for (int step = 0; step < steps; ++step) {
        if (!test::addRecordRun(Profiles::childFolder(), day, 18, "标准练习", 10, 300))
            return 1;
        if (!test::addRecordRun(Profiles::childFolder(), day, 19, "模拟考场", 90, 1200))
            return 1;
    }
    return 0;
}
