#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvora::print {

// The command file of the print engine, kept in a folder that belongs to the engine alone (never
// the user's working folder), so that clearing old command files cannot touch anyone's files.
class CommandFile {
  public:
    explicit CommandFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Deletes this folder's own "_$$_*.TMP" files and starts an empty command file.
    void tempInit();
    // Adds lines (already ended by CR LF) to the command file.
    bool append(std::string_view commands) const;
    std::string read() const;

    std::filesystem::path path() const;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

// Whether a file name has the form "_$$_*.TMP" of the engine's temporary files.
bool isEngineTempName(std::string_view fileName);

} // namespace kalvora::print
