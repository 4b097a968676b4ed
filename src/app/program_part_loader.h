#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// Finds a part of the program by its file name in the folder the program was installed with it
// (or, in a build tree, beside the program), opens it and returns the address of its entry point.
// Only those two folders of the running program's own file are looked at: never the working
// folder or the environment. On failure returns null and says why in `error`.
void* loadProgramPart(std::string_view fileName, const char* entryName, std::string& error);

// The same as a function of type Entry; on failure says on standard error that `what` cannot be
// loaded and why, and returns null.
void* loadProgramPartOrSay(std::string_view fileName, const char* entryName, std::string_view what);
template <typename Entry>
Entry loadProgramEntry(std::string_view fileName, const char* entryName, std::string_view what)
{
    return reinterpret_cast<Entry>(loadProgramPartOrSay(fileName, entryName, what));
}

} // namespace kalvora
