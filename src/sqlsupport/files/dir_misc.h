#pragma once

#include "sqlsupport/files/support_operation.h"

#include <filesystem>

// Finding files and asking about them. Failures are reported as support_operation.h describes; a file that is not
// found is no failure.
class CQorDirMisc {
public:
    enum class Access { Any, Writable };

    // The full path of a file, never of a folder. Looks at the name itself and then, unless it is absolute, beside the
    // program, beside this library, along QorSysPath, and along the environment variables QOR, KRVN and PATH.
    static std::optional<CString> FindFile(CStringView name);
    // The same; `path` changes only when the file is found.
    static bool FindFileStr(CStringView name, CString& path);

    // The full path of something that exists; that of a folder ends with '/'.
    static bool FullPath(CStringView name, CString& path);
    static bool Exists(CStringView name, Access access = Access::Any);
    static bool DeleteFile(CStringView name);
    static bool GetWriteTime(CStringView name, std::filesystem::file_time_type& time);

    // The words for a code that QorLastOSError answered.
    static CString OSErrorText(std::uint32_t code);
};

// The search of CQorDirMisc::FindFile, which leaves QorLastSupportError and QorLastOSError as they were.
std::optional<CString> QorSearchFile(CStringView name);

// The SQL interface's own search path, a ':'-separated list of folders, or none. User-interface thread only.
const std::optional<CString>& QorSysPath();
void QorSetSysPath(std::optional<CString> folders);

// The folder of the running program, ending with '/'.
std::optional<CString> QorGetProgramDir();

// The first file of that name in a ':'-separated list of folders.
std::optional<CString> QorSearchPathList(CStringView folders, CStringView name);
