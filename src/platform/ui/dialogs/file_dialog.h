#pragma once

#include "platform/ui/dialogs/dialog.h"

struct FileDialogOptions {
    enum class Mode { Open, Save };

    Mode mode = Mode::Open;
    CString title;
    CString filter;           // "Text files (*.txt)|*.txt|All files (*.*)|*.*||"
    CString initialFolder;    // empty: the current folder, which the dialog never changes
    CString fileName;         // proposed
    CString defaultExtension; // without the dot; added to a name that has none
    bool overwritePrompt = true;
    int extraTemplateId = 0; // a template whose controls are added below the usual ones
};

// Asks for a file: DoModal answers IDOK or IDCANCEL. The extra controls work as in any dialog.
class CFileDialog : public CYkUiDialog {
public:
    explicit CFileDialog(FileDialogOptions options, CWnd* parent = nullptr);

    // The user's choice, in OnFileNameOK and after IDOK.
    const CString& GetPathName() const { return m_strPath; }
    CString GetFileName() const;                          // without the folder
    int GetFilterIndex() const { return m_nFilterIndex; } // counted from 1

protected:
    // The user confirmed a name. Answering false keeps the dialog open.
    virtual bool OnFileNameOK() { return true; }
    void OnOK() override;

private:
    bool CreateDialogWindow(CWnd* parent) override;

    FileDialogOptions m_options;
    CString m_strPath;
    int m_nFilterIndex = 1;
};

using CYkUiFileDialog = CFileDialog;
