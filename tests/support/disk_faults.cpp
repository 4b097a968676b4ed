/*
 * Creates disk failures on Linux for tests, each lasting from construction to destruction.
 * ReadOnlyFolder takes write permission away from a folder and lowers this thread's
 * permission-override capabilities, so a test running as root is refused too; its destructor
 * raises them again and restores the old permissions. FullDisk lowers the process file-size limit
 * so that writes fail. pathInMissingFolder returns a path whose parent folder can never be
 * created.
 */
#include "support/disk_faults.h"

#include <csignal>
#include <cstdio>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kalvora::test {

namespace fs = std::filesystem;

namespace {

// Raises or lowers the permission-override capabilities in the effective set of this thread.
void setOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 fills two data words; all three capabilities are numbered below 32, so only
    // data[0] is changed.
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    constexpr unsigned override = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    if (on)
        data[0].effective |= data[0].permitted & override;
    else
        data[0].effective &= ~override;
    syscall(SYS_capset, &header, data);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder))
{
    old_ = fs::status(folder_).permissions();
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    setOverride(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    setOverride(true);
    std::error_code ignored;
    // The error code keeps the destructor from throwing if restoring fails.
    fs::permissions(folder_, old_, ignored);
}

FullDisk::FullDisk()
{
    // Without ignoring SIGXFSZ, going over the limit would kill the process instead of failing the
    // write, and the flush first writes out any buffered output.
    std::signal(SIGXFSZ, SIG_IGN);
    std::fflush(nullptr);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit tiny = old_;
    // A 4-byte limit makes any write past offset 4 fail.
    tiny.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &tiny);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &old_);
}

fs::path pathInMissingFolder(const fs::path& inside)
{
    // A plain file stands where a folder is expected, so no folder can be created beneath it.
    const fs::path blocker = inside / "not-a-folder";
    if (!fs::exists(blocker)) {
        std::FILE* file = std::fopen(blocker.c_str(), "wb");
        if (file)
            std::fclose(file);
    }
    return blocker / "missing" / "file.txt";
}

} // namespace kalvora::test
