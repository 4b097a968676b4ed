/*
 * Opens the program's shared-object parts with dlopen and returns one named entry point.
 * loadProgramPart finds the running program's folder, tries the installed parts folder and then
 * that folder itself, and reports failure through its error string. loadProgramPartOrSay prints
 * that error on standard error.
 */
#include "program_part_loader.h"

#include <dlfcn.h>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace kalvora {

namespace {

std::filesystem::path programFolder()
{
    std::error_code failed;
    // On Linux this link names the running program's file; if it cannot be read, the empty path
    // makes every load fail.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : self.parent_path();
}

} // namespace

void* loadProgramPart(std::string_view fileName, const char* entryName, std::string& error)
{
    const std::filesystem::path folder = programFolder();
    if (folder.empty()) {
        error = "cannot find the program's own folder";
        return nullptr;
    }
    // Installed: the parts' folder relative to the program's; in a build tree: beside it.
    const std::filesystem::path candidates[] = {
        (folder / KALVORA_PARTS_FROM_PROGRAM / fileName).lexically_normal(),
        folder / fileName,
    };
    for (const std::filesystem::path& path : candidates) {
        std::error_code failed;
        if (!std::filesystem::is_regular_file(path, failed))
            continue;
        // RTLD_LOCAL keeps the part's symbols from resolving symbols in parts opened later.
        void* part = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!part) {
            const char* why = dlerror();
            error = why ? why : "cannot open " + path.string();
            return nullptr;
        }
        // The first existing file decides: an open or lookup failure there returns without trying
        // the next candidate.
        if (void* entry = dlsym(part, entryName))
            return entry;
        error = path.string() + " has no entry point " + entryName;
        return nullptr;
    }
    error = std::string(fileName) + " is missing beside the program (" + candidates[0].string() + ")";
    return nullptr;
}

void* loadProgramPartOrSay(std::string_view fileName, const char* entryName, std::string_view what)
{
    std::string error;
    void* entry = loadProgramPart(fileName, entryName, error);
    if (!entry)
        std::cerr << "kalvora: cannot load " << what << ": " << error << std::endl;
    return entry;
}

} // namespace kalvora
