#include "support/base_files.h"

#include "platform/base/files.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>

TempFolder::TempFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "dbnexus-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& name, std::string_view content) const
{
    auto path = m_path / name;
    std::filesystem::create_directories(path.parent_path());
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
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

FullDisk::FullDisk(size_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
}

FullDisk::~FullDisk()
{
    LimitFileSize(RLIM_INFINITY);
}
