/*
 * Keeps the print engine's command file in a folder of its own. tempInit creates the folder,
 * removes leftover "_$$_*.TMP" files there and writes an empty command file; append and read then
 * work on that file. Listing and removal errors land in an error_code and end the clearing instead
 * of throwing.
 */
#include "command_file.h"

#include "print_commands.h"

#include "core/text_file.h"

#include <system_error>

namespace kalvora::print {

bool isEngineTempName(std::string_view fileName)
{
    constexpr std::string_view prefix = "_$$_";
    constexpr std::string_view suffix = ".TMP";
    // The length check keeps the prefix and the suffix from overlapping, so "_$$_.TMP" itself
    // still matches but shorter names never do.
    return fileName.size() >= prefix.size() + suffix.size() && fileName.starts_with(prefix) &&
           fileName.ends_with(suffix);
}

void CommandFile::tempInit()
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder_, error);
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isEngineTempName(it->path().filename().string()))
            fs::remove(it->path(), error);
    }
    writeBytes(path(), "");
}

bool CommandFile::append(std::string_view commands) const
{
    return appendText(path(), commands);
}

std::string CommandFile::read() const
{
    return readText(path());
}

std::filesystem::path CommandFile::path() const
{
    return folder_ / std::string(kCommandFileName);
}

} // namespace kalvora::print
