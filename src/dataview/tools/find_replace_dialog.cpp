#include "dataview/tools/find_replace_dialog.h"

#include "res/dialogs/find_replace.h"
#include "res/strings/data_view.h"
#include "shell/resource_scope.h"

CFindReplaceDialog::CFindReplaceDialog() : CDialog(IDD_FIND_REPLACE)
{
    MapCommand(IDC_REPLACE, [this] { onAction(Action::Replace); });
    MapCommand(IDC_REPLACE_ALL, [this] { onAction(Action::ReplaceAll); });
    m_editFind.onChange = [this] { EnableButtons(); };
}

void CFindReplaceDialog::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_FIND_TEXT, m_editFind);
}

void CFindReplaceDialog::Open(CWnd* owner, CStringView findText, const std::optional<CString>& replaceText)
{
    const CTemporaryResourceOverride resources;
    DestroyWindow();
    if (!Create(owner))
        return;
    if (!replaceText)
        SetWindowText(LoadString(IDS_FIND_TITLE));
    for (const int id : {IDC_REPLACE_LABEL, IDC_REPLACE_TEXT, IDC_REPLACE, IDC_REPLACE_ALL})
        ShowDlgItem(id, replaceText.has_value());
    SetDlgItemText(IDC_REPLACE_TEXT, replaceText.value_or(CString()));
    m_editFind.SetWindowText(findText);
    EnableButtons();
    ShowWindow();
    GotoDlgCtrl(IDC_FIND_TEXT);
}

void CFindReplaceDialog::EnableButtons()
{
    for (const int id : {IDOK, IDC_REPLACE, IDC_REPLACE_ALL})
        EnableDlgItem(id, !m_editFind.GetWindowText().empty());
}

FindRequest CFindReplaceDialog::GetRequest()
{
    return {m_editFind.GetWindowText(), IsDlgButtonChecked(IDC_MATCH_CASE), IsDlgButtonChecked(IDC_FIND_DOWN)};
}

CString CFindReplaceDialog::GetReplaceString()
{
    return GetDlgItemText(IDC_REPLACE_TEXT);
}
