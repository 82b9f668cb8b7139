/*
 * Lets the user choose a label template or make a new one, and hands the result to the caller or
 * to a set of labels. CSelLabelTemplate yields nothing but a name; StartSelLabelTemplate looks
 * that name up to tell an existing template from one still to be made. The SelectOrCreate
 * functions use the general picker instead and ask it whether a new template was wanted. Where the
 * table is known, new templates are made through NewLabelTemplateFor.
 */
#include "links/templates/label_selection.h"

#include "engine/links/link_system.h"
#include "engine/upi.h"
#include "host/api/application.h"
#include "links/templates/label_template.h"
#include "links/templates/picker.h"
#include "res/dialogs/select_label_template.h"
#include "res/strings/templates.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

#include <algorithm>

namespace {

// The template is looked up by the name that comes back, since the user may have changed the
// proposed one. Null when nothing was stored.
std::shared_ptr<const CQelLLabelDef> NewLabelTemplateFor(const CQelPath& table)
{
    CString name;
    return StartNewLabelTemplate(table, name) ? CQelObj::getL().getLabel(name) : nullptr;
}

std::shared_ptr<const CQelLLabelDef> SelectOrCreate(const CQelPath& table, int promptId)
{
    CYkDlgSelect picker(CYkDlgSelect::LabelTemplates(table), promptId, PickerAction::Apply,
                        CYkDlgSelect::Mode::OneOrNew);
    const CString name = picker.Choose();
    // The picker is asked only after Choose has run, and the name counts only if no new template
    // was wanted.
    return picker.IsNewChosen() ? NewLabelTemplateFor(table) : CQelObj::getL().getLabel(name);
}

} // namespace

CSelLabelTemplate::CSelLabelTemplate(const CQelLLabelDef* current, bool allowNew)
    : CYkUiDialog(IDD_SELECT_LABEL_TEMPLATE, ykedGetKrvnFrame()), m_bAllowNew(allowNew)
{
    // The path part is kept as a copy; it supplies the entry to select at the start and the base
    // for a new name.
    if (current)
        m_current.copyFrom(*current);
    MapCommand(IDC_SELECT_LABEL_NEW, [this] { OnNew(); });
    MapCommand(IDC_SELECT_LABEL_HELP, [] { ykedHelp(u"new_label_template_dialog"); });
    m_list.onDblClk = [this] { OnOK(); };
}

void CSelLabelTemplate::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_SELECT_LABEL_LIST, m_list);
}

bool CSelLabelTemplate::OnInitDialog()
{
    CYkUiDialog::OnInitDialog();
    for (const CString& name : CYkDlgSelect::LabelTemplates().names)
        m_list.AddString(name);
    // A name that is not found gives a negative index, which becomes 0, so the first entry is
    // selected instead.
    m_list.SetCurSel(std::max(m_list.FindStringExact(m_current.getName(kQelRecordName)), 0));
    EnableDlgItem(IDC_SELECT_LABEL_NEW, m_bAllowNew);
    return true;
}

void CSelLabelTemplate::OnOK()
{
    m_strResult = m_list.GetSelectedText();
    // Without a selection, for example in an empty list, the dialog stays open after the message.
    if (m_strResult.empty())
        JexDlgMessageBox(this, IDS_NO_LABEL_TEMPLATE_SELECTED, kDefaultCaption, MB_ICONEXCLAMATION);
    else
        EndDialog(IDOK);
}

void CSelLabelTemplate::OnNew()
{
    // The name is still free, and this is how the caller recognizes the wish for a new template:
    // its lookup finds nothing.
    m_strResult = MakeLabelTemplateName(m_current);
    EndDialog(IDOK);
}

bool StartSelLabelTemplate(CQelLLabelDef* labelTemplate)
{
    const CTemporaryResourceOverride resources;
    CSelLabelTemplate dialog(labelTemplate, true);
    if (dialog.DoModal() != IDOK)
        return false;
    if (!labelTemplate) {
        StartNewSampleLabelTemplate(dialog.GetResult());
        // With no template passed in, there is none that could have become another, so the answer
        // is false even if a sample was made.
        return false;
    }
    if (EqualsNoCase(dialog.GetResult(), labelTemplate->name()))
        return false;

    auto chosen = CQelObj::getL().getLabel(dialog.GetResult());
    if (!chosen)
        chosen = NewLabelTemplateFor(labelTemplate->getTablePath());
    // Copies the definition into the caller's object; the shared one that the lookup returned
    // stays as it is.
    if (chosen)
        *labelTemplate = *chosen;
    return chosen != nullptr;
}

bool ChangeLabelTemplateOfLabels(const YkDbObjectIdArray& labels)
{
    const auto own = qelUpiGetLabelTemplate(labels);
    if (!own)
        return false;
    CQelLLabelDef chosen = *own;
    // The answer can be ignored: whenever it is false, `chosen` is still the unchanged copy of the
    // labels' own template.
    StartSelLabelTemplate(&chosen);
    return qelUpiLabelTemplateChange(chosen, labels);
}

bool NewLabelTemplateFromLink(const YkDbObjectIdArray& objects)
{
    const auto table = qelUpiGetTablePath(objects);
    // Without a table path the name dialog does not open.
    return table && NewLabelTemplateFor(*table);
}

std::shared_ptr<const CQelLLabelDef> SelectOrCreateLabelTemplate(const CQelPath& table)
{
    return SelectOrCreate(table, IDS_PICK_TEMPLATE_FOR_LABELS);
}

// Differs from SelectOrCreateLabelTemplate in the prompt alone.
std::shared_ptr<const CQelLLabelDef> SelectOrCreateLabelTemplateAlt(const CQelPath& table)
{
    return SelectOrCreate(table, IDS_PICK_TEMPLATE_FOR_LINKS);
}
