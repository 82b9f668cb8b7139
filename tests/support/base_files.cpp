/*
 * Provides temporary folders and two ways to provoke file errors: a folder that refuses changes
 * and a disk that seems full. Each is an object that sets up its condition when made and undoes it
 * when destroyed. The error conditions work through process limits and thread capabilities, so
 * they reach beyond the object that sets them.
 */
#include "support/base_files.h"

#include "platform/base/files.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

TempFolder::TempFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "dbnexus-test-XXXXXX";
    // mkdtemp replaces the six X in place with a unique ending, so it needs a buffer that it can
    // write to.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The overload with an error code does not throw, which a destructor must not do.
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& name, std::string_view content) const
{
    auto path = m_path / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the content can be read as
    // soon as the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(const std::filesystem::path& name) const
{
    return ReadWholeFile(m_path / name).value_or("");
}

namespace {

void LimitFileSize(rlim_t bytes)
{
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit moves, and never above the hard one, so a process without privileges can
    // raise it again. For RLIM_INFINITY the result is the hard limit itself.
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The superuser's right to pass over permissions; nothing changes for anyone else.
void SetOverridingPermissions(bool on)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
    // capset replaces all the sets at once, so the present ones are read first and a single bit is
    // changed.
    syscall(SYS_capget, &header, rights);
    constexpr auto kOverride = 1U << CAP_DAC_OVERRIDE;
    // The right comes back only if it is in the permitted set. An ordinary user lacks it there,
    // and the bit stays 0.
    rights[0].effective = (rights[0].effective & ~kOverride) | (on ? rights[0].permitted & kOverride : 0);
    syscall(SYS_capset, &header, rights);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder))
{
    using std::filesystem::perms;
    // Files in the folder can still be reached and listed, since only the right to write is taken
    // away.
    std::filesystem::permissions(m_folder, perms::owner_read | perms::owner_exec);
    SetOverridingPermissions(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    SetOverridingPermissions(true);
    std::error_code ignored;
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
}

FullDisk::FullDisk(size_t bytes)
{
    // By default this signal ends the process. Ignored, it lets the write return an error. It
    // stays ignored after the object is gone.
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
}

FullDisk::~FullDisk()
{
    LimitFileSize(RLIM_INFINITY);
}
