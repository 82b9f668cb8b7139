/*
 * Lets the user pick a set file, then reads it or replaces it under a lock. Open comes first,
 * since Replace writes to the path it stored and Read uses the file it opened; Close releases the
 * lock. Failures end in ReportError, which shows a message and answers false, so callers can
 * return its result directly.
 */
#include "manager/sets/dbnxs_file.h"

#include "host/api/variables.h"
#include "platform/base/files.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "res/strings/sets.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"
#include "sqlsupport/files/dir_misc.h"

namespace {

// Open locks this range and Close unlocks it, so both must use the same two values.
constexpr std::uint32_t kLockOffset = 10000;
constexpr std::uint32_t kLockLength = 1;

// "txt" for "Texts (*.txt)|*.txt||".
CString FirstExtensionOf(CStringView filter)
{
    // The first dot counts, and the extension ends at the first of ; | or ). In the example the
    // dot of "(*.txt)" is found and ")" ends the result. Without a dot the result is empty.
    const size_t dot = filter.find(u'.');
    if (dot == CStringView::npos)
        return {};
    const CStringView rest = filter.substr(dot + 1);
    return CString(rest.substr(0, rest.find_first_of(u");|")));
}

std::optional<CString> AskForPath(CStringView proposedName, int titleId, int filterId, FileDialogOptions::Mode mode)
{
    // Must outlive the dialog as well as the loading of the strings.
    const CTemporaryResourceOverride resources;
    FileDialogOptions options{
        .mode = mode,
        .title = LoadString(titleId),
        .filter = LoadString(filterId),
        .initialFolder = FromPath(getDbWorkSpaceFilesLocation()),
        .fileName = FromPath(ToPath(proposedName).replace_extension()),
    };
    // With the filter of the example above, "plan.v2.dwg" has become "plan.v2" and is proposed as
    // "plan.v2.txt".
    options.defaultExtension = FirstExtensionOf(options.filter);
    // A name that still has a dot would be taken to have its extension.
    if (!options.fileName.empty())
        options.fileName += u"." + options.defaultExtension;
    CFileDialog dialog(std::move(options));
    return dialog.DoModal() == IDOK ? std::optional(dialog.GetPathName()) : std::nullopt;
}

} // namespace

bool CDbNxsFile::Open(CStringView proposedName, int titleId, int filterId, Purpose purpose)
{
    // An object can be opened again; the earlier file is let go before the dialog appears.
    if (m_file.IsOpen())
        Close();
    const bool writing = purpose == Purpose::Writing;
    const auto path = AskForPath(proposedName, titleId, filterId,
                                 writing ? FileDialogOptions::Mode::Save : FileDialogOptions::Mode::Open);
    if (!path)
        return false;
    m_strPath = *path;
    // While the new file is written beside it, the old one stays locked for whoever waits to read it.
    if (writing && !CQorDirMisc::Exists(m_strPath))
        return true;
    if (m_file.Open(m_strPath, writing ? CQorFile::kWrite : CQorFile::kRead) && m_file.Lock(kLockOffset, kLockLength))
        return true;
    // The report comes before Close, which could change the last error that it reads.
    ReportError();
    m_file.Close();
    return false;
}

bool CDbNxsFile::Close()
{
    // A file that is not open counts as unlocked. A failed unlock is reported and makes the result
    // false, but the file is closed all the same.
    const bool unlocked = !m_file.IsOpen() || m_file.Unlock(kLockOffset, kLockLength) || ReportError();
    m_file.Close();
    return unlocked;
}

bool CDbNxsFile::Read(std::span<char> buffer)
{
    if (m_file.Read(buffer))
        return true;
    // Running out of data fails without a message, so the caller can judge what a short file
    // means.
    const bool endedEarly =
        QorLastOSError() == SystemErrorNumber(std::make_error_code(std::errc::no_message_available));
    return !endedEarly && ReportError();
}

bool CDbNxsFile::Replace(std::string_view bytes)
{
    const std::error_code error = ReplaceFile(ToPath(m_strPath), bytes);
    return !error || ReportError(SystemErrorNumber(error));
}

bool CDbNxsFile::ReportError()
{
    // A lock that others held too long gets its own message instead of the system's text.
    if (QorLastSupportError() != kQorLockTimeout)
        return ReportError(QorLastOSError());
    DbNxsMessageBox(nullptr, IDS_SET_FILE_IN_USE);
    return false;
}

bool CDbNxsFile::ReportError(std::uint32_t systemError)
{
    // Error 0 has no text to show; the answer is still false.
    if (systemError != 0)
        DbNxsMessageBox(nullptr, IDS_SET_FILE_FAILED, kDefaultCaption, MB_OK, CQorDirMisc::OSErrorText(systemError));
    return false;
}
