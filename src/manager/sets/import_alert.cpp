/*
 * Runs the dialog that asks for another name when an imported record cannot be stored under its
 * own. The kind picks a row of kLooks for the message and icon, and each edit of the name decides
 * whether OK is enabled. The name travels between m_strName and the edit control through
 * DoDataExchange.
 */
#include "manager/sets/import_alert.h"

#include "platform/base/resources.h"
#include "platform/ui/controls/static.h"
#include "res/dialogs/import_alert.h"
#include "res/strings/sets.h"
#include "shell/host_helpers.h"
#include "shell/names.h"

namespace {

struct Look {
    CYkDlgImportAlert::Kind kind;
    int message;
    int iconControl;
    CStringView icon;
};

// Each Kind needs a row here; one without a row would show neither icon nor message.
constexpr Look kLooks[] = {
    {CYkDlgImportAlert::Kind::Query, IDS_QUERY_NAME_CLASH, IDC_IMPORT_QUERY_ICON, u"query"},
    {CYkDlgImportAlert::Kind::LinkTemplate, IDS_LINK_TEMPLATE_NAME_CLASH, IDC_IMPORT_LINK_TEMPLATE_ICON,
     u"link_template"},
    {CYkDlgImportAlert::Kind::LabelTemplate, IDS_LABEL_TEMPLATE_NAME_CLASH, IDC_IMPORT_LABEL_TEMPLATE_ICON,
     u"label_template"},
};

} // namespace

CYkDlgImportAlert::CYkDlgImportAlert(Kind kind, CStringView name)
    : CYkUiDialog(IDD_IMPORT_ALERT), m_kind(kind), m_strName(name)
{
    m_editName.onChange = [this] { OnNameUpdate(); };
}

void CYkDlgImportAlert::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_IMPORT_NAME, m_editName);
    DDX_Text(dx, IDC_IMPORT_NAME, m_strName);
}

bool CYkDlgImportAlert::OnInitDialog()
{
    SetDialogName(u"alert_import_dialog");
    SetContextHelpPrefix(u"CONN");
    // The base call comes before the controls are used, as it is what ties m_editName to its
    // control.
    CYkUiDialog::OnInitDialog();
    for (const Look& look : kLooks) {
        // Hides the icons of the other kinds as well, so exactly one stays visible.
        ShowDlgItem(look.iconControl, look.kind == m_kind);
        if (look.kind == m_kind) {
            Item<CStatic>(look.iconControl).SetIcon(look.icon);
            SetDlgItemText(IDC_IMPORT_MESSAGE, LoadString(look.message));
        }
    }
    m_editName.LimitText(MaxNameLength());
    // The proposed name has just been refused, so OK waits for an edit. This stays last so that no
    // earlier name update leaves OK enabled.
    EnableDlgItem(IDOK, false);
    return true;
}

void CYkDlgImportAlert::OnNameUpdate()
{
    // Tests the trimmed text because GetName hands out the trimmed text. An empty refusal means
    // that the name is valid; otherwise it is the hint to show.
    const CString refusal = JexNameRefusal(Trim(m_editName.GetWindowText()));
    SetDlgItemText(IDC_IMPORT_NAME_HINT, refusal);
    EnableDlgItem(IDOK, refusal.empty());
}
