#pragma once

#include "platform/ui/dialogs/data_exchange.h"
#include "platform/ui/dialogs/dialog_ids.h"
#include "platform/ui/wnd.h"

#include <system_error>

// A dialog made from a template of the resource file, whose layouts give the resizing. Every button
// sends its id as a command: IDOK runs OnOK; IDCANCEL, Escape and the close box run OnCancel; the rest
// are connected with MapCommand. Enter presses the default button.
//
//     CNameDlg::CNameDlg(CWnd* parent) : CYkUiDialog(IDD_NAME, parent)
//     {
//         MapCommand(IDC_NAME_HELP, [this] { OnDialogHelp(); });
//         m_editName.onChange = [this] { OnNameChanged(); };
//     }
class EditorCommandScope;

class CDialog : public CWnd {
public:
    static constexpr int kNotCreated = -1;

    // A null parent stands for the dialog in front, or else the main window.
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog and answers what EndDialog was given, or kNotCreated when the template is missing.
    // The window is gone afterwards. A dialog that ends during OnInitDialog is never shown. The object
    // must outlive the call.
    int DoModal();
    // Makes the dialog modeless and hidden; parent, when given, replaces the constructor's.
    bool Create(CWnd* parent = nullptr);
    // Ends a modal dialog once the running handler has returned; destroys the window of a modeless one.
    void EndDialog(int result);
    // True from EndDialog until DoModal returns.
    bool HasEnded() const;
    // Steps aside, with the dialogs that own it, so that the user can pick in the drawing. The dialogs come back
    // when the scope ends, or on its CompleteEditorCommand.
    [[nodiscard]] EditorCommandScope BeginEditorCommand();

    // Runs DoDataExchange: from the controls into the members when save is true, else the other way.
    virtual void UpdateData(bool save = true);

    int GetTemplateId() const { return m_nTemplateId; }
    CString GetDlgItemText(int id);
    void SetDlgItemText(int id, CStringView text);
    bool IsDlgButtonChecked(int id);
    void CheckDlgButton(int id, bool check);
    void EnableDlgItem(int id, bool enable = true);
    void ShowDlgItem(int id, bool show = true);
    // Gives that control the focus; an edit box has its text selected.
    void GotoDlgCtrl(int id);
    // The id of this dialog's control that has the focus, or 0.
    int GetFocusedCtrlID() const;
    void SetDefID(int id);
    void CenterWindow();

protected:
    virtual void DoDataExchange(CDataExchange& /*dx*/) {}
    // The base runs UpdateData(false). Whatever the result, the first control gets the focus unless another was
    // given it.
    virtual bool OnInitDialog();
    // The base runs UpdateData(true) and ends the dialog with IDOK.
    virtual void OnOK();
    virtual void OnCancel();
    // True for a modal dialog that ends without a person, when its work is done. It also runs unattended,
    // appears only when the work takes a noticeable time, and holds back what is posted to other windows.
    virtual bool FinishesByItself() const { return false; }

    // Makes the window and attaches it; the base loads the template.
    virtual bool CreateDialogWindow(CWnd* parent);
    // What follows CreateDialogWindow: binds the controls and runs OnInitDialog.
    void InitDialog();

private:
    struct ModalRun;

    int m_nTemplateId;
    CWnd* m_pParentWnd;           // not owned
    ModalRun* m_pModal = nullptr; // set during DoModal
};

// A dialog with a name, under which its placement and its dialog data are kept from run to run, and
// with a help topic. Set the name before calling the base's OnInitDialog.
class CYkUiDialog : public CDialog {
public:
    using CDialog::CDialog;

    void SetDialogName(CStringView name) { m_strDialogName = name; }

    // Dialog data lies in the settings store, under the DialogDataKey of the dialog name. A write answers false when
    // the store cannot keep it; then `error` (where given) says why.
    bool SetDialogData(CStringView name, int value, std::error_code* error = nullptr);
    bool SetDialogData(CStringView name, CStringView value, std::error_code* error = nullptr);
    std::optional<int> GetDialogData(CStringView name) const;
    // Keeps size and position. Also happens when the window goes.
    void StorePixelData();
    // Lets the user change only the width.
    void LockDialogHeight();

    void SetContextHelpPrefix(CStringView prefix) { m_strHelpPrefix = prefix; }
    void SetDialogHelpTag(CStringView tag) { m_strHelpTag = tag; }
    const CString& GetDialogHelpTag() const { return m_strHelpTag; }
    // Opens the help tag's topic, or else that of the dialog name. F1 does the same.
    virtual void OnDialogHelp();

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnHelpInfo() override;

private:
    CString m_strDialogName;
    CString m_strHelpPrefix;
    CString m_strHelpTag;
};

// For as long as it lives, a modal dialog and the dialogs that own it step aside, so that the user can
// pick in the drawing.
class EditorCommandScope {
public:
    explicit EditorCommandScope(CDialog& dialog);
    ~EditorCommandScope();
    EditorCommandScope(const EditorCommandScope&) = delete;
    EditorCommandScope& operator=(const EditorCommandScope&) = delete;

    // Brings the dialogs back now; the scope then does nothing more.
    void CompleteEditorCommand();

private:
    struct HiddenDialogs;
    std::unique_ptr<HiddenDialogs> m_pHidden;
};
