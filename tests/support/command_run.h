#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kalvora::test {

// What a command-line command printed and returned.
struct CommandOutcome {
    int status;
    std::string out;
    std::string err;
};

using Command = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs a command with the arguments, catching both of its output streams.
CommandOutcome runCommand(Command command, const std::vector<std::string>& args);

} // namespace kalvora::test
