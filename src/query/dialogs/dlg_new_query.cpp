/*
 * Prompts for the name of a new query and asks again when that name is taken. The name box starts
 * with a generated default, and its text, decoded and trimmed, goes through the name check, which
 * decides the hint and whether OK is enabled. OnOK reads the name in the same way and writes it to
 * the caller's query only when it is free or the user agreed to replace.
 */
#include "query/dialogs/dlg_new_query.h"

#include "engine/system.h"
#include "host/api/application.h"
#include "platform/base/resources.h"
#include "platform/ui/controls/combo_box.h"
#include "query/dialogs/dlg_query.h"
#include "query/dialogs/name_escapes.h"
#include "res/dialogs/duplicate_query.h"
#include "res/dialogs/new_query.h"
#include "res/strings/common.h"
#include "res/strings/query.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/names.h"

#include <filesystem>

CJexDlgNewQuery::CJexDlgNewQuery(CWnd* pParent, CQelQuery& query, const CQelDwgQueries& queries)
    : CYkUiDialog(IDD_NEW_QUERY, pParent), m_query(query), m_queries(queries)
{
    SetDialogName(u"new_query_dialog");
    SetContextHelpPrefix(kQueryHelpPrefix);
    m_nameEdit.onChange = [this] { OnNameChanged(); };
    MapCommand(IDC_QUERY_HELP, [this] { OnDialogHelp(); });
}

void CJexDlgNewQuery::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_NEW_QUERY_NAME, m_nameEdit);
}

bool CJexDlgNewQuery::OnInitDialog()
{
    CYkUiDialog::OnInitDialog();
    SetDlgItemText(IDC_QUERY_TABLE_LABEL, QueryTableLabel(m_query));
    FillQueryNames();
    m_nameEdit.LimitText(MaxNameLength());
    m_nameEdit.SetWindowText(MakeDefaultName());
    // Called by hand so that the hint and the OK button match the default name from the start.
    OnNameChanged();
    GotoDlgCtrl(IDC_NEW_QUERY_NAME);
    // As in MFC, false keeps the focus that was set just above.
    return false;
}

void CJexDlgNewQuery::FillQueryNames()
{
    auto& names = Item<CComboBox>(IDC_NEW_QUERY_EXISTING);
    for (const auto& pQuery : m_queries.getList())
        names.AddString(pQuery->GetQueryName());
    names.SetCurSel(0);
    names.onSelChange = [&names] { names.SetToolTip(names.GetSelectedText()); };
    names.onSelChange();
}

// Where a table is a file, its name counts without folder and extension.
CString CJexDlgNewQuery::MakeDefaultName() const
{
    // The stem drops the folder and the last extension: data/trees.dbf gives trees.
    const CString base = FromUtf8(std::filesystem::path(ToUtf8(m_query.getName(m_query.pathCode()))).stem().string());
    return getQelCSys().makeRegName(base, LoadString(IDS_QUERY_NAME_SUFFIX), kQelQuery);
}

CString CJexDlgNewQuery::Name() const
{
    return Trim(DecodeNameEscapes(m_nameEdit.GetWindowText()));
}

void CJexDlgNewQuery::OnNameChanged()
{
    const CString refusal = JexNameRefusal(Name());
    SetDlgItemText(IDC_NEW_QUERY_NAME_HINT, refusal);
    EnableDlgItem(IDOK, refusal.empty());
}

void CJexDlgNewQuery::OnOK()
{
    const CString name = Name();
    if (name.empty())
        JexDlgMessageBox(this, IDS_QUERY_NAME_MISSING, IDS_NAME_ERROR_CAPTION);
    // An empty name has had its message and skips the lookup; the second dialog opens only for a
    // name that is found. In both cases this dialog stays open and m_query keeps its old name.
    if (name.empty() || (m_queries.FindQuery(name) && !CYkDlgDuplicateQuery(this).AskToReplace())) {
        GotoDlgCtrl(IDC_NEW_QUERY_NAME);
        return;
    }
    m_query.SetQueryName(name);
    EndDialog(IDOK);
}

CYkDlgDuplicateQuery::CYkDlgDuplicateQuery(CWnd* pParent) : CYkUiDialog(IDD_DUPLICATE_QUERY, pParent) {}

void CYkDlgDuplicateQuery::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, IDC_DUPLICATE_QUERY_REPLACE, m_bReplace);
}
