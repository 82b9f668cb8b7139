/*
 * Looks up files by name without regard to case and answers questions about paths. Both the
 * fixed-order search and the search of a folder list end in FileAt, which settles what counts as a
 * found file. Operations that report a reason run inside QorRunOperation and throw codes within
 * it; FindFile and Exists only clear the last error and answer. The search list set from outside
 * is shared state, held in one static.
 */
#include "sqlsupport/files/dir_misc.h"

#include "platform/base/files.h"

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A path that is too long for the system is simply not found.
std::optional<CString> FileAt(const fs::path& candidate)
{
    std::error_code error;
    const auto found = FindIgnoringCase(candidate);
    if (!found || fs::is_directory(*found, error) || error)
        return std::nullopt;
    return FromPath(fs::absolute(*found, error));
}

std::optional<CString>& SysPath()
{
    // Built on first use, so it is ready even when a static initialiser elsewhere asks for it.
    static std::optional<CString> folders;
    return folders;
}

} // namespace

const std::optional<CString>& QorSysPath()
{
    return SysPath();
}

void QorSetSysPath(std::optional<CString> folders)
{
    SysPath() = std::move(folders);
}

std::optional<CString> CQorDirMisc::FindFile(CStringView name)
{
    QorResetSupportError();
    return QorSearchFile(name);
}

std::optional<CString> QorSearchFile(CStringView name)
{
    const fs::path file = ToPath(name);
    if (auto found = FileAt(file); found || file.is_absolute())
        return found;

    // FileAt is part of this library, so its address tells FolderOfLibrary which library is meant.
    for (const fs::path& folder : {ProgramFolder(), FolderOfLibrary(reinterpret_cast<const void*>(&FileAt))}) {
        if (auto found = FileAt(folder / file))
            return found;
    }
    // An unset list or variable is searched as an empty text, which names no folder.
    if (auto found = QorSearchPathList(QorSysPath().value_or(CString()), name))
        return found;
    for (const char* variable : {"QOR", "KRVN", "PATH"}) {
        const char* folders = std::getenv(variable);
        if (auto found = QorSearchPathList(FromUtf8(folders ? folders : ""), name))
            return found;
    }
    return std::nullopt;
}

bool CQorDirMisc::FindFileStr(CStringView name, CString& path)
{
    const auto found = FindFile(name);
    if (found)
        path = *found;
    return found.has_value();
}

bool CQorDirMisc::FullPath(CStringView name, CString& path)
{
    return QorRunOperation([&] {
        QorRequire(!name.empty(), kQorInvalidArguments);
        std::error_code error;
        // Dots are resolved by text alone: "a/link/../b" becomes "a/b" wherever the link leads. If
        // absolute fails it gives an empty path, which the next line reports as not found.
        const fs::path full = fs::absolute(ToPath(name), error).lexically_normal();
        QorRequire(fs::exists(full, error), kQorPathNotFound);
        path = FromPath(fs::is_directory(full, error) ? full / "" : full);
    });
}

bool CQorDirMisc::Exists(CStringView name, Access access)
{
    QorResetSupportError();
    return ::access(ToPath(name).c_str(), access == Access::Writable ? W_OK : F_OK) == 0;
}

bool CQorDirMisc::DeleteFile(CStringView name)
{
    return QorRunOperation([&] {
        if (unlink(ToPath(name).c_str()) != 0)
            QorRequireSuccess(LastSystemError());
    });
}

bool CQorDirMisc::GetWriteTime(CStringView name, fs::file_time_type& time)
{
    return QorRunOperation([&] {
        QorRequire(!name.empty(), kQorInvalidArguments);
        std::error_code error;
        // Read into a local first, so that a failure leaves `time` as it was.
        const auto written = fs::last_write_time(ToPath(name), error);
        QorRequireSuccess(error);
        time = written;
    });
}

std::optional<CString> QorGetProgramDir()
{
    const fs::path folder = ProgramFolder();
    if (folder.empty())
        return std::nullopt;
    return FromPath(folder / "");
}

std::optional<CString> QorSearchPathList(CStringView folders, CStringView name)
{
    for (const CString& folder : Split(folders, u':')) {
        // In "/a::/b" the middle entry is empty; joined with the name it would mean the current
        // folder.
        if (folder.empty())
            continue;
        if (auto found = FileAt(ToPath(folder) / ToPath(name)))
            return found;
    }
    return std::nullopt;
}
