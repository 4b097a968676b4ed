#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// Finds a part of the program by its file name in the folder the program was installed with it
// (or, in a build tree, beside the program), opens it and returns the address of its entry point.
// Only those two folders of the running program's own file are looked at: never the working
// folder or the environment. On failure returns null and says why in `error`.
void* loadProgramPart(std::string_view fileName, const char* entryName, std::string& error);

} // namespace kalvora
