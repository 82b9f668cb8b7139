#pragma once

#include "sqlsupport/files/qor_file.h"

// A set file that the user chooses. While it is open it holds a lock, for which other programs wait. Every failure of
// the system is shown to the user; the end of the file is no such failure.
class CDbNxsFile {
public:
    enum class Purpose { Reading, Writing };

    // Runs the file dialog, proposing the name without its extension, then opens and locks the chosen file. For
    // writing, a file that is there stays as it is until Replace; a new one is made only then. False when the user
    // cancels, too.
    bool Open(CStringView proposedName, int titleId, int filterId, Purpose purpose);
    bool Close();

    // Fills the whole buffer or fails.
    bool Read(std::span<char> buffer);
    // Writes the whole file beside the chosen one and then renames it over that one, so that the old file stays whole
    // until the new one is complete.
    bool Replace(std::string_view bytes);
    // The file chosen by the last Open.
    const CString& Path() const { return m_strPath; }

private:
    // Always false.
    static bool ReportError();
    static bool ReportError(std::uint32_t systemError);

    CQorFile m_file;
    CString m_strPath;
};
