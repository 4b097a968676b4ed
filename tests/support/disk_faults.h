#pragma once

#include <filesystem>
#include <sys/resource.h>

namespace kalvora::test {

// The three ways a save meets a disk that will not take it, each undone when it goes out of scope.

// A folder that refuses new files: its permissions say read-only, and the test process gives up
// its power to override permissions (tests often run as root) while this lives.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  private:
    std::filesystem::path folder_;
    std::filesystem::perms old_;
};

// A full disk: every file write beyond the first few bytes fails (a file-size limit, which the
// kernel enforces for root too).
class FullDisk {
  public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
};

// A path whose folder does not exist (and cannot be created: a file stands in the way).
std::filesystem::path pathInMissingFolder(const std::filesystem::path& inside);

} // namespace kalvora::test
