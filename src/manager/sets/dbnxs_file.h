#pragma once

#include "sqlsupport/files/qor_file.h"

// A set file that the user chooses. While it is open it holds a lock, for which other programs wait. Every failure of
// the system is shown to the user; the end of the file is no such failure.
class CDbNxsFile {
public:
    enum class Purpose { Reading, Writing };

    // Runs the file dialog, proposing the name without its extension, then opens and locks the chosen file. Writing
    // empties it, but only once the lock is held. False when the user cancels, too.
    bool Open(CStringView proposedName, int titleId, int filterId, Purpose purpose);
    bool Close();
    // Closes the file and removes it.
    void Delete();

    // Fills the whole buffer or fails.
    bool Read(std::span<char> buffer);
    bool Write(std::string_view bytes);

private:
    // Always false.
    static bool ReportError();

    CQorFile m_file;
    CString m_strPath;
};
