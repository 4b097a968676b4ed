/*
 * Calls a command function with string streams standing in for its outputs, returning the status
 * and both captured texts.
 */
#include "command_run.h"

#include <sstream>

namespace kalvora::test {

CommandOutcome runCommand(Command command, const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace kalvora::test
