/*
 * Fills a list with the data sources the engine knows and lets the user pick one or type a new
 * name. The edit box is the single source of the answer: choosing in the list only copies text
 * into it, and OK reads it from there.
 */
#include "commands/data_sources/config_ds_name.h"

#include "engine/engine.h"
#include "res/dialogs/data_source_name.h"
#include "res/strings/data_sources.h"
#include "shell/messages.h"

CConfigDSName::CConfigDSName(CWnd* parent) : CYkUiDialog(IDD_DATA_SOURCE_NAME, parent)
{
    MapCommand(IDC_SOURCE_NAME_HELP, [this] { OnDialogHelp(); });
    m_list.onSelChange = [this] { OnSelChangeList(); };
    m_list.onDblClk = [this] { OnOK(); };
}

void CConfigDSName::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_SOURCE_LIST, m_list);
    DDX_Control(dx, IDC_SOURCE_NAME, m_editName);
}

bool CConfigDSName::OnInitDialog()
{
    SetDialogName(u"configure_adata_source_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();
    for (const CQelPath& source : getQelCSys().getDb().getEnvList())
        m_list.AddString(source.getName(kQelEnvName));
    return true;
}

void CConfigDSName::OnSelChangeList()
{
    // Without a selection the edit box keeps what was typed.
    if (m_list.GetCurSel() != CListBox::kNone)
        m_editName.SetWindowText(m_list.GetSelectedText());
}

void CConfigDSName::OnOK()
{
    // Stored before the check, so after a refused OK the member holds a bad name; read it only
    // after IDOK.
    m_strName = m_editName.GetWindowText();
    if (QelIsDataSourceName(m_strName)) {
        CYkUiDialog::OnOK();
        return;
    }
    JexDlgMessageBox(this, IDS_BAD_DATA_SOURCE_NAME, kDefaultCaption, MB_ICONINFORMATION);
    GotoDlgCtrl(IDC_SOURCE_NAME);
}
