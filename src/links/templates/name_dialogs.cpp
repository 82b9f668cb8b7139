/*
 * Asks for the name of a new link or label template and for an optional model to start from.
 * CTemplateNameDialog holds the common behaviour and gets its control ids and texts from a Layout;
 * the derived classes supply that, the proposed name and the models, and decide in AcceptName
 * whether a name may close the dialog. Typing enables or disables the accept button, and accepting
 * trims the name and notes the model before AcceptName is asked.
 */
#include "links/templates/name_dialogs.h"

#include "engine/links/link_system.h"
#include "engine/system.h"
#include "host/api/application.h"
#include "links/templates/picker.h"
#include "platform/base/resources.h"
#include "res/dialogs/new_label_template.h"
#include "res/dialogs/new_link_template.h"
#include "res/strings/common.h"
#include "res/strings/templates.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/names.h"

namespace {

CString ProposeLinkTemplateName(const CQelPath& path)
{
    // The path of a link template passes on its own name without a suffix; other paths give the
    // table's name with one.
    if (path.isA() == kQelLTable)
        return getQelCSys().makeRegName(path.getName(kQelRecordName), u"", kQelLTable);
    return getQelCSys().makeRegName(path.getName(kQelTableName), LoadString(IDS_LINK_TEMPLATE_SUFFIX), kQelLTable);
}

} // namespace

CTemplateNameDialog::CTemplateNameDialog(const Layout& layout, CString proposedName, std::vector<CString> models)
    : CYkUiDialog(layout.dialog, ykedGetKrvnFrame()), m_layout(layout), m_strName(std::move(proposedName)),
      m_models(std::move(models))
{
    // Needed because the accept button of the link dialog has an id of its own instead of IDOK.
    MapCommand(layout.acceptButton, [this] { OnOK(); });
    MapCommand(layout.helpButton, [this] { OnDialogHelp(); });
    m_editName.onChange = [this] { OnNameChanged(); };
}

void CTemplateNameDialog::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, m_layout.nameEdit, m_editName);
    DDX_Control(dx, m_layout.modelCombo, m_comboModel);
    DDX_Text(dx, m_layout.nameEdit, m_strName);
}

bool CTemplateNameDialog::OnInitDialog()
{
    SetDialogName(m_layout.dialogName);
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();

    m_editName.LimitText(MaxNameLength());
    // The text for "no model" has to be the first entry, because OnOK takes index 0 to mean that
    // none was chosen.
    m_comboModel.AddString(LoadString(m_layout.noModelText));
    for (const CString& model : m_models)
        m_comboModel.AddString(model);
    m_comboModel.SetCurSel(0);
    // The proposed name gets the same test as a typed one, so the hint and the button are right
    // from the start.
    OnNameChanged();
    ReturnToName();
    // False tells the dialog code not to set the default focus, which would undo ReturnToName.
    return false;
}

void CTemplateNameDialog::OnNameChanged()
{
    // Trimmed as in OnOK, so that the name tested is the one that will be used: " Doors " is
    // judged as "Doors". An empty refusal means that the name will do, and it also clears the
    // hint.
    const CString refusal = JexNameRefusal(Trim(m_editName.GetWindowText()));
    SetDlgItemText(m_layout.nameHint, refusal);
    EnableDlgItem(m_layout.acceptButton, refusal.empty());
}

void CTemplateNameDialog::OnOK()
{
    // Brings the edited text into m_strName; without it the trimming below would work on the old
    // proposal.
    UpdateData();
    m_strName = Trim(m_strName);
    m_strModelName = m_comboModel.GetCurSel() > 0 ? m_comboModel.GetSelectedText() : CString();
    if (AcceptName(m_strName))
        EndDialog(IDOK);
}

// The values in braces fill the Layout by position, so their order has to follow its fields. The
// models offered are those that the engine lists for this table.
CNewLinkTempl::CNewLinkTempl(const CQelPath& table)
    : CTemplateNameDialog({IDD_NEW_LINK_TEMPLATE, u"new_link_template_dialog", IDC_NEW_LINK_NAME,
                           IDC_NEW_LINK_NAME_HINT, IDC_NEW_LINK_MODEL, IDC_NEW_LINK_CONTINUE, IDC_NEW_LINK_HELP,
                           IDS_NO_LINK_TEMPLATE_MODEL},
                          ProposeLinkTemplateName(table), OwnTemplateNames(CQelObj::getL().getTabList(table)))
{
}

bool CNewLinkTempl::AcceptName(const CString& name)
{
    // A free name is accepted unless it is empty, which is refused without a message. A taken one
    // is reported and the user goes back to the name.
    if (!CQelObj::getL().getTable(name))
        return !name.empty();
    JexDlgMessageBox(this, IDS_LINK_TEMPLATE_NAME_TAKEN, IDS_NAME_ERROR_CAPTION, MB_ICONEXCLAMATION);
    ReturnToName();
    return false;
}

// Unlike for links, the models are not limited to one table.
CNewLabelTemplate::CNewLabelTemplate(CString proposedName)
    : CTemplateNameDialog({IDD_NEW_LABEL_TEMPLATE, u"new_label_template_dialog", IDC_NEW_LABEL_NAME,
                           IDC_NEW_LABEL_NAME_HINT, IDC_NEW_LABEL_MODEL, IDOK, IDC_NEW_LABEL_HELP,
                           IDS_NO_LABEL_TEMPLATE_MODEL},
                          std::move(proposedName), OwnTemplateNames(CQelObj::getL().getFullLabList()))
{
}

bool CNewLabelTemplate::AcceptName(const CString& name)
{
    if (name.empty()) {
        JexDlgMessageBox(this, IDS_LABEL_TEMPLATE_NAME_EMPTY, IDS_LABEL_TEMPLATE_CAPTION);
        return false;
    }
    if (!CQelObj::getL().getLabel(name))
        return true;

    const int answer = JexDlgMessageBox(this, IDS_ASK_EDIT_LABEL_TEMPLATE, IDS_LABEL_TEMPLATE_CAPTION, MB_YESNOCANCEL);
    // Yes accepts the taken name and marks it for editing. No returns to the name, and Cancel
    // closes the dialog; both answer false, so OnOK does not go on to end it with IDOK.
    m_bUseExisting = answer == IDYES;
    if (answer == IDNO)
        ReturnToName();
    else if (answer == IDCANCEL)
        EndDialog(IDCANCEL);
    return m_bUseExisting;
}
